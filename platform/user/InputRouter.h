// Host input to window messages: the window under the pointer, capture, double-clicks, focus, key
// state, cursor, and the thumb drag and held presses of the non-client scroll bars.
//
// For a mouse event without capture: WM_NCHITTEST and WM_SETCURSOR are sent while the event is taken,
// then the mouse message is queued for the loop. With capture the message goes to the capture window in
// its client coordinates and nothing is sent first.
#pragma once

#include <array>
#include <deque>
#include <optional>

#include "platform/gfx/Geometry.h"
#include "platform/host/Host.h"
#include "platform/user/MoveSizeLoop.h"
#include "platform/user/ScrollBarPress.h"
#include "platform/user/TypedKeys.h"
#include "platform/win32/Win32.h"

namespace platform::user {

class WindowManager;

class InputRouter {
public:
    explicit InputRouter(WindowManager& manager);

    // Turns one host event into queued messages (possibly none) and updates the key state.
    void handle(const host::InputEvent& event, std::deque<MSG>& out);

    HWND capture() const { return m_capture; }
    HWND setCapture(HWND hwnd);
    bool releaseCapture();
    HWND focus() const { return m_focus; }
    HWND setFocus(HWND hwnd);
    void hostActivated(HWND top, bool active);

    // What the key presses typed, for TranslateMessage and the menus.
    const TypedKeys& typedKeys() const { return m_typed; }
    unsigned heldModifiers() const;
    SHORT keyState(int vk) const;
    SHORT asyncKeyState(int vk) const;
    gfx::Point cursorPos() const { return m_cursorPos; }
    HCURSOR setCursor(HCURSOR cursor);
    HCURSOR cursor() const { return m_cursor; }

    // The default procedure's press on a scroll bar's thumb: SB_THUMBTRACK follows the mouse until release.
    void beginThumbTrack(HWND hwnd, int bar, int grabOffset);
    // The default procedure's held press on a scroll bar's arrow or track.
    ScrollBarPress& scrollBarPress() { return m_press; }

    // The release of the given button that comes next goes nowhere: its press closed a menu.
    void swallowRelease(host::MouseButton button) { m_swallowRelease = button; }

    // The move and size loop of top-level windows and the caption buttons' tracking.
    MoveSizeLoop& moveSize() { return m_moveSize; }

    // A window is going away: drop capture, focus and tracking that point at it.
    void forget(HWND hwnd);
    void clear();

private:
    void handleMouse(const host::InputEvent& event, std::deque<MSG>& out);
    void handleKey(const host::InputEvent& event, std::deque<MSG>& out);
    void handleText(const host::InputEvent& event, std::deque<MSG>& out);
    void handleWheel(const host::InputEvent& event, std::deque<MSG>& out);
    bool handleThumbTrack(const host::InputEvent& event);
    void endThumbTrack(bool commit);
    void setKeyDown(unsigned vk, bool down);
    // The modifier keys' down state from an event's modifier bits, but for exceptKey (0: none).
    void applyModifiers(unsigned modifiers, unsigned exceptKey = 0);
    WPARAM mouseKeyFlags() const;
    UINT clientMessage(host::InputEvent::Kind kind, host::MouseButton button, bool doubleClick) const;
    bool isDoubleClick(HWND hwnd, const host::InputEvent& event, bool classAllows);
    HWND keyTarget() const;
    // The shown, enabled top-level window that the owner owns (its modal box), or null.
    HWND enabledPopupOf(HWND owner) const;
    MSG makeMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, const host::InputEvent& event) const;

    WindowManager& m_manager;
    HWND m_capture = nullptr;
    HWND m_focus = nullptr;
    HCURSOR m_cursor = nullptr;
    gfx::Point m_cursorPos;
    std::array<BYTE, 256> m_keys{};  // bit 0x80 down, bit 0x01 toggled
    std::optional<host::MouseButton> m_swallowRelease;
    TypedKeys m_typed;

    struct LastPress {
        HWND hwnd = nullptr;
        host::MouseButton button = host::MouseButton::Left;
        std::uint32_t time = 0;
        gfx::Point pos;
        bool valid = false;
    } m_lastPress;

    struct ThumbTrack {
        HWND hwnd = nullptr;
        int bar = SB_VERT;
        int grabOffset = 0;  // from the thumb's start to the pointer at the press
    } m_track;
    ScrollBarPress m_press;
    MoveSizeLoop m_moveSize;
};

}  // namespace platform::user
