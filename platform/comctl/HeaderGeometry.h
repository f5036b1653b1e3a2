// Pure, const hit-testing over the header's items: item rectangles, divider zones, what a point is on.
// Painting, the cursor, HDM_HITTEST and the mouse all ask the same functions.
#pragma once

#include <vector>

#include "platform/comctl/HeaderItem.h"
#include "platform/comctl/HeaderWindowClass.h"
#include "platform/gfx/Geometry.h"

namespace platform::comctl {

struct HeaderHit {
    enum class Zone { Item, Divider, Nowhere, ToLeft, ToRight, Above, Below };
    Zone zone = Zone::Nowhere;
    int item = -1;  // the item under the point, or whose divider it is; -1 when none

    friend bool operator==(const HeaderHit&, const HeaderHit&) = default;
};

class HeaderGeometry {
public:
    // The header's client size; items are laid out from x = 0 left to right. A divider can be grabbed
    // dividerZone pixels either side of an item's right edge.
    HeaderGeometry(const std::vector<HeaderItem>& items, gfx::Size client, int dividerZone = kHeaderDividerZone);

    int count() const { return static_cast<int>(m_rights.size()); }
    gfx::Size client() const { return m_client; }
    int dividerZone() const { return m_dividerZone; }
    // Item rectangle in client coordinates (full client height); empty for a missing item.
    gfx::Rect itemRect(int index) const;
    // The item whose divider zone holds x; the rightmost such item wins, so that a collapsed
    // (zero-width) item can be dragged open. -1 when x is in no zone.
    int dividerAt(int x) const;
    HeaderHit hitTest(gfx::Point point) const;

private:
    std::vector<int> m_rights;  // right edge of each item, saturated so that huge widths cannot overflow
    gfx::Size m_client;
    int m_dividerZone;
};

}  // namespace platform::comctl
