// Telling from a screenshot whether the program's popup menu shows: its highlighted item.
#pragma once

#include "platform/gfx/Image.h"

namespace pelliton::e2e {

// The highlighted item's colour: nothing else in the dialog wears it at start-up.
inline constexpr platform::gfx::Color kMenuHighlight{0, 120, 215, 255};
inline constexpr int kMinimumHighlight = 500;  // pixels of one highlighted item, at least

inline int highlightPixels(const platform::gfx::Image& shot) {
    int count = 0;
    const platform::gfx::Size size = shot.size();
    for (int y = 0; y < size.height; ++y)
        for (int x = 0; x < size.width; ++x)
            if (shot.pixel(x, y) == kMenuHighlight) ++count;
    return count;
}

inline bool menuShown(const platform::gfx::Image& shot) { return highlightPixels(shot) >= kMinimumHighlight; }
inline bool menuGone(const platform::gfx::Image& shot) { return highlightPixels(shot) == 0; }

}  // namespace pelliton::e2e
