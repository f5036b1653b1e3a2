// The C edge for regions: region objects and their operations, a window's update region, a DC's clip box.
#include <algorithm>

#include "platform/user/DeviceContext.h"
#include "platform/user/RectConversion.h"
#include "platform/user/WindowManager.h"

using platform::user::ChildReach;
using platform::user::fromRECT;
using platform::user::manager;
using platform::user::toRECT;
using platform::user::Window;
using platform::user::WindowManager;
namespace gfx = platform::gfx;

namespace {

// Creates, combines and queries region objects, and links them to windows' update regions and to a
// DC's clip. The painter owns the regions; regionOf turns a handle into the stored object, so
// operations change it in place and the handle stays valid. Calls that report a region's kind
// share kindOf, and their failures return ERROR. Window calls work in client coordinates, with
// clientArea as the whole.
gfx::Region* regionOf(HRGN handle) { return manager().painter().region(handle); }

// Emptiness is tested first, then the number of rectangles: one is SIMPLEREGION, more are
// COMPLEXREGION.
int kindOf(const gfx::Region& region) {
    if (region.isEmpty()) return NULLREGION;
    return region.rects().size() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

gfx::Rect clientArea(const Window& w) { return gfx::Rect::fromPointSize({0, 0}, w.client.size()); }

}  // namespace

HRGN CreateRectRgn(int x1, int y1, int x2, int y2) {
    // Given corners in either order, as a rectangle they span.
    return manager().painter().createRegion(
        gfx::Rect{std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)});
}

HRGN CreateRectRgnIndirect(const RECT* lprect) {
    if (!lprect) return nullptr;
    return CreateRectRgn(lprect->left, lprect->top, lprect->right, lprect->bottom);
}

// The contents are replaced under the same handle, whatever shape was there. Corners may come in
// either order: 10, 10, 0, 0 gives the rectangle 0, 0, 10, 10.
BOOL SetRectRgn(HRGN hrgn, int left, int top, int right, int bottom) {
    gfx::Region* region = regionOf(hrgn);
    if (!region) return FALSE;
    *region = gfx::Rect{std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)};
    return TRUE;
}

int CombineRgn(HRGN hrgnDst, HRGN hrgnSrc1, HRGN hrgnSrc2, int iMode) {
    gfx::Region* target = regionOf(hrgnDst);
    const gfx::Region* first = regionOf(hrgnSrc1);
    // RGN_COPY has no second source, so its handle may be null. The first one stands in to get
    // past the check below.
    const gfx::Region* second = iMode == RGN_COPY ? first : regionOf(hrgnSrc2);
    if (!target || !first || !second) return ERROR;
    // The work is done on a copy, so the target may also be one of the sources and stays unchanged
    // if the mode is unknown. RGN_DIFF of 0, 0, 10, 10 and 0, 0, 5, 10 leaves 5, 0, 10, 10, a
    // SIMPLEREGION.
    gfx::Region result = *first;
    switch (iMode) {
    case RGN_AND: result.intersect(*second); break;
    case RGN_OR: result.unite(*second); break;
    case RGN_XOR: result.exclusiveOr(*second); break;
    case RGN_DIFF: result.subtract(*second); break;
    case RGN_COPY: break;
    default: return ERROR;
    }
    *target = std::move(result);
    return kindOf(*target);
}

int OffsetRgn(HRGN hrgn, int x, int y) {
    gfx::Region* region = regionOf(hrgn);
    if (!region) return ERROR;
    region->offset(x, y);
    return kindOf(*region);
}

int GetRgnBox(HRGN hrgn, LPRECT lprc) {
    const gfx::Region* region = regionOf(hrgn);
    if (!region || !lprc) return ERROR;
    *lprc = toRECT(region->bounds());
    return kindOf(*region);
}

BOOL PtInRegion(HRGN hrgn, int x, int y) {
    const gfx::Region* region = regionOf(hrgn);
    return region && region->contains({x, y}) ? TRUE : FALSE;
}

BOOL RectInRegion(HRGN hrgn, const RECT* lprect) {
    const gfx::Region* region = regionOf(hrgn);
    // An unknown region or a null rectangle gives FALSE, the same answer as no overlap.
    return region && lprect && region->intersects(fromRECT(*lprect)) ? TRUE : FALSE;
}

BOOL EqualRgn(HRGN hrgn1, HRGN hrgn2) {
    const gfx::Region* first = regionOf(hrgn1);
    const gfx::Region* second = regionOf(hrgn2);
    // ERROR is 0, the same value as FALSE, so a bad handle reads as not equal.
    if (!first || !second) return ERROR;
    return *first == *second ? TRUE : FALSE;
}

// A null region: the whole client area, as InvalidateRect with a null rectangle.
BOOL InvalidateRgn(HWND hWnd, HRGN hRgn, BOOL bErase) {
    Window* w = manager().find(hWnd);
    const gfx::Region* given = hRgn ? regionOf(hRgn) : nullptr;
    // A null region handle asks for the whole client area, but a handle that names no region is
    // refused and is not taken for null.
    if (!w || (hRgn && !given)) return FALSE;
    manager().painter().invalidate(*w, given ? *given : gfx::Region(clientArea(*w)), bErase != FALSE,
                                   ChildReach::ByClipStyle);
    return TRUE;
}

BOOL ValidateRgn(HWND hWnd, HRGN hRgn) {
    Window* w = manager().find(hWnd);
    const gfx::Region* given = hRgn ? regionOf(hRgn) : nullptr;
    if (!w || (hRgn && !given)) return FALSE;
    // For a null handle the null pointer goes on to the painter, which takes it for the whole
    // window.
    manager().painter().validate(*w, given, ChildReach::ByClipStyle);
    return TRUE;
}

int GetUpdateRgn(HWND hWnd, HRGN hRgn, BOOL bErase) {
    // Both handles are checked before erasing, so a call that is bound to fail has no side
    // effects.
    if (!manager().find(hWnd) || !regionOf(hRgn)) return ERROR;
    if (bErase) manager().painter().eraseNow(hWnd);
    const Window* w = manager().find(hWnd);
    // Window and region are both looked up again, since erasing may run handlers that destroy
    // either. The update region is then cut to the client area, so no part of the frame is
    // reported.
    gfx::Region* target = regionOf(hRgn);
    if (!w || !target) return ERROR;
    *target = w->update.intersected(clientArea(*w));
    return kindOf(*target);
}

// The bounds of what drawing through the DC can change, in its coordinates.
int GetClipBox(HDC hdc, LPRECT lprect) {
    gfx::Canvas* canvas = platform::user::canvasFromDC(hdc);
    if (!canvas || !lprect) return ERROR;
    // The box is only the bounds of the clip; the result tells whether the clip fills it as one
    // rectangle or is made of several.
    const gfx::Region clip = canvas->clipRegion();
    *lprect = toRECT(clip.bounds());
    return kindOf(clip);
}
