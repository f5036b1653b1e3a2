// Update regions, WM_PAINT, device contexts, the non-client frame's painting and presenting.
//
// Each top-level window has one backing image of its outer size; its children paint into it at their
// offsets. A window's drawing is clipped to what of it is visible within its ancestors, less its
// children when it has WS_CLIPCHILDREN and less the siblings above it when it (or an ancestor) has
// WS_CLIPSIBLINGS. A parent without WS_CLIPCHILDREN paints over its children, so invalidating it
// invalidates the children under the area too, and its paint invalidates them again in case they
// painted in between; they then paint after it and are never left overdrawn. A parent with
// WS_CLIPCHILDREN leaves its children alone. Pixels reach the host only when the loop falls idle.
#pragma once

#include <memory>

#include "platform/gfx/Canvas.h"
#include "platform/gfx/Image.h"
#include "platform/gfx/Region.h"
#include "platform/user/DeviceContext.h"
#include "platform/user/HandleTable.h"
#include "platform/user/Window.h"
#include "platform/win32/Win32.h"

namespace platform::user {

class WindowManager;

// Which children an invalidation or validation of their parent reaches, under the area it names:
// by the parent's WS_CLIPCHILDREN (those it does not clip), all of them (RDW_ALLCHILDREN), or none.
enum class ChildReach { ByClipStyle, All, None };

class PaintEngine {
public:
    explicit PaintEngine(WindowManager& manager);

    // clientRect null: the whole client area.
    void invalidate(Window& window, const gfx::Rect* clientRect, bool erase);
    void invalidate(Window& window, const gfx::Region& clientArea, bool erase, ChildReach children);
    void invalidateFrame(Window& window);
    void invalidateInternal(Window& window);  // WM_PAINT is due even with nothing to update
    void invalidateTree(Window& window, bool erase);  // the window, its frame and every descendant
    // A child moved or sized from `old` to `next` (its parent's client coordinates): the parent
    // paints again only where the child no longer lies, and the other children that lay under
    // the old place are asked to paint again, as a paint of the parent there would ask them.
    void invalidateUncovered(Window& parent, HWND child, const gfx::Rect& old, const gfx::Rect& next);
    // Area null: all of the update region, and a pending internal paint.
    void validate(Window& window, const gfx::Rect* clientRect);
    void validate(Window& window, const gfx::Region* clientArea, ChildReach children);
    // WM_ERASEBKGND now, clipped like the coming paint, if an erase is pending (GetUpdateRect's bErase).
    void eraseNow(HWND hwnd);
    bool needsPaint(const Window& window) const;
    // Shown, and neither it nor an ancestor has painting switched off.
    bool paintable(const Window& window) const;
    // The first window (parents before children, lower siblings first) that has something to paint.
    HWND nextWindowToPaint(HWND filter) const;
    // Paints the window now if it has something to paint, then its children that do.
    void updateWindow(HWND hwnd);
    // WM_PAINT to one window, as the loop (posted: from the queue) and UpdateWindow (sent) do it.
    void paintNow(HWND hwnd, bool posted);
    void setRedraw(Window& window, bool enabled);

    HDC beginPaint(HWND hwnd, PAINTSTRUCT& paint);
    bool endPaint(HWND hwnd, const PAINTSTRUCT& paint);
    HDC getDC(HWND hwnd);
    bool releaseDC(HDC hdc);
    DeviceContext* find(HDC hdc) const;

    // A canvas over the window's pixels: origin at the client or the outer top-left, clipped to what
    // of the window is visible within its ancestors' client areas. Null when the window cannot paint.
    std::unique_ptr<gfx::Canvas> canvasFor(const Window& window, bool clientArea);
    // What of the window its drawing may change, in its top-level window's pixels; of its outer
    // rectangle, for the frame, which never draws into the client area where the children lie.
    gfx::Region visibleRegionInRoot(const Window& window, bool clientArea) const;
    void paintFrame(HWND hwnd);  // the default WM_NCPAINT: frame, caption and scroll bars

    // Region objects (HRGN): made, looked up (null for a stale or foreign handle) and deleted.
    HRGN createRegion(const gfx::Region& region);
    gfx::Region* region(HRGN handle) const;
    bool deleteRegion(HRGN handle);

    void resizeBacking(Window& topLevel);
    void presentChanged();
    void clear();

private:
    gfx::Rect boundsInRoot(const Window& window, bool clientArea) const;
    void invalidateChildrenUnder(Window& window, const gfx::Region& clientArea, bool erase, ChildReach children,
                                 HWND except = nullptr);
    void validateChildrenUnder(Window& window, const gfx::Region& clientArea, ChildReach children);
    // A DC over the window's client area clipped to its update region, as BeginPaint hands out.
    HDC paintDC(Window& window, const gfx::Region& area);
    void paintScrollBar(gfx::Canvas& canvas, const gfx::Rect& bar, bool vertical, const ScrollBarState& state);
    HWND findInTree(const Window& window) const;
    // Adds an area (in the top-level window's pixels) to what the next present shows anew.
    void markChanged(Window& window, const gfx::Rect& areaInRoot);
    HICON captionIcon(HWND hwnd);

    WindowManager& m_manager;
    HandleTable<DeviceContext> m_dcs;
    HandleTable<gfx::Region> m_regions;
    gfx::Image m_scratch;  // behind GetDC(NULL) and DCs of windows that cannot paint
};

}  // namespace platform::user
