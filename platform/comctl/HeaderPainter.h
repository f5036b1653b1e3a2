// Painting of the header: items as buttons with their text, separators, the background after the
// last item and the bottom line.
#pragma once

#include <vector>

#include "platform/comctl/HeaderGeometry.h"
#include "platform/comctl/HeaderItem.h"
#include "platform/gfx/Canvas.h"

namespace platform::comctl {

struct HeaderPaintInput {
    const HeaderGeometry& geometry;
    const std::vector<HeaderItem>& items;
    const gfx::Font& font;
    int pressedItem = -1;  // drawn pushed in
    gfx::Rect update;  // only items that meet it are drawn
};

// Where the separator of an item is drawn: one pixel wide, left of the item's right edge, with
// this many pixels left free above it and above the bottom line.
inline constexpr int kHeaderSeparatorInset = 3;

void paintHeader(gfx::Canvas& canvas, const HeaderPaintInput& input);

}  // namespace platform::comctl
