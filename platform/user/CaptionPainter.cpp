// The classic look of a frame and caption, in the system colours, pixel-exact.
#include "platform/user/CaptionPainter.h"

#include "platform/user/FontResolution.h"
#include "platform/user/SystemMetrics.h"

namespace platform::user {

namespace {

// Paints a window's frame and caption in layers, each over the one before: the edges, the caption
// band, the icon, the text and then the buttons with their glyphs. The rectangles come from the
// NonClientFrame and the state from the CaptionLook, while colours are looked up from the system
// colours as they are needed. Nothing is kept between calls, so a changed colour or state shows at
// the next paint.
gfx::Color sys(int index) { return SystemMetrics::toColor(SystemMetrics::sysColor(index)); }

// The frame's ring: everything of the outer rectangle outside the inner one.
void fillRing(gfx::Canvas& canvas, const gfx::Rect& outer, const gfx::Rect& inner, gfx::Color color) {
    // The top and bottom strips take the full width and the side strips only the height between
    // them, so no pixel is filled twice. Outer (0, 0, 100, 50) with inner (4, 4, 96, 46) gives
    // side strips from y 4 to 46.
    const gfx::Rect rects[] = {{outer.left, outer.top, outer.right, inner.top},
                               {outer.left, inner.bottom, outer.right, outer.bottom},
                               {outer.left, inner.top, inner.left, inner.bottom},
                               {inner.right, inner.top, outer.right, inner.bottom}};
    for (const gfx::Rect& r : rects)
        if (!r.isEmpty()) canvas.fillRect(r, color);
}

}  // namespace

gfx::Rect CaptionPainter::glyphBox(const gfx::Rect& button, bool pressed, const DisplayScale& scale) {
    const int unit = glyphUnit(scale);
    const int width = kGlyphWidth * unit;
    const int height = kGlyphHeight * unit;
    // An odd spare pixel goes to the right or below, as the division rounds down: with a unit of
    // 1, a 16 by 14 button at (0, 0) has its glyph at (3, 2). Pressed, it moves one unit each way,
    // to (4, 3).
    const int left = button.left + (button.width() - width) / 2 + (pressed ? unit : 0);
    const int top = button.top + (button.height() - height) / 2 + (pressed ? unit : 0);
    return gfx::Rect::fromPointSize({left, top}, {width, height});
}

gfx::Font CaptionPainter::captionFont(const DisplayScale& scale) {
    gfx::Font font = defaultFont(scale);
    font.bold = true;
    return font;
}

void CaptionPainter::paint(gfx::Canvas& canvas, const NonClientFrame& frame, gfx::Size outer, const CaptionLook& look) {
    paintEdges(canvas, frame, outer, look.active);
    const gfx::Rect& caption = frame.caption();
    // A frame without a caption still gets its edges, but there is no band to hold an icon, text
    // or buttons.
    if (caption.isEmpty()) return;
    const gfx::Color band = sys(look.active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION);
    canvas.fillRect(caption, band);
    if (look.icon && !frame.icon().isEmpty()) canvas.drawImageScaled(frame.icon(), *look.icon);
    if (!frame.text().isEmpty() && !look.text.empty()) {
        // The clip to the text rectangle must not outlast the text, or the buttons below would be
        // cut off by it.
        canvas.save();
        canvas.clip(frame.text());
        canvas.setFont(captionFont(look.scale));
        gfx::TextStyle style;
        style.ellipsis = true;
        style.color = sys(look.active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT);
        style.background = band;
        canvas.drawText(frame.text(), look.text, style);
        canvas.restore();
    }
    // A button the frame does not have comes back as an empty box and is skipped.
    for (const int hit : {HTMINBUTTON, HTMAXBUTTON, HTCLOSE}) {
        const gfx::Rect box = frame.button(hit);
        if (!box.isEmpty()) paintButton(canvas, box, hit, look.pressedButton == hit, frame.maximized(), look.scale);
    }
}

void CaptionPainter::paintEdges(gfx::Canvas& canvas, const NonClientFrame& frame, gfx::Size outer, bool active) {
    const gfx::Rect whole = gfx::Rect::fromPointSize({0, 0}, outer);
    if (frame.kind() == FrameKind::None || whole.isEmpty()) return;
    const gfx::Rect inner = whole.inflated(-frame.frameX(), -frame.frameY());
    // The ring reaches to the outermost pixels, so it is filled before the outline, which it would
    // otherwise cover.
    if (frame.kind() != FrameKind::Border)
        fillRing(canvas, whole, inner, sys(active ? COLOR_ACTIVEBORDER : COLOR_INACTIVEBORDER));
    // A plain border is all outline, as thick as the scale makes it; a frame has a 1-px outline.
    canvas.frameRect(whole, sys(COLOR_WINDOWFRAME), frame.kind() == FrameKind::Border ? frame.frameX() : 1);
}

void CaptionPainter::paintButton(gfx::Canvas& canvas, const gfx::Rect& box, int hit, bool pressed, bool maximized,
                                 const DisplayScale& scale) {
    canvas.fillRect(box, sys(COLOR_BTNFACE));
    // Raised: light at the top and left, dark at the bottom and right; pressed, the other way round.
    const gfx::Color light = sys(COLOR_BTNHIGHLIGHT);
    const gfx::Color dark = sys(COLOR_3DDKSHADOW);
    const gfx::Color topLeft = pressed ? dark : light;
    const gfx::Color bottomRight = pressed ? light : dark;
    canvas.fillRect({box.left, box.top, box.right, box.top + 1}, topLeft);
    canvas.fillRect({box.left, box.top, box.left + 1, box.bottom}, topLeft);
    // Drawn after the top and left edges, so the two corners they share, top right and bottom
    // left, take the bottom-right colour. These edges stay one pixel wide at every scale.
    canvas.fillRect({box.left, box.bottom - 1, box.right, box.bottom}, bottomRight);
    canvas.fillRect({box.right - 1, box.top, box.right, box.bottom}, bottomRight);
    if (!pressed) {
        const gfx::Color shadow = sys(COLOR_BTNSHADOW);
        // The second, softer line just inside the dark edge, for the raised look only. In a 16 by
        // 14 box at (0, 0) it is row 12 from x 1 to 15 and column 14 from y 1 to 13.
        canvas.fillRect({box.left + 1, box.bottom - 2, box.right - 1, box.bottom - 1}, shadow);
        canvas.fillRect({box.right - 2, box.top + 1, box.right - 1, box.bottom - 1}, shadow);
    }
    canvas.save();
    // Keeps the glyph off the button's outermost pixels, even when it is large for the box or
    // shifted by a press.
    canvas.clip(box.inflated(-1, -1));
    paintGlyph(canvas, glyphBox(box, pressed, scale), glyphUnit(scale), hit, maximized, sys(COLOR_BTNTEXT));
    canvas.restore();
}

void CaptionPainter::paintGlyph(gfx::Canvas& canvas, const gfx::Rect& g, int unit, int hit, bool maximized,
                                gfx::Color color) {
    // Glyph pixels (x, y) to (right, bottom), exclusive, each a unit square.
    const auto fill = [&](int x, int y, int right, int bottom, gfx::Color c) {
        // With a unit of 2 and the glyph box at (6, 4), the minimise bar (1, 7) to (8, 9) covers x
        // 8 to 22 and y 18 to 22.
        canvas.fillRect({g.left + x * unit, g.top + y * unit, g.left + right * unit, g.top + bottom * unit}, c);
    };
    const auto frame = [&](const gfx::Rect& r) {
        canvas.frameRect(
            {g.left + r.left * unit, g.top + r.top * unit, g.left + r.right * unit, g.top + r.bottom * unit}, color,
            unit);
    };
    switch (hit) {
    case HTCLOSE:
        // Two strokes two pixels wide, crossing in the middle.
        for (int i = 0; i < kGlyphHeight; ++i) {
            // Row 0 fills columns 0-1 and 8-9, row 4 has both strokes on columns 4-5, and row 8
            // ends with them swapped. The last column used is 9, which is why the box is one wider
            // than it is high.
            fill(i, i, i + 2, i + 1, color);
            fill(kGlyphHeight - 1 - i, i, kGlyphHeight + 1 - i, i + 1, color);
        }
        break;
    case HTMINBUTTON: fill(1, kGlyphHeight - 2, 8, kGlyphHeight, color); break;
    case HTMAXBUTTON:
        if (maximized) {
            // Restore: a window behind another, both with a thick top.
            const gfx::Rect back{3, 0, 10, 6};
            const gfx::Rect front{0, 3, 7, 9};
            frame(back);
            fill(back.left, back.top + 1, back.right, back.top + 2, color);
            // Clears the part of the back window that lies behind the front one. It has to come
            // after the back window is drawn and before the front window's title row, which it
            // would wipe out.
            fill(front.left + 1, front.top + 1, front.right - 1, front.bottom - 1, sys(COLOR_BTNFACE));
            frame(front);
            fill(front.left, front.top + 1, front.right, front.top + 2, color);
        } else {
            const gfx::Rect box{0, 0, 9, 9};
            frame(box);
            // A second row under the outline makes the top two units thick, like a title bar.
            fill(box.left, box.top + 1, box.right, box.top + 2, color);
        }
        break;
    default: break;
    }
}

}  // namespace platform::user
