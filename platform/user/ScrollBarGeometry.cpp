// Scroll-bar layout: square arrows at both ends, the thumb proportional to page / range.
#include "platform/user/ScrollBarGeometry.h"

#include <algorithm>

namespace platform::user {

gfx::Rect ScrollBarGeometry::span(int from, int to) const {
    return m_vertical ? gfx::Rect{m_bar.left, from, m_bar.right, to} : gfx::Rect{from, m_bar.top, to, m_bar.bottom};
}

ScrollBarGeometry::ScrollBarGeometry(gfx::Rect bar, bool vertical, const ScrollBarState& state)
    : m_bar(bar), m_vertical(vertical), m_state(state) {
    const int start = vertical ? bar.top : bar.left;
    const int length = std::max(0, vertical ? bar.height() : bar.width());
    const int thickness = vertical ? bar.width() : bar.height();
    const int arrow = std::min(thickness, length / 2);
    m_up = span(start, start + arrow);
    m_down = span(start + length - arrow, start + length);
    m_track = span(start + arrow, start + length - arrow);

    const long long range = static_cast<long long>(state.max) - state.min + 1;
    const int trackLen = trackLength();
    if (range <= 0 || !state.needed()) return;  // nothing to scroll: no thumb
    long long thumb = state.page > 0 ? trackLen * static_cast<long long>(state.page) / range : kMinThumb;
    thumb = std::max<long long>(thumb, kMinThumb);
    if (thumb >= trackLen) return;
    m_thumbLength = static_cast<int>(thumb);
    const int position = state.tracking ? state.trackPos : state.pos;
    const long long steps = static_cast<long long>(state.maxPos()) - state.min;
    const int free = trackLen - m_thumbLength;
    // In 64 bits: a position hundreds of millions along times the free pixels overflows an int.
    const long long along = static_cast<long long>(std::clamp(position, state.min, state.maxPos())) - state.min;
    const int offset = steps > 0 ? static_cast<int>(along * free / steps) : 0;
    m_thumb = span(trackStart() + offset, trackStart() + offset + m_thumbLength);
}

ScrollPart ScrollBarGeometry::hitTest(gfx::Point p) const {
    if (!m_bar.contains(p)) return ScrollPart::None;
    if (m_up.contains(p)) return ScrollPart::LineUp;
    if (m_down.contains(p)) return ScrollPart::LineDown;
    if (m_thumb.isEmpty())
        return along(p) < trackStart() + trackLength() / 2 ? ScrollPart::PageUp : ScrollPart::PageDown;
    if (m_thumb.contains(p)) return ScrollPart::Thumb;
    return along(p) < thumbStart() ? ScrollPart::PageUp : ScrollPart::PageDown;
}

int ScrollBarGeometry::positionForThumbStart(int pixel) const {
    const int free = trackLength() - m_thumbLength;
    const long long steps = static_cast<long long>(m_state.maxPos()) - m_state.min;
    if (free <= 0 || steps <= 0) return m_state.min;
    const int offset = std::clamp(pixel - trackStart(), 0, free);
    // Round to the nearest position so that a thumb dropped where it was drawn keeps its position.
    return m_state.min + static_cast<int>((offset * steps + free / 2) / free);
}

}  // namespace platform::user
