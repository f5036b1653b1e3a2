// A window on the SDL host that writes the characters it gets to its output, one line each
// ("keydown 192", "char 246", "syschar 246"), for the end-to-end tests of text input under other keyboard layouts.
#include <iostream>
#include <string>

#include "platform/host/SdlHost.h"
#include "platform/user/WindowManager.h"
#include "platform/win32/Win32.h"

namespace {

LRESULT CALLBACK probeProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_KEYDOWN: std::cout << "keydown " << wParam << std::endl; return 0;
    case WM_SYSKEYDOWN: std::cout << "syskeydown " << wParam << std::endl; return 0;
    case WM_CHAR: std::cout << "char " << wParam << std::endl; return 0;
    case WM_SYSCHAR: std::cout << "syschar " << wParam << std::endl; return 0;
    case WM_DESTROY: PostQuitMessage(0); return 0;
    default: return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

}  // namespace

int main() {
    std::string error;
    auto host = platform::host::SdlHost::create(error);
    if (!host) {
        std::cerr << error << '\n';
        return 1;
    }
    platform::user::WindowManager::instance().setHost(std::move(host));
    WNDCLASSW wc{};
    wc.lpfnWndProc = &probeProcedure;
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_WINDOW + 1));
    wc.lpszClassName = u"TextProbe";
    RegisterClassW(&wc);
    const HWND window = CreateWindowExW(0, u"TextProbe", u"Text probe", WS_POPUP | WS_BORDER | WS_VISIBLE, 100, 100,
                                        300, 200, nullptr, nullptr, nullptr, nullptr);
    if (!window) return 1;
    SetFocus(window);
    std::cout << "ready" << std::endl;
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return 0;
}
