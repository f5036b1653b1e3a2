// The recording window class of the framework tests.
#include "tests/afx/OriginalWindow.h"

namespace afxtest {

namespace {

// Provides a window class whose procedure notes selected messages in two lists before it answers
// them. This filter picks the messages; those of WM_USER and above and WM_NOTIFY get a fixed
// answer, and the rest go on to DefWindowProcW whether noted or not.
bool recorded(UINT message)
{
    return message >= WM_USER || message == WM_NOTIFY || message == WM_COMMAND || message == WM_DESTROY ||
           message == WM_NCDESTROY;
}

LRESULT recordingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (recorded(message)) {
        originalArrivals().push_back({hwnd, message, wParam, lParam});
        callOrder().push_back("original");
        // WM_COMMAND and the two destroy messages are recorded too, but they still need their
        // default processing, so they fall through.
        if (message >= WM_USER || message == WM_NOTIFY)
            return kOriginalResult;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

constexpr const char16_t* kClassName = u"AfxTestOriginal";

}  // namespace

std::vector<Arrival>& originalArrivals()
{
    // One list for the whole process: entries stay from test to test until someone clears them.
    static std::vector<Arrival> arrivals;
    return arrivals;
}

std::vector<std::string>& callOrder()
{
    static std::vector<std::string> order;
    return order;
}

WNDPROC originalProc() { return &recordingProc; }

HWND createOriginalWindow(HWND parent, int id, int width, int height)
{
    WNDCLASSW wc{};
    wc.lpfnWndProc = &recordingProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = kClassName;
    RegisterClassW(&wc);  // fails harmlessly once the class exists
    const DWORD style = parent ? (WS_CHILD | WS_VISIBLE) : (WS_OVERLAPPED | WS_VISIBLE);
    return CreateWindowExW(0, kClassName, u"", style, 0, 0, width, height, parent,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
}

}  // namespace afxtest
