// The C edge for classes and windows: registration, creation, the tree, text, longs, showing.
#include <algorithm>

#include "platform/user/WindowManager.h"

using platform::user::CreateParams;
using platform::user::manager;
using platform::user::Window;
using platform::user::WindowClass;
using platform::user::WindowManager;

namespace {

// A name given as an integer resource, or no name, becomes an empty string, since such a value
// must not be read as a pointer to text.
std::u16string nameOf(LPCWSTR name) { return name && !IS_INTRESOURCE(name) ? std::u16string(name) : std::u16string(); }

}  // namespace

ATOM RegisterClassExW(const WNDCLASSEXW* wc) {
    if (!wc) return 0;
    WindowClass windowClass;
    // The name is copied, so the caller's string need not outlive the call. The menu name is not
    // kept.
    windowClass.name = nameOf(wc->lpszClassName);
    windowClass.style = wc->style;
    windowClass.procedure = wc->lpfnWndProc;
    windowClass.classExtraBytes = wc->cbClsExtra;
    windowClass.windowExtraBytes = wc->cbWndExtra;
    windowClass.instance = wc->hInstance;
    windowClass.icon = wc->hIcon;
    windowClass.smallIcon = wc->hIconSm;
    windowClass.cursor = wc->hCursor;
    windowClass.background = wc->hbrBackground;
    return manager().classes().add(std::move(windowClass));
}

ATOM RegisterClassW(const WNDCLASSW* wc) {
    if (!wc) return 0;
    // The last field, the small icon, does not exist in the older structure and is passed as null.
    const WNDCLASSEXW ex{sizeof(WNDCLASSEXW), wc->style,        wc->lpfnWndProc,   wc->cbClsExtra,
                         wc->cbWndExtra,      wc->hInstance,    wc->hIcon,         wc->hCursor,
                         wc->hbrBackground,   wc->lpszMenuName, wc->lpszClassName, nullptr};
    return RegisterClassExW(&ex);
}

BOOL UnregisterClassW(LPCWSTR lpClassName, HINSTANCE) { return manager().classes().remove(lpClassName) ? TRUE : FALSE; }

BOOL GetClassInfoExW(HINSTANCE, LPCWSTR lpszClass, WNDCLASSEXW* wc) {
    // The name handed out points into the class record instead of a copy, so it is good only while
    // that record exists. The menu name comes back as null.
    auto found = manager().classes().find(lpszClass);
    if (!found || !wc) return FALSE;
    *wc = WNDCLASSEXW{sizeof(WNDCLASSEXW),     found->style,    found->procedure,    found->classExtraBytes,
                      found->windowExtraBytes, found->instance, found->icon,         found->cursor,
                      found->background,       nullptr,         found->name.c_str(), found->smallIcon};
    return TRUE;
}

int GetClassNameW(HWND hWnd, LPWSTR lpClassName, int nMaxCount) {
    const Window* w = manager().find(hWnd);
    if (!w || !lpClassName || nMaxCount <= 0) return 0;
    const auto& name = w->windowClass->name;
    // One place is kept for the terminator: a class named Button with nMaxCount 4 copies min(6, 3)
    // = 3 characters, But.
    const int count = std::min<int>(static_cast<int>(name.size()), nMaxCount - 1);
    std::copy_n(name.data(), count, lpClassName);
    lpClassName[count] = 0;
    return count;
}

HWND CreateWindowExW(DWORD dwExStyle, LPCWSTR lpClassName, LPCWSTR lpWindowName, DWORD dwStyle, int x, int y,
                     int nWidth, int nHeight, HWND hWndParent, HMENU hMenu, HINSTANCE hInstance, LPVOID lpParam) {
    return manager().create(CreateParams{dwExStyle, lpClassName, lpWindowName, dwStyle, x, y, nWidth, nHeight,
                                         hWndParent, hMenu, hInstance, lpParam});
}

BOOL DestroyWindow(HWND hWnd) { return manager().destroy(hWnd) ? TRUE : FALSE; }

BOOL IsWindow(HWND hWnd) { return manager().find(hWnd) ? TRUE : FALSE; }

HWND GetParent(HWND hWnd) {
    const Window* w = manager().find(hWnd);
    if (!w) return nullptr;
    // The tree link and the ownership link are separate fields; a window that is not a child
    // answers with its owner, which may be null.
    return w->isChild() ? w->parent : w->owner;
}

HWND GetWindow(HWND hWnd, UINT uCmd) { return manager().related(hWnd, uCmd); }

HWND GetDlgItem(HWND hDlg, int nIDDlgItem) { return manager().childById(hDlg, nIDDlgItem); }

int GetDlgCtrlID(HWND hWnd) {
    const Window* w = manager().find(hWnd);
    // A top-level window reports 0 even when an id was stored in it through GWLP_ID.
    return w && w->isChild() ? static_cast<int>(w->id) : 0;
}

BOOL IsChild(HWND hWndParent, HWND hWnd) { return manager().isDescendant(hWndParent, hWnd) ? TRUE : FALSE; }

int GetWindowTextW(HWND hWnd, LPWSTR lpString, int nMaxCount) {
    if (!lpString || nMaxCount <= 0 || !manager().find(hWnd)) return 0;
    // Leaves an empty string behind if the procedure does not write to the buffer.
    lpString[0] = 0;
    return static_cast<int>(
        SendMessageW(hWnd, WM_GETTEXT, static_cast<WPARAM>(nMaxCount), reinterpret_cast<LPARAM>(lpString)));
}

int GetWindowTextLengthW(HWND hWnd) { return static_cast<int>(SendMessageW(hWnd, WM_GETTEXTLENGTH, 0, 0)); }

BOOL SetWindowTextW(HWND hWnd, LPCWSTR lpString) {
    if (!manager().find(hWnd)) return FALSE;
    return SendMessageW(hWnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(lpString)) ? TRUE : FALSE;
}

HMODULE GetModuleHandleW(LPCWSTR) {
    // One module: the program itself.
    return reinterpret_cast<HMODULE>(static_cast<std::uintptr_t>(0x400000));
}

// The false asks for a LONG-sized value: extra bytes are read at that width, and a procedure or
// other pointer is cut to it.
LONG GetWindowLongW(HWND hWnd, int nIndex) { return static_cast<LONG>(manager().windowLong(hWnd, nIndex, false)); }

LONG SetWindowLongW(HWND hWnd, int nIndex, LONG dwNewLong) {
    return static_cast<LONG>(manager().setWindowLong(hWnd, nIndex, dwNewLong, false));
}

LONG_PTR GetWindowLongPtrW(HWND hWnd, int nIndex) { return manager().windowLong(hWnd, nIndex, true); }

LONG_PTR SetWindowLongPtrW(HWND hWnd, int nIndex, LONG_PTR dwNewLong) {
    return manager().setWindowLong(hWnd, nIndex, dwNewLong, true);
}

BOOL ShowWindow(HWND hWnd, int nCmdShow) { return manager().showWindow(hWnd, nCmdShow) ? TRUE : FALSE; }

BOOL IsWindowVisible(HWND hWnd) {
    const Window* w = manager().find(hWnd);
    // Asks isShown instead of reading this window's WS_VISIBLE bit alone.
    return w && manager().isShown(*w) ? TRUE : FALSE;
}

BOOL IsIconic(HWND hWnd) {
    const Window* w = manager().find(hWnd);
    return w && w->showState == platform::user::ShowState::Minimized ? TRUE : FALSE;
}

BOOL IsZoomed(HWND hWnd) {
    const Window* w = manager().find(hWnd);
    return w && w->showState == platform::user::ShowState::Maximized ? TRUE : FALSE;
}

BOOL EnableWindow(HWND hWnd, BOOL bEnable) {
    Window* w = manager().find(hWnd);
    if (!w) return FALSE;
    const bool wasDisabled = manager().setEnabled(*w, bEnable != FALSE);
    if ((bEnable != FALSE) != wasDisabled) return wasDisabled ? TRUE : FALSE;
    if (!bEnable) {
        const HWND focus = manager().input().focus();
        if (focus == hWnd || manager().isDescendant(hWnd, focus)) manager().input().setFocus(nullptr);
        if (manager().input().capture() == hWnd) manager().input().releaseCapture();
    }
    SendMessageW(hWnd, WM_ENABLE, bEnable ? TRUE : FALSE, 0);
    if (Window* again = manager().find(hWnd)) manager().painter().invalidateTree(*again, true);
    return wasDisabled ? TRUE : FALSE;
}

BOOL IsWindowEnabled(HWND hWnd) {
    const Window* w = manager().find(hWnd);
    return w && w->isEnabledFlag() ? TRUE : FALSE;
}
