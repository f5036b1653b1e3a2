// IsDialogMessageW: the keys a dialog takes from its controls (Tab, the arrows within a group, Enter,
// Escape, mnemonics) unless the control's WM_GETDLGCODE asks for them; every other message of the
// dialog is translated and dispatched here.
#include "platform/user/DialogManager.h"
#include "platform/user/DialogNavigation.h"
#include "platform/user/WindowManager.h"

namespace platform::user {

namespace {

bool held(int vk) { return (GetKeyState(vk) & 0x8000) != 0; }

// The button Enter stands for: the focused push button, else the default id, else IDOK.
int enterTarget(HWND dialog, HWND focus, LRESULT focusCode) {
    if (focus && (focusCode & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON))) return GetDlgCtrlID(focus);
    const LRESULT defaultId = SendMessageW(dialog, DM_GETDEFID, 0, 0);
    return HIWORD(defaultId) == DC_HASDEFID ? LOWORD(defaultId) : IDOK;
}

// WM_COMMAND for the button with this id, as a click would send it; nothing when it is disabled.
void command(HWND dialog, int id) {
    const HWND button = GetDlgItem(dialog, id);
    if (button && !IsWindowEnabled(button)) return;
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(button));
}

bool moveFocus(HWND target) {
    if (!target) return false;
    SetFocus(target);
    return true;
}

bool onKeyDown(HWND dialog, const MSG& msg) {
    const HWND focus = msg.hwnd;
    const auto code = SendMessageW(focus, WM_GETDLGCODE, msg.wParam, reinterpret_cast<LPARAM>(&msg));
    if (code & DLGC_WANTMESSAGE) return false;
    switch (msg.wParam) {
    case VK_TAB:
        if ((code & DLGC_WANTTAB) || held(VK_CONTROL) || held(VK_MENU)) return false;
        SendMessageW(dialog, WM_NEXTDLGCTL, held(VK_SHIFT) ? TRUE : FALSE, 0);
        return true;
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN: {
        if (code & DLGC_WANTARROWS) return false;
        const bool previous = msg.wParam == VK_LEFT || msg.wParam == VK_UP;
        const HWND target = focus != dialog ? nextGroupItem(dialog, focus, previous) : nullptr;
        if (target && target != focus) SetFocus(target);
        return true;
    }
    case VK_RETURN: command(dialog, enterTarget(dialog, focus != dialog ? focus : nullptr, code)); return true;
    case VK_ESCAPE: command(dialog, IDCANCEL); return true;
    default: return false;
    }
}

// Alt+key, or a plain key the focused control does not type into: the control it names.
bool onMnemonic(HWND dialog, const MSG& msg) {
    if (msg.message == WM_CHAR) {
        const auto code = SendMessageW(msg.hwnd, WM_GETDLGCODE, msg.wParam, reinterpret_cast<LPARAM>(&msg));
        if (code & (DLGC_WANTCHARS | DLGC_WANTMESSAGE)) return false;
    }
    bool isButton = false;
    const HWND target = mnemonicTarget(dialog, static_cast<char32_t>(msg.wParam), isButton);
    if (!target) return false;
    moveFocus(target);
    if (isButton) SendMessageW(target, BM_CLICK, 0, 0);
    return true;
}

}  // namespace

bool DialogManager::isDialogMessage(HWND dialog, MSG& msg) {
    if (!m_manager.find(dialog) || !m_manager.find(msg.hwnd)) return false;
    if (msg.hwnd != dialog && !m_manager.isDescendant(dialog, msg.hwnd)) return false;
    bool consumed = false;
    if (msg.message == WM_KEYDOWN) consumed = onKeyDown(dialog, msg);
    else if (msg.message == WM_SYSCHAR || msg.message == WM_CHAR) consumed = onMnemonic(dialog, msg);
    if (!consumed) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return true;
}

}  // namespace platform::user
