// The header's window class and procedure: one switch that unpacks each message for HeaderControl.
#include "platform/comctl/HeaderWindowClass.h"

#include <climits>
#include <memory>
#include <string_view>

#include "platform/comctl/CommonControls.h"
#include "platform/comctl/HeaderControl.h"
#include "platform/comctl/HeaderObserver.h"
#include "platform/comctl/HeaderPainter.h"
#include "platform/user/ControlServices.h"
#include "platform/win32/Win32.h"

namespace platform::comctl {

namespace {

// An item index carried in a WPARAM; values that do not fit an int are out of range either way.
int indexFrom(WPARAM wParam) {
    // The signed cast comes first, so a caller's -1 stays negative, while a large 64-bit value is
    // clamped instead of truncated: 0x100000000 cast straight to int would become 0 and name the
    // first item, but here it gives INT_MAX.
    const auto value = static_cast<INT_PTR>(wParam);
    if (value < 0) return -1;
    if (value > INT_MAX) return INT_MAX;
    return static_cast<int>(value);
}

// The coordinates are read as signed 16-bit values. While the mouse is captured the pointer can be
// left of or above the client area, and -3 must not arrive as 65533.
gfx::Point pointFrom(LPARAM lParam) { return {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}; }

// A class name longer than the buffer is cut to 31 characters, which still cannot equal the much
// shorter WC_HEADERW.
bool isHeaderWindow(HWND hwnd) {
    WCHAR name[32] = {};
    const int length = GetClassNameW(hwnd, name, 32);
    return length > 0 && std::u16string_view(name, static_cast<size_t>(length)) == WC_HEADERW;
}

// The caller must hold a reference to the header for the whole call, because a handler may send
// notifications that destroy the window.
LRESULT dispatch(HeaderControl& header, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case HDM_GETITEMCOUNT: return header.itemCount();
    case HDM_INSERTITEMW: return header.insertItem(indexFrom(wParam), reinterpret_cast<const HDITEMW*>(lParam));
    case HDM_DELETEITEM: return header.deleteItem(indexFrom(wParam)) ? TRUE : FALSE;
    case HDM_GETITEMW: return header.getItem(indexFrom(wParam), reinterpret_cast<HDITEMW*>(lParam)) ? TRUE : FALSE;
    case HDM_SETITEMW:
        return header.setItem(indexFrom(wParam), reinterpret_cast<const HDITEMW*>(lParam)) ? TRUE : FALSE;
    case HDM_GETITEMRECT: return header.getItemRect(indexFrom(wParam), reinterpret_cast<RECT*>(lParam)) ? TRUE : FALSE;
    case HDM_HITTEST: return header.hitTest(reinterpret_cast<HDHITTESTINFO*>(lParam));
    case HDM_LAYOUT: return header.layout(reinterpret_cast<HDLAYOUT*>(lParam)) ? TRUE : FALSE;
    case WM_SETFONT: header.setFont(reinterpret_cast<HFONT>(wParam), LOWORD(lParam) != 0); return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(header.font());
    case WM_ERASEBKGND: return 1;  // WM_PAINT covers every pixel
    case WM_PAINT: header.onPaint(); return 0;
    case WM_LBUTTONDOWN: header.onLButtonDown(pointFrom(lParam)); return 0;
    case WM_LBUTTONDBLCLK: header.onLButtonDblClk(pointFrom(lParam)); return 0;
    case WM_MOUSEMOVE: header.onMouseMove(pointFrom(lParam)); return 0;
    case WM_LBUTTONUP: header.onLButtonUp(pointFrom(lParam)); return 0;
    case WM_CAPTURECHANGED: header.onCaptureChanged(reinterpret_cast<HWND>(lParam)); return 0;
    case WM_CANCELMODE: header.onCancelMode(); return 0;
    // The low word of lParam is the hit-test code. When the header declines, DefWindowProcW
    // applies the class cursor, the arrow.
    case WM_SETCURSOR:
        if (header.onSetCursor(LOWORD(lParam))) return TRUE;
        return DefWindowProcW(hwnd, message, wParam, lParam);
    // This only sets a flag; the control stays attached until WM_NCDESTROY, so messages arriving
    // in between still reach it.
    case WM_DESTROY: header.markDestroyed(); return DefWindowProcW(hwnd, message, wParam, lParam);
    default: return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

LRESULT CALLBACK headerWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    try {
        // Attaching precedes the lookup below, so WM_NCCREATE itself already finds its control. If
        // attaching throws, the handler returns 0, which makes window creation fail.
        if (message == WM_NCCREATE) HeaderControl::attach(hwnd);
        if (message == WM_NCDESTROY) {
            HeaderControl::detach(hwnd);
            return DefWindowProcW(hwnd, message, wParam, lParam);
        }
        HeaderControl* control = HeaderControl::fromWindow(hwnd);
        // Messages sent before WM_NCCREATE, such as WM_GETMINMAXINFO, find no control and get
        // default handling.
        if (!control) return DefWindowProcW(hwnd, message, wParam, lParam);
        // Held for the whole message: a notification sent from here may destroy the window.
        const std::shared_ptr<HeaderControl> keepAlive = control->shared_from_this();
        return dispatch(*control, hwnd, message, wParam, lParam);
    } catch (...) {
        // Nothing may escape into the window manager; an allocation failure fails the request.
        platform::user::reportHandlerException(hwnd, message);
        return 0;
    }
}

}  // namespace

void registerHeaderClass() {
    WNDCLASSW windowClass{};
    // Without CS_DBLCLKS a second quick press would arrive as WM_LBUTTONDOWN, and onLButtonDblClk
    // would never run.
    windowClass.style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW | CS_GLOBALCLASS;
    windowClass.lpfnWndProc = headerWindowProc;
    windowClass.cbWndExtra = sizeof(LONG_PTR);
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = WC_HEADERW;
    registerClassOnce(windowClass);
}

// The padding is scaled before it is doubled, so both sides get the same whole number of pixels.
// At 96 dpi a 16-pixel line gives 16 + 2 * 4 = 24.
int headerHeight(const gfx::Font& font) {
    return gfx::lineHeight(font) + 2 * displayScale().pixels(kHeaderTextPadding);
}

// HeaderGeometry's default zone is the unscaled constant, so pass this value for a zone that
// follows the display scale.
int headerDividerZone() { return displayScale().pixels(kHeaderDividerZone); }

int headerTextMargin() { return displayScale().pixels(kHeaderTextMargin); }

int headerSeparatorInset() { return displayScale().pixels(kHeaderSeparatorInset); }

// The header keeps the raw pointer, so an observer must be removed with null before it is
// destroyed.
void setHeaderObserver(HWND header, HeaderObserver* observer) {
    if (!header || !IsWindow(header) || !isHeaderWindow(header)) return;
    if (HeaderControl* control = HeaderControl::fromWindow(header)) control->setObserver(observer);
}

}  // namespace platform::comctl
