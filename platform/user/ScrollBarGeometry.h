// Pure layout and hit testing of one scroll bar: arrows, track and thumb from the bar's state.
// The same const functions serve painting, the mouse and thumb dragging.
#pragma once

#include "platform/gfx/Geometry.h"
#include "platform/user/ScrollBarState.h"

namespace platform::user {

enum class ScrollPart { None, LineUp, PageUp, Thumb, PageDown, LineDown };

class ScrollBarGeometry {
public:
    // bar: the bar's rectangle; the thumb sits at trackPos while tracking, else at pos.
    ScrollBarGeometry(gfx::Rect bar, bool vertical, const ScrollBarState& state);

    const gfx::Rect& bar() const { return m_bar; }
    const gfx::Rect& upArrow() const { return m_up; }
    const gfx::Rect& downArrow() const { return m_down; }
    const gfx::Rect& track() const { return m_track; }
    const gfx::Rect& thumb() const { return m_thumb; }  // empty when the thumb does not fit
    bool vertical() const { return m_vertical; }

    ScrollPart hitTest(gfx::Point p) const;
    // The position whose thumb starts at the given pixel along the bar's axis.
    int positionForThumbStart(int pixel) const;
    // The thumb's start along the axis (x or y).
    int thumbStart() const { return m_vertical ? m_thumb.top : m_thumb.left; }
    int along(gfx::Point p) const { return m_vertical ? p.y : p.x; }

    static constexpr int kMinThumb = 8;

private:
    int trackStart() const { return m_vertical ? m_track.top : m_track.left; }
    int trackLength() const { return m_vertical ? m_track.height() : m_track.width(); }
    gfx::Rect span(int from, int to) const;  // a piece of the bar between two axis positions

    gfx::Rect m_bar;
    bool m_vertical;
    ScrollBarState m_state;
    gfx::Rect m_up, m_down, m_track, m_thumb;
    int m_thumbLength = 0;
};

}  // namespace platform::user
