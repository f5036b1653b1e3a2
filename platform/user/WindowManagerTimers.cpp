// The window manager's timers: setting and killing them, WM_TIMER made by the loop when one is due,
// TIMERPROC callbacks, and the loop's sleep until the next timer.
#include "platform/user/WindowManager.h"

#include "platform/user/Failure.h"

namespace platform::user {

UINT_PTR WindowManager::setTimer(HWND hwnd, UINT_PTR id, UINT elapse, TIMERPROC procedure, bool system) {
    if (hwnd && !find(hwnd)) return 0;
    return m_timers.set(hwnd, id, elapse, procedure, system, host().now());
}

bool WindowManager::killTimer(HWND hwnd, UINT_PTR id, bool system) {
    if (hwnd && !find(hwnd)) return false;
    return m_timers.kill(hwnd, id, system);
}

// The same choice as for posted messages: the filter's window or one of its descendants, the range;
// a thread timer only without a window filter.
TimerQueue::Accept WindowManager::timersFor(HWND filter, UINT first, UINT last) const {
    return [this, filter, first, last](const Timer& timer) {
        const UINT message = timer.message();
        if (!((first == 0 && last == 0) || (message >= first && message <= last))) return false;
        return !filter || timer.hwnd == filter || isDescendant(filter, timer.hwnd);
    };
}

bool WindowManager::timerDue(HWND filter, UINT first, UINT last) const {
    if (m_timers.empty()) return false;
    const auto wait = m_timers.timeUntilDue(m_host ? m_host->now() : 0, timersFor(filter, first, last));
    return wait && *wait == 0;
}

bool WindowManager::takeTimer(MSG& msg, HWND filter, UINT first, UINT last, bool remove) {
    const std::uint32_t now = host().now();
    const auto timer = m_timers.takeDue(now, timersFor(filter, first, last), remove);
    if (!timer) return false;
    const auto pos = m_input.cursorPos();
    msg = MSG{timer->hwnd, timer->message(),   timer->id, reinterpret_cast<LPARAM>(timer->procedure),
              now,         POINT{pos.x, pos.y}};
    return true;
}

LRESULT WindowManager::dispatchTimerProcedure(const MSG& msg) {
    const auto procedure = reinterpret_cast<TIMERPROC>(msg.lParam);
    // Only a live timer's own procedure is called: a WM_TIMER posted with any other lParam calls nothing.
    if (!m_timers.calls(msg.hwnd, msg.wParam, procedure)) return 0;
    m_messageTime = msg.time;
    recordSpy(msg.hwnd, msg.message, msg.wParam, msg.lParam, true);
    ++m_depth;
    try {
        procedure(msg.hwnd, WM_TIMER, msg.wParam, msg.time);
    } catch (...) {
        // A callback must not let an exception escape into the loop, as a window procedure must not.
        reportHandlerException(msg.hwnd, WM_TIMER);
    }
    --m_depth;
    PELLITON_ASSERT(m_depth >= 0);
    if (m_depth == 0) collectGarbage();
    return 0;
}

bool WindowManager::waitForInputOrTimer(HWND filter, UINT first, UINT last) {
    if (m_hostEvents.hasWaiting()) return true;
    const auto untilDue = m_timers.timeUntilDue(host().now(), timersFor(filter, first, last));
    if (!untilDue) return host().waitForEvent();
    return host().waitForEventFor(*untilDue) != host::WaitResult::CannotWait;
}

}  // namespace platform::user
