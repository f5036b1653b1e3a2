// Host events to window messages: mouse routing with hit tests and cursors, keys, wheel, capture,
// focus, and the scroll bars' thumb drag.
#include "platform/user/InputRouter.h"

#include <cstdlib>

#include "platform/user/Failure.h"
#include "platform/user/NonClientFrame.h"
#include "platform/user/ScrollBarGeometry.h"
#include "platform/user/StockObjects.h"
#include "platform/user/WindowManager.h"

namespace platform::user {

using Kind = host::InputEvent::Kind;
using host::MouseButton;

namespace {

// The default case takes the left button and whatever other value arrives, so the result is a
// valid index into the key table in each case.
unsigned buttonKey(MouseButton button) {
    switch (button) {
    case MouseButton::Right: return VK_RBUTTON;
    case MouseButton::Middle: return VK_MBUTTON;
    default: return VK_LBUTTON;
    }
}

// The modifier keys and the event bits that say they are held.
struct ModifierKey {
    unsigned vk;
    unsigned bit;
};
// applyModifiers walks this table to turn event bits into key states, and heldModifiers walks it
// the other way. Only the side-neutral codes are kept, so left and right Shift share one entry.
constexpr ModifierKey kModifierKeys[] = {
    {VK_SHIFT, host::ModShift}, {VK_CONTROL, host::ModControl}, {VK_MENU, host::ModAlt}};

// A result of 0 means there is nothing to queue, and handleMouse tests for it. A release is
// checked before doubleClick, so the flag matters for presses only.
UINT nonClientMessage(Kind kind, MouseButton button, bool doubleClick) {
    if (kind == Kind::MouseMove) return WM_NCMOUSEMOVE;
    if (button == MouseButton::Left)
        return kind == Kind::MouseUp ? WM_NCLBUTTONUP : doubleClick ? WM_NCLBUTTONDBLCLK : WM_NCLBUTTONDOWN;
    if (button == MouseButton::Right)
        return kind == Kind::MouseUp ? WM_NCRBUTTONUP : doubleClick ? WM_NCRBUTTONDBLCLK : WM_NCRBUTTONDOWN;
    return 0;  // no non-client middle-button messages
}

}  // namespace

InputRouter::InputRouter(WindowManager& manager) : m_manager(manager), m_press(manager), m_moveSize(manager) {}

void InputRouter::handle(const host::InputEvent& event, std::deque<MSG>& out) {
    switch (event.kind) {
    case Kind::MouseMove:
    case Kind::MouseDown:
    case Kind::MouseUp:
        // The position and modifiers are stored before routing, because routing sends messages
        // synchronously and a window procedure may ask for either while it runs.
        m_cursorPos = event.screenPos;
        applyModifiers(event.modifiers);
        handleMouse(event, out);
        break;
    case Kind::Wheel:
        m_cursorPos = event.screenPos;
        applyModifiers(event.modifiers);
        handleWheel(event, out);
        break;
    case Kind::KeyDown:
    // Keys apply the modifiers in handleKey instead, since the key of the event itself has to be
    // left out there.
    case Kind::KeyUp: handleKey(event, out); break;
    case Kind::Text: handleText(event, out); break;
    case Kind::Resize:
    case Kind::Close:
    case Kind::Show:
    case Kind::Activate: {
        // Window events name a host surface, so the top-level window that owns it is looked up
        // first. An event for a surface without a window is dropped.
        HWND target = nullptr;
        m_manager.forEachTopLevel([&](const Window& w) {
            if (w.surface == event.surface) target = w.handle;
        });
        if (!target) break;
        if (event.kind == Kind::Resize) m_manager.hostResized(target, event.screenRect);
        else if (event.kind == Kind::Close) m_manager.post(target, WM_SYSCOMMAND, SC_CLOSE, 0);
        else if (event.kind == Kind::Activate) hostActivated(target, event.active);
        else m_manager.hostShowState(target, event.showState, event.screenRect);
        break;
    }
    }
}

// Bit 0x80 says the key is held and bit 0x01 is its toggle. Only the held bit changes here, so a
// release takes 0x81 to 0x01 and the toggle survives.
void InputRouter::setKeyDown(unsigned vk, bool down) {
    if (down) m_keys[vk] |= 0x80;
    else m_keys[vk] &= static_cast<BYTE>(~0x80);
}

// Overwrites the held state of the modifiers with what the event reports, so one pressed or
// released without a key event of its own is corrected by the next event. Toggle bits stay as they
// are.
void InputRouter::applyModifiers(unsigned modifiers, unsigned exceptKey) {
    for (const ModifierKey& key : kModifierKeys)
        if (key.vk != exceptKey) setKeyDown(key.vk, (modifiers & key.bit) != 0);
}

// Reads the tracked key table, which handleMouse updates before it builds a message. A left press
// with Shift held therefore carries MK_LBUTTON | MK_SHIFT = 0x0005, while the matching release
// carries only MK_SHIFT.
WPARAM InputRouter::mouseKeyFlags() const {
    WPARAM flags = 0;
    if (m_keys[VK_LBUTTON] & 0x80) flags |= MK_LBUTTON;
    if (m_keys[VK_RBUTTON] & 0x80) flags |= MK_RBUTTON;
    if (m_keys[VK_MBUTTON] & 0x80) flags |= MK_MBUTTON;
    if (m_keys[VK_SHIFT] & 0x80) flags |= MK_SHIFT;
    if (m_keys[VK_CONTROL] & 0x80) flags |= MK_CONTROL;
    return flags;
}

// doubleClick is ignored for moves and releases: the second click of a pair ends with an ordinary
// button-up message.
UINT InputRouter::clientMessage(Kind kind, MouseButton button, bool doubleClick) const {
    if (kind == Kind::MouseMove) return WM_MOUSEMOVE;
    const bool up = kind == Kind::MouseUp;
    switch (button) {
    case MouseButton::Right: return up ? WM_RBUTTONUP : doubleClick ? WM_RBUTTONDBLCLK : WM_RBUTTONDOWN;
    case MouseButton::Middle: return up ? WM_MBUTTONUP : doubleClick ? WM_MBUTTONDBLCLK : WM_MBUTTONDOWN;
    default: return up ? WM_LBUTTONUP : doubleClick ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN;
    }
}

// Call this once per press, since it also records the press for the next comparison. Both
// distances are strict: with a metric of 4, a second press 3 pixels away counts and one 4 pixels
// away doesn't. A press on a class that refuses double-clicks is still remembered as a first
// press.
bool InputRouter::isDoubleClick(HWND hwnd, const host::InputEvent& event, bool classAllows) {
    const int cx = m_manager.systemMetric(SM_CXDOUBLECLK);
    const int cy = m_manager.systemMetric(SM_CYDOUBLECLK);
    const bool doubleClick =
        classAllows && m_lastPress.valid && m_lastPress.hwnd == hwnd && m_lastPress.button == event.button &&
        event.time - m_lastPress.time < GetDoubleClickTime() && std::abs(event.screenPos.x - m_lastPress.pos.x) < cx &&
        std::abs(event.screenPos.y - m_lastPress.pos.y) < cy;
    // A double-click uses up both presses: a third press starts over.
    if (doubleClick) m_lastPress.valid = false;
    else m_lastPress = {hwnd, event.button, event.time, event.screenPos, true};
    return doubleClick;
}

MSG InputRouter::makeMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                             const host::InputEvent& event) const {
    // The message's point is in screen coordinates whatever lParam holds, so client messages carry
    // both forms.
    return MSG{hwnd, message, wParam, lParam, event.time, POINT{event.screenPos.x, event.screenPos.y}};
}

void InputRouter::handleMouse(const host::InputEvent& event, std::deque<MSG>& out) {
    if (event.kind != Kind::MouseMove) {
        const unsigned vk = buttonKey(event.button);
        // Each press flips the toggle bit as well as setting the held bit: 0x00 becomes 0x81, the
        // release leaves 0x01, and the next press gives 0x80.
        if (event.kind == Kind::MouseDown) m_keys[vk] = static_cast<BYTE>((m_keys[vk] | 0x80) ^ 0x01);
        else setKeyDown(vk, false);
        // A pending swallow drops one release of that button. A press of any button cancels it, so
        // a later click is delivered whole. The key table is already updated here, so a swallowed
        // button doesn't stay held.
        const bool swallowed = m_swallowRelease == event.button;
        if (swallowed || event.kind == Kind::MouseDown) m_swallowRelease.reset();
        if (swallowed && event.kind == Kind::MouseUp) return;
    }
    // The modal interactions see the event before ordinary routing, and the first to return true
    // consumes it. The thumb drag comes first.
    if (m_track.hwnd && handleThumbTrack(event)) return;
    if (m_press.active() && m_press.handleMouse(event)) return;
    if (m_moveSize.active() && m_moveSize.handleMouse(event)) return;

    // With a capture there is no hit test and no WM_SETCURSOR. The hit stays HTCLIENT, so the
    // capturing window gets client messages even for points outside it.
    const bool captured = m_capture && m_manager.find(m_capture);
    HWND target = captured ? m_capture : m_manager.windowFromPoint(event.screenPos);
    if (!target) return;
    // WM_SETCURSOR gets the plain press message, because a double-click is judged only further
    // down, once the target is settled.
    const UINT plainMessage = clientMessage(event.kind, event.button, false);
    int hit = HTCLIENT;
    if (!captured) {
        const LPARAM at = MAKELPARAM(event.screenPos.x, event.screenPos.y);
        // The answer is narrowed to 32 signed bits, so that HTTRANSPARENT (-1) is recognised even
        // when a procedure returns it as 0xFFFFFFFF.
        hit = static_cast<int>(static_cast<LONG>(m_manager.send(target, WM_NCHITTEST, 0, at)));
        // A transparent window (a static label, say) lets the window beneath it have the mouse.
        while (hit == HTTRANSPARENT) {
            // The search climbs from child to parent, looking the window up again after each send
            // because its procedure may have destroyed it. A transparent window that isn't a child
            // ends the search and the event is dropped.
            Window* t = m_manager.find(target);
            if (!t || !t->isChild()) return;
            target = t->parent;
            hit = static_cast<int>(static_cast<LONG>(m_manager.send(target, WM_NCHITTEST, 0, at)));
        }
        if (!m_manager.find(target)) return;
        m_manager.send(target, WM_SETCURSOR, reinterpret_cast<WPARAM>(target), MAKELPARAM(hit, plainMessage));
        if (!m_manager.find(target)) return;
    }
    Window* w = m_manager.find(target);
    if (event.kind == Kind::MouseDown) {
        // Activation comes before the press is queued, so the program handles the click in an
        // already active window. It can run window procedures, hence the fresh lookup of w
        // afterwards.
        const Window& top = m_manager.root(*w);
        // A window that never takes activation (a popup menu) leaves the active window as it is.
        if (!(top.exStyle & WS_EX_NOACTIVATE) && m_manager.activeWindow() != top.handle)
            m_manager.setActive(top.handle);
        if (!(w = m_manager.find(target))) return;
    }
    const bool client = captured || hit == HTCLIENT;
    bool doubleClick = false;
    if (event.kind == Kind::MouseDown) {
        // CS_DBLCLKS governs the client area only; on the frame, a title bar for instance, a
        // double-click needs no consent from the class.
        const bool classAllows = !client || (w->windowClass->style & CS_DBLCLKS);
        doubleClick = isDoubleClick(target, event, classAllows);
    }
    if (client) {
        // Client coordinates may be negative under capture: a pointer at (150, 90) with the origin
        // at (100, 120) gives (50, -30). Each half is packed into 16 bits, -30 as 0xFFE2, so
        // readers must sign-extend it.
        const gfx::Point origin = m_manager.clientOriginOnScreen(*w);
        const LPARAM at = MAKELPARAM(event.screenPos.x - origin.x, event.screenPos.y - origin.y);
        out.push_back(
            makeMessage(target, clientMessage(event.kind, event.button, doubleClick), mouseKeyFlags(), at, event));
    } else if (const UINT message = nonClientMessage(event.kind, event.button, doubleClick)) {
        // Non-client messages keep screen coordinates and carry the hit code in wParam instead of
        // the key flags.
        const LPARAM at = MAKELPARAM(event.screenPos.x, event.screenPos.y);
        out.push_back(makeMessage(target, message, static_cast<WPARAM>(hit), at, event));
    }
}

// The wheel scrolls what is under the pointer, as on today's desktops, not whichever window has the
// keyboard focus: with two lists side by side, the one the user looks at is the one that scrolls.
void InputRouter::handleWheel(const host::InputEvent& event, std::deque<MSG>& out) {
    // A live capture outranks the window under the pointer. With neither, the wheel falls back to
    // the window that gets the keys.
    HWND target = m_capture && m_manager.find(m_capture) ? m_capture : m_manager.windowFromPoint(event.screenPos);
    if (!target) target = keyTarget();
    if (!target) return;
    // The signed delta fills the high word above the key flags: -120 is stored as 0xFF88.
    const WPARAM wParam = MAKEWPARAM(mouseKeyFlags(), static_cast<SHORT>(event.wheelDelta));
    out.push_back(makeMessage(target, WM_MOUSEWHEEL, wParam, MAKELPARAM(event.screenPos.x, event.screenPos.y), event));
}

// The focus window comes first, then the active window. Both handles are checked against the
// manager, and a null result makes the callers drop the input.
HWND InputRouter::keyTarget() const {
    if (m_focus && m_manager.find(m_focus)) return m_focus;
    if (m_manager.activeWindow() && m_manager.find(m_manager.activeWindow())) return m_manager.activeWindow();
    return nullptr;
}

void InputRouter::handleKey(const host::InputEvent& event, std::deque<MSG>& out) {
    const unsigned vk = event.virtualKey & 0xFF;
    const bool down = event.kind == Kind::KeyDown;
    const bool wasDown = (m_keys[vk] & 0x80) != 0;
    // The other modifiers follow the event; the key itself follows its own press or release.
    applyModifiers(event.modifiers, vk);
    // The toggle flips only when the key goes from up to down, so auto-repeat leaves it alone:
    // 0x00 becomes 0x81, repeats keep 0x81, and the release gives 0x01.
    if (down) m_keys[vk] = static_cast<BYTE>((wasDown ? m_keys[vk] : m_keys[vk] ^ 0x01) | 0x80);
    else setKeyDown(vk, false);
    // The key table is already up to date, so a key consumed by a move or resize still reads
    // correctly through keyState.
    if (m_moveSize.handleKey(vk, down)) return;

    const HWND target = keyTarget();
    if (!target) return;
    // When Alt itself is released its held bit is already clear, so that case is added by hand to
    // make the release a system key too.
    const bool alt = (m_keys[VK_MENU] & 0x80) != 0 || (vk == VK_MENU && !down);
    const bool control = (m_keys[VK_CONTROL] & 0x80) != 0;
    // Alt together with Control does not count as a system key, which keeps AltGr combinations
    // ordinary. VK_F1 + 9 is F10, a system key even without Alt.
    const bool system = (alt && !control) || vk == VK_F1 + 9;
    LPARAM flags = 1;  // repeat count
    if (alt) flags |= LPARAM(1) << 29;
    // Bit 30 is the previous state: set on every release, and on a press only if the key was
    // already down. Releasing a plain key thus gives 0xC0000001, with bit 31 for the release and 1
    // for the count.
    if (down ? (wasDown || event.autoRepeat) : true) flags |= LPARAM(1) << 30;
    if (!down) flags |= LPARAM(1) << 31;
    const UINT message = down ? (system ? WM_SYSKEYDOWN : WM_KEYDOWN) : (system ? WM_SYSKEYUP : WM_KEYUP);
    out.push_back(makeMessage(target, message, vk, static_cast<LPARAM>(static_cast<DWORD>(flags)), event));
    // The message just queued is recorded with its event, whose text holds the characters the key
    // typed.
    if (down) m_typed.pressed(out.back(), event);
}

// Text that came with no key press (an input method's): its characters go to the focus as they are.
void InputRouter::handleText(const host::InputEvent& event, std::deque<MSG>& out) {
    if (m_moveSize.active()) return;
    const HWND target = keyTarget();
    if (!target) return;
    // One WM_CHAR is queued per UTF-16 unit, so a character outside the basic plane arrives as two
    // messages, high surrogate first.
    for (const char16_t c : event.text) out.push_back(makeMessage(target, WM_CHAR, c, 1, event));
}

HWND InputRouter::setCapture(HWND hwnd) {
    // A window's destruction takes the capture from it, so a capture never outlives its window.
    PELLITON_ASSERT(!m_capture || m_manager.find(m_capture));
    const HWND old = m_manager.find(m_capture) ? m_capture : nullptr;
    // A null or unknown handle changes nothing; giving up the capture is releaseCapture's job.
    if (!m_manager.find(hwnd)) return old;
    // The new capture is in place before the old window hears of it, so its handler sees the
    // current state. That handler may change the capture again, which is why m_press is given
    // m_capture and not hwnd.
    m_capture = hwnd;
    if (old && old != hwnd && m_moveSize.window() == old) m_moveSize.captureLost();
    if (old && old != hwnd) m_manager.send(old, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(hwnd));
    m_press.captureChanged(m_capture);
    return old;
}

bool InputRouter::releaseCapture() {
    const HWND old = m_capture;
    // Cleared before anything else: endThumbTrack releases the capture if the dragged window still
    // has it, and would otherwise call back into this function. A drag ended this way is cancelled
    // and sends no final position.
    m_capture = nullptr;
    if (m_track.hwnd && m_track.hwnd == old) endThumbTrack(false);
    if (old && m_moveSize.window() == old) m_moveSize.captureLost();
    if (old && m_manager.find(old)) m_manager.send(old, WM_CAPTURECHANGED, 0, 0);
    m_press.captureChanged(m_capture);
    return true;
}

// The user turned to another program's window or back. Leaving, the window is deactivated and the
// focus leaves it too, as a list shows by greying its selection; it is remembered, so that turning back
// gives it to the same control rather than to the frame.
void InputRouter::hostActivated(HWND top, bool active) {
    Window* w = m_manager.find(top);
    if (!w) return;
    if (active) {
        if (w->exStyle & WS_EX_NOACTIVATE) return;
        // The user turning to a disabled owner turns to the box that disabled it.
        if (w->style & WS_DISABLED) top = enabledPopupOf(top);
        if (top && m_manager.activeWindow() != top) m_manager.setActive(top);
        return;
    }
    if (m_manager.activeWindow() != top) return;
    // The focus is saved before the two calls below take it away, and only if it lies inside the
    // window being left.
    w->focusWhenActive = m_manager.find(m_focus) && m_manager.isDescendant(top, m_focus) ? m_focus : nullptr;
    m_manager.setActive(nullptr);
    setFocus(nullptr);
}

// Returns the first match in the manager's top-level order, or null when the owner has no popup
// that is both shown and enabled.
HWND InputRouter::enabledPopupOf(HWND owner) const {
    HWND popup = nullptr;
    m_manager.forEachTopLevel([&](const Window& w) {
        if (!popup && w.owner == owner && !(w.style & WS_DISABLED) && m_manager.isShown(w)) popup = w.handle;
    });
    return popup;
}

HWND InputRouter::setFocus(HWND hwnd) {
    // Null is a valid argument and takes the focus from whichever window has it; a handle that is
    // no longer alive is refused.
    if (hwnd && !m_manager.find(hwnd)) return nullptr;
    const HWND previous = m_manager.find(m_focus) ? m_focus : nullptr;
    if (previous == hwnd) return previous;
    if (hwnd) {
        // Focus lives in the active top-level window: activate it first.
        const HWND top = m_manager.root(*m_manager.find(hwnd)).handle;
        if (m_manager.activeWindow() != top) m_manager.setActive(top);
        // A window that cannot be activated (a disabled one) cannot have the focus either.
        if (!m_manager.find(hwnd) || m_manager.activeWindow() != top) return previous;
    }
    // Activation may have moved the focus already, so it is read again. WM_KILLFOCUS goes to the
    // window that has it now, while the caller still gets the one from before the call.
    const HWND old = m_manager.find(m_focus) ? m_focus : nullptr;
    if (old == hwnd) return previous;
    m_focus = hwnd;
    if (old) m_manager.send(old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hwnd), 0);
    // The WM_KILLFOCUS handler may have moved the focus elsewhere or destroyed the window, and
    // then WM_SETFOCUS would be false news.
    if (hwnd && m_focus == hwnd && m_manager.find(hwnd))
        m_manager.send(hwnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(old), 0);
    return previous;
}

unsigned InputRouter::heldModifiers() const {
    unsigned modifiers = 0;
    for (const ModifierKey& key : kModifierKeys)
        if (m_keys[key.vk] & 0x80) modifiers |= key.bit;
    return modifiers;
}

SHORT InputRouter::keyState(int vk) const {
    if (vk < 0 || vk > 255) return 0;
    const BYTE state = m_keys[static_cast<unsigned>(vk)];
    // The held bit becomes the sign bit, so callers can test for a negative value. A key that is
    // down and toggled, 0x81, reads as 0x8001.
    return static_cast<SHORT>(((state & 0x80) ? 0x8000 : 0) | (state & 0x01));
}

// Answers from the same table as keyState, as of the last event handled, but without the toggle
// bit.
SHORT InputRouter::asyncKeyState(int vk) const {
    if (vk < 0 || vk > 255) return 0;
    return static_cast<SHORT>((m_keys[static_cast<unsigned>(vk)] & 0x80) ? 0x8000 : 0);
}

HCURSOR InputRouter::setCursor(HCURSOR cursor) {
    const HCURSOR old = m_cursor;
    m_cursor = cursor;
    // The handle is remembered even if no host shape belongs to it; the host then keeps the shape
    // it was last given.
    if (auto shape = StockObjects::cursorShape(cursor)) m_manager.host().setCursor(*shape);
    return old;
}

void InputRouter::beginThumbTrack(HWND hwnd, int bar, int grabOffset) {
    ScrollBarState* state = m_manager.scrollBar(hwnd, bar);
    if (!state) return;
    state->tracking = true;
    // Starting from the current position means that a release without any movement commits the
    // position the bar already had.
    state->trackPos = state->pos;
    m_track = {hwnd, bar, grabOffset};
    setCapture(hwnd);
}

bool InputRouter::handleThumbTrack(const host::InputEvent& event) {
    Window* w = m_manager.find(m_track.hwnd);
    ScrollBarState* state = m_manager.scrollBar(m_track.hwnd, m_track.bar);
    // The window or its bar went away during the drag. Returning false lets this event take the
    // ordinary route.
    if (!w || !state) {
        m_track = {};
        return false;
    }
    const HWND hwnd = m_track.hwnd;
    const bool vertical = m_track.bar == SB_VERT;
    const UINT message = vertical ? WM_VSCROLL : WM_HSCROLL;
    if (event.kind == Kind::MouseMove) {
        const NonClientFrame frame = m_manager.frameOf(*w);
        const ScrollBarGeometry geometry(vertical ? frame.vscroll() : frame.hscroll(), vertical, *state);
        const gfx::Point origin = m_manager.windowRectOnScreen(*w).topLeft();
        const gfx::Point inWindow{event.screenPos.x - origin.x, event.screenPos.y - origin.y};
        // grabOffset keeps the thumb under the pointer where it was grabbed: grabbed 5 pixels in,
        // with the pointer now 60 along the bar, the thumb starts at 55.
        const int pos = geometry.positionForThumbStart(geometry.along(inWindow) - m_track.grabOffset);
        // Stored before the send, so the handler can read the drag position. The message has only
        // 16 bits for it, whereas trackPos keeps the full value; the bar's own pos is not touched
        // here.
        state->trackPos = pos;
        m_manager.painter().invalidateFrame(*w);
        m_manager.send(hwnd, message, MAKEWPARAM(SB_THUMBTRACK, pos), 0);
        return true;
    }
    if (event.kind == Kind::MouseUp && event.button == MouseButton::Left) endThumbTrack(true);
    return true;  // other presses during the drag are swallowed
}

void InputRouter::endThumbTrack(bool commit) {
    const ThumbTrack track = m_track;
    // The drag is over before any message goes out, so the releaseCapture call below doesn't end
    // it a second time.
    m_track = {};
    ScrollBarState* state = m_manager.scrollBar(track.hwnd, track.bar);
    if (!state) return;
    state->tracking = false;
    // Copied now, because the messages sent below may change or destroy the scroll bar's state.
    const int pos = state->trackPos;
    if (Window* w = m_manager.find(track.hwnd)) m_manager.painter().invalidateFrame(*w);
    if (m_capture == track.hwnd) releaseCapture();
    if (!commit) return;
    const UINT message = track.bar == SB_VERT ? WM_VSCROLL : WM_HSCROLL;
    // The final position comes first and SB_ENDSCROLL closes the sequence, both after the capture
    // has been released.
    m_manager.send(track.hwnd, message, MAKEWPARAM(SB_THUMBPOSITION, pos), 0);
    m_manager.send(track.hwnd, message, MAKEWPARAM(SB_ENDSCROLL, 0), 0);
}

// Capture and focus are dropped directly, not through releaseCapture or setFocus, so the window
// gets no WM_CAPTURECHANGED or WM_KILLFOCUS from here.
void InputRouter::forget(HWND hwnd) {
    if (m_capture == hwnd) m_capture = nullptr;
    if (m_focus == hwnd) m_focus = nullptr;
    if (m_track.hwnd == hwnd) m_track = {};
    m_press.forget(hwnd);
    if (m_lastPress.hwnd == hwnd) m_lastPress.valid = false;
    m_moveSize.forget(hwnd);
}

void InputRouter::clear() {
    m_capture = nullptr;
    m_focus = nullptr;
    m_cursor = nullptr;
    m_cursorPos = {};
    m_keys.fill(0);
    m_lastPress = {};
    m_track = {};
    m_press.clear();
    m_swallowRelease.reset();
    m_typed.clear();
    // Passing the move's own window makes forget drop whichever move or resize is in progress.
    m_moveSize.forget(m_moveSize.window());
}

}  // namespace platform::user
