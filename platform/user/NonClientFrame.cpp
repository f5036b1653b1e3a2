// Frame, caption and scroll-bar rectangles, and the hit codes they give.
#include "platform/user/NonClientFrame.h"

#include <algorithm>

namespace platform::user {

namespace {

// A rectangle that may have come out inverted, as an empty one.
gfx::Rect normalised(const gfx::Rect& r) { return r.isEmpty() ? gfx::Rect{} : r; }

}  // namespace

// The order of the tests is the precedence. WS_CAPTION includes both WS_BORDER and WS_DLGFRAME, so
// a captioned window without WS_THICKFRAME gets the dialog frame, not the border.
FrameKind NonClientFrame::kindOf(DWORD style, DWORD exStyle, bool topLevel) {
    if (!topLevel) return (style & WS_BORDER) ? FrameKind::Border : FrameKind::None;
    if (style & WS_THICKFRAME) return FrameKind::Sizing;
    if ((style & WS_DLGFRAME) || (exStyle & WS_EX_DLGMODALFRAME)) return FrameKind::Dialog;
    if (style & WS_BORDER) return FrameKind::Border;
    return FrameKind::None;
}

NonClientFrame::NonClientFrame(gfx::Size outer, DWORD style, bool topLevel, const FrameMetrics& metrics, DWORD exStyle,
                               bool iconPlace)
    : m_outer(outer) {
    const int w = std::max(0, outer.width);
    const int h = std::max(0, outer.height);
    // Negative sizes become zero, and the hit tests work from this same limited size.
    m_outer = {w, h};
    m_kind = kindOf(style, exStyle, topLevel);
    m_maximized = topLevel && (style & WS_MAXIMIZE) != 0;
    switch (m_kind) {
    case FrameKind::Sizing: m_frameX = metrics.sizingFrameX, m_frameY = metrics.sizingFrameY; break;
    case FrameKind::Dialog: m_frameX = metrics.dialogFrameX, m_frameY = metrics.dialogFrameY; break;
    case FrameKind::Border: m_frameX = m_frameY = metrics.border; break;
    case FrameKind::None: break;
    }
    // At most half the size on each side, so that opposite frames never cross: a width of 5 with a
    // 4 px frame gives 2, leaving 2 to 3 inside.
    m_frameX = std::min(m_frameX, w / 2);
    m_frameY = std::min(m_frameY, h / 2);
    m_cornerLength = metrics.buttonWidth;
    int top = m_frameY;
    if (hasCaption(style, topLevel)) {
        m_caption =
            normalised({m_frameX, m_frameY, w - m_frameX, std::min(h - m_frameY, m_frameY + metrics.captionHeight)});
        // A window too short for a caption keeps its client area starting right under the frame.
        if (!m_caption.isEmpty()) top = m_caption.bottom;
        layOutCaption(style, metrics, iconPlace);
    }
    const bool vbar = (style & WS_VSCROLL) != 0;
    const bool hbar = (style & WS_HSCROLL) != 0;
    const int left = m_frameX;
    const int right = w - m_frameX;
    const int bottom = h - m_frameY;
    // With the default metrics, a 300 x 200 sizing window with a caption and both bars has its
    // inside from 4 to 296 and from 27 to 196. The client area becomes {4, 27, 279, 179} and the
    // corner {279, 179, 296, 196}. When space runs out the client area shrinks to nothing first,
    // and the bar gets what is left.
    const int clientRight = std::max(left, right - (vbar ? metrics.vscrollWidth : 0));
    const int clientBottom = std::max(top, bottom - (hbar ? metrics.hscrollHeight : 0));
    m_client = {left, top, clientRight, clientBottom};
    if (vbar) m_vscroll = {clientRight, top, right, clientBottom};
    if (hbar) m_hscroll = {left, clientBottom, clientRight, bottom};
    if (vbar && hbar) m_corner = {clientRight, clientBottom, right, bottom};
}

void NonClientFrame::layOutCaption(DWORD style, const FrameMetrics& metrics, bool iconPlace) {
    if (m_caption.isEmpty()) return;
    int textLeft = m_caption.left + metrics.captionGap;
    int textRight = m_caption.right - metrics.captionGap;
    if (style & WS_SYSMENU) {
        // The press area of the system menu is a square as wide as the caption is high, with the
        // icon centred in it.
        const int band = m_caption.height();
        if (iconPlace) {
            m_sysMenu = m_caption.intersected({m_caption.left, m_caption.top, m_caption.left + band, m_caption.bottom});
            const int iconLeft = m_caption.left + (band - metrics.smallIconX) / 2;
            const int iconTop = m_caption.top + (band - metrics.smallIconY) / 2;
            m_icon = m_caption.intersected(
                gfx::Rect::fromPointSize({iconLeft, iconTop}, {metrics.smallIconX, metrics.smallIconY}));
            textLeft = m_sysMenu.right + metrics.captionGap;
        }
        // From the right: close, then a gap, then maximise and minimise side by side.
        const int buttonTop = m_caption.top + (band - metrics.buttonHeight) / 2;
        // Takes the button's right edge. On a narrow window the button is cut to the caption.
        const auto buttonEndingAt = [&](int right) {
            return m_caption.intersected(
                gfx::Rect{right - metrics.buttonWidth, buttonTop, right, buttonTop + metrics.buttonHeight});
        };
        // Default metrics, caption from 4 to 296: close spans 269 to 294, maximise 242 to 267,
        // minimise 217 to 242, and the text ends at 215. Without a maximise box, minimise moves
        // into its place.
        int leftmost = m_caption.right - metrics.captionGap - metrics.buttonWidth;
        m_close = buttonEndingAt(leftmost + metrics.buttonWidth);
        leftmost -= metrics.captionGap;
        if (style & WS_MAXIMIZEBOX) {
            m_maximize = buttonEndingAt(leftmost);
            leftmost -= metrics.buttonWidth;
        }
        if (style & WS_MINIMIZEBOX) {
            m_minimize = buttonEndingAt(leftmost);
            leftmost -= metrics.buttonWidth;
        }
        // With close alone, the gap kept for the other buttons is given back to the text.
        if (!(style & (WS_MAXIMIZEBOX | WS_MINIMIZEBOX))) leftmost += metrics.captionGap;
        textRight = leftmost - metrics.captionGap;
    }
    m_text = normalised({textLeft, m_caption.top, textRight, m_caption.bottom});
}

gfx::Rect NonClientFrame::button(int hit) const {
    switch (hit) {
    case HTCLOSE: return m_close;
    case HTMAXBUTTON: return m_maximize;
    case HTMINBUTTON: return m_minimize;
    default: return {};
    }
}

// Expects a point already known to lie in the frame. Corners reach along both edges by
// m_cornerLength: in a 300 x 200 window with a 4 px frame and a length of 25, (2, 10) and (20, 1)
// are both HTTOPLEFT, while (2, 100) is HTLEFT. Where corners overlap in a small window, top wins
// over bottom and left over right.
int NonClientFrame::sizingHit(gfx::Point p) const {
    const int w = m_outer.width;
    const int h = m_outer.height;
    const bool nearLeft = p.x < m_cornerLength;
    const bool nearRight = p.x >= w - m_cornerLength;
    const bool nearTop = p.y < m_cornerLength;
    const bool nearBottom = p.y >= h - m_cornerLength;
    if (p.x < m_frameX || p.x >= w - m_frameX) {
        const bool left = p.x < m_frameX;
        if (nearTop) return left ? HTTOPLEFT : HTTOPRIGHT;
        if (nearBottom) return left ? HTBOTTOMLEFT : HTBOTTOMRIGHT;
        return left ? HTLEFT : HTRIGHT;
    }
    // The left and right strips have returned by now, so a point not in the top strip is in the
    // bottom one.
    const bool top = p.y < m_frameY;
    if (nearLeft) return top ? HTTOPLEFT : HTBOTTOMLEFT;
    if (nearRight) return top ? HTTOPRIGHT : HTBOTTOMRIGHT;
    return top ? HTTOP : HTBOTTOM;
}

int NonClientFrame::hitTest(gfx::Point p) const {
    if (!gfx::Rect{0, 0, m_outer.width, m_outer.height}.contains(p)) return HTNOWHERE;
    if (m_client.contains(p)) return HTCLIENT;
    if (m_vscroll.contains(p)) return HTVSCROLL;
    if (m_hscroll.contains(p)) return HTHSCROLL;
    if (m_corner.contains(p)) return HTNOWHERE;  // no size grip of ours
    // Buttons come before the system menu, so where they overlap on a narrow caption the button
    // wins.
    if (m_caption.contains(p)) {
        if (m_close.contains(p)) return HTCLOSE;
        if (m_maximize.contains(p)) return HTMAXBUTTON;
        if (m_minimize.contains(p)) return HTMINBUTTON;
        if (m_sysMenu.contains(p)) return HTSYSMENU;
        return HTCAPTION;
    }
    const bool inFrame =
        p.x < m_frameX || p.x >= m_outer.width - m_frameX || p.y < m_frameY || p.y >= m_outer.height - m_frameY;
    // Fixed frames and maximised windows answer HTBORDER instead, for which
    // NonClientMouse::leftDown starts nothing.
    if (inFrame && m_kind == FrameKind::Sizing && !m_maximized) return sizingHit(p);
    return HTBORDER;
}

}  // namespace platform::user
