// The timers of SetTimer and of the system itself: per window and id, each with its period and the
// time it is next due on the host's clock.
//
// Timers are not queued messages: the loop asks for a due timer only when no posted message or input
// is waiting, and makes one WM_TIMER (WM_SYSTIMER for the system's own) from it. Taking a due timer
// starts its next period from that moment, so a timer that came due several times while the program
// was busy yields one message, never a pile of them.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "platform/win32/Win32.h"

namespace platform::user {

struct Timer {
    HWND hwnd = nullptr;  // null: a timer of the thread, not of a window
    UINT_PTR id = 0;
    bool system = false;  // the system's own (a separate set of ids): WM_SYSTIMER
    UINT elapse = 0;  // the period, in milliseconds
    std::uint32_t due = 0;
    TIMERPROC procedure = nullptr;

    UINT message() const { return system ? WM_SYSTIMER : WM_TIMER; }
};

class TimerQueue {
public:
    using Accept = std::function<bool(const Timer&)>;

    // Sets or replaces (and restarts) the timer of a window and id; the period is kept within the
    // platform's bounds. A thread timer (null window) whose id is not one in use gets a new id.
    // Returns the timer's id, never 0.
    UINT_PTR set(HWND hwnd, UINT_PTR id, UINT elapse, TIMERPROC procedure, bool system, std::uint32_t now);
    bool kill(HWND hwnd, UINT_PTR id, bool system);
    // A window is going away: its timers go with it.
    void forget(HWND hwnd);
    void clear() { m_timers.clear(); }
    bool empty() const { return m_timers.empty(); }

    // The accepted timer that is due and has waited longest. With restart, its next period begins now.
    std::optional<Timer> takeDue(std::uint32_t now, const Accept& accept, bool restart);
    // Milliseconds until the first accepted timer is due (0 when one is due already); none without one.
    std::optional<std::uint32_t> timeUntilDue(std::uint32_t now, const Accept& accept) const;
    // Whether a live timer of that window and id calls this procedure.
    bool calls(HWND hwnd, UINT_PTR id, TIMERPROC procedure) const;

    static UINT clampElapse(UINT elapse);

private:
    Timer* find(HWND hwnd, UINT_PTR id, bool system);
    UINT_PTR newThreadTimerId();

    std::vector<Timer> m_timers;
    UINT_PTR m_lastThreadId = 0;
};

}  // namespace platform::user
