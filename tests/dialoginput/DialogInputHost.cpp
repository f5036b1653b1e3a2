// DialogInputHost: a wait is where the next step runs; after the last one, waits fail as a headless host's do.
#include "tests/dialoginput/DialogInputHost.h"

bool DialogInputHost::runIdle() {
    // Once over, stays over: the loops unwinding one after another must not run a step each.
    if (!m_over && !(m_idle && m_idle())) m_over = true;
    return !m_over;
}

bool DialogInputHost::waitForEvent() {
    HeadlessHost::waitForEvent();
    return runIdle();
}

platform::host::WaitResult DialogInputHost::waitForEventFor(std::uint32_t timeoutMs) {
    HeadlessHost::waitForEventFor(timeoutMs);
    // A timer is pending; the clock moves only when a step lets time pass.
    return runIdle() ? platform::host::WaitResult::Input : platform::host::WaitResult::CannotWait;
}
