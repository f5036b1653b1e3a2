// A held press on a scroll bar's arrow or track: one line or page at once, again after the repeat
// delay, then at the repeat rate while the button stays down, SB_ENDSCROLL at the release.
//
// Call flow: DefWindowProcW's WM_NCLBUTTONDOWN on an arrow or the track -> begin() takes the capture,
// sends the first request and sets a system timer on the window; its WM_SYSTIMER reaches
// DefWindowProcW -> onTimer() repeats while the pointer is over the pressed part (for the track: until
// the thumb reaches the pointer), so moving off pauses and coming back resumes. While the press lasts
// the router hands it the mouse (handleMouse) and tells it where the capture went (captureChanged):
// the release, or a capture taken away (WM_CANCELMODE, another window's SetCapture), ends it.
#pragma once

#include "platform/gfx/Geometry.h"
#include "platform/host/Host.h"
#include "platform/user/ScrollBarGeometry.h"
#include "platform/win32/Win32.h"

namespace platform::user {

class WindowManager;

class ScrollBarPress {
public:
    // The first repeat comes after the delay, the next ones at the rate: the figures users know from
    // the keyboard's auto-repeat and from the desktop's scroll bars.
    static constexpr UINT kRepeatDelayMs = 400;
    static constexpr UINT kRepeatRateMs = 50;
    static constexpr UINT_PTR kTimerId = 0xFFFE;  // among the window's system timers

    explicit ScrollBarPress(WindowManager& manager);

    // A press on a part of a window's bar (SB_VERT or SB_HORZ) at a screen point; not the thumb.
    void begin(HWND hwnd, int bar, ScrollPart part, gfx::Point screenPos);
    bool active() const { return m_hwnd != nullptr; }
    HWND window() const { return m_hwnd; }

    // The press owns the mouse while it lasts: moves tell where the pointer is, the left button's
    // release ends it, anything else is swallowed. True when the event was taken.
    bool handleMouse(const host::InputEvent& event);
    // A system timer of the window came due (WM_SYSTIMER).
    void onTimer(HWND hwnd, UINT_PTR id);
    // The capture now belongs to another window, or to none: the press is over.
    void captureChanged(HWND capture);
    // A window is going away: nothing more is sent to it.
    void forget(HWND hwnd);
    void clear();

private:
    ScrollPart partUnderPointer() const;
    void scroll();
    void end();

    WindowManager& m_manager;
    HWND m_hwnd = nullptr;
    int m_bar = SB_VERT;
    ScrollPart m_part = ScrollPart::None;
    gfx::Point m_pointer;  // on the screen
    bool m_repeating = false;  // past the delay: the timer runs at the rate
};

}  // namespace platform::user
