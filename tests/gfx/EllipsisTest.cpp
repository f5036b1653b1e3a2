// Ellipsised text cut from the cached whole line against pango's own ellipsising, pixel for pixel, at
// every width from nothing to wider than the text.
#include <cairo.h>
#include <gtest/gtest.h>
#include <pango/pangocairo.h>

#include <ostream>
#include <sstream>
#include <string>

#include "platform/gfx/Canvas.h"
#include "platform/gfx/Image.h"
#include "platform/gfx/TextEngine.h"

namespace platform::gfx {
namespace {

constexpr Color kWhite{255, 255, 255};
constexpr Color kInk{20, 30, 60};
constexpr Color kTranslucentInk{200, 20, 40, 140};
constexpr Size kImage{280, 22};
constexpr int kLeft = 3;

struct EllipsisCase {
    const char* name;
    std::u16string text;
    Font font;
    bool cutWithoutLayout;  // false: pango must ellipsise it (glyphs the masks cannot stand for)
};

void PrintTo(const EllipsisCase& c, std::ostream* os) { *os << c.name; }

// An engine of its own, so that the reference is laid out and ellipsised by pango every time.
TextEngine& referenceEngine() {
    static TextEngine engine;
    return engine;
}

Rect textRect(int width) { return {kLeft, 2, kLeft + width, 20}; }

Image pangoDrawing(const EllipsisCase& c, int width, Color ink) {
    Image image(kImage);
    image.fill(kWhite);
    TextEngine& engine = referenceEngine();
    const Size natural = engine.measure(c.font, c.text);
    const Rect rect = textRect(width);
    PangoLayout* layout = engine.layout(c.font, c.text, natural.width > width ? width : -1);
    cairo_t* cr = cairo_create(image.surface());
    cairo_rectangle(cr, rect.left, rect.top, rect.width(), rect.height());
    cairo_clip(cr);
    cairo_set_source_rgba(cr, ink.r / 255.0, ink.g / 255.0, ink.b / 255.0, ink.a / 255.0);
    cairo_move_to(cr, rect.left, rect.top + (rect.height() - natural.height) / 2);
    pango_cairo_show_layout(cr, layout);
    cairo_destroy(cr);
    cairo_surface_flush(image.surface());
    return image;
}

// As a list cell draws it: over the background it names, so that pre-blended runs are copied.
Image canvasDrawing(const EllipsisCase& c, int width, Color ink) {
    Image image(kImage);
    image.fill(kWhite);
    Canvas canvas(image);
    canvas.setFont(c.font);
    TextStyle style;
    style.color = ink;
    if (ink.a == 255) style.background = kWhite;
    canvas.drawText(textRect(width), c.text, style);
    return image;
}

::testing::AssertionResult samePixels(const Image& actual, const Image& expected) {
    for (int y = 0; y < kImage.height; ++y)
        for (int x = 0; x < kImage.width; ++x)
            if (actual.pixel(x, y) != expected.pixel(x, y))
                return ::testing::AssertionFailure() << "first difference at " << x << "," << y;
    return ::testing::AssertionSuccess();
}

class EllipsisTest : public ::testing::TestWithParam<EllipsisCase> {};

TEST_P(EllipsisTest, EveryWidthDrawsWhatPangoDrawsEllipsised) {
    const EllipsisCase& c = GetParam();
    const int natural = measureText(c.font, c.text).width;
    ASSERT_LT(natural + 2 * kLeft, kImage.width) << "the table's text must fit the image";
    // Drawn whole first, as a list shows a text before its column narrows; then every narrower width.
    for (int width = natural + 1; width >= 0; --width) {
        for (const Color ink : {kInk, kTranslucentInk})
            ASSERT_TRUE(samePixels(canvasDrawing(c, width, ink), pangoDrawing(c, width, ink)))
                << "width " << width << (ink.a == 255 ? "" : ", translucent");
    }
}

TEST_P(EllipsisTest, NarrowerWidthsMakeNoLayoutOnceTheWholeLineIsCached) {
    const EllipsisCase& c = GetParam();
    TextEngine engine;
    const int natural = engine.measure(c.font, c.text).width;
    ASSERT_TRUE(engine.cachedText(c.font, c.text, -1).drawsFromMasks() || !c.cutWithoutLayout);
    for (int width = natural - 1; width > 0; --width) {
        CachedText& line = engine.cachedText(c.font, c.text, width);
        EXPECT_EQ(line.layout() == nullptr, c.cutWithoutLayout) << "width " << width;
    }
}

const Font kSans{"DejaVu Sans", 8.0, false};
const Font kBold{"DejaVu Sans", 9.0, true};
const Font kItalic{"DejaVu Sans", 10.0, false, true};

INSTANTIATE_TEST_SUITE_P(
    Texts, EllipsisTest,
    ::testing::Values(EllipsisCase{"Short", u"ab", kSans, true}, EllipsisCase{"OneLetter", u"W", kSans, true},
                      EllipsisCase{"ListCell", u"sub-item(9999, 2)", kSans, true},
                      EllipsisCase{"LongWithSpaces", u"A description far too long for its narrow column", kSans, true},
                      EllipsisCase{"RunsOfSpaces", u"  two   spaces  and   three   ", kSans, true},
                      EllipsisCase{"Digits", u"1,234,567.89 0042", kBold, true},
                      EllipsisCase{"Accented", u"Caf\u00e9 Zo\u00eb \u00e0 l'\u00e9t\u00e9, na\u00efve", kSans, true},
                      EllipsisCase{"ZeroWidthSpaces", u"ab\u200bcd\u200b\u200bef\u200bgh ij\u200bkl", kSans, true},
                      EllipsisCase{"CombiningMarks", u"Cafe\u0301 cre\u0300me bru\u0302le\u0301e", kSans, true},
                      EllipsisCase{
                          "Cyrillic",
                          u"\u0421\u0442\u043e\u043b\u0431\u0435\u0446 \u0442\u0430\u0431\u043b\u0438\u0446\u044b",
                          kItalic, true},
                      EllipsisCase{"LatinAndGreek", u"Alpha \u03b1\u03b2\u03b3 omega \u03c9", kBold, true},
                      // No face on these machines has these glyphs: they are drawn as boxes, which only pango draws.
                      EllipsisCase{"Cjk", u"\u8868\u8a08\u7b97\u306e\u5217", kSans, false},
                      EllipsisCase{"RightToLeft", u"\u05e9\u05dc\u05d5\u05dd \u05e2\u05d5\u05dc\u05dd", kSans, false},
                      EllipsisCase{"MixedDirections", u"Name \u05e9\u05dc\u05d5\u05dd end", kSans, false}),
    [](const ::testing::TestParamInfo<EllipsisCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace platform::gfx
