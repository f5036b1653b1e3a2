// Fuzzes the Pelliton dialog with what a person and a caller can do to it; a broken invariant aborts
// with the steps that led there, so libFuzzer keeps the input.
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
    return 0;
}
