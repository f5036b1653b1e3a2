// Fuzzes the Pelliton dialog with what a person and a caller can do to it; a broken invariant aborts
// with the steps that led there, so libFuzzer keeps the input. PELLITON_DIALOG_INPUT_FIGURES=1 prints
// each input's deepest nesting and busiest step, the figures the traffic bounds are set from.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "tests/dialoginput/DialogInputSession.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const DialogInputOutcome outcome = DialogInputSession::run({data, size});
    if (!outcome.violation.empty()) {
        std::fprintf(stderr, "dialog input: %s", outcome.report().c_str());
        std::abort();
    }
    static const bool figures = std::getenv("PELLITON_DIALOG_INPUT_FIGURES") != nullptr;
    if (figures)
        std::fprintf(stderr, "dialog input: %zu steps, nesting %d, busiest step %d messages\n", outcome.steps.size(),
                     outcome.deepestNesting, outcome.busiestStep);
    return 0;
}
