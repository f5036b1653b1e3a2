// Test windows whose procedure is a lambda per window; what the lambda leaves goes to DefWindowProcW.
#pragma once

#include <functional>
#include <map>
#include <optional>

#include "platform/win32/Win32.h"
#include "tests/support/HeadlessFixture.h"

namespace testwin {

// Returns a result to consume the message, or nothing to pass it on to the default procedure.
using Handler = std::function<std::optional<LRESULT>(HWND, UINT, WPARAM, LPARAM)>;

inline std::map<HWND, Handler>& handlers() {
    static std::map<HWND, Handler> map;
    return map;
}

// Set while CreateWindowExW runs, so that the creation messages reach the handler too.
inline Handler& pendingHandler() {
    static Handler pending;
    return pending;
}

inline LRESULT procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto it = handlers().find(hwnd);
    if (it == handlers().end() && pendingHandler()) {
        it = handlers().emplace(hwnd, std::move(pendingHandler())).first;
        pendingHandler() = {};
    }
    std::optional<LRESULT> result;
    if (it != handlers().end() && it->second) result = it->second(hwnd, message, wParam, lParam);
    if (message == WM_NCDESTROY) handlers().erase(hwnd);  // the handle is never seen again
    return result ? *result : DefWindowProcW(hwnd, message, wParam, lParam);
}

inline void registerClass(LPCWSTR name, UINT style = 0, HCURSOR cursor = nullptr, HBRUSH background = nullptr,
                          int extraBytes = 0) {
    WNDCLASSW wc{};
    wc.style = style;
    wc.lpfnWndProc = &procedure;
    wc.cbWndExtra = extraBytes;
    wc.hCursor = cursor;
    wc.hbrBackground = background;
    wc.lpszClassName = name;
    RegisterClassW(&wc);
}

inline HWND create(LPCWSTR className, DWORD style, int x, int y, int cx, int cy, HWND parent = nullptr, int id = 0,
                   Handler handler = {}, LPVOID param = nullptr) {
    pendingHandler() = std::move(handler);
    HWND hwnd = CreateWindowExW(0, className, u"", style, x, y, cx, cy, parent,
                                reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, param);
    pendingHandler() = {};
    return hwnd;
}

inline void setHandler(HWND hwnd, Handler handler) { handlers()[hwnd] = std::move(handler); }

// The fixture of the window-manager tests. A handler may capture the locals of a test body, which are
// gone by TearDown: the windows that outlive the body meet their end with the default procedure.
class WindowTest : public HeadlessTest {
protected:
    void TearDown() override {
        handlers().clear();
        HeadlessTest::TearDown();
    }
};

}  // namespace testwin
