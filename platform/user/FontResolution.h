// How a font description (LOGFONTW) becomes the font text is laid out with, and the platform's default
// font at the display's scale. Heights in pixels stay pixels; point sizes follow the scale.
#pragma once

#include "platform/gfx/Canvas.h"
#include "platform/user/DisplayScale.h"
#include "platform/win32/Win32.h"

namespace platform::user {

// The dialog font is 8 points: an 11-pixel character height at 96 dpi, -MulDiv(8, dpi, 72) at any.
inline constexpr int kDefaultFontPoints = 8;
LONG defaultFontHeight(const DisplayScale& scale);
// The platform's default face at 8 points at the scale.
gfx::Font defaultFont(const DisplayScale& scale);
// Heights beyond this are clamped: nobody reads text a thousand pixels tall, pango's sizes are ints
// in 1/1024 point, and freetype refuses far larger faces.
inline constexpr int kMaxFontEmPixels = 1000;

// lfHeight < 0 is the character height (em) in pixels, > 0 the cell height (the line text is
// measured with), 0 the default 8 points at the scale. An empty face is the platform's default face;
// a weight from semi-bold up draws bold.
gfx::Font fontFromDescription(const LOGFONTW& description, const DisplayScale& scale = {});

// The point size whose pixel height is `em`: a whole point size when one rounds to it (11 px is
// 8 pt, as the 8-point templates' -MulDiv(8, 96, 72) says), else the exact fraction.
double pointSizeForEm(int em);

}  // namespace platform::user
