// A drawing context over cairo and pango: fills, lines, clipped text with an ellipsis, images.
// All coordinates are integer pixels; the origin and the clip are set by whoever hands the canvas out.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/gfx/Geometry.h"
#include "platform/gfx/Region.h"

namespace platform::gfx {

class Image;

struct Color {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 255;

    friend bool operator==(Color, Color) = default;
};

struct Font {
    std::string family = "DejaVu Sans";
    double pointSize = 8.0;  // at the fixed 96 dpi
    bool bold = false;
    bool italic = false;

    friend bool operator==(const Font&, const Font&) = default;
};

enum class HAlign { Left, Center, Right };

struct TextStyle {
    HAlign align = HAlign::Left;
    bool verticalCenter = true;
    bool ellipsis = true;  // end ellipsis when the text does not fit the rectangle's width
    Color color{0, 0, 0};
    // The one colour under the whole text rectangle, when the caller has just filled it so: the text
    // can then be copied from an earlier drawing over the same colours instead of blended again.
    std::optional<Color> background;
};

// Text measurement without a canvas, on the same fixed-resolution layout the canvas draws with.
Size measureText(const Font& font, std::u16string_view text);
int lineHeight(const Font& font);

// A font's vertical figures in whole pixels: ascent + descent is its line height, and the em (the
// character height that a point size asks for) is the line height less the leading inside it.
struct FontMetrics {
    int ascent = 0;
    int descent = 0;
    int lineHeight = 0;
    int em = 0;
    int maxCharWidth = 0;  // the widest advance of any glyph in the face
};
FontMetrics fontMetrics(const Font& font);

class Canvas {
public:
    explicit Canvas(Image& target);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    // Save and restore the origin and the clip.
    void save();
    void restore();
    void translate(int dx, int dy);
    void clip(const Rect& rect);  // intersected with the current clip
    void clip(const Region& region);
    Rect clipBounds() const;  // in the current coordinates
    Region clipRegion() const;  // the same, rectangle by rectangle; its bounds when cairo cannot list them

    void setFont(const Font& font);
    const Font& font() const;

    void fillRect(const Rect& rect, Color color);
    void fillRects(std::span<const Rect> rects, Color color);  // one fill of their union
    void frameRect(const Rect& rect, Color color, int thickness = 1);  // inside the rectangle
    void line(Point from, Point to, Color color);  // 1 px, pixel-exact
    void dottedFrame(const Rect& rect, Color color);  // focus rectangle
    // Text laid out in one line inside rect, clipped to it.
    void drawText(const Rect& rect, std::u16string_view text, const TextStyle& style);
    void drawImage(Point topLeft, const Image& image);
    void drawImageScaled(const Rect& rect, const Image& image);

    // Double buffering: draw into an off-screen group and composite it on popLayer.
    void pushLayer();
    // A layer for callers that cover the whole clip with opaque paint before anything else: its pixels
    // start undefined instead of clear, so pushing it clears nothing and popping it is a plain copy.
    // Over a back buffer it is no layer at all.
    void pushOpaqueLayer();
    // The target is itself an off-screen buffer that is shown only whole, once the painting is done (a
    // window's backing store): an opaque layer over it would be copied back with nothing seen in between,
    // so the drawing goes straight onto it, with the same pixels.
    void setBackBuffer(bool backBuffer);
    void popLayer();

private:
    bool fillDirectly(std::span<const Rect> rects, Color color);

    struct State;
    std::unique_ptr<State> m_state;
};

}  // namespace platform::gfx
