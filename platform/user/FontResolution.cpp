// LOGFONTW heights, faces and weights resolved to gfx fonts.
#include "platform/user/FontResolution.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "platform/gfx/TextEngine.h"
#include "platform/user/DialogUnits.h"

namespace platform::user {

namespace {

// Resolves font descriptions to gfx fonts by reducing each requested height to a point size at 96
// dpi. fontFromDescription starts from the default font and overrides what the description gives;
// cell heights first pass through emForCellHeight, and both kinds of height end in pointSizeForEm.
constexpr int kMaxEmPixels = kMaxFontEmPixels;
// The size at which a face's cell-to-em ratio is measured; large, so that rounding hardly shows.
constexpr double kReferencePoints = 72.0;

int emForCellHeight(const gfx::Font& face, int cell) {
    gfx::Font reference = face;
    reference.pointSize = kReferencePoints;
    // At least 1, so that the division below never meets zero.
    const int referenceLine = std::max(1, gfx::lineHeight(reference));
    const double referenceEm = kReferencePoints * 96.0 / 72.0;
    // If the 96-pixel reference em has a line height of 120, a cell of 20 gives 20 * 96 / 120 =
    // 16.
    return std::max(1, static_cast<int>(std::lround(cell * referenceEm / referenceLine)));
}

}  // namespace

double pointSizeForEm(int em) {
    const int points = static_cast<int>(std::lround(em * 72.0 / 96.0));
    // For 11, 8.25 rounds to 8, and 8 points map back to 11 pixels, so 8 is returned. For 10, 7.5
    // rounds to 8, which maps to 11, so 7.5 stays.
    if (points > 0 && mulDiv(points, 96, 72) == em) return points;
    return em * 72.0 / 96.0;
}

LONG defaultFontHeight(const DisplayScale& scale) { return -scale.pointsToPixels(kDefaultFontPoints); }

gfx::Font defaultFont(const DisplayScale& scale) {
    gfx::Font font;
    font.pointSize = scale.textPoints(kDefaultFontPoints);
    return font;
}

gfx::Font fontFromDescription(const LOGFONTW& description, const DisplayScale& scale) {
    gfx::Font font = defaultFont(scale);
    // A face name that fills the whole array has no NUL, so the search is bounded by LF_FACESIZE.
    const WCHAR* faceEnd = std::find(description.lfFaceName, description.lfFaceName + LF_FACESIZE, u'\0');
    const std::u16string_view face(description.lfFaceName, static_cast<std::size_t>(faceEnd - description.lfFaceName));
    if (!face.empty()) font.family = gfx::toUtf8(face);
    font.bold = description.lfWeight >= FW_SEMIBOLD;
    font.italic = description.lfItalic != 0;
    // Widened so that negating the smallest LONG can't overflow.
    const long long height = description.lfHeight;
    if (height < 0) {
        font.pointSize = pointSizeForEm(static_cast<int>(std::min<long long>(-height, kMaxEmPixels)));
    } else if (height > 0) {
        const int cell = static_cast<int>(std::min<long long>(height, kMaxEmPixels));
        // Measured with the face, weight and slant set above, so those must come first.
        font.pointSize = pointSizeForEm(std::min(kMaxEmPixels, emForCellHeight(font, cell)));
    }
    return font;
}

}  // namespace platform::user
