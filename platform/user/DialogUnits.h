// Dialog units: a template's coordinates in quarters of the font's average character width and
// eighths of its character height.
#pragma once

#include "platform/gfx/Canvas.h"
#include "platform/gfx/Geometry.h"

namespace platform::user {

struct DialogBaseUnits {
    int x = 0;  // average character width in pixels
    int y = 0;  // character height in pixels

    friend bool operator==(DialogBaseUnits, DialogBaseUnits) = default;
    // MulDiv(x, base, 4) across and MulDiv(y, base, 8) down.
    gfx::Rect toPixels(const gfx::Rect& units) const;
    int xPixels(int units) const;
    int yPixels(int units) const;
};

// The average width of the 52 letters A-Z a-z, halved and rounded as the platform does
// ((width / 26 + 1) / 2), and the font's line height, measured at the fixed 96 dpi.
DialogBaseUnits baseUnitsOf(const gfx::Font& font);

// number * numerator / denominator rounded half away from zero; -1 for a zero denominator or a
// result that does not fit an int.
int mulDiv(int number, int numerator, int denominator);

}  // namespace platform::user
