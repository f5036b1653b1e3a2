// The modal loop of a popup menu (TrackPopupMenu and the system menu).
//
// Call flow: track() tells the owner (WM_ENTERMENULOOP, WM_INITMENU, WM_INITMENUPOPUP), opens the
// PopupMenu above every window and gives it the mouse capture, then takes the window manager's messages
// itself: keys and mouse messages drive the menu and go no further, everything else (posted messages,
// timers, paints) is dispatched as usual. When nothing is left it tells the owner WM_ENTERIDLE and waits
// for input or the next timer; a host that cannot wait ends the menu. On the way out the menu window goes, capture and
// focus are as they were before, and the owner hears WM_EXITMENULOOP.
#pragma once

#include <optional>

#include "platform/gfx/Geometry.h"
#include "platform/user/PopupMenu.h"
#include "platform/win32/Win32.h"

namespace platform::user {

struct TrackRequest {
    HMENU menu = nullptr;
    HWND owner = nullptr;
    gfx::Point at;  // screen point the alignment flags refer to
    UINT flags = 0;  // TPM_*
    bool systemMenu = false;
    bool fromKeyboard = false;  // the first item the user can choose starts highlighted
};

struct TrackResult {
    bool ran = false;  // false: bad menu or owner, or another menu is open
    UINT command = 0;  // 0: closed without a choice
    bool byMouse = false;
    gfx::Point point;  // where the mouse chose it
};

class MenuLoop {
public:
    static TrackResult track(const TrackRequest& request);
    // Ends the loop that is running, without a command; false when none runs.
    static bool endActive();

private:
    explicit MenuLoop(const TrackRequest& request);
    TrackResult run();
    // Lets the owner prepare the menu, then shows it with the capture; false when it cannot show.
    bool open();
    void close();
    void notify(UINT message, WPARAM wParam, LPARAM lParam) const;
    bool stillValid() const;
    void idle();
    void handleKey(const MSG& msg);
    void handleMouse(const MSG& msg);
    void moveHot(int step);
    void chooseMnemonic(char32_t typed);
    void choose(int index, bool byMouse, gfx::Point point);
    // A press on the owner's caption icon soon after the press there that opened its system menu.
    bool isSecondClickOnIcon(const MSG& msg) const;
    void cancel() { m_done = true; }
    void setHot(int index);

    TrackRequest m_request;
    std::optional<PopupMenu> m_popup;
    TrackResult m_result;
    bool m_done = false;
    bool m_altPressed = false;  // Alt went down inside the loop, with no other key since
    bool m_buttonHeld = false;  // a button was down when the menu opened, or went down inside it
    DWORD m_openedAt = 0;  // the time of the message that opened the menu
    // Where the pointer was last seen. The window system reports a pointer that stays put too (when the
    // menu appears under it, or takes the pointer): only a move away from here is the user's.
    gfx::Point m_pointer;
};

}  // namespace platform::user
