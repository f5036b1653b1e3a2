// Base units measured through the text engine, and the rounding of dialog units to pixels.
#include "platform/user/DialogUnits.h"

#include <cstdint>
#include <cstdlib>
#include <limits>

namespace platform::user {

// Scales integers by a fraction through a 64-bit product, and on that basis converts dialog units
// to pixels. baseUnitsOf measures a font, and the DialogBaseUnits it returns converts lengths and
// rectangles through mulDiv.
int mulDiv(int number, int numerator, int denominator) {
    if (denominator == 0) return -1;
    const std::int64_t product = static_cast<std::int64_t>(number) * numerator;
    // Half the denominator is added to the magnitude and the sign put back later: 7 * 6 / 4 gives
    // (42 + 2) / 4 = 11, and -7 gives -11.
    const std::int64_t half = std::llabs(denominator) / 2;
    const bool negative = (product < 0) != (denominator < 0);
    const std::int64_t magnitude = (std::llabs(product) + half) / std::llabs(denominator);
    const std::int64_t result = negative ? -magnitude : magnitude;
    if (result > std::numeric_limits<int>::max() || result < std::numeric_limits<int>::min()) return -1;
    return static_cast<int>(result);
}

int DialogBaseUnits::xPixels(int units) const { return mulDiv(units, x, 4); }

int DialogBaseUnits::yPixels(int units) const { return mulDiv(units, y, 8); }

gfx::Rect DialogBaseUnits::toPixels(const gfx::Rect& units) const {
    return {xPixels(units.left), yPixels(units.top), xPixels(units.right), yPixels(units.bottom)};
}

DialogBaseUnits baseUnitsOf(const gfx::Font& font) {
    const int letters = gfx::measureText(font, u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz").width;
    // Dividing by 26 gives twice the average width, which is then halved with rounding: 338 / 26 =
    // 13, and (13 + 1) / 2 = 7.
    return {(letters / 26 + 1) / 2, gfx::lineHeight(font)};
}

}  // namespace platform::user
