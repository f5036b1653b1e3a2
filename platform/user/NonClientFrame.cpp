// Border and scroll-bar rectangles, and the hit codes they give.
#include "platform/user/NonClientFrame.h"

#include <algorithm>

namespace platform::user {

bool NonClientFrame::hasBorder(DWORD style, bool topLevel) {
    if (!(style & WS_BORDER)) return false;
    return !(topLevel && (style & WS_CAPTION) == WS_CAPTION);
}

NonClientFrame::NonClientFrame(gfx::Size outer, DWORD style, bool topLevel, const FrameMetrics& metrics)
    : m_outer(outer) {
    const int w = std::max(0, outer.width);
    const int h = std::max(0, outer.height);
    m_border = hasBorder(style, topLevel) ? metrics.border : 0;
    const int b = std::min({m_border, w / 2, h / 2});
    const bool vbar = (style & WS_VSCROLL) != 0;
    const bool hbar = (style & WS_HSCROLL) != 0;
    const int right = w - b;
    const int bottom = h - b;
    const int clientRight = std::max(b, right - (vbar ? metrics.vscrollWidth : 0));
    const int clientBottom = std::max(b, bottom - (hbar ? metrics.hscrollHeight : 0));
    m_client = {b, b, clientRight, clientBottom};
    if (vbar) m_vscroll = {clientRight, b, right, clientBottom};
    if (hbar) m_hscroll = {b, clientBottom, clientRight, bottom};
    if (vbar && hbar) m_corner = {clientRight, clientBottom, right, bottom};
}

int NonClientFrame::hitTest(gfx::Point p) const {
    if (!gfx::Rect{0, 0, m_outer.width, m_outer.height}.contains(p)) return HTNOWHERE;
    if (m_client.contains(p)) return HTCLIENT;
    if (m_vscroll.contains(p)) return HTVSCROLL;
    if (m_hscroll.contains(p)) return HTHSCROLL;
    if (m_corner.contains(p)) return HTNOWHERE;  // no size grip of ours
    return HTBORDER;
}

}  // namespace platform::user
