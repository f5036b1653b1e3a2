// A headless host whose waits run the harness: each time a loop of the program (the dialog's, a menu's,
// the About box's) has nothing left to do and waits for input, the host calls back, and the callback
// checks what the last step left and injects the next one. Once the callback says the steps are over,
// the host cannot wait, so every loop runs dry and ends.
#pragma once

#include <functional>

#include "platform/host/HeadlessHost.h"

class DialogInputHost : public platform::host::HeadlessHost {
public:
    // Called at each idle moment; false when no step is left to run.
    using Idle = std::function<bool()>;

    void onIdle(Idle idle) { m_idle = std::move(idle); }

    bool waitForEvent() override;
    platform::host::WaitResult waitForEventFor(std::uint32_t timeoutMs) override;

private:
    bool runIdle();

    Idle m_idle;
    bool m_over = false;
};
