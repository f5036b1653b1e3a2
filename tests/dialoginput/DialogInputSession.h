// A dialog input session: the Pelliton program's main dialog run modally on a fresh headless host, as
// the program runs it, driven by the steps decoded from a harness's bytes, with the invariants checked
// at every idle moment after a step. Usable from the libFuzzer harness and from ordinary tests alike.
//
// Call flow: run() sets up the window manager, the resources and the common controls, then calls
// DoModal. Each time a loop of the program waits for input (the dialog's, a menu's, the About box's),
// DialogInputHost calls idle(): the invariants are checked for the step before, then the next step is
// decoded and injected. When the bytes or the step budget run out, or an invariant breaks, the host
// stops waiting and every loop ends. A message storm (nesting or a step's traffic past their bounds)
// cannot come back to an idle moment, so the spy reports it at once and aborts.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

struct DialogInputOutcome {
    std::string violation;  // empty when every invariant held after every step
    int failedStep = -1;  // the step after which it broke; -1 before the first
    std::vector<std::string> steps;  // what each step did, in order
    int deepestNesting = 0;  // the deepest message nesting seen
    int busiestStep = 0;  // the most messages one step caused before the loop was idle again

    // The violation, the step and the steps so far, for a failure message.
    std::string report() const;
};

class DialogInputSession {
public:
    static constexpr int kMaxSteps = 200;
    // Bounds of a sane message traffic, well above what a fuzzing corpus of 3,400 inputs reached (a
    // nesting of 14, with the About box opened from the system menu, and 1,928 messages for a step):
    // a ping-pong between scroll bars and sizes, or a recursion, passes them at once.
    static constexpr int kMaxNesting = 40;
    static constexpr int kMaxMessagesPerStep = 50000;

    // Runs the program's dialog on the bytes' steps.
    static DialogInputOutcome run(std::span<const std::uint8_t> bytes);
};
