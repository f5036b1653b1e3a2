// Update rectangles, WM_PAINT, device contexts, the non-client frame's painting and presenting.
//
// Each top-level window has one backing image of its outer size; its children paint into it at their
// offsets. A parent that paints part of its client area invalidates the children under that part so
// that they paint again after it and are never left overdrawn. Pixels reach the host only when the
// message loop falls idle.
#pragma once

#include <memory>

#include "platform/gfx/Canvas.h"
#include "platform/gfx/Image.h"
#include "platform/user/DeviceContext.h"
#include "platform/user/HandleTable.h"
#include "platform/user/Window.h"
#include "platform/win32/Win32.h"

namespace platform::user {

class WindowManager;

class PaintEngine {
public:
    explicit PaintEngine(WindowManager& manager);

    // clientRect null: the whole client area.
    void invalidate(Window& window, const gfx::Rect* clientRect, bool erase);
    void invalidateFrame(Window& window);
    void invalidateInternal(Window& window);  // WM_PAINT is due even with nothing to update
    void invalidateTree(Window& window, bool erase);  // the window, its frame and every descendant
    void validate(Window& window, const gfx::Rect* clientRect);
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
    void paintFrame(HWND hwnd);  // the default WM_NCPAINT: frame, caption and scroll bars

    void resizeBacking(Window& topLevel);
    void presentChanged();
    void clear();

private:
    gfx::Rect visibleBoundsInRoot(const Window& window, bool clientArea) const;
    void invalidateChildrenUnder(Window& window, const gfx::Rect& clientRect);
    void paintScrollBar(gfx::Canvas& canvas, const gfx::Rect& bar, bool vertical, const ScrollBarState& state);
    HWND findInTree(const Window& window) const;
    HICON captionIcon(HWND hwnd);

    WindowManager& m_manager;
    HandleTable<DeviceContext> m_dcs;
    gfx::Image m_scratch;  // behind GetDC(NULL) and DCs of windows that cannot paint
};

}  // namespace platform::user
