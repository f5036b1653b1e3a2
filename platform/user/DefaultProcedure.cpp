// DefWindowProcW: what a window does with a message that its own procedure leaves alone.
#include "platform/user/DefaultProcedure.h"

#include <algorithm>
#include <utility>

#include "platform/user/NonClientFrame.h"
#include "platform/user/NonClientMouse.h"
#include "platform/user/RectConversion.h"
#include "platform/user/ScrollBarGeometry.h"
#include "platform/user/StockObjects.h"
#include "platform/user/SystemMenu.h"
#include "platform/user/WindowManager.h"

namespace platform::user {

namespace {

gfx::Point screenPoint(LPARAM lParam) { return {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}; }

// Turns the proposed window rectangle into the client rectangle in place. With wParam set it is
// the first of the three in NCCALCSIZE_PARAMS; otherwise lParam points at the rectangle itself.
LRESULT onNcCalcSize(Window& w, WPARAM wParam, LPARAM lParam) {
    if (!lParam) return 0;
    RECT* rect = wParam ? &reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam)->rgrc[0] : reinterpret_cast<RECT*>(lParam);
    const gfx::Size outer{rect->right - rect->left, rect->bottom - rect->top};
    const NonClientFrame frame(outer, w.style, !w.isChild(), manager().frameMetrics(), w.exStyle);
    // The frame is laid out from an origin of (0, 0), so its client area is moved back to where
    // the window's rectangle lies.
    const gfx::Rect client = frame.client().offset(rect->left, rect->top);
    *rect = toRECT(client);
    return 0;
}

// The message carries screen coordinates while the frame's hit test counts from the window's outer
// top-left, so the outer origin is subtracted first.
LRESULT onNcHitTest(Window& w, LPARAM lParam) {
    const gfx::Rect outer = manager().windowRectOnScreen(w);
    const gfx::Point p = screenPoint(lParam);
    return manager().frameOf(w).hitTest({p.x - outer.left, p.y - outer.top});
}

// Opposite borders and opposite corners share a shape. Nothing is returned for any other part of
// the frame, and onSetCursor then takes the arrow.
std::optional<host::CursorShape> frameCursor(int hit) {
    using host::CursorShape;
    switch (hit) {
    case HTLEFT:
    case HTRIGHT: return CursorShape::SizeWE;
    case HTTOP:
    case HTBOTTOM: return CursorShape::SizeNS;
    case HTTOPLEFT:
    case HTBOTTOMRIGHT: return CursorShape::SizeNWSE;
    case HTTOPRIGHT:
    case HTBOTTOMLEFT: return CursorShape::SizeNESW;
    default: return std::nullopt;
    }
}

WORD cursorId(host::CursorShape shape) {
    using host::CursorShape;
    switch (shape) {
    case CursorShape::SizeWE: return 32644;
    case CursorShape::SizeNS: return 32645;
    case CursorShape::SizeNWSE: return 32642;
    case CursorShape::SizeNESW: return 32643;
    default: return 32512;
    }
}

// TRUE means the cursor is settled, FALSE that it was left as it was. A child's parent is asked
// first, and its own default handling asks the next parent in turn, so the outermost window gets
// the first say.
LRESULT onSetCursor(HWND hwnd, Window& w, WPARAM wParam, LPARAM lParam) {
    // The parent may decide first; a TRUE from it ends the search.
    if (w.isChild() && manager().find(w.parent))
        if (manager().send(w.parent, WM_SETCURSOR, wParam, lParam)) return TRUE;
    // The parent's procedure has run and may have destroyed this window, so it is looked up again
    // by handle; from here on use self, as w may no longer refer to anything.
    Window* self = manager().find(hwnd);
    if (!self) return TRUE;
    // The hit code is signed: without the SHORT cast, HTTRANSPARENT (-1) would arrive as 65535 and
    // miss the test below.
    const int hit = static_cast<SHORT>(LOWORD(lParam));
    if (hit == HTCLIENT) {
        if (!self->windowClass->cursor) return FALSE;  // nobody sets it: it stays as it was
        manager().input().setCursor(self->windowClass->cursor);
        return TRUE;
    }
    if (hit == HTERROR || hit == HTTRANSPARENT) return FALSE;
    const auto shape = frameCursor(hit).value_or(host::CursorShape::Arrow);
    manager().input().setCursor(StockObjects::stockCursor(cursorId(shape)));
    return TRUE;
}

// Returns 0 when the class has no brush or no DC came with the message, which says that the
// background was not erased.
LRESULT onEraseBackground(Window& w, WPARAM wParam) {
    HBRUSH brush = w.windowClass->background;
    if (!brush || !wParam) return 0;
    const RECT client{0, 0, w.client.width(), w.client.height()};
    return FillRect(reinterpret_cast<HDC>(wParam), &client, brush) ? 1 : 0;
}

LRESULT onGetText(Window& w, WPARAM wParam, LPARAM lParam) {
    auto* buffer = reinterpret_cast<WCHAR*>(lParam);
    if (!buffer || wParam == 0) return 0;
    // wParam counts the closing NUL: a buffer of 5 and a text of 8 give 4 units and the NUL, and 4
    // is returned. The zero check above keeps wParam - 1 from wrapping.
    const std::size_t count = std::min<std::size_t>(w.text.size(), wParam - 1);
    std::copy_n(w.text.data(), count, buffer);
    buffer[count] = 0;
    return static_cast<LRESULT>(count);
}

LRESULT onSetIcon(Window& w, WPARAM wParam, LPARAM lParam) {
    const auto icon = reinterpret_cast<HICON>(lParam);
    // Any wParam other than ICON_BIG lands in the small slot. The icon replaced is handed back to
    // the caller, not destroyed here.
    HICON& slot = wParam == ICON_BIG ? w.bigIcon : w.smallIcon;
    const HICON old = slot;
    slot = icon;
    if (!w.isChild() && w.surface) {
        // The window system shows the big icon, from the image made for 32 pixels.
        const HICON shown = w.bigIcon ? w.bigIcon : w.smallIcon;
        const int size = manager().systemMetric(SM_CXICON);
        if (const gfx::Image* image = manager().stock().iconImage(shown, {size, size}))
            manager().host().setIcon(w.surface, *image);
    }
    // The frame is invalidated only for a different handle, so setting the same icon again causes
    // no repaint.
    if (icon != old) manager().painter().invalidateFrame(w);
    return reinterpret_cast<LRESULT>(old);
}

// An iconic window's background, through the DC it is given: its class's brush, else the desktop's.
LRESULT onIconEraseBackground(Window& w, WPARAM wParam) {
    if (!wParam) return 0;
    HBRUSH brush =
        w.windowClass->background ? w.windowClass->background : StockObjects::sysColorBrush(COLOR_BACKGROUND);
    const RECT client{0, 0, w.client.width(), w.client.height()};
    return FillRect(reinterpret_cast<HDC>(wParam), &client, brush) ? 1 : 0;
}

LRESULT onGetIcon(const Window& w, WPARAM wParam) {
    // The big and small requests report exactly their own slot, which may be null; only the last
    // case falls back from one to the other.
    if (wParam == ICON_BIG) return reinterpret_cast<LRESULT>(w.bigIcon);
    if (wParam == ICON_SMALL) return reinterpret_cast<LRESULT>(w.smallIcon);
    return reinterpret_cast<LRESULT>(w.smallIcon ? w.smallIcon : w.bigIcon);  // ICON_SMALL2
}

// A press on a scroll bar: lines on an arrow and pages on the track while held, a drag on the thumb.
LRESULT onScrollBarPress(HWND hwnd, Window& w, int hit, LPARAM lParam) {
    const bool vertical = hit == HTVSCROLL;
    const int bar = vertical ? SB_VERT : SB_HORZ;
    ScrollBarState& state = vertical ? w.vscroll : w.hscroll;
    if (!state.needed()) return 0;  // a disabled bar does nothing
    const NonClientFrame frame = manager().frameOf(w);
    // The bar's rectangle is relative to the window's outer corner, so the press is converted from
    // screen coordinates to match before it is tested.
    const ScrollBarGeometry geometry(vertical ? frame.vscroll() : frame.hscroll(), vertical, state);
    const gfx::Point origin = manager().windowRectOnScreen(w).topLeft();
    const gfx::Point p = screenPoint(lParam).relativeTo(origin);
    const ScrollPart part = geometry.hitTest(p);
    // A thumb drag keeps the distance from the thumb's start to the press, so the thumb does not
    // jump to the pointer: a press at 50 on a thumb starting at 42 keeps 8.
    if (part == ScrollPart::Thumb)
        manager().input().beginThumbTrack(hwnd, bar, geometry.along(p) - geometry.thumbStart());
    else if (part != ScrollPart::None) manager().input().scrollBarPress().begin(hwnd, bar, part, screenPoint(lParam));
    return 0;
}

LRESULT onSysCommand(HWND hwnd, WPARAM wParam, LPARAM lParam) {
    // The low four bits of a system command are not part of its id, so they are masked off: 0xF012
    // is handled as 0xF010, SC_MOVE. Move and size still pass on the unmasked wParam.
    switch (wParam & 0xFFF0) {
    case SC_KEYMENU:
        if (lParam == u' ') SystemMenu::openFromKeyboard(hwnd);  // other letters would go to a menu bar
        break;
    case SC_MOUSEMENU: SystemMenu::openFromMouse(hwnd); break;
    case SC_MOVE:
    case SC_SIZE: NonClientMouse::sysCommandMoveSize(hwnd, wParam); break;
    case SC_CLOSE: manager().send(hwnd, WM_CLOSE, 0, 0); break;
    case SC_MINIMIZE: manager().showWindow(hwnd, SW_MINIMIZE); break;
    case SC_MAXIMIZE: manager().showWindow(hwnd, SW_SHOWMAXIMIZED); break;
    case SC_RESTORE: manager().showWindow(hwnd, SW_RESTORE); break;
    default: break;
    }
    return 0;
}

// Alt+F4 and Alt+Space act on the top-level window even when a child has the focus. They are sent
// as WM_SYSCOMMAND, so that window's own procedure can take them before onSysCommand does.
LRESULT onSysKeyDown(Window& w, WPARAM wParam, LPARAM lParam) {
    // Bit 29 of lParam is set while Alt is down; it is needed because F10 also arrives as
    // WM_SYSKEYDOWN without Alt.
    const bool alt = (lParam & (LPARAM(1) << 29)) != 0;
    const HWND top = manager().root(w).handle;
    if (alt && wParam == VK_F4) manager().send(top, WM_SYSCOMMAND, SC_CLOSE, 0);
    else if (alt && wParam == VK_SPACE) manager().send(top, WM_SYSCOMMAND, SC_KEYMENU, u' ');
    return 0;
}

}  // namespace

// Messages for a handle that is no longer a window return 0. A case that sends messages or
// destroys the window must not touch w afterwards, since the window may be gone by then.
LRESULT DefaultProcedure::handle(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    Window* w = manager().find(hwnd);
    if (!w) return 0;
    switch (message) {
    case WM_NCCREATE: {
        const auto* cs = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        // The name may be an ordinal instead of a pointer to text, and must not be read as a
        // string then. Returning TRUE lets the creation go on.
        if (cs && cs->lpszName && !IS_INTRESOURCE(cs->lpszName)) manager().setText(*w, cs->lpszName);
        return TRUE;
    }
    case WM_NCCALCSIZE: return onNcCalcSize(*w, wParam, lParam);
    case WM_NCHITTEST: return onNcHitTest(*w, lParam);
    case WM_NCPAINT: manager().painter().paintFrame(hwnd); return 0;
    case WM_NCACTIVATE: manager().setCaptionActive(*w, wParam != 0); return TRUE;
    case WM_ERASEBKGND: return onEraseBackground(*w, wParam);
    case WM_PAINT: {
        PAINTSTRUCT paint;
        // endPaint is called only after a beginPaint that succeeded; this procedure draws nothing
        // between the two.
        if (manager().painter().beginPaint(hwnd, paint)) manager().painter().endPaint(hwnd, paint);
        return 0;
    }
    case WM_SETREDRAW: manager().painter().setRedraw(*w, wParam != 0); return 0;
    case WM_SETCURSOR: return onSetCursor(hwnd, *w, wParam, lParam);
    case WM_SETTEXT:
        manager().setText(*w, lParam ? std::u16string(reinterpret_cast<LPCWSTR>(lParam)) : std::u16string());
        return TRUE;
    case WM_GETTEXT: return onGetText(*w, wParam, lParam);
    case WM_GETTEXTLENGTH: return static_cast<LRESULT>(w->text.size());
    // Closing destroys the window only here, so a procedure can refuse by handling WM_CLOSE
    // without passing it on.
    case WM_CLOSE: manager().destroy(hwnd); return 0;
    case WM_WINDOWPOSCHANGED:
        // A procedure that keeps WM_WINDOWPOSCHANGED to itself also keeps this call from being
        // made.
        if (lParam) manager().sendSizeAndMove(hwnd, reinterpret_cast<const WINDOWPOS*>(lParam)->flags);
        return 0;
    case WM_SETICON: return onSetIcon(*w, wParam, lParam);
    case WM_GETICON: return onGetIcon(*w, wParam);
    case WM_MOUSEWHEEL:
    case WM_CONTEXTMENU:
        // Passed up until a window takes it.
        if (w->isChild() && manager().find(w->parent)) return manager().send(w->parent, message, wParam, lParam);
        // Reached only by a top-level window or a child whose parent is not found, so a child's
        // unhandled request opens the menu of the window at the top of the chain.
        if (message == WM_CONTEXTMENU) SystemMenu::openFromContextMenu(hwnd, lParam);
        return 0;
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK:
        // The window's own scroll bars are dealt with before the rest of the frame, and a double
        // click on one counts as another press, so quick clicks on an arrow are not lost.
        if (wParam == HTVSCROLL || wParam == HTHSCROLL)
            return onScrollBarPress(hwnd, *w, static_cast<int>(wParam), lParam);
        if (message == WM_NCLBUTTONDOWN) NonClientMouse::leftDown(hwnd, static_cast<int>(wParam), lParam);
        else NonClientMouse::leftDoubleClick(hwnd, static_cast<int>(wParam), lParam);
        return 0;
    case WM_NCRBUTTONUP: NonClientMouse::rightUp(hwnd, static_cast<int>(wParam), lParam); return 0;
    case WM_ICONERASEBKGND: return onIconEraseBackground(*w, wParam);
    case WM_QUERYDRAGICON: return reinterpret_cast<LRESULT>(w->windowClass->icon);
    case WM_SYSKEYDOWN: return onSysKeyDown(*w, wParam, lParam);
    case WM_SYSCOMMAND: return onSysCommand(hwnd, wParam, lParam);
    case WM_ACTIVATE:
        if (LOWORD(wParam) != WA_INACTIVE && w->showState != ShowState::Minimized) {
            const HWND focus = manager().input().focus();
            // A focus already on this window or inside it is left alone.
            if (focus != hwnd && !manager().isDescendant(hwnd, focus)) {
                // The remembered window is cleared as it is taken, so it serves one activation. It
                // may have been destroyed or moved elsewhere since, hence the checks before it
                // gets the focus; otherwise the window itself does.
                const HWND remembered = std::exchange(w->focusWhenActive, nullptr);
                const bool back = remembered && manager().find(remembered) && manager().isDescendant(hwnd, remembered);
                manager().input().setFocus(back ? remembered : hwnd);
            }
        }
        return 0;
    case WM_MOUSEACTIVATE: return MA_ACTIVATE;
    // Drives the repeat of a press that onScrollBarPress began on an arrow or the track.
    case WM_SYSTIMER: manager().input().scrollBarPress().onTimer(hwnd, wParam); return 0;
    case WM_CANCELMODE:
        // Only a capture held by this very window is released; another window's is left in place.
        if (manager().input().capture() == hwnd) manager().input().releaseCapture();
        return 0;
    default: return 0;
    }
}

}  // namespace platform::user
