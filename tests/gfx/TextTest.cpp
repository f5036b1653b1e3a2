// Text measurement and one-line drawing: figures that agree with the pixels, clipping and the end ellipsis.
#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/gfx/Canvas.h"
#include "platform/gfx/Image.h"

namespace platform::gfx {
namespace {

constexpr Color kWhite{255, 255, 255};
const Font kDialogFont{"MS Shell Dlg", 8.0, false};
const Font kSans{"DejaVu Sans", 8.0, false};

// The columns holding any non-white pixel, as [first, last]; {-1, -1} when blank.
std::pair<int, int> inkColumns(const Image& image) {
    std::pair<int, int> range{-1, -1};
    for (int x = 0; x < image.size().width; ++x)
        for (int y = 0; y < image.size().height; ++y)
            if (image.pixel(x, y) != kWhite) {
                if (range.first < 0) range.first = x;
                range.second = x;
                break;
            }
    return range;
}

Image drawn(const Rect& rect, std::u16string_view text, TextStyle style = {}, Size size = {200, 24}) {
    Image image(size);
    image.fill(kWhite);
    Canvas canvas(image);
    canvas.setFont(kSans);
    canvas.drawText(rect, text, style);
    return image;
}

bool samePixels(const Image& a, const Image& b) {
    for (int y = 0; y < a.size().height; ++y)
        for (int x = 0; x < a.size().width; ++x)
            if (a.pixel(x, y) != b.pixel(x, y)) return false;
    return true;
}

TEST(MeasureTextTest, IsRepeatableAndGrowsWithTheText) {
    const Size once = measureText(kSans, u"Column header");
    EXPECT_EQ(measureText(kSans, u"Column header"), once);
    EXPECT_GT(measureText(kSans, u"Column header text").width, once.width);
    EXPECT_GT(measureText(Font{"DejaVu Sans", 8.0, true}, u"Column header").width, once.width);
    EXPECT_GT(measureText(Font{"DejaVu Sans", 12.0, false}, u"Column header").width, once.width);
    EXPECT_EQ(measureText(kSans, u"").width, 0);
    EXPECT_EQ(once.height, lineHeight(kSans));
}

TEST(MeasureTextTest, FiguresAreFixedAtNinetySixDotsPerInch) {
    // 8 points at 96 dpi are 10.67 px; DejaVu Sans's ascent and descent, each rounded up to whole
    // pixels by the hinted metrics, make a 13 px line (26 px at 16 points).
    EXPECT_EQ(lineHeight(kSans), 13);
    EXPECT_EQ(lineHeight(Font{"DejaVu Sans", 16.0, false}), 26);
}

TEST(MeasureTextTest, DialogFontNameResolvesToTheSameFaceAsDejaVuSans) {
    for (const char16_t* text : {u"Pelliton", u"Ag", u"0123456789"})
        EXPECT_EQ(measureText(kDialogFont, text), measureText(kSans, text));
}

TEST(MeasureTextTest, DialogFontNamesArePreferablySubstitutedByDejaVuSans) {
    measureText(kSans, u"x");  // the text set-up loads the alias on first use
    for (const char* name : {"MS Shell Dlg", "MS Shell Dlg 2"}) {
        FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(name));
        FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
        FcChar8* first = nullptr;
        ASSERT_EQ(FcPatternGetString(pattern, FC_FAMILY, 0, &first), FcResultMatch);
        // Without the alias the name itself comes first and whatever fallback the machine has follows.
        EXPECT_STREQ(reinterpret_cast<const char*>(first), "DejaVu Sans") << name;
        FcPatternDestroy(pattern);
    }
}

TEST(MeasureTextTest, UnpairedSurrogatesAndEmbeddedNulAreMeasuredWithoutFailing) {
    const std::u16string lone{u'a', char16_t(0xD800), u'b'};
    EXPECT_GT(measureText(kSans, lone).width, measureText(kSans, u"ab").width);
    const std::u16string withNul{u'a', u'b', u'\0', u'c'};
    EXPECT_EQ(measureText(kSans, withNul).width, measureText(kSans, u"ab").width);
}

TEST(DrawTextTest, InkStaysInsideTheMeasuredWidth) {
    const std::u16string text = u"Header 1";
    const int width = measureText(kSans, text).width;
    const auto [first, last] = inkColumns(drawn({10, 0, 190, 24}, text));
    EXPECT_GE(first, 10);
    EXPECT_LT(last, 10 + width);
    EXPECT_GT(last - first, width / 2);
}

TEST(DrawTextTest, TextExactlyAsWideAsItsRectangleIsNotEllipsised) {
    const std::u16string text = u"Second column";
    const int width = measureText(kSans, text).width;
    const Image exact = drawn({0, 0, width, 24}, text);
    EXPECT_TRUE(samePixels(exact, drawn({0, 0, 200, 24}, text)));
    EXPECT_FALSE(samePixels(drawn({0, 0, width - 1, 24}, text), exact));
}

// Kerning pairs, ligature candidates, digits, punctuation and spaces measure through a quick path;
// other scripts through the full layout. Each must fit exactly the width it measures: no ellipsis at
// that width, an ellipsis one pixel narrower.
TEST(DrawTextTest, EveryKindOfTextFitsExactlyItsMeasuredWidth) {
    const Font bold{"DejaVu Sans", 8.0, true};
    const std::u16string texts[] = {u"AVATAR",         u"To Yo Ta.",     u"office fluff", u"0123456789",
                                    u"(1, 2) [3]",     u"  two leading", u"trailing  ",   u"-",
                                    u"sub-item(9, 2)", u"Äpfel über",    u"Δελτα",        u"mixed ☺ smile"};
    for (const Font& font : {kSans, bold}) {
        for (const std::u16string& text : texts) {
            const int width = measureText(font, text).width;
            const auto draw = [&](int w) {
                Image image(Size{220, 20});
                image.fill(kWhite);
                Canvas canvas(image);
                canvas.setFont(font);
                canvas.drawText({0, 0, w, 20}, text, {});
                return image;
            };
            // Compared inside the measured width only: ink that overhangs the last advance is clipped.
            const Image wide = draw(220).copy({0, 0, width - 1, 20});
            EXPECT_TRUE(samePixels(draw(width).copy({0, 0, width - 1, 20}), wide)) << font.bold << " " << width;
            EXPECT_FALSE(samePixels(draw(width - 1).copy({0, 0, width - 1, 20}), wide)) << font.bold << " " << width;
        }
    }
}

TEST(DrawTextTest, NarrowRectangleGetsAnEllipsisAndKeepsTheInkInside) {
    const std::u16string text = u"A rather long cell text";
    const Rect narrow{20, 0, 70, 24};
    const Image ellipsised = drawn(narrow, text);
    TextStyle noEllipsis;
    noEllipsis.ellipsis = false;
    const Image clipped = drawn(narrow, text, noEllipsis);

    for (const Image* image : {&ellipsised, &clipped}) {
        const auto [first, last] = inkColumns(*image);
        EXPECT_GE(first, narrow.left);
        EXPECT_LT(last, narrow.right);
    }
    EXPECT_FALSE(samePixels(ellipsised, clipped));
    // The ellipsis's three dots are the last ink: below the x-height, so the top rows of the last
    // few columns stay blank where a clipped letter would have ink.
    const auto [first, last] = inkColumns(ellipsised);
    const int dotsWidth = measureText(kSans, u"\u2026").width;
    const Image tail = ellipsised.copy({last - dotsWidth / 2, 0, last + 1, 24});
    const Image ellipsisAlone = drawn({0, 0, 200, 24}, u"\u2026");
    int inkRowsTop = 24, inkRowsBottom = -1, aloneTop = 24, aloneBottom = -1;
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < tail.size().width; ++x)
            if (tail.pixel(x, y) != kWhite) {
                inkRowsTop = std::min(inkRowsTop, y);
                inkRowsBottom = std::max(inkRowsBottom, y);
            }
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 200; ++x)
            if (ellipsisAlone.pixel(x, y) != kWhite) {
                aloneTop = std::min(aloneTop, y);
                aloneBottom = std::max(aloneBottom, y);
            }
    EXPECT_EQ(inkRowsTop, aloneTop);
    EXPECT_EQ(inkRowsBottom, aloneBottom);
}

TEST(DrawTextTest, AlignmentPlacesTheTextBoxInsideTheRectangle) {
    const std::u16string text = u"Mid";
    const int w = measureText(kSans, text).width;
    const Rect rect{40, 0, 140, 24};
    const Image left = drawn(rect, text);
    const int leftInk = inkColumns(left).first - rect.left;  // side bearing of the first glyph
    for (const auto& [align, boxLeft] :
         {std::pair{HAlign::Center, rect.left + (rect.width() - w) / 2}, std::pair{HAlign::Right, rect.right - w}}) {
        TextStyle style;
        style.align = align;
        EXPECT_EQ(inkColumns(drawn(rect, text, style)).first, boxLeft + leftInk);
    }
}

TEST(DrawTextTest, VerticalCentringUsesTheLineHeight) {
    TextStyle top;
    top.verticalCenter = false;
    const Image atTop = drawn({0, 0, 100, 33}, u"X", top, {100, 33});
    const Image centred = drawn({0, 0, 100, 33}, u"X", {}, {100, 33});
    const int shift = (33 - lineHeight(kSans)) / 2;
    EXPECT_TRUE(samePixels(atTop.copy({0, 0, 100, 33 - shift}), centred.copy({0, shift, 100, 33})));
}

}  // namespace
}  // namespace platform::gfx
