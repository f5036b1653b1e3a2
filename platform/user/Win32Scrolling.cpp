// The C edge for the scroll bars of a window's non-client area.
#include "platform/user/WindowManager.h"

using platform::user::manager;
using platform::user::ScrollBarState;
using platform::user::WindowManager;

int SetScrollInfo(HWND hwnd, int nBar, LPCSCROLLINFO lpsi, BOOL redraw) {
    if (!lpsi) return 0;
    return manager().setScrollInfo(hwnd, nBar, *lpsi, redraw != FALSE);
}

BOOL GetScrollInfo(HWND hwnd, int nBar, LPSCROLLINFO lpsi) {
    const ScrollBarState* s = manager().scrollBar(hwnd, nBar);
    if (!s || !lpsi) return FALSE;
    // Fields whose mask bit is missing keep the caller's values.
    if (lpsi->fMask & SIF_RANGE) {
        lpsi->nMin = s->min;
        lpsi->nMax = s->max;
    }
    if (lpsi->fMask & SIF_PAGE) lpsi->nPage = s->page;
    if (lpsi->fMask & SIF_POS) lpsi->nPos = s->pos;
    // The tracking position has meaning only during a drag; at other times the settled position
    // stands in for it.
    if (lpsi->fMask & SIF_TRACKPOS) lpsi->nTrackPos = s->tracking ? s->trackPos : s->pos;
    return TRUE;
}

int GetScrollPos(HWND hWnd, int nBar) {
    const ScrollBarState* s = manager().scrollBar(hWnd, nBar);
    // A missing bar also gives 0, the same as a bar at position 0.
    return s ? s->pos : 0;
}

BOOL ShowScrollBar(HWND hWnd, int wBar, BOOL bShow) {
    return manager().showScrollBar(hWnd, wBar, bShow != FALSE) ? TRUE : FALSE;
}
