// Pure layout of a window's non-client area: the frame, the caption with its icon and buttons, and the
// scroll bars that its style asks for, with the hit codes they give.
//
// A top-level window's frame, from its style:
//   WS_THICKFRAME                                      a sizing frame, SM_CXFRAME x SM_CYFRAME
//   WS_DLGFRAME (so WS_CAPTION) or WS_EX_DLGMODALFRAME  a dialog frame, SM_CXDLGFRAME x SM_CYDLGFRAME
//   WS_BORDER alone                                    a 1-px border, SM_CXBORDER
// and a caption band of SM_CYCAPTION under the frame when (style & WS_CAPTION) == WS_CAPTION. With
// WS_SYSMENU the band holds the small icon at the left and, from the right, the close, maximise
// (WS_MAXIMIZEBOX) and minimise (WS_MINIMIZEBOX) buttons; a caption without the icon's place (a modal
// frame given no icon) starts its text at the left margin. A child window only ever has a 1-px border.
#pragma once

#include "platform/gfx/Geometry.h"
#include "platform/win32/Win32.h"

namespace platform::user {

struct FrameMetrics {
    int border = 1;  // SM_CXBORDER
    int vscrollWidth = 17;  // SM_CXVSCROLL
    int hscrollHeight = 17;  // SM_CYHSCROLL
    int sizingFrameX = 4;  // SM_CXFRAME
    int sizingFrameY = 4;  // SM_CYFRAME
    int dialogFrameX = 3;  // SM_CXDLGFRAME
    int dialogFrameY = 3;  // SM_CYDLGFRAME
    int captionHeight = 23;  // SM_CYCAPTION
    int buttonWidth = 25;  // SM_CXSIZE
    int buttonHeight = 19;  // SM_CYSIZE
    int smallIconX = 16;  // SM_CXSMICON
    int smallIconY = 16;  // SM_CYSMICON
    // The gaps inside the caption band: buttons from its right edge, between close and the others, text.
    int captionGap = 2;
};

enum class FrameKind { None, Border, Dialog, Sizing };

class NonClientFrame {
public:
    // All rectangles relative to the window's outer top-left. `iconPlace`: whether a caption with
    // WS_SYSMENU keeps the small icon's place at its left.
    NonClientFrame(gfx::Size outer, DWORD style, bool topLevel, const FrameMetrics& metrics, DWORD exStyle = 0,
                   bool iconPlace = true);

    const gfx::Rect& client() const { return m_client; }
    const gfx::Rect& vscroll() const { return m_vscroll; }  // empty without WS_VSCROLL
    const gfx::Rect& hscroll() const { return m_hscroll; }  // empty without WS_HSCROLL
    const gfx::Rect& corner() const { return m_corner; }  // between both bars
    int border() const { return m_frameX; }  // the frame's width at the left and right
    int frameX() const { return m_frameX; }
    int frameY() const { return m_frameY; }
    FrameKind kind() const { return m_kind; }

    // The caption band and its parts; all empty without a caption (a part also without its style bit).
    const gfx::Rect& caption() const { return m_caption; }
    // Where a press opens the system menu, and the small icon centred in it; empty without the icon's place.
    const gfx::Rect& sysMenu() const { return m_sysMenu; }
    const gfx::Rect& icon() const { return m_icon; }
    const gfx::Rect& text() const { return m_text; }
    const gfx::Rect& closeButton() const { return m_close; }
    const gfx::Rect& maximizeButton() const { return m_maximize; }
    const gfx::Rect& minimizeButton() const { return m_minimize; }
    // The rectangle of a caption button by its hit code (HTCLOSE, HTMAXBUTTON, HTMINBUTTON); empty otherwise.
    gfx::Rect button(int hit) const;
    bool maximized() const { return m_maximized; }

    // The WM_NCHITTEST code of a point in window coordinates.
    int hitTest(gfx::Point p) const;

    static FrameKind kindOf(DWORD style, DWORD exStyle, bool topLevel);
    static bool hasCaption(DWORD style, bool topLevel) { return topLevel && (style & WS_CAPTION) == WS_CAPTION; }

private:
    void layOutCaption(DWORD style, const FrameMetrics& metrics, bool iconPlace);
    int sizingHit(gfx::Point p) const;

    gfx::Size m_outer;
    FrameKind m_kind = FrameKind::None;
    int m_frameX = 0;
    int m_frameY = 0;
    int m_cornerLength = 0;
    bool m_maximized = false;
    gfx::Rect m_client, m_vscroll, m_hscroll, m_corner;
    gfx::Rect m_caption, m_sysMenu, m_icon, m_text, m_close, m_maximize, m_minimize;
};

}  // namespace platform::user
