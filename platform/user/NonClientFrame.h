// Pure layout of a window's non-client area: the 1-px border and the scroll bars that its style asks for.
#pragma once

#include "platform/gfx/Geometry.h"
#include "platform/win32/Win32.h"

namespace platform::user {

struct FrameMetrics {
    int border = 1;        // SM_CXBORDER
    int vscrollWidth = 17;  // SM_CXVSCROLL
    int hscrollHeight = 17;  // SM_CYHSCROLL
};

class NonClientFrame {
public:
    // All rectangles relative to the window's outer top-left.
    NonClientFrame(gfx::Size outer, DWORD style, bool topLevel, const FrameMetrics& metrics);

    const gfx::Rect& client() const { return m_client; }
    const gfx::Rect& vscroll() const { return m_vscroll; }  // empty without WS_VSCROLL
    const gfx::Rect& hscroll() const { return m_hscroll; }  // empty without WS_HSCROLL
    const gfx::Rect& corner() const { return m_corner; }    // between both bars
    int border() const { return m_border; }

    // The WM_NCHITTEST code of a point in window coordinates.
    int hitTest(gfx::Point p) const;

    // Top-level windows take their caption and frame from the host; only a plain border is ours.
    static bool hasBorder(DWORD style, bool topLevel);

private:
    gfx::Size m_outer;
    int m_border = 0;
    gfx::Rect m_client, m_vscroll, m_hscroll, m_corner;
};

}  // namespace platform::user
