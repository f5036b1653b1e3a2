// How a font description (LOGFONTW) becomes the font text is laid out with at the fixed 96 dpi.
#pragma once

#include "platform/gfx/Canvas.h"
#include "platform/win32/Win32.h"

namespace platform::user {

// The height of the 8-point dialog font: an 11-pixel character height.
inline constexpr LONG kDefaultFontHeight = -11;

// lfHeight < 0 is the character height (em) in pixels, > 0 the cell height (the line text is
// measured with), 0 the default 8 points. An empty face is the platform's default face; a weight
// from semi-bold up draws bold.
gfx::Font fontFromDescription(const LOGFONTW& description);

// The point size whose pixel height is `em`: a whole point size when one rounds to it (11 px is
// 8 pt, as the 8-point templates' -MulDiv(8, 96, 72) says), else the exact fraction.
double pointSizeForEm(int em);

}  // namespace platform::user
