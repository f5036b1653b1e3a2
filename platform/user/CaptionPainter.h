// Draws a window's frame and caption: the frame edges, the caption band in the active or inactive
// colours, the small icon, the window text and the caption buttons with their glyphs.
#pragma once

#include <string_view>

#include "platform/gfx/Canvas.h"
#include "platform/gfx/Image.h"
#include "platform/user/DisplayScale.h"
#include "platform/user/NonClientFrame.h"

namespace platform::user {

struct CaptionLook {
    bool active = false;
    int pressedButton = 0;  // the hit code of the caption button held down, if any
    std::u16string_view text;
    const gfx::Image* icon = nullptr;  // drawn into the frame's icon rectangle, scaled if it must be
    DisplayScale scale;  // the caption's font and the buttons' glyphs follow it
};

class CaptionPainter {
public:
    // The glyph box of a caption button at 96 dpi, centred in it; the close glyph's middle is at its
    // (4, 4). At a larger scale each of its pixels is a square of glyphUnit() pixels.
    static constexpr int kGlyphWidth = 10;
    static constexpr int kGlyphHeight = 9;
    static int glyphUnit(const DisplayScale& scale) { return scale.pixels(1); }
    static gfx::Rect glyphBox(const gfx::Rect& button, bool pressed, const DisplayScale& scale = {});
    static gfx::Font captionFont(const DisplayScale& scale = {});

    // Paints on a canvas whose origin is the window's outer top-left; the scroll bars are not its part.
    static void paint(gfx::Canvas& canvas, const NonClientFrame& frame, gfx::Size outer, const CaptionLook& look);

private:
    static void paintEdges(gfx::Canvas& canvas, const NonClientFrame& frame, gfx::Size outer, bool active);
    static void paintButton(gfx::Canvas& canvas, const gfx::Rect& box, int hit, bool pressed, bool maximized,
                            const DisplayScale& scale);
    static void paintGlyph(gfx::Canvas& canvas, const gfx::Rect& glyph, int unit, int hit, bool maximized,
                           gfx::Color color);
};

}  // namespace platform::user
