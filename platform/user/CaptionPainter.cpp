// The classic look of a frame and caption, in the system colours, pixel-exact.
#include "platform/user/CaptionPainter.h"

#include "platform/user/SystemMetrics.h"

namespace platform::user {

namespace {

gfx::Color sys(int index) { return SystemMetrics::toColor(SystemMetrics::sysColor(index)); }

// The frame's ring: everything of the outer rectangle outside the inner one.
void fillRing(gfx::Canvas& canvas, const gfx::Rect& outer, const gfx::Rect& inner, gfx::Color color) {
    const gfx::Rect rects[] = {{outer.left, outer.top, outer.right, inner.top},
                               {outer.left, inner.bottom, outer.right, outer.bottom},
                               {outer.left, inner.top, inner.left, inner.bottom},
                               {inner.right, inner.top, outer.right, inner.bottom}};
    for (const gfx::Rect& r : rects)
        if (!r.isEmpty()) canvas.fillRect(r, color);
}

void pixel(gfx::Canvas& canvas, int x, int y, gfx::Color color) { canvas.fillRect({x, y, x + 1, y + 1}, color); }

}  // namespace

gfx::Rect CaptionPainter::glyphBox(const gfx::Rect& button, bool pressed) {
    const int left = button.left + (button.width() - kGlyphWidth) / 2 + (pressed ? 1 : 0);
    const int top = button.top + (button.height() - kGlyphHeight) / 2 + (pressed ? 1 : 0);
    return gfx::Rect::fromPointSize({left, top}, {kGlyphWidth, kGlyphHeight});
}

gfx::Font CaptionPainter::captionFont() {
    gfx::Font font;
    font.bold = true;
    return font;
}

void CaptionPainter::paint(gfx::Canvas& canvas, const NonClientFrame& frame, gfx::Size outer, const CaptionLook& look) {
    paintEdges(canvas, frame, outer, look.active);
    const gfx::Rect& caption = frame.caption();
    if (caption.isEmpty()) return;
    const gfx::Color band = sys(look.active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION);
    canvas.fillRect(caption, band);
    if (look.icon && !frame.icon().isEmpty()) canvas.drawImageScaled(frame.icon(), *look.icon);
    if (!frame.text().isEmpty() && !look.text.empty()) {
        canvas.save();
        canvas.clip(frame.text());
        canvas.setFont(captionFont());
        gfx::TextStyle style;
        style.ellipsis = true;
        style.color = sys(look.active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT);
        style.background = band;
        canvas.drawText(frame.text(), look.text, style);
        canvas.restore();
    }
    for (const int hit : {HTMINBUTTON, HTMAXBUTTON, HTCLOSE}) {
        const gfx::Rect box = frame.button(hit);
        if (!box.isEmpty()) paintButton(canvas, box, hit, look.pressedButton == hit, frame.maximized());
    }
}

void CaptionPainter::paintEdges(gfx::Canvas& canvas, const NonClientFrame& frame, gfx::Size outer, bool active) {
    const gfx::Rect whole = gfx::Rect::fromPointSize({0, 0}, outer);
    if (frame.kind() == FrameKind::None || whole.isEmpty()) return;
    const gfx::Rect inner = whole.inflated(-frame.frameX(), -frame.frameY());
    if (frame.kind() != FrameKind::Border)
        fillRing(canvas, whole, inner, sys(active ? COLOR_ACTIVEBORDER : COLOR_INACTIVEBORDER));
    canvas.frameRect(whole, sys(COLOR_WINDOWFRAME), 1);
}

void CaptionPainter::paintButton(gfx::Canvas& canvas, const gfx::Rect& box, int hit, bool pressed, bool maximized) {
    canvas.fillRect(box, sys(COLOR_BTNFACE));
    // Raised: light at the top and left, dark at the bottom and right; pressed, the other way round.
    const gfx::Color light = sys(COLOR_BTNHIGHLIGHT);
    const gfx::Color dark = sys(COLOR_3DDKSHADOW);
    const gfx::Color topLeft = pressed ? dark : light;
    const gfx::Color bottomRight = pressed ? light : dark;
    canvas.fillRect({box.left, box.top, box.right, box.top + 1}, topLeft);
    canvas.fillRect({box.left, box.top, box.left + 1, box.bottom}, topLeft);
    canvas.fillRect({box.left, box.bottom - 1, box.right, box.bottom}, bottomRight);
    canvas.fillRect({box.right - 1, box.top, box.right, box.bottom}, bottomRight);
    if (!pressed) {
        const gfx::Color shadow = sys(COLOR_BTNSHADOW);
        canvas.fillRect({box.left + 1, box.bottom - 2, box.right - 1, box.bottom - 1}, shadow);
        canvas.fillRect({box.right - 2, box.top + 1, box.right - 1, box.bottom - 1}, shadow);
    }
    canvas.save();
    canvas.clip(box.inflated(-1, -1));
    paintGlyph(canvas, glyphBox(box, pressed), hit, maximized, sys(COLOR_BTNTEXT));
    canvas.restore();
}

void CaptionPainter::paintGlyph(gfx::Canvas& canvas, const gfx::Rect& g, int hit, bool maximized, gfx::Color color) {
    switch (hit) {
    case HTCLOSE:
        // Two strokes two pixels wide, crossing in the middle.
        for (int i = 0; i < kGlyphHeight; ++i) {
            pixel(canvas, g.left + i, g.top + i, color);
            pixel(canvas, g.left + i + 1, g.top + i, color);
            pixel(canvas, g.left + kGlyphHeight - 1 - i, g.top + i, color);
            pixel(canvas, g.left + kGlyphHeight - i, g.top + i, color);
        }
        break;
    case HTMINBUTTON: canvas.fillRect({g.left + 1, g.bottom - 2, g.left + 8, g.bottom}, color); break;
    case HTMAXBUTTON:
        if (maximized) {
            // Restore: a window behind another, both with a thick top.
            const gfx::Rect back{g.left + 3, g.top, g.left + 10, g.top + 6};
            const gfx::Rect front{g.left, g.top + 3, g.left + 7, g.top + 9};
            canvas.frameRect(back, color);
            canvas.fillRect({back.left, back.top + 1, back.right, back.top + 2}, color);
            canvas.fillRect(front.inflated(-1, -1), sys(COLOR_BTNFACE));
            canvas.frameRect(front, color);
            canvas.fillRect({front.left, front.top + 1, front.right, front.top + 2}, color);
        } else {
            const gfx::Rect box{g.left, g.top, g.left + 9, g.top + 9};
            canvas.frameRect(box, color);
            canvas.fillRect({box.left, box.top + 1, box.right, box.top + 2}, color);
        }
        break;
    default: break;
    }
}

}  // namespace platform::user
