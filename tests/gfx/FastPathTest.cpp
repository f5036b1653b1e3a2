// The canvas's shortcuts (cached layouts and coverage masks, direct pixel writes, pre-blended text,
// opaque layers, multi-rectangle fills, in-place image copies) checked pixel for pixel against the plain path.
#include <cairo.h>
#include <gtest/gtest.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <ostream>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "platform/gfx/Canvas.h"
#include "platform/gfx/Image.h"
#include "platform/gfx/Region.h"
#include "platform/gfx/TextEngine.h"

namespace platform::gfx {
namespace {

// Draws small pictures by two routes and requires the resulting images to be equal. Text and
// frames are checked against pango or cairo called directly; layers, region clips and fills of
// several rectangles against simpler Canvas calls; evicted layouts and assigned images against
// pictures kept from earlier in the same test. samePixels does the comparing, on images that start
// as a flat colour or as the pattern from fillWithPattern. A canvas has ended before its image is
// compared, so drawing that it may still hold back cannot be missed.
constexpr Color kWhite{255, 255, 255};
constexpr Color kBlack{0, 0, 0};
constexpr Color kNavy{0, 0, 128};
constexpr Color kCream{255, 250, 205};
constexpr Color kSlate{40, 60, 90};
const Font kSans{"DejaVu Sans", 8.0, false};
// Used by no other test, so the first drawing in it always lays its text out anew.
const Font kFirstDrawFont{"DejaVu Sans", 9.0, true};

// The channels go through int because a stream prints a byte-sized integer as a character. The
// translucent frame colour in paintScene, for instance, reads rgba(200,30,30,120).
std::string describe(Color c) {
    std::ostringstream os;
    os << "rgba(" << int{c.r} << "," << int{c.g} << "," << int{c.b} << "," << int{c.a} << ")";
    return os.str();
}

// Every pixel equal, or the first one that differs and how many do.
::testing::AssertionResult samePixels(const Image& actual, const Image& expected) {
    // The sizes have to agree first: pixel() answers transparent outside an image, and the loops
    // cover only the expected size, so extra rows or columns in the actual image would otherwise
    // go unnoticed.
    if (actual.size() != expected.size()) return ::testing::AssertionFailure() << "sizes differ";
    int differing = 0;
    std::string first;
    for (int y = 0; y < expected.size().height; ++y)
        for (int x = 0; x < expected.size().width; ++x) {
            if (actual.pixel(x, y) == expected.pixel(x, y)) continue;
            // The post-increment makes this true for the first difference only. Later ones are
            // just counted, which keeps the message short even when a whole image is wrong.
            if (differing++ == 0) {
                std::ostringstream where;
                where << "first at " << x << "," << y << ": " << describe(actual.pixel(x, y)) << " instead of "
                      << describe(expected.pixel(x, y));
                first = where.str();
            }
        }
    if (differing == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << differing << " pixels differ, " << first;
}

// Guards the text tests against passing on two blank images: a reference in which nothing was
// drawn still has one colour throughout. An image without pixels gives false.
bool hasPixelOtherThan(const Image& image, Color color) {
    for (int y = 0; y < image.size().height; ++y)
        for (int x = 0; x < image.size().width; ++x)
            if (image.pixel(x, y) != color) return true;
    return false;
}

// Opaque pixels that differ from their neighbours, so that a stray write anywhere shows.
void fillWithPattern(Image& image) {
    // The casts let the values wrap at 256, so at (40, 2) red is 280 - 256 = 24, green 22 and blue
    // 210. One step in x still changes red by 7 and one step in y changes green by 11, modulo 256,
    // so adjacent pixels cannot come out alike.
    for (int y = 0; y < image.size().height; ++y)
        for (int x = 0; x < image.size().width; ++x)
            image.setPixel(x, y,
                           {static_cast<std::uint8_t>(x * 7), static_cast<std::uint8_t>(y * 11),
                            static_cast<std::uint8_t>((x + y) * 5)});
}

Image filled(Size size, Color color) {
    Image image(size);
    image.fill(color);
    return image;
}

// An engine of its own, so the reference never sees a layout the canvas has cached.
TextEngine& referenceEngine() {
    // Built on first use and kept until the program ends, so the layouts that drawThroughPango
    // gets from it have a living owner while they are shown.
    static TextEngine engine;
    return engine;
}

// Where the canvas puts text's left and top edges: aligned when it fits, else from the left; centred vertically.
Point textOrigin(const Rect& rect, Size natural, const TextStyle& style) {
    // With kTextRect, 112 wide from x = 4, text 30 wide starts at 4 + 82 / 2 = 45 when centred and
    // at 116 - 30 = 86 when right aligned. Text wider than the rectangle keeps the left edge
    // whatever its alignment, because the ellipsis or the clip then takes care of the right end.
    int x = rect.left;
    if (natural.width <= rect.width()) {
        if (style.align == HAlign::Center) x = rect.left + (rect.width() - natural.width) / 2;
        if (style.align == HAlign::Right) x = rect.right - natural.width;
    }
    // Text taller than the rectangle gives a negative difference, and integer division rounds it
    // towards zero: 19 rows in a 16-row rectangle at top 2 start at 2 + (-3 / 2) = 1. The
    // reference only matches if the canvas rounds the same way.
    const int y = style.verticalCenter ? rect.top + (rect.height() - natural.height) / 2 : rect.top;
    return {x, y};
}

// The text as pango itself draws it through cairo, after an offset and within an optional clip.
void drawThroughPango(Image& image, Point offset, const std::optional<Rect>& clip, const Font& font, const Rect& rect,
                      std::u16string_view text, const TextStyle& style) {
    TextEngine& engine = referenceEngine();
    const Size natural = engine.measure(font, text);
    // The ellipsis depends on the natural width, measured without a limit. Only text that does not
    // fit gets the rectangle's width as its limit; -1 asks for the layout without one, so fitting
    // text is not touched.
    const bool ellipsise = natural.width > rect.width() && style.ellipsis;
    const Point origin = textOrigin(rect, natural, style);
    PangoLayout* layout = engine.layout(font, text, ellipsise ? rect.width() : -1);
    cairo_t* cr = cairo_create(image.surface());
    // Applies to the clip shapes and not to the glyphs, whose smoothing comes from the font
    // options. The clip edges stay hard while the text keeps its soft edges.
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    // The translation has to come before the clips, since clip, rect and origin are all given in
    // translated coordinates.
    cairo_translate(cr, offset.x, offset.y);
    if (clip) {
        cairo_rectangle(cr, clip->left, clip->top, clip->width(), clip->height());
        cairo_clip(cr);
    }
    // Cairo intersects this with the clip already set, so the text is held to the part of its
    // rectangle that the optional clip leaves. Without it, text too long or too tall would spill
    // past the rectangle.
    cairo_rectangle(cr, rect.left, rect.top, rect.width(), rect.height());
    cairo_clip(cr);
    cairo_set_source_rgba(cr, style.color.r / 255.0, style.color.g / 255.0, style.color.b / 255.0,
                          style.color.a / 255.0);
    cairo_move_to(cr, origin.x, origin.y);
    pango_cairo_show_layout(cr, layout);
    cairo_destroy(cr);
    // The caller goes on to read the pixels directly, so cairo has to finish what it may still
    // hold back for this surface.
    cairo_surface_flush(image.surface());
}

// ---- Text: cached, pre-blended and direct drawing against pango's own ----

struct TextCase {
    // Becomes the last part of the test's name through the lambda given to
    // INSTANTIATE_TEST_SUITE_P, so it must be unique within the suite and made of letters, digits
    // and underscores.
    const char* name;
    std::u16string text;
    HAlign align;
};

// GoogleTest finds this overload by argument-dependent lookup and uses it to show the parameter.
// Without it a failure would list the raw bytes of the struct. The other case types below have one
// for the same reason.
void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }

// The image leaves a margin of 4 columns and 2 rows on every side of kTextRect, so glyphs drawn
// outside the rectangle show up as differences.
constexpr Size kTextImage{120, 20};
constexpr Rect kTextRect{4, 2, 116, 18};

// Gives the tests two routes to the same picture: canvasText draws the parameter's text through
// Canvas, pangoText through drawThroughPango. Both start from the same flat colour and use the
// same rectangle and style, so any difference comes from the drawing of the text.
class FastTextTest : public ::testing::TestWithParam<TextCase> {
protected:
    // Vertical centring and the ellipsis are both on, and no background is named. A test that
    // wants the pre-blended path sets the background itself.
    TextStyle style(Color ink = kBlack) const { return {GetParam().align, true, true, ink, std::nullopt}; }
    // Makes a new Canvas on every call, so a second call finds a cached layout only if the cache
    // outlives the canvas. A named background in the style must equal the colour passed as under,
    // as that is what really lies beneath the text.
    Image canvasText(const Font& font, const TextStyle& textStyle, Color under) const {
        Image image = filled(kTextImage, under);
        Canvas canvas(image);
        canvas.setFont(font);
        canvas.drawText(kTextRect, GetParam().text, textStyle);
        return image;
    }
    Image pangoText(const Font& font, const TextStyle& textStyle, Color under) const {
        Image image = filled(kTextImage, under);
        drawThroughPango(image, {0, 0}, std::nullopt, font, kTextRect, GetParam().text, textStyle);
        return image;
    }
};

// The order matters: the reference comes from its own engine and leaves the canvas's cache cold,
// the first canvasText then has to lay the text out, and the second repeats the same drawing with
// the cache warm. Using kFirstDrawFont in another test could warm the cache beforehand.
TEST_P(FastTextTest, FirstAndRepeatedDrawingMatchPango) {
    const Image reference = pangoText(kFirstDrawFont, style(), kWhite);
    ASSERT_TRUE(hasPixelOtherThan(reference, kWhite));
    EXPECT_TRUE(samePixels(canvasText(kFirstDrawFont, style(), kWhite), reference)) << "first drawing";
    EXPECT_TRUE(samePixels(canvasText(kFirstDrawFont, style(), kWhite), reference)) << "cached drawing";
}

TEST_P(FastTextTest, NamingTheFilledBackgroundChangesNoPixel) {
    struct Pair {
        Color ink;
        Color under;
    };
    // More colour pairs than the text keeps blended, then the first again after it was dropped.
    const Pair pairs[] = {{kBlack, kWhite}, {kWhite, kNavy}, {kSlate, kCream}, {kBlack, kWhite}, {kWhite, kNavy}};
    // Both styles are held to one pango reference. The plain style leaves the canvas to blend with
    // the pixels it finds, while the named one promises their colour in advance; the promise may
    // change the speed but not the result.
    for (const Pair& pair : pairs) {
        TextStyle plain = style(pair.ink);
        TextStyle named = plain;
        named.background = pair.under;
        const Image reference = pangoText(kSans, plain, pair.under);
        EXPECT_TRUE(samePixels(canvasText(kSans, plain, pair.under), reference))
            << describe(pair.ink) << " over " << describe(pair.under);
        EXPECT_TRUE(samePixels(canvasText(kSans, named, pair.under), reference))
            << describe(pair.ink) << " named over " << describe(pair.under);
    }
}

TEST_P(FastTextTest, WholePixelOffsetAndOneClipMatchPangoThroughCairo) {
    // The clip cuts through the text, so a run straddling it is drawn in part.
    const Point offset{5, 3};
    // In image coordinates the offset turns this into {14, 3, 106, 15} and the text rectangle into
    // {5, 3, 115, 19}. The clip therefore cuts off 9 columns on the left, 9 on the right and the
    // lowest 4 rows.
    const Rect clip{9, 0, 101, 12};
    const Rect rect{0, 0, 110, 16};
    for (const std::optional<Color>& background : {std::optional<Color>{}, std::optional<Color>{kCream}}) {
        TextStyle textStyle = style(kSlate);
        textStyle.background = background;
        Image direct(Size{130, 24});
        fillWithPattern(direct);
        Image reference = direct;
        {
            Canvas canvas(direct);
            canvas.setFont(kSans);
            canvas.translate(offset.x, offset.y);
            canvas.clip(clip);
            // Fills the visible part of the rectangle with the very colour that the second pass
            // names as background. Text drawn there with kCream named thus has a true background,
            // while the pattern remains outside the clip.
            canvas.fillRect(rect, kCream);
            canvas.drawText(rect, GetParam().text, textStyle);
        }
        {
            Canvas canvas(reference);
            canvas.translate(offset.x, offset.y);
            canvas.clip(clip);
            canvas.fillRects(std::span<const Rect>(&rect, 1), kCream);
        }
        // At this point the reference holds the fill but no text, so the two images have to
        // differ. Equal images would mean that the clip hid all the glyphs and that the comparison
        // below proved nothing.
        ASSERT_FALSE(samePixels(direct, reference)) << "no text showed through the clip";
        drawThroughPango(reference, offset, clip, kSans, rect, GetParam().text, textStyle);
        EXPECT_TRUE(samePixels(direct, reference)) << (background ? "with" : "without") << " the background named";
    }
}

TEST_P(FastTextTest, TranslucentInkThroughCairoMatchesPango) {
    // An alpha of 150 makes each text pixel a mix of ink and cream even where a glyph covers it
    // fully, so the opaque shortcuts cannot produce the right result here.
    const TextStyle translucent = style({20, 40, 160, 150});
    const Image reference = pangoText(kSans, translucent, kCream);
    ASSERT_TRUE(hasPixelOtherThan(reference, kCream));
    EXPECT_TRUE(samePixels(canvasText(kSans, translucent, kCream), reference));
    EXPECT_TRUE(samePixels(canvasText(kSans, translucent, kCream), reference)) << "cached drawing";
}

// The texts vary what shaping and placing have to deal with: three alignments, accents, a
// right-to-left script, characters that may need another font than the one asked for, and a line
// wider than the 112 pixels of kTextRect, which goes through the ellipsis branch.
INSTANTIATE_TEST_SUITE_P(
    Texts, FastTextTest,
    ::testing::Values(TextCase{"PlainAsciiLeft", u"Quarterly report 2026", HAlign::Left},
                      TextCase{"PlainAsciiCentred", u"Name", HAlign::Center},
                      TextCase{"PlainAsciiRight", u"1,234.50", HAlign::Right},
                      TextCase{"Accented", u"Caf\u00e9 Zo\u00eb \u00e0 l'\u00e9t\u00e9", HAlign::Left},
                      TextCase{"RightToLeft", u"\u05e9\u05dc\u05d5\u05dd \u05e2\u05d5\u05dc\u05dd", HAlign::Right},
                      TextCase{"Cjk", u"\u8868\u8a08\u7b97\u306e\u5217", HAlign::Center},
                      TextCase{"TooLongGetsAnEllipsis",
                               u"A description far too long for the column it has to sit in, so it is cut",
                               HAlign::Left}),
    [](const ::testing::TestParamInfo<TextCase>& info) { return std::string(info.param.name); });

TEST(LayoutCacheTest, TextDrawnAgainAfterItsLayoutWasEvictedMatchesTheFirstDrawing) {
    // Only the right edge moves with width: 110 gives a rectangle from 2 to 112 and 50 one from 2
    // to 52. The text and font stay the same, so the ellipsis width alone tells the two layouts
    // apart.
    const auto draw = [](std::u16string_view text, int width) {
        Image image = filled({120, 20}, kWhite);
        Canvas canvas(image);
        canvas.setFont(kSans);
        canvas.drawText({2, 2, 2 + width, 18}, text, {});
        return image;
    };
    const std::u16string text = u"Evicted and shaped again";
    const Image first = draw(text, 110);
    const Image narrow = draw(text, 50);  // the same text under another ellipsis width is another layout
    EXPECT_FALSE(samePixels(first, narrow));
    // Letter and run length together make each filler different: i = 0 gives an A with one x, i =
    // 26 an A with two, and i = 1099 an H with 43. A repeated string could reuse a layout and push
    // nothing out. The count has to stay above what the cache holds, or the drawings below no
    // longer test eviction.
    for (int i = 0; i < 1100; ++i)
        draw(u"filler " + std::u16string(1, static_cast<char16_t>(u'A' + i % 26)) + std::u16string(i / 26 + 1, u'x'),
             110);
    // Wide, narrow and wide again: the layouts are rebuilt after the eviction, and the last
    // drawing shows that the narrow one did not take the place of the wide one under the same
    // text.
    EXPECT_TRUE(samePixels(draw(text, 110), first));
    EXPECT_TRUE(samePixels(draw(text, 50), narrow));
    EXPECT_TRUE(samePixels(draw(text, 110), first));
}

// ---- Opaque layers against drawing straight onto the target ----

struct LayerCase {
    const char* name;
    // In whole pixels, applied before updateClip. The canvas then has to carry the same shift into
    // the layer and back out of it.
    Point offset;
    std::optional<Rect> updateClip;  // in the translated coordinates
};

void PrintTo(const LayerCase& c, std::ostream* os) { *os << c.name; }

// What a window's paint does: cover the clip, then cells, text, lines, a nested translated part.
void paintScene(Canvas& canvas) {
    canvas.setFont(kSans);
    // Has to come first and be opaque. A layer pushed as opaque must have its whole clip covered,
    // and this fill hides whatever the layer held at the start, so the result cannot depend on it.
    canvas.fillRect(canvas.clipBounds(), kWhite);
    canvas.fillRect({0, 12, 80, 24}, kNavy);
    canvas.drawText({2, 0, 78, 12}, u"First row", {HAlign::Left, true, true, kBlack, kWhite});
    canvas.drawText({2, 12, 78, 24}, u"Selected row", {HAlign::Left, true, true, kWhite, kNavy});
    // No background is named, so this text is blended with the pixels in place, while the two rows
    // above it name the colours just filled under them. The scene thus mixes both ways of drawing
    // text.
    canvas.drawText({2, 24, 40, 36}, u"Caf\u00e9 and a long tail", {HAlign::Right, true, true, kSlate, std::nullopt});
    canvas.line({0, 36}, {80, 36}, kSlate);
    // The alpha of 120 makes this blend with what lies below it. Drawing it twice on the same
    // pixels would give a darker red, which is why the region cases need rectangles that do not
    // overlap.
    canvas.frameRect({50, 26, 70, 34}, {200, 30, 30, 120});
    canvas.save();
    // The nested clip lands on {40, 26, 70, 36} of the scene, so the cream square starting at -5
    // is cut to {40, 26, 60, 36}. The text rectangle reaches to 70 and so lies partly on cream and
    // partly on the earlier drawing.
    canvas.translate(40, 26);
    canvas.clip({0, 0, 30, 10});
    canvas.fillRect({-5, -5, 20, 20}, kCream);
    canvas.drawText({0, 0, 30, 10}, u"Nested", {});
    canvas.restore();
}

class OpaqueLayerTest : public ::testing::TestWithParam<LayerCase> {};

TEST_P(OpaqueLayerTest, MatchesDrawingStraightAndLeavesOutsideTheClipAlone) {
    const LayerCase& c = GetParam();
    Image straight(Size{90, 44});
    fillWithPattern(straight);
    // Keeps the pattern as it was before any drawing. Comparing the two results with each other
    // would miss a pixel outside the clip that both routes changed alike.
    const Image before = straight;
    Image layered = straight;
    const auto prepare = [&](Canvas& canvas) {
        canvas.translate(c.offset.x, c.offset.y);
        if (c.updateClip) canvas.clip(*c.updateClip);
    };
    Rect clipOnImage;
    {
        Canvas canvas(straight);
        prepare(canvas);
        // clipBounds answers in translated coordinates, so the offset is added back to compare
        // with image pixels. In the WholePixelOffset case {3, 9, 70, 38} becomes {9, 13, 76, 42}.
        clipOnImage = canvas.clipBounds().offset(c.offset.x, c.offset.y);
        paintScene(canvas);
    }
    {
        Canvas canvas(layered);
        prepare(canvas);
        canvas.pushOpaqueLayer();
        paintScene(canvas);
        canvas.popLayer();
        // Only the WholeImage case has this square inside its clip, and there it has to appear. In
        // the other cases it has to stay hidden, which shows that the clip is still in force after
        // the layer is popped.
        canvas.fillRect({0, 0, 3, 3}, kSlate);  // the canvas draws on its target again after the pop
    }
    {
        Canvas canvas(straight);
        prepare(canvas);
        canvas.fillRect({0, 0, 3, 3}, kSlate);
    }
    EXPECT_TRUE(samePixels(layered, straight));
    for (int y = 0; y < before.size().height; ++y)
        for (int x = 0; x < before.size().width; ++x) {
            // With EmptyClip the rectangle has no width and contains no point, so the loop then
            // holds the entire image to its original pattern.
            if (clipOnImage.contains({x, y})) continue;
            ASSERT_TRUE(layered.pixel(x, y) == before.pixel(x, y)) << "outside the clip at " << x << "," << y;
        }
}

INSTANTIATE_TEST_SUITE_P(Layers, OpaqueLayerTest,
                         ::testing::Values(LayerCase{"WholeImage", {0, 0}, std::nullopt},
                                           LayerCase{"InnerUpdateClip", {0, 0}, Rect{7, 5, 61, 31}},
                                           LayerCase{"WholePixelOffset", {6, 4}, Rect{3, 9, 70, 38}},
                                           LayerCase{"ClipHangingOffTheImage", {10, 2}, Rect{-20, 20, 200, 80}},
                                           LayerCase{"EmptyClip", {3, 3}, Rect{10, 10, 10, 20}}),
                         [](const ::testing::TestParamInfo<LayerCase>& info) { return std::string(info.param.name); });

// ---- A clip of several rectangles against drawing within each of them alone ----

// The direct pixel paths take one clip rectangle; under a region of several the canvas must still change
// exactly the pixels that drawing once per rectangle changes.
struct RegionClipCase {
    const char* name;
    std::vector<Rect> rects;  // disjoint, in the translated coordinates
    Point offset;
    // Wraps the scene in an opaque layer on both sides of the comparison, so the region has to
    // hold when the layer is put back on the target as well.
    bool layered;
};

void PrintTo(const RegionClipCase& c, std::ostream* os) { *os << c.name; }

class RegionClipTest : public ::testing::TestWithParam<RegionClipCase> {};

// One canvas draws the scene once under the united region; the other image gets the scene once per
// rectangle, each time from a new canvas so that no earlier clip remains. Both must change the
// same pixels, even though clipBounds in paintScene spans the gaps between the rectangles.
TEST_P(RegionClipTest, DrawsWhatEachRectangleDrawsAlone) {
    const RegionClipCase& c = GetParam();
    Image viaRegion(Size{90, 44});
    fillWithPattern(viaRegion);
    Image perRectangle = viaRegion;
    const Image before = viaRegion;
    const auto paint = [&](Canvas& canvas) {
        if (c.layered) canvas.pushOpaqueLayer();
        paintScene(canvas);
        if (c.layered) canvas.popLayer();
    };
    {
        Canvas canvas(viaRegion);
        canvas.translate(c.offset.x, c.offset.y);
        Region region;
        for (const Rect& r : c.rects) region.unite(r);
        canvas.clip(region);
        // The clip is also cut to the image, expressed in translated coordinates. With the offset
        // {6, 4} the 90 by 44 image is {-6, -4, 84, 40} there.
        EXPECT_EQ(canvas.clipRegion(),
                  region.intersected(Rect{-c.offset.x, -c.offset.y, 90 - c.offset.x, 44 - c.offset.y}));
        paint(canvas);
    }
    for (const Rect& r : c.rects) {
        Canvas canvas(perRectangle);
        canvas.translate(c.offset.x, c.offset.y);
        canvas.clip(r);
        paint(canvas);
    }
    ASSERT_TRUE(hasPixelOtherThan(viaRegion, kWhite));
    EXPECT_TRUE(samePixels(viaRegion, perRectangle));
    EXPECT_FALSE(samePixels(viaRegion, before)) << "nothing was drawn";
}

// The four pieces of the last case leave {10, 8, 50, 30} open, which is {16, 12, 56, 34} on the
// image. That hole lies within the clip's bounds, so a layer copied back by its bounds alone would
// overwrite the pattern in it.
INSTANTIATE_TEST_SUITE_P(
    Regions, RegionClipTest,
    ::testing::Values(
        RegionClipCase{"TwoBands", {{4, 3, 30, 20}, {40, 22, 85, 40}}, {0, 0}, false},
        RegionClipCase{"TwoBandsLayered", {{4, 3, 30, 20}, {40, 22, 85, 40}}, {0, 0}, true},
        RegionClipCase{"StripesThroughTheText", {{0, 0, 20, 44}, {24, 0, 31, 44}, {50, 0, 90, 44}}, {0, 0}, false},
        RegionClipCase{
            "StripesThroughTheTextLayered", {{0, 0, 20, 44}, {24, 0, 31, 44}, {50, 0, 90, 44}}, {0, 0}, true},
        RegionClipCase{"FrameAroundAHoleWithAnOffset",
                       {{0, 0, 70, 8}, {0, 8, 10, 30}, {50, 8, 70, 30}, {0, 30, 70, 38}},
                       {6, 4},
                       true}),
    [](const ::testing::TestParamInfo<RegionClipCase>& info) { return std::string(info.param.name); });

// ---- A fill of several rectangles against one fill per rectangle ----

struct FillRectsCase {
    const char* name;
    std::vector<Rect> rects;
    std::vector<Rect> disjoint;  // the same union without overlaps, filled one by one
    Color color;
    Point offset;
};

void PrintTo(const FillRectsCase& c, std::ostream* os) { *os << c.name; }

class FillRectsTest : public ::testing::TestWithParam<FillRectsCase> {};

// The clip is set after the translation and moves with it: under {3, 2} it covers {5, 3, 38, 28}
// of the image. Opaque cases may list overlapping rectangles on both sides, as painting a pixel
// twice with an opaque colour changes nothing; a translucent case needs a list without overlaps
// for the one-by-one route.
TEST_P(FillRectsTest, EqualsFillingEachRectangleOfTheUnion) {
    const FillRectsCase& c = GetParam();
    Image together(Size{40, 30});
    fillWithPattern(together);
    Image oneByOne = together;
    const Rect clip{2, 1, 35, 26};
    {
        Canvas canvas(together);
        canvas.translate(c.offset.x, c.offset.y);
        canvas.clip(clip);
        canvas.fillRects(c.rects, c.color);
    }
    {
        Canvas canvas(oneByOne);
        canvas.translate(c.offset.x, c.offset.y);
        canvas.clip(clip);
        for (const Rect& rect : c.disjoint) canvas.fillRect(rect, c.color);
    }
    EXPECT_TRUE(samePixels(together, oneByOne));
}

// In TranslucentOverlapBlendsOnce the rectangles share the 16 pixels of {8, 8, 12, 12}. The union
// has 100 + 144 - 16 = 228 pixels, the same as the three strips with 60 + 72 + 96, so a second
// blend in the shared part would show. A rectangle with no width, or with its right edge before
// its left, must add nothing.
INSTANTIATE_TEST_SUITE_P(Fills, FillRectsTest,
                         ::testing::Values(FillRectsCase{"OpaqueOverlapping",
                                                         {{1, 1, 10, 10}, {5, 5, 20, 12}, {8, 0, 9, 30}},
                                                         {{1, 1, 10, 10}, {5, 5, 20, 12}, {8, 0, 9, 30}},
                                                         kNavy,
                                                         {0, 0}},
                                           FillRectsCase{"OpaqueAcrossTheClipWithOffset",
                                                         {{-5, -5, 8, 8}, {20, 15, 60, 40}},
                                                         {{-5, -5, 8, 8}, {20, 15, 60, 40}},
                                                         kSlate,
                                                         {3, 2}},
                                           FillRectsCase{"OpaqueWhiteAcrossTheClipWithOffset",
                                                         {{-5, -5, 8, 8}, {20, 15, 60, 40}},
                                                         {{-5, -5, 8, 8}, {20, 15, 60, 40}},
                                                         kWhite,
                                                         {3, 2}},
                                           FillRectsCase{"EmptyRectanglesAmongThem",
                                                         {{4, 4, 4, 20}, {6, 6, 12, 9}, {30, 2, 20, 8}},
                                                         {{6, 6, 12, 9}},
                                                         kNavy,
                                                         {0, 0}},
                                           FillRectsCase{"TranslucentDisjoint",
                                                         {{1, 1, 10, 10}, {12, 3, 20, 25}},
                                                         {{1, 1, 10, 10}, {12, 3, 20, 25}},
                                                         {200, 20, 20, 100},
                                                         {1, 1}},
                                           FillRectsCase{"TranslucentOverlapBlendsOnce",
                                                         {{2, 2, 12, 12}, {8, 8, 20, 20}},
                                                         {{2, 2, 12, 8}, {2, 8, 20, 12}, {8, 12, 20, 20}},
                                                         {20, 160, 20, 90},
                                                         {0, 0}},
                                           FillRectsCase{"None", {}, {}, kNavy, {0, 0}}),
                         [](const ::testing::TestParamInfo<FillRectsCase>& info) {
                             return std::string(info.param.name);
                         });

// ---- An opaque frame written straight into the pixels against cairo's fill of its edges ----

struct FrameRectCase {
    const char* name;
    Rect rect;
    // May exceed the rectangle's width or height; the edges are then cut to fit instead of
    // reaching outside it.
    int thickness;
    Point offset;
};

void PrintTo(const FrameRectCase& c, std::ostream* os) { *os << c.name; }

class FrameRectTest : public ::testing::TestWithParam<FrameRectCase> {};

TEST_P(FrameRectTest, OpaqueFrameMatchesCairosFillOfItsEdges) {
    const FrameRectCase& c = GetParam();
    Image direct(Size{40, 30});
    fillWithPattern(direct);
    Image throughCairo = direct;
    const Rect clip{2, 1, 35, 26};
    {
        Canvas canvas(direct);
        canvas.translate(c.offset.x, c.offset.y);
        canvas.clip(clip);
        canvas.frameRect(c.rect, kNavy, c.thickness);
    }
    {
        // Builds the reference from cairo alone, without any Canvas call. The coordinates are
        // whole numbers, so cairo's default smoothing has no partly covered pixels to soften.
        cairo_t* cr = cairo_create(throughCairo.surface());
        cairo_translate(cr, c.offset.x, c.offset.y);
        cairo_rectangle(cr, clip.left, clip.top, clip.width(), clip.height());
        cairo_clip(cr);
        const Rect& r = c.rect;
        // The case NarrowerThanItsEdge is 1 wide with a thickness of 3, so tx is 1: the left edge
        // takes the only column and the right one starts at max(6, 5) = 6 with a width of 0.
        const int tx = std::min(c.thickness, r.width());
        const int ty = std::min(c.thickness, r.height());
        cairo_rectangle(cr, r.left, r.top, r.width(), ty);
        // The bottom edge begins below the top one at the earliest. FlatterThanTwoEdges is 3 high
        // with a thickness of 2: the top takes rows 5 and 6, and the bottom starts at max(7, 6) =
        // 7 and is 1 high.
        if (r.height() > ty)
            cairo_rectangle(cr, r.left, std::max(r.top + ty, r.bottom - ty), r.width(),
                            r.bottom - std::max(r.top + ty, r.bottom - ty));
        // The side edges fill only the rows between top and bottom, and there are none unless the
        // height exceeds both edges. For 12 rows and a thickness of 3 the sides are 6 high.
        if (r.height() > 2 * ty) {
            cairo_rectangle(cr, r.left, r.top + ty, tx, r.height() - 2 * ty);
            cairo_rectangle(cr, std::max(r.left + tx, r.right - tx), r.top + ty,
                            r.right - std::max(r.left + tx, r.right - tx), r.height() - 2 * ty);
        }
        cairo_set_source_rgb(cr, kNavy.r / 255.0, kNavy.g / 255.0, kNavy.b / 255.0);
        cairo_fill(cr);
        cairo_destroy(cr);
        cairo_surface_flush(throughCairo.surface());
    }
    EXPECT_TRUE(samePixels(direct, throughCairo));
}

// In AcrossTheClip the rectangle surrounds the clip {2, 1, 35, 26} so closely that all four edges
// fall outside it, the bottom one starting at row 26. The pattern must survive there untouched.
INSTANTIATE_TEST_SUITE_P(Frames, FrameRectTest,
                         ::testing::Values(FrameRectCase{"OnePixel", {4, 3, 20, 15}, 1, {0, 0}},
                                           FrameRectCase{"ThickWithOffset", {4, 3, 20, 15}, 3, {2, 1}},
                                           FrameRectCase{"AcrossTheClip", {-3, -2, 38, 28}, 2, {0, 0}},
                                           FrameRectCase{"FlatterThanTwoEdges", {5, 5, 30, 8}, 2, {0, 0}},
                                           FrameRectCase{"NarrowerThanItsEdge", {5, 5, 6, 20}, 3, {0, 0}}),
                         [](const ::testing::TestParamInfo<FrameRectCase>& info) {
                             return std::string(info.param.name);
                         });

// ---- Assigning one image over another ----

struct AssignCase {
    const char* name;
    Size target;
    bool canvasAlive;  // a canvas on the target, with drawing pending on its pixels, outlives the assignment
};

void PrintTo(const AssignCase& c, std::ostream* os) { *os << c.name; }

class ImageAssignTest : public ::testing::TestWithParam<AssignCase> {};

// Covers the assignment with and without a change of size, and with and without a canvas still
// working on the old pixels. Afterwards the target must equal the source, accept new drawing like
// a fresh copy, and leave the source as it was.
TEST_P(ImageAssignTest, TargetHoldsTheSourcePixelsAndStaysIndependentOfIt) {
    const AssignCase& c = GetParam();
    constexpr Size kSize{24, 16};
    Image source(kSize);
    fillWithPattern(source);
    // A separate copy, as the source itself cannot serve as the reference for whether the source
    // has changed.
    const Image original = source;
    Image target = filled(c.target, kCream);
    std::optional<Canvas> early;
    if (c.canvasAlive) {
        early.emplace(target);
        early->fillRect({0, 0, 8, 8}, kNavy);  // the canvas now also holds a direct view of the pixels
    }
    // With a canvas still on the target, the new pixels must not land in storage which that canvas
    // can write to. Otherwise the navy fill below, as large as the source, would cover them.
    target = source;
    if (early) {
        // Whatever the old canvas still draws goes to the pixels it was made on, not to the new ones.
        early->fillRect({0, 0, 24, 16}, kNavy);
        early->drawText({0, 0, 24, 16}, u"Old", {});
        // Ending the canvas here, before the comparison, lets any drawing it had held back take
        // effect first, so a late write to the new pixels would be seen.
        early.reset();
    }
    EXPECT_TRUE(samePixels(target, original));
    {
        // Repeats the same fill and text on the assigned image and on a plain copy. A view of the
        // old pixels kept by mistake would send this drawing elsewhere and make the two differ.
        Canvas canvas(target);
        canvas.fillRect({2, 2, 10, 6}, kNavy);
        canvas.drawText({0, 4, 24, 16}, u"New", {HAlign::Left, true, true, kWhite, kNavy});
    }
    Image expected = original;
    {
        Canvas canvas(expected);
        canvas.fillRect({2, 2, 10, 6}, kNavy);
        canvas.drawText({0, 4, 24, 16}, u"New", {HAlign::Left, true, true, kWhite, kNavy});
    }
    EXPECT_TRUE(samePixels(target, expected));
    EXPECT_TRUE(samePixels(source, original)) << "drawing on the target changed the source";
}

INSTANTIATE_TEST_SUITE_P(Assignments, ImageAssignTest,
                         ::testing::Values(AssignCase{"SameSizeNothingElseHoldsIt", {24, 16}, false},
                                           AssignCase{"SameSizeWhileACanvasIsOnIt", {24, 16}, true},
                                           AssignCase{"OtherSize", {10, 30}, false},
                                           AssignCase{"OtherSizeWhileACanvasIsOnIt", {10, 30}, true}),
                         [](const ::testing::TestParamInfo<AssignCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace platform::gfx
