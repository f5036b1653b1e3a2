// The C edge for painting: invalidation, WM_PAINT on demand, device contexts, fills, text, icons.
#include <string>

#include "platform/user/Mnemonics.h"
#include "platform/user/RectConversion.h"
#include "platform/user/StockObjects.h"
#include "platform/user/SystemMetrics.h"
#include "platform/user/WindowManager.h"

using platform::user::ChildReach;
using platform::user::fromRECT;
using platform::user::manager;
using platform::user::StockObjects;
using platform::user::SystemMetrics;
using platform::user::toRECT;
using platform::user::Window;
using platform::user::WindowManager;
using platform::user::withoutPrefixes;
namespace gfx = platform::gfx;

// Records which parts of windows need painting, has them painted on demand, and draws fills, text
// and icons through device contexts. Invalidation and validation change a window's update region
// through the painter, while UpdateWindow and RedrawWindow can have it painted at once. Drawing
// calls turn the DC into a canvas and give up when there is none. The null window has a meaning
// only for InvalidateRect, among the calls that change update regions: it invalidates the tree of
// each top-level window, and the rectangle is then ignored.
BOOL InvalidateRect(HWND hWnd, const RECT* lpRect, BOOL bErase) {
    if (!hWnd) {
        manager().forEachTopLevel([&](Window& top) { manager().painter().invalidateTree(top, bErase != FALSE); });
        return TRUE;
    }
    Window* w = manager().find(hWnd);
    if (!w) return FALSE;
    if (lpRect) {
        const gfx::Rect area = fromRECT(*lpRect);
        manager().painter().invalidate(*w, &area, bErase != FALSE);
    } else {
        manager().painter().invalidate(*w, nullptr, bErase != FALSE);
    }
    return TRUE;
}

BOOL ValidateRect(HWND hWnd, const RECT* lpRect) {
    Window* w = manager().find(hWnd);
    if (!w) return FALSE;
    // A null rectangle is passed on as a null area, which stands for the whole window and not for
    // an empty one.
    if (lpRect) {
        const gfx::Rect area = fromRECT(*lpRect);
        manager().painter().validate(*w, &area);
    } else {
        manager().painter().validate(*w, nullptr);
    }
    return TRUE;
}

BOOL UpdateWindow(HWND hWnd) {
    if (!manager().find(hWnd)) return FALSE;
    manager().painter().updateWindow(hWnd);
    return TRUE;
}

// The region names the area (client coordinates) before the rectangle does; neither: the whole client.
BOOL RedrawWindow(HWND hWnd, const RECT* lprcUpdate, HRGN hrgnUpdate, UINT flags) {
    Window* w = manager().find(hWnd);
    if (!w) return FALSE;
    auto& painter = manager().painter();
    const gfx::Region* given = hrgnUpdate ? painter.region(hrgnUpdate) : nullptr;
    // A region handle that names no region fails the call; falling through would redraw the whole
    // client area instead.
    if (hrgnUpdate && !given) return FALSE;
    // Remembered apart from the area because validation below takes a null pointer for the whole
    // window, whereas invalidation is given the client rectangle itself.
    const bool whole = !given && !lprcUpdate;
    const gfx::Region area = given        ? *given
                             : lprcUpdate ? gfx::Region(fromRECT(*lprcUpdate))
                                          : gfx::Region(gfx::Rect::fromPointSize({0, 0}, w->client.size()));
    // RDW_ALLCHILDREN wins when both child flags are set. With neither, the window's clip style
    // decides.
    const ChildReach children = (flags & RDW_ALLCHILDREN)  ? ChildReach::All
                                : (flags & RDW_NOCHILDREN) ? ChildReach::None
                                                           : ChildReach::ByClipStyle;
    // The order of these steps matters: the update region is changed first and painting comes
    // last, so RDW_UPDATENOW paints what this same call has invalidated.
    if (flags & RDW_INVALIDATE) {
        painter.invalidate(*w, area, (flags & RDW_ERASE) != 0, children);
        // The frame is invalidated only along with RDW_INVALIDATE; RDW_FRAME alone does nothing.
        if (flags & RDW_FRAME) painter.invalidateFrame(*w);
    }
    if (flags & RDW_INTERNALPAINT) painter.invalidateInternal(*w);
    if (flags & RDW_VALIDATE) painter.validate(*w, whole ? nullptr : &area, children);
    // Both flags lead to the same full update, so RDW_ERASENOW paints as well as erases.
    if (flags & (RDW_UPDATENOW | RDW_ERASENOW)) painter.updateWindow(hWnd);
    return TRUE;
}

BOOL GetUpdateRect(HWND hWnd, LPRECT lpRect, BOOL bErase) {
    if (!manager().find(hWnd)) return FALSE;
    if (bErase) manager().painter().eraseNow(hWnd);
    // Erasing may run the program's own handlers, which may destroy the window, so it is looked up
    // afresh and no pointer is kept across the call.
    const Window* w = manager().find(hWnd);
    if (!w) return FALSE;
    // The rectangle is written even when nothing needs painting; the result tells whether the
    // update region is empty.
    if (lpRect) *lpRect = toRECT(w->update.bounds());
    return w->update.isEmpty() ? FALSE : TRUE;
}

HDC BeginPaint(HWND hWnd, LPPAINTSTRUCT lpPaint) {
    if (!lpPaint) return nullptr;
    return manager().painter().beginPaint(hWnd, *lpPaint);
}

BOOL EndPaint(HWND hWnd, const PAINTSTRUCT* lpPaint) {
    if (!lpPaint) return FALSE;
    return manager().painter().endPaint(hWnd, *lpPaint) ? TRUE : FALSE;
}

HDC GetDC(HWND hWnd) { return manager().painter().getDC(hWnd); }

// The DC alone identifies what to release; the window is not looked at.
int ReleaseDC(HWND, HDC hDC) { return manager().painter().releaseDC(hDC) ? 1 : 0; }

int FillRect(HDC hDC, const RECT* lprc, HBRUSH hbr) {
    gfx::Canvas* canvas = platform::user::canvasFromDC(hDC);
    const auto color = StockObjects::brushColor(hbr);
    // A brush without a colour draws nothing and gives 0, like a missing canvas or rectangle.
    if (!canvas || !lprc || !color) return 0;
    canvas->fillRect(fromRECT(*lprc), *color);
    return 1;
}

int DrawTextW(HDC hdc, LPCWSTR lpchText, int cchText, LPRECT lprc, UINT format) {
    gfx::Canvas* canvas = platform::user::canvasFromDC(hdc);
    if (!canvas || !lprc || !lpchText) return 0;
    // A negative count means the text ends at its NUL. Otherwise exactly that many units are
    // taken, and no NUL is looked for.
    std::u16string_view text =
        cchText < 0 ? std::u16string_view(lpchText) : std::u16string_view(lpchText, static_cast<std::size_t>(cchText));
    // Unless DT_NOPREFIX is set, the mnemonic markers are taken out before drawing, so they take
    // up no width.
    const std::u16string shown = (format & DT_NOPREFIX) ? std::u16string(text) : withoutPrefixes(text);
    gfx::TextStyle style;
    style.align = (format & DT_CENTER)  ? gfx::HAlign::Center
                  : (format & DT_RIGHT) ? gfx::HAlign::Right
                                        : gfx::HAlign::Left;
    // DT_VCENTER counts only together with DT_SINGLELINE; on its own the text is not centred
    // vertically.
    style.verticalCenter = (format & DT_VCENTER) && (format & DT_SINGLELINE);
    style.ellipsis = (format & DT_END_ELLIPSIS) != 0;
    style.color = SystemMetrics::toColor(SystemMetrics::sysColor(COLOR_WINDOWTEXT));
    canvas->drawText(fromRECT(*lprc), shown, style);
    return gfx::lineHeight(canvas->font());
}

BOOL DrawIcon(HDC hDC, int X, int Y, HICON hIcon) {
    const int cx = manager().systemMetric(SM_CXICON);
    const int cy = manager().systemMetric(SM_CYICON);
    return DrawIconEx(hDC, X, Y, hIcon, cx, cy, 0, nullptr, DI_NORMAL);
}

// The icon's image made for the size (scaled only when it has none), clipped like any drawing.
BOOL DrawIconEx(HDC hdc, int xLeft, int yTop, HICON hIcon, int cxWidth, int cyWidth, UINT, HBRUSH, UINT) {
    gfx::Canvas* canvas = platform::user::canvasFromDC(hdc);
    const gfx::Image* own = manager().stock().iconImage(hIcon);
    if (!canvas || !own || cxWidth < 0 || cyWidth < 0) return FALSE;
    // A size of 0 takes that side from the icon's own image, each side by itself. For a 32 by 32
    // image, a width of 0 and a height of 16 give 32 by 16. This is why the own image is fetched
    // before the one made for the size.
    const gfx::Size size{cxWidth ? cxWidth : own->size().width, cyWidth ? cyWidth : own->size().height};
    const gfx::Image* image = manager().stock().iconImage(hIcon, size);
    canvas->drawImageScaled(gfx::Rect::fromPointSize({xLeft, yTop}, size), *image);
    return TRUE;
}

DWORD GetSysColor(int nIndex) { return SystemMetrics::sysColor(nIndex); }

HBRUSH GetSysColorBrush(int nIndex) { return StockObjects::sysColorBrush(nIndex); }

HBRUSH CreateSolidBrush(COLORREF color) { return StockObjects::solidBrush(color); }

// The handle's type is unknown, so each owner is asked in turn: regions, then fonts. The check for
// font handles must come after destroyFont, as a live font would otherwise be refused too.
BOOL DeleteObject(HGDIOBJ hObject) {
    if (manager().painter().deleteRegion(static_cast<HRGN>(hObject))) return TRUE;
    if (manager().stock().destroyFont(static_cast<HFONT>(hObject))) return TRUE;
    if (StockObjects::isFontHandle(hObject)) return FALSE;  // a font already deleted
    return hObject ? TRUE : FALSE;  // brushes own nothing
}
