// The C edge for messages: sending, posting, the loop, the default and the previous procedure.
#include "platform/user/DefaultProcedure.h"
#include "platform/user/Failure.h"
#include "platform/user/WindowManager.h"

using platform::user::manager;
using platform::user::WindowManager;

LRESULT SendMessageW(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam) {
    return manager().send(hWnd, Msg, wParam, lParam);
}

BOOL PostMessageW(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam) {
    return manager().post(hWnd, Msg, wParam, lParam) ? TRUE : FALSE;
}

void PostQuitMessage(int nExitCode) { manager().postQuit(nExitCode); }

// With nothing to take, GetMessageW sleeps in the host until input comes or the next timer is due.
// With a host that cannot wait (the headless one), an empty queue yields WM_QUIT and FALSE, timers or
// not: nothing more can ever arrive, and its clock moves only when a test moves it. Modal loops that
// must survive that use PeekMessageW.
BOOL GetMessageW(LPMSG lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax) {
    if (!lpMsg) return -1;
    if (hWnd && !manager().find(hWnd)) return -1;
    return manager().get(*lpMsg, hWnd, wMsgFilterMin, wMsgFilterMax) ? TRUE : FALSE;
}

BOOL PeekMessageW(LPMSG lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax, UINT wRemoveMsg) {
    if (!lpMsg) return FALSE;
    if (hWnd && !manager().find(hWnd)) return FALSE;
    return manager().peek(*lpMsg, hWnd, wMsgFilterMin, wMsgFilterMax, (wRemoveMsg & PM_REMOVE) != 0) ? TRUE : FALSE;
}

BOOL TranslateMessage(const MSG* lpMsg) { return lpMsg && manager().translate(*lpMsg) ? TRUE : FALSE; }

LRESULT DispatchMessageW(const MSG* lpMsg) { return lpMsg ? manager().dispatch(*lpMsg) : 0; }

LRESULT DefWindowProcW(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam) {
    return platform::user::DefaultProcedure::handle(hWnd, Msg, wParam, lParam);
}

LRESULT CallWindowProcW(WNDPROC lpPrevWndFunc, HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam) {
    if (!lpPrevWndFunc) return 0;
    try {
        return lpPrevWndFunc(hWnd, Msg, wParam, lParam);
    } catch (...) {
        platform::user::reportHandlerException(hWnd, Msg);
        return 0;
    }
}

DWORD GetMessageTime() { return manager().messageTime(); }

DWORD GetTickCount() { return manager().host().now(); }

BOOL InSendMessage() { return FALSE; }  // one thread: no message ever comes from another
