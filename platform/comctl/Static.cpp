// The static control: paints its text or its icon; the icon is kept in the window's extra bytes.
#include "platform/comctl/Static.h"

#include <string>

#include "platform/comctl/CommonControls.h"
#include "platform/gfx/Canvas.h"
#include "platform/user/ControlServices.h"

namespace platform::comctl {

namespace {

// Implements a window class that shows either a caption or an icon. The class has no objects: the
// window procedure hands messages to static functions, and the icon and font handles live in the
// window's extra bytes. An icon static loads the icon named by its window text on creation and
// takes the system icon size, and STM_SETICON can replace it later. Painting reads the style,
// handles and caption afresh each time, so a change has only to be stored and the window
// invalidated. The handles are only stored here, never destroyed.
constexpr DWORD kTypeMask = 0x1F;
// The window bytes: the icon, then the WM_SETFONT font.
constexpr int kIconOffset = 0;
// Both offsets have to fit in the cbWndExtra that registerStaticClass asks for, two LONG_PTRs;
// another field needs more room there.
constexpr int kFontOffset = sizeof(LONG_PTR);

DWORD styleOf(HWND hwnd) { return static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE)); }

// An icon named by the window text: an ordinal, "#128", or a resource name.
HICON iconNamedBy(HINSTANCE instance, LPCWSTR name) {
    if (!name) return nullptr;
    // An ordinal is a number in the pointer's place, so it must be caught before the name is read
    // as a string. The null test goes first because null would pass as ordinal 0.
    if (IS_INTRESOURCE(name)) return LoadIconW(instance, name);
    const std::u16string_view text(name);
    if (text.empty()) return nullptr;
    if (text.front() == u'#') {
        unsigned id = 0;
        for (char16_t c : text.substr(1)) {
            if (c < u'0' || c > u'9') return nullptr;
            // "#128" builds up as 1, 12, 128; a character that is not a digit, as in "#12a", gives
            // no icon at all.
            id = id * 10 + static_cast<unsigned>(c - u'0');
        }
        return LoadIconW(instance, MAKEINTRESOURCEW(id));
    }
    return LoadIconW(instance, name);
}

}  // namespace

void registerStaticClass() {
    WNDCLASSW wc{};
    wc.style = CS_GLOBALCLASS;
    wc.lpfnWndProc = &Static::windowProc;
    wc.cbWndExtra = 2 * sizeof(LONG_PTR);
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.lpszClassName = WC_STATICW;
    registerClassOnce(wc);
}

HICON Static::icon(HWND hwnd) { return reinterpret_cast<HICON>(GetWindowLongPtrW(hwnd, kIconOffset)); }

HICON Static::setIcon(HWND hwnd, HICON icon) {
    const HICON old = Static::icon(hwnd);
    SetWindowLongPtrW(hwnd, kIconOffset, reinterpret_cast<LONG_PTR>(icon));
    if (old != icon) InvalidateRect(hwnd, nullptr, TRUE);
    // The new icon has to be stored by now, because fitToIcon reads it back and leaves the size
    // alone when there is none.
    if ((styleOf(hwnd) & kTypeMask) == SS_ICON) fitToIcon(hwnd);
    // The previous icon goes back to the sender of STM_SETICON as the message's result.
    return old;
}

// An icon static takes the size icons are drawn at, whatever size it was made with.
void Static::fitToIcon(HWND hwnd) {
    if (!icon(hwnd)) return;
    SetWindowPos(hwnd, nullptr, 0, 0, GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

LRESULT Static::windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    // Returning 0 lets the creation go on even when no icon was found.
    case WM_CREATE: onCreate(hwnd, reinterpret_cast<const CREATESTRUCTW*>(lParam)); return 0;
    case WM_PAINT: onPaint(hwnd); return 0;
    case WM_ERASEBKGND: return 1;  // WM_PAINT fills the whole client area
    case STM_SETICON: return reinterpret_cast<LRESULT>(setIcon(hwnd, reinterpret_cast<HICON>(wParam)));
    case STM_GETICON: return reinterpret_cast<LRESULT>(icon(hwnd));
    case WM_GETDLGCODE: return DLGC_STATIC;
    case WM_SETFONT:
        SetWindowLongPtrW(hwnd, kFontOffset, static_cast<LONG_PTR>(wParam));
        // The low word of lParam is the sender's redraw flag; without it the new font shows at the
        // next paint.
        if (LOWORD(lParam)) InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_GETFONT: return GetWindowLongPtrW(hwnd, kFontOffset);
    case WM_NCHITTEST: return HTTRANSPARENT;  // a label lets clicks through to what lies under it
    case WM_SETTEXT: {
        // The default procedure stores the text first, so the repaint that follows reads the new
        // caption. An icon static keeps its icon, as the name is looked up only on creation.
        const LRESULT result = DefWindowProcW(hwnd, message, wParam, lParam);
        InvalidateRect(hwnd, nullptr, TRUE);
        return result;
    }
    default: return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

void Static::onCreate(HWND hwnd, const CREATESTRUCTW* create) {
    if (!create || (styleOf(hwnd) & kTypeMask) != SS_ICON) return;
    SetWindowLongPtrW(hwnd, kIconOffset, reinterpret_cast<LONG_PTR>(iconNamedBy(create->hInstance, create->lpszName)));
    fitToIcon(hwnd);
}

void Static::onPaint(HWND hwnd) {
    PAINTSTRUCT ps{};
    HDC dc = BeginPaint(hwnd, &ps);
    gfx::Canvas* canvas = dc ? user::canvasFromDC(dc) : nullptr;
    if (canvas) {
        RECT client{};
        GetClientRect(hwnd, &client);
        const gfx::Rect area = user::fromRECT(client);
        // This fill is needed even when there is no icon or text to draw, since WM_ERASEBKGND
        // reports the background as done without painting it.
        canvas->fillRect(area, systemColor(COLOR_BTNFACE));
        const DWORD style = styleOf(hwnd);
        if ((style & kTypeMask) == SS_ICON) {
            if (const HICON shown = icon(hwnd)) DrawIcon(dc, 0, 0, shown);
        } else {
            gfx::TextStyle text;
            // Types other than SS_CENTER and SS_RIGHT are drawn as left-aligned text.
            text.align = (style & kTypeMask) == SS_CENTER  ? gfx::HAlign::Center
                         : (style & kTypeMask) == SS_RIGHT ? gfx::HAlign::Right
                                                           : gfx::HAlign::Left;
            text.verticalCenter = false;
            text.ellipsis = false;
            text.color = systemColor(IsWindowEnabled(hwnd) ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT);
            canvas->setFont(fontFromHandle(reinterpret_cast<HFONT>(GetWindowLongPtrW(hwnd, kFontOffset))));
            const std::u16string caption = windowText(hwnd);
            // SS_NOPREFIX draws the caption exactly as it stands, ampersands included.
            canvas->drawText(area, (style & SS_NOPREFIX) ? caption : user::withoutPrefixes(caption), text);
        }
    }
    // Runs even when no canvas was found: it pairs with BeginPaint.
    EndPaint(hwnd, &ps);
}

}  // namespace platform::comctl
