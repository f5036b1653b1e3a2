// The C edge for geometry: rectangles of windows, coordinate conversion, moving and sizing.
#include "platform/user/RectConversion.h"
#include "platform/user/WindowManager.h"

using platform::user::manager;
using platform::user::toRECT;
using platform::user::Window;
using platform::user::WindowManager;
namespace gfx = platform::gfx;

// Reports window and client rectangles, converts points between client and screen coordinates, and
// passes moves, sizing and hit tests on to the window manager. The conversions rest on one figure,
// the client area's origin on the screen: it is added to go to the screen and subtracted to come
// back. The rectangle and point calls check window and pointer first, so a refused call writes
// nothing.
BOOL GetWindowRect(HWND hWnd, LPRECT lpRect) {
    const Window* w = manager().find(hWnd);
    if (!w || !lpRect) return FALSE;
    *lpRect = toRECT(manager().windowRectOnScreen(*w));
    return TRUE;
}

// The client rectangle is given in its own coordinates, so its left and top are 0 and right and
// bottom are the width and height.
BOOL GetClientRect(HWND hWnd, LPRECT lpRect) {
    const Window* w = manager().find(hWnd);
    if (!w || !lpRect) return FALSE;
    *lpRect = RECT{0, 0, w->client.width(), w->client.height()};
    return TRUE;
}

BOOL ScreenToClient(HWND hWnd, LPPOINT lpPoint) {
    const Window* w = manager().find(hWnd);
    if (!w || !lpPoint) return FALSE;
    const gfx::Point origin = manager().clientOriginOnScreen(*w);
    // Saturating arithmetic stops at the limits of the range, where a plain subtraction of extreme
    // coordinates would overflow.
    lpPoint->x = gfx::saturatingSubtract(lpPoint->x, origin.x);
    lpPoint->y = gfx::saturatingSubtract(lpPoint->y, origin.y);
    return TRUE;
}

BOOL ClientToScreen(HWND hWnd, LPPOINT lpPoint) {
    const Window* w = manager().find(hWnd);
    if (!w || !lpPoint) return FALSE;
    const gfx::Point origin = manager().clientOriginOnScreen(*w);
    lpPoint->x = gfx::saturatingAdd(lpPoint->x, origin.x);
    lpPoint->y = gfx::saturatingAdd(lpPoint->y, origin.y);
    return TRUE;
}

// A null window stands for the screen. The result packs the horizontal and vertical offsets.
int MapWindowPoints(HWND hWndFrom, HWND hWndTo, LPPOINT lpPoints, UINT cPoints) {
    const Window* from = manager().find(hWndFrom);
    const Window* to = manager().find(hWndTo);
    // A null handle is the screen, but a handle that finds no window is an error. A null array is
    // fine only with a count of 0.
    if ((hWndFrom && !from) || (hWndTo && !to) || (!lpPoints && cPoints > 0)) return 0;
    const gfx::Point a = from ? manager().clientOriginOnScreen(*from) : gfx::Point{};
    const gfx::Point b = to ? manager().clientOriginOnScreen(*to) : gfx::Point{};
    // One offset serves all points. From an origin of 100, 50 to one of 30, 20 it is 70, 30, so
    // the point 5, 5 becomes 75, 35.
    const int dx = gfx::saturatingSubtract(a.x, b.x);
    const int dy = gfx::saturatingSubtract(a.y, b.y);
    for (UINT i = 0; i < cPoints; ++i) {
        lpPoints[i].x = gfx::saturatingAdd(lpPoints[i].x, dx);
        lpPoints[i].y = gfx::saturatingAdd(lpPoints[i].y, dy);
    }
    return MAKELONG(dx, dy);
}

BOOL SetWindowPos(HWND hWnd, HWND hWndInsertAfter, int X, int Y, int cx, int cy, UINT uFlags) {
    return manager().setWindowPos(hWnd, hWndInsertAfter, X, Y, cx, cy, uFlags) ? TRUE : FALSE;
}

BOOL MoveWindow(HWND hWnd, int X, int Y, int nWidth, int nHeight, BOOL bRepaint) {
    // SWP_NOZORDER makes the null insert-after handle below irrelevant, so the window keeps its
    // place in the stack.
    const UINT flags = SWP_NOZORDER | SWP_NOACTIVATE | (bRepaint ? 0 : SWP_NOREDRAW);
    return manager().setWindowPos(hWnd, nullptr, X, Y, nWidth, nHeight, flags) ? TRUE : FALSE;
}

HWND WindowFromPoint(POINT Point) { return manager().windowFromPoint({Point.x, Point.y}); }

HWND ChildWindowFromPoint(HWND hWndParent, POINT Point) {
    return manager().childFromPoint(hWndParent, {Point.x, Point.y}, false);
}
