// DefDlgProcW: the dialog procedure first, then what every dialog does: its background, the focus it
// keeps across activation, WM_CLOSE as Cancel, the default button, WM_NEXTDLGCTL and its font.
#include "platform/user/DialogManager.h"
#include "platform/user/DialogNavigation.h"
#include "platform/user/WindowManager.h"

namespace platform::user {

namespace {

// Messages whose answer is the dialog procedure's return value itself rather than DWLP_MSGRESULT.
bool answersDirectly(UINT message) {
    switch (message) {
    case WM_INITDIALOG:
    case WM_QUERYDRAGICON:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSTATIC: return true;
    default: return false;
    }
}

// `code` hands back the whole answer, so that defaultId can tell a default button from an ordinary
// one without sending a second message.
bool isPushButton(HWND hwnd, LRESULT* code = nullptr) {
    const LRESULT answer = SendMessageW(hwnd, WM_GETDLGCODE, 0, 0);
    if (code) *code = answer;
    return (answer & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) != 0;
}

}  // namespace

// `handled` tells defaultProcedure whether to skip onDefault; while it is false, the returned
// value is ignored.
LRESULT DialogManager::callDialogProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam, bool& handled) {
    handled = false;
    const auto procedure = reinterpret_cast<DLGPROC>(GetWindowLongPtrW(dialog, DWLP_DLGPROC));
    if (!procedure) return 0;
    // Cleared before each call, so that a procedure returning TRUE without setting a result
    // answers 0 and not what an earlier message left there.
    SetWindowLongPtrW(dialog, DWLP_MSGRESULT, 0);
    const INT_PTR result = procedure(dialog, message, wParam, lParam);
    // The procedure may have destroyed its own dialog. The result slot can't be read then, and
    // reporting the message as handled keeps onDefault off the dead window.
    if (!m_manager.find(dialog)) {
        handled = true;
        return 0;
    }
    if (answersDirectly(message)) {
        // WM_INITDIALOG counts as handled even when the answer is FALSE, since FALSE is a real
        // answer there. For the other direct messages, zero means no brush or icon was given and
        // the default applies.
        handled = result != 0 || message == WM_INITDIALOG;
        return result;
    }
    if (!result) return 0;
    handled = true;
    return GetWindowLongPtrW(dialog, DWLP_MSGRESULT);
}

LRESULT DialogManager::defaultProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!m_manager.find(dialog)) return 0;
    bool handled = false;
    const LRESULT answer = callDialogProcedure(dialog, message, wParam, lParam, handled);
    if (handled) return answer;
    return onDefault(dialog, message, wParam, lParam);
}

LRESULT DialogManager::onDefault(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_ERASEBKGND: {
        // Without a device context nothing is painted, and 0 reports the background as not erased.
        if (!wParam) return 0;
        RECT client{};
        GetClientRect(dialog, &client);
        FillRect(reinterpret_cast<HDC>(wParam), &client, GetSysColorBrush(COLOR_3DFACE));
        return 1;
    }
    case WM_CLOSE: {
        // Closing is cancelling; a disabled Cancel button forbids it.
        const HWND cancel = GetDlgItem(dialog, IDCANCEL);
        if (cancel && !IsWindowEnabled(cancel)) return 0;
        // Posted, not sent, so WM_CLOSE returns before the command is acted on. A dialog without a
        // Cancel button gets the same command with a null control handle.
        PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), reinterpret_cast<LPARAM>(cancel));
        return 0;
    }
    case WM_ACTIVATE:
        // Losing activation records the focused child and regaining it puts the focus back, except
        // while the dialog is minimized.
        if (LOWORD(wParam) == WA_INACTIVE) saveFocus(dialog);
        else if (!IsIconic(dialog)) restoreFocus(dialog);
        return 0;
    case WM_SETFOCUS: restoreFocus(dialog); return 0;
    case WM_SHOWWINDOW:
        if (!wParam) saveFocus(dialog);
        return DefWindowProcW(dialog, message, wParam, lParam);
    case WM_NEXTDLGCTL: {
        HWND target = nullptr;
        // A nonzero low word in lParam makes wParam a control handle; otherwise wParam is a
        // direction, nonzero for the previous tab stop.
        if (LOWORD(lParam)) target = reinterpret_cast<HWND>(wParam);
        else target = nextTabItem(dialog, GetFocus(), wParam != 0);
        // The IsChild test keeps a handle from outside this dialog from taking the focus.
        if (target && IsChild(dialog, target)) SetFocus(target);
        return 0;
    }
    case DM_GETDEFID: return defaultId(dialog);
    case DM_SETDEFID: setDefaultId(dialog, static_cast<UINT>(wParam)); return TRUE;
    case WM_GETFONT: {
        const DialogState* s = state(dialog);
        return s ? reinterpret_cast<LRESULT>(s->font) : 0;
    }
    case WM_SETFONT:
        // Setting the font already in use must do nothing: if the dialog owns it, going on would
        // destroy the very font being set. A new font stays the caller's, so ownsFont is cleared.
        if (DialogState* s = state(dialog); s && s->font != reinterpret_cast<HFONT>(wParam)) {
            if (s->ownsFont) m_manager.stock().destroyFont(s->font);
            s->font = reinterpret_cast<HFONT>(wParam);
            s->ownsFont = false;
        }
        return 0;
    case WM_NCDESTROY: {
        // The owned font goes first, while the state still records it, and the state entry goes
        // last, after DefWindowProcW has run.
        if (auto found = m_states.find(dialog); found != m_states.end()) {
            if (found->second->ownsFont) m_manager.stock().destroyFont(found->second->font);
            found->second->ownsFont = false;
        }
        const LRESULT result = DefWindowProcW(dialog, message, wParam, lParam);
        m_states.erase(dialog);
        return result;
    }
    case WM_INITDIALOG: return FALSE;
    default: return DefWindowProcW(dialog, message, wParam, lParam);
    }
}

void DialogManager::saveFocus(HWND dialog) {
    const HWND focus = GetFocus();
    // A focus outside the dialog leaves the earlier saved control in place.
    if (DialogState* s = state(dialog); s && focus && IsChild(dialog, focus)) s->savedFocus = focus;
}

// Back to the control that had the focus, else to the first tab stop.
void DialogManager::restoreFocus(HWND dialog) {
    DialogState* s = state(dialog);
    if (!s) return;
    const HWND focus = GetFocus();
    if (focus && IsChild(dialog, focus)) return;
    HWND target = s->savedFocus;
    // The saved control may have been destroyed, hidden or disabled since. A null `from` makes the
    // search start at the first tab stop.
    if (!target || !IsChild(dialog, target) || !isReachable(target)) target = nextTabItem(dialog, nullptr, false);
    if (target) SetFocus(target);
}

LRESULT DialogManager::defaultId(HWND dialog) {
    const DialogState* s = state(dialog);
    if (!s) return 0;
    // An id stored by setDefaultId wins over the buttons' looks. Without one, the first child that
    // reports itself as a default push button decides.
    if (s->defaultId) return MAKELRESULT(*s->defaultId, DC_HASDEFID);
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        LRESULT code = 0;
        if (isPushButton(child, &code) && (code & DLGC_DEFPUSHBUTTON))
            return MAKELRESULT(static_cast<WORD>(GetDlgCtrlID(child)), DC_HASDEFID);
    }
    return 0;
}

// The new default button wears the default look; the one that wore it before gives it up.
void DialogManager::setDefaultId(HWND dialog, UINT id) {
    DialogState* s = state(dialog);
    if (!s) return;
    // Read before the new id is stored, since defaultId would return the new one afterwards. Going
    // from id 1 to id 2, button 1 gets BS_PUSHBUTTON and button 2 gets BS_DEFPUSHBUTTON.
    const LRESULT previous = defaultId(dialog);
    if (HIWORD(previous) == DC_HASDEFID && LOWORD(previous) != id)
        if (const HWND old = GetDlgItem(dialog, LOWORD(previous)); old && isPushButton(old))
            SendMessageW(old, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
    // SendMessageW can run code that destroys the dialog and erases its state, so the pointer is
    // looked up again before it is written through.
    if (!(s = state(dialog))) return;
    s->defaultId = id;
    if (const HWND button = GetDlgItem(dialog, static_cast<int>(id)); button && isPushButton(button))
        SendMessageW(button, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
}

}  // namespace platform::user
