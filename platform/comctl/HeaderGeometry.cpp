// Item edges and hit tests of the header, computed from the widths alone.
#include "platform/comctl/HeaderGeometry.h"

#include <algorithm>
#include <climits>

#include "platform/comctl/HeaderWindowClass.h"

namespace platform::comctl {

namespace {
// Edges stay far enough below INT_MAX that adding a zone or a client width cannot overflow.
constexpr long long kMaxEdge = INT_MAX / 4;
}  // namespace

HeaderGeometry::HeaderGeometry(const std::vector<HeaderItem>& items, gfx::Size client, int dividerZone)
    : m_client(client), m_dividerZone(dividerZone) {
    m_rights.reserve(items.size());
    long long right = 0;
    for (const HeaderItem& item : items) {
        right = std::min(kMaxEdge, right + std::max(0, item.width));
        m_rights.push_back(static_cast<int>(right));
    }
}

gfx::Rect HeaderGeometry::itemRect(int index) const {
    if (index < 0 || index >= count()) return {};
    const int left = index == 0 ? 0 : m_rights[static_cast<size_t>(index) - 1];
    return {left, 0, m_rights[static_cast<size_t>(index)], m_client.height};
}

int HeaderGeometry::dividerAt(int x) const {
    for (int i = count() - 1; i >= 0; --i) {
        const int right = m_rights[static_cast<size_t>(i)];
        if (x >= right - m_dividerZone && x < right + m_dividerZone) return i;
        if (right + m_dividerZone <= x) break;  // edges only decrease from here on
    }
    return -1;
}

HeaderHit HeaderGeometry::hitTest(gfx::Point point) const {
    using Zone = HeaderHit::Zone;
    if (point.y < 0) return {Zone::Above, -1};
    if (point.y >= m_client.height) return {Zone::Below, -1};
    if (point.x < 0) return {Zone::ToLeft, -1};
    if (point.x >= m_client.width) return {Zone::ToRight, -1};
    if (const int divider = dividerAt(point.x); divider >= 0) return {Zone::Divider, divider};
    // The first item whose right edge lies beyond x holds it (zero-width items hold nothing).
    const auto beyond = std::upper_bound(m_rights.begin(), m_rights.end(), point.x);
    if (beyond != m_rights.end()) return {Zone::Item, static_cast<int>(beyond - m_rights.begin())};
    return {Zone::Nowhere, -1};
}

}  // namespace platform::comctl
