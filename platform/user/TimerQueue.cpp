// The timer set: setting, replacing and killing timers, and finding the one that is due.
#include "platform/user/TimerQueue.h"

#include <algorithm>

namespace platform::user {

namespace {

// How long ago the timer came due; negative while it is not due yet. The host's clock is a 32-bit
// count of milliseconds that wraps after some 49 days: the difference stays right across the wrap.
std::int32_t overdue(const Timer& timer, std::uint32_t now) { return static_cast<std::int32_t>(now - timer.due); }

}  // namespace

UINT TimerQueue::clampElapse(UINT elapse) { return std::clamp<UINT>(elapse, USER_TIMER_MINIMUM, USER_TIMER_MAXIMUM); }

Timer* TimerQueue::find(HWND hwnd, UINT_PTR id, bool system) {
    for (Timer& timer : m_timers)
        if (timer.hwnd == hwnd && timer.id == id && timer.system == system) return &timer;
    return nullptr;
}

UINT_PTR TimerQueue::newThreadTimerId() {
    for (;;) {
        if (++m_lastThreadId == 0) continue;  // 0 is the failure value
        if (!find(nullptr, m_lastThreadId, false)) return m_lastThreadId;
    }
}

UINT_PTR TimerQueue::set(HWND hwnd, UINT_PTR id, UINT elapse, TIMERPROC procedure, bool system, std::uint32_t now) {
    Timer* timer = hwnd || system ? find(hwnd, id, system) : (id ? find(nullptr, id, false) : nullptr);
    if (!timer) {
        Timer added;
        added.hwnd = hwnd;
        added.id = hwnd || system ? id : newThreadTimerId();
        added.system = system;
        m_timers.push_back(added);
        timer = &m_timers.back();
    }
    timer->elapse = clampElapse(elapse);
    timer->due = now + timer->elapse;
    timer->procedure = procedure;
    return timer->id ? timer->id : 1;  // a window's timer 0 exists, yet 0 would say it failed
}

bool TimerQueue::kill(HWND hwnd, UINT_PTR id, bool system) {
    return std::erase_if(m_timers, [&](const Timer& t) { return t.hwnd == hwnd && t.id == id && t.system == system; }) >
           0;
}

void TimerQueue::forget(HWND hwnd) {
    if (!hwnd) return;
    std::erase_if(m_timers, [hwnd](const Timer& t) { return t.hwnd == hwnd; });
}

std::optional<Timer> TimerQueue::takeDue(std::uint32_t now, const Accept& accept, bool restart) {
    Timer* chosen = nullptr;
    for (Timer& timer : m_timers) {
        if (overdue(timer, now) < 0 || !accept(timer)) continue;
        if (!chosen || overdue(timer, now) > overdue(*chosen, now)) chosen = &timer;
    }
    if (!chosen) return std::nullopt;
    const Timer taken = *chosen;
    if (restart) chosen->due = now + chosen->elapse;
    return taken;
}

std::optional<std::uint32_t> TimerQueue::timeUntilDue(std::uint32_t now, const Accept& accept) const {
    std::optional<std::uint32_t> soonest;
    for (const Timer& timer : m_timers) {
        if (!accept(timer)) continue;
        const std::int32_t late = overdue(timer, now);
        const std::uint32_t wait = late >= 0 ? 0 : static_cast<std::uint32_t>(-static_cast<std::int64_t>(late));
        if (!soonest || wait < *soonest) soonest = wait;
    }
    return soonest;
}

bool TimerQueue::calls(HWND hwnd, UINT_PTR id, TIMERPROC procedure) const {
    return procedure && std::any_of(m_timers.begin(), m_timers.end(), [&](const Timer& t) {
               return t.hwnd == hwnd && t.id == id && !t.system && t.procedure == procedure;
           });
}

}  // namespace platform::user
