// The held press on a scroll bar's arrow or track, repeated by a system timer of the window.
#include "platform/user/ScrollBarPress.h"

#include "platform/user/NonClientFrame.h"
#include "platform/user/WindowManager.h"

namespace platform::user {

namespace {

// Turns one held press into a series of scroll messages, driven by a window timer and ended by
// release, lost capture or a new press. Sending a message or changing the capture can call back
// into this object, so the state is set before such calls and cleared before the closing ones. A
// part with no request, such as the thumb, gives -1 and begin() ignores it.
int requestOf(ScrollPart part) {
    switch (part) {
    case ScrollPart::LineUp: return SB_LINEUP;
    case ScrollPart::LineDown: return SB_LINEDOWN;
    case ScrollPart::PageUp: return SB_PAGEUP;
    case ScrollPart::PageDown: return SB_PAGEDOWN;
    default: return -1;
    }
}

UINT scrollMessage(int bar) { return bar == SB_VERT ? WM_VSCROLL : WM_HSCROLL; }

}  // namespace

ScrollBarPress::ScrollBarPress(WindowManager& manager) : m_manager(manager) {}

void ScrollBarPress::begin(HWND hwnd, int bar, ScrollPart part, gfx::Point screenPos) {
    // An earlier press is finished properly first, with its own SB_ENDSCROLL.
    if (active()) end();
    if (requestOf(part) < 0 || !m_manager.find(hwnd)) return;
    m_hwnd = hwnd;
    m_bar = bar;
    m_part = part;
    m_pointer = screenPos;
    m_repeating = false;
    m_manager.input().setCapture(hwnd);
    // The press may have been ended or replaced while the capture changed hands.
    if (m_hwnd != hwnd) return;
    // Set before the first request, so that if handling it ends the press, end() finds the timer
    // to kill.
    m_manager.setTimer(hwnd, kTimerId, kRepeatDelayMs, nullptr, true);
    scroll();
}

bool ScrollBarPress::handleMouse(const host::InputEvent& event) {
    if (!active()) return false;
    m_pointer = event.screenPos;
    if (event.kind == host::InputEvent::Kind::MouseUp && event.button == host::MouseButton::Left) end();
    return true;
}

void ScrollBarPress::onTimer(HWND hwnd, UINT_PTR id) {
    if (!active() || hwnd != m_hwnd || id != kTimerId) return;
    // A release that never arrived (the host lost it) must not leave the bar scrolling on its own.
    if (!(m_manager.input().asyncKeyState(VK_LBUTTON) & 0x8000)) {
        end();
        return;
    }
    // The first tick swaps the delay for the rate under the same timer id, so requests come at
    // about 0, 400, 450 and 500 ms.
    if (!m_repeating) {
        m_repeating = true;
        m_manager.setTimer(hwnd, kTimerId, kRepeatRateMs, nullptr, true);
    }
    if (partUnderPointer() == m_part) scroll();
}

void ScrollBarPress::captureChanged(HWND capture) {
    if (active() && capture != m_hwnd) end();
}

// Drops the state alone, without touching the timer or the capture.
void ScrollBarPress::forget(HWND hwnd) {
    if (m_hwnd == hwnd) clear();
}

void ScrollBarPress::clear() {
    m_hwnd = nullptr;
    m_part = ScrollPart::None;
    m_repeating = false;
}

// The part under the pointer now, from the bar as it is now: the thumb has moved with the pages.
ScrollPart ScrollBarPress::partUnderPointer() const {
    Window* w = m_manager.find(m_hwnd);
    if (!w) return ScrollPart::None;
    const bool vertical = m_bar == SB_VERT;
    const ScrollBarState& state = vertical ? w->vscroll : w->hscroll;
    if (!state.needed()) return ScrollPart::None;
    const NonClientFrame frame = m_manager.frameOf(*w);
    const ScrollBarGeometry geometry(vertical ? frame.vscroll() : frame.hscroll(), vertical, state);
    const gfx::Point origin = m_manager.windowRectOnScreen(*w).topLeft();
    return geometry.hitTest(m_pointer.relativeTo(origin));
}

void ScrollBarPress::scroll() { m_manager.send(m_hwnd, scrollMessage(m_bar), MAKEWPARAM(requestOf(m_part), 0), 0); }

void ScrollBarPress::end() {
    const HWND hwnd = m_hwnd;
    const int bar = m_bar;
    // Clearing first makes the press inactive, so the captureChanged() that releasing the capture
    // may bring does not end it twice. The copies above keep what the last calls need.
    clear();
    m_manager.killTimer(hwnd, kTimerId, true);
    if (m_manager.input().capture() == hwnd) m_manager.input().releaseCapture();
    m_manager.send(hwnd, scrollMessage(bar), MAKEWPARAM(SB_ENDSCROLL, 0), 0);
}

}  // namespace platform::user
