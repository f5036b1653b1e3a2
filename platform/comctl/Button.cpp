// The push button: mouse and keyboard presses, BN_CLICKED, and its raised or pressed look.
#include "platform/comctl/Button.h"

#include "platform/comctl/CommonControls.h"
#include "platform/gfx/Canvas.h"
#include "platform/user/ControlServices.h"

namespace platform::comctl {

namespace {

// The button type sits in the low four bits of the style, beside unrelated window styles. It must
// be masked out before comparing, because the types are numbers and not separate flags.
constexpr DWORD kTypeMask = 0x0F;
// The window bytes: the interaction flags, then the WM_SETFONT font.
constexpr int kFlagsOffset = 0;
// The second slot starts right after the first, at byte 8 in a 64-bit build, and both together
// fill the cbWndExtra requested at registration.
constexpr int kFontOffset = sizeof(LONG_PTR);

bool isDefault(HWND hwnd) {
    return (static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE)) & kTypeMask) == BS_DEFPUSHBUTTON;
}

// The right and bottom edges are outside: in a client area of 80 by 24, (79, 23) is a hit and (80,
// 10) is not.
bool inside(HWND hwnd, POINT point) {
    RECT client{};
    GetClientRect(hwnd, &client);
    return PtInRect(&client, point) != FALSE;
}

}  // namespace

void registerButtonClass() {
    WNDCLASSW wc{};
    wc.style = CS_GLOBALCLASS;
    wc.lpfnWndProc = &Button::windowProc;
    // The system zeroes these bytes, so a new button starts with no flags set and no font.
    wc.cbWndExtra = 2 * sizeof(LONG_PTR);
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.lpszClassName = WC_BUTTONW;
    registerClassOnce(wc);
}

LONG_PTR Button::flags(HWND hwnd) { return GetWindowLongPtrW(hwnd, kFlagsOffset); }

// Takes the complete new flag word, not a change to it, so callers combine it with flags() first.
// A repaint is requested only when Pressed flips, since the other flags have no visible effect.
void Button::setFlags(HWND hwnd, LONG_PTR flags) {
    const bool wasPressed = (Button::flags(hwnd) & Pressed) != 0;
    SetWindowLongPtrW(hwnd, kFlagsOffset, flags);
    if (wasPressed != ((flags & Pressed) != 0)) InvalidateRect(hwnd, nullptr, FALSE);
}

LRESULT Button::windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // While the mouse is captured the pointer may be left of or above the button, so the
    // coordinates must be read as signed: a low word of 0xFFFF is -1, not 65535.
    const POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: onButtonDown(hwnd); return 0;
    case WM_MOUSEMOVE: onMouseMove(hwnd, point); return 0;
    case WM_LBUTTONUP: onButtonUp(hwnd, point); return 0;
    // Losing the capture to another window cancels the press without a click. The button's own
    // ReleaseCapture also leads here, after onButtonUp has already cleared both flags.
    case WM_CAPTURECHANGED: setFlags(hwnd, flags(hwnd) & ~(Pressed | MouseTracking)); return 0;
    case WM_KEYDOWN: onKey(hwnd, static_cast<UINT>(wParam), true); return 0;
    case WM_KEYUP: onKey(hwnd, static_cast<UINT>(wParam), false); return 0;
    case WM_SETFOCUS: InvalidateRect(hwnd, nullptr, FALSE); return 0;
    case WM_KILLFOCUS:
        // The Space release will now go to another window, so the pending key press is dropped
        // here without a click.
        setFlags(hwnd, flags(hwnd) & ~(Pressed | SpaceHeld));
        // Needed even when Pressed did not change, because the focus frame has to disappear.
        InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    case WM_ENABLE: InvalidateRect(hwnd, nullptr, FALSE); return 0;
    case WM_PAINT: onPaint(hwnd); return 0;
    case WM_ERASEBKGND: return 1;  // WM_PAINT fills the whole client area
    // The dialog code uses this answer to tell the current default button from the others.
    case WM_GETDLGCODE: return DLGC_BUTTON | (isDefault(hwnd) ? DLGC_DEFPUSHBUTTON : DLGC_UNDEFPUSHBUTTON);
    case BM_CLICK: click(hwnd); return 0;
    case WM_SETFONT:
        // Only the handle is stored and it is never deleted here, so the sender keeps ownership of
        // the font.
        SetWindowLongPtrW(hwnd, kFontOffset, static_cast<LONG_PTR>(wParam));
        if (LOWORD(lParam)) InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    case WM_GETFONT: return GetWindowLongPtrW(hwnd, kFontOffset);
    case BM_SETSTYLE: {
        const DWORD style = static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE));
        // Only the type bits come from wParam; visibility, tab stop and the other styles survive.
        SetWindowLongW(hwnd, GWL_STYLE, static_cast<LONG>((style & ~kTypeMask) | (wParam & kTypeMask)));
        if (lParam) InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    }
    case WM_SETTEXT: {
        // The text is stored first, so that the repaint requested next draws the new label.
        const LRESULT result = DefWindowProcW(hwnd, message, wParam, lParam);
        InvalidateRect(hwnd, nullptr, FALSE);
        return result;
    }
    default: return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

void Button::onButtonDown(HWND hwnd) {
    if (GetFocus() != hwnd) SetFocus(hwnd);
    SetCapture(hwnd);
    // The flags are read after the focus and capture calls, because messages sent during those
    // calls may change them.
    setFlags(hwnd, flags(hwnd) | Pressed | MouseTracking);
}

void Button::onMouseMove(HWND hwnd, POINT point) {
    const LONG_PTR current = flags(hwnd);
    if (!(current & MouseTracking)) return;
    // Sliding off the button releases its look; sliding back presses it again.
    setFlags(hwnd, inside(hwnd, point) ? (current | Pressed) : (current & ~Pressed));
}

void Button::onButtonUp(HWND hwnd, POINT point) {
    const LONG_PTR current = flags(hwnd);
    // A release whose press did not begin on this button is ignored.
    if (!(current & MouseTracking)) return;
    const bool clicked = inside(hwnd, point);
    // Cleared before ReleaseCapture, which sends WM_CAPTURECHANGED back to this window at once.
    setFlags(hwnd, current & ~(Pressed | MouseTracking));
    ReleaseCapture();
    // Comes last because the parent's handler may destroy the button; nothing touches the window
    // afterwards.
    if (clicked) click(hwnd);
}

void Button::onKey(HWND hwnd, UINT virtualKey, bool down) {
    const LONG_PTR current = flags(hwnd);
    if (virtualKey == VK_SPACE) {
        if (down) {
            // Auto-repeat sends further key-down messages, which set the same flags again and
            // cause neither a repaint nor a click.
            setFlags(hwnd, current | Pressed | SpaceHeld);
        } else if (current & SpaceHeld) {
            // Space clicks on release, and only if its press was seen here and not cancelled by a
            // loss of focus.
            setFlags(hwnd, current & ~(Pressed | SpaceHeld));
            click(hwnd);
        }
    } else if (virtualKey == VK_RETURN && down) {
        click(hwnd);
    }
}

void Button::click(HWND hwnd) {
    const HWND parent = GetParent(hwnd);
    // Guards each route to a click, BM_CLICK included: a disabled button or one without a parent
    // reports nothing.
    if (!parent || !IsWindowEnabled(hwnd)) return;
    const int id = GetDlgCtrlID(hwnd);
    // The control id travels in the low word and the notification code in the high word. The call
    // waits until the parent has handled it.
    SendMessageW(parent, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(hwnd));
}

void Button::onPaint(HWND hwnd) {
    PAINTSTRUCT ps{};
    HDC dc = BeginPaint(hwnd, &ps);
    // Without a canvas nothing is drawn, but EndPaint still runs below, as each BeginPaint
    // requires.
    if (gfx::Canvas* canvas = dc ? user::canvasFromDC(dc) : nullptr) {
        RECT client{};
        GetClientRect(hwnd, &client);
        gfx::Rect face = user::fromRECT(client);
        const bool pressed = (flags(hwnd) & Pressed) != 0;
        canvas->fillRect(face, systemColor(COLOR_BTNFACE));
        if (isDefault(hwnd) || GetFocus() == hwnd) {
            // The default button wears an extra dark frame.
            canvas->frameRect(face, systemColor(COLOR_WINDOWTEXT));
            // The bevel and label then stay within the dark frame: an 80 by 24 face becomes {1, 1,
            // 79, 23}.
            face = face.inflated(-1, -1);
        }
        if (pressed) {
            canvas->frameRect(face, systemColor(COLOR_BTNSHADOW));
        } else {
            // Light on the top and left and shadow on the bottom and right make the face look
            // raised. The rectangle's right and bottom are exclusive, so the last pixel is at
            // minus 1.
            canvas->line({face.left, face.top}, {face.right - 1, face.top}, systemColor(COLOR_BTNHIGHLIGHT));
            canvas->line({face.left, face.top}, {face.left, face.bottom - 1}, systemColor(COLOR_BTNHIGHLIGHT));
            canvas->line({face.left, face.bottom - 1}, {face.right - 1, face.bottom - 1}, systemColor(COLOR_BTNSHADOW));
            canvas->line({face.right - 1, face.top}, {face.right - 1, face.bottom - 1}, systemColor(COLOR_BTNSHADOW));
        }
        gfx::TextStyle text;
        text.align = gfx::HAlign::Center;
        text.color = systemColor(IsWindowEnabled(hwnd) ? COLOR_BTNTEXT : COLOR_GRAYTEXT);
        // Moving the label one pixel right and down makes the face appear to sink.
        const gfx::Rect label = pressed ? face.offset(1, 1) : face;
        canvas->setFont(fontFromHandle(reinterpret_cast<HFONT>(GetWindowLongPtrW(hwnd, kFontOffset))));
        canvas->drawText(label, user::withoutPrefixes(windowText(hwnd)), text);
        if (GetFocus() == hwnd) canvas->dottedFrame(face.inflated(-3, -3), systemColor(COLOR_BTNTEXT));
    }
    EndPaint(hwnd, &ps);
}

}  // namespace platform::comctl
