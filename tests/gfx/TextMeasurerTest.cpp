// The text measurer against pango: a table of texts whose widths must equal a layout's, and which of
// them may be summed from the advance tables rather than laid out.
#include <gtest/gtest.h>
#include <pango/pangocairo.h>

#include <string>
#include <vector>

#include "platform/gfx/TextEngine.h"
#include "platform/gfx/TextMeasurer.h"

namespace platform::gfx {
namespace {

// What pango measures: a fresh one-line layout of the text, its logical width rounded up to pixels.
int layoutWidth(const Font& font, std::u16string_view text) {
    PangoLayout* layout = TextEngine::shared().layout(font, text, -1);
    PangoRectangle logical{};
    pango_layout_get_extents(layout, nullptr, &logical);
    return (logical.x + logical.width + PANGO_SCALE - 1) / PANGO_SCALE;
}

struct Case {
    const char* name;
    std::u16string text;
    bool summed;  // whether the tables may serve it rather than a layout
};

std::u16string repeated(std::u16string_view part, int times) {
    std::u16string text;
    for (int i = 0; i < times; ++i) text += part;
    return text;
}

const std::vector<Case>& cases() {
    static const std::vector<Case> table = {
        {"kerning pairs", u"AVAWAY To", true},
        {"more kerning", u"Type Wave, LT Yo P. F. r.", true},
        {"list item", u"item(12345)", true},
        {"sub-item", u"sub-item(99999, 2)", true},
        {"digits alone", u"0123456789", true},
        {"number with separators", u"1,234.50 -7", true},
        {"punctuation", u"(a) [b]; {c}! ?/\\|@#%&*+=<>~^_`'\"", true},
        {"accented", u"Caf\u00E9 d\u00E9j\u00E0 vu, \u00C5ngstr\u00F6m, \u0141\u00F3d\u017A", true},
        {"no-break space", u"10\u00A0km", true},
        {"quotes and dashes", u"\u201Cquoted\u201D \u2014 \u2018single\u2019 \u2013 \u2026", true},
        {"Cyrillic", u"\u041F\u0440\u0438\u0432\u0435\u0442, \u043C\u0438\u0440", true},
        {"Greek", u"\u039A\u03B1\u03BB\u03B7\u03BC\u03AD\u03C1\u03B1 \u03BA\u03CC\u03C3\u03BC\u03B5", true},
        {"very long", repeated(u"Wavy lines and AVA tokens 0123. ", 40), true},
        {"ligature fi", u"fi", false},
        {"ligature ffl", u"waffle office", false},
        {"combining acute", u"Cafe\u0301", false},
        {"combining on i", u"i\u0308 j\u0307", false},
        {"CJK", u"\u6F22\u5B57\u304B\u306A", false},
        {"Arabic", u"\u0645\u0631\u062D\u0628\u0627", false},
        {"Hebrew", u"\u05E9\u05DC\u05D5\u05DD", false},
        {"Latin then Hebrew", u"abc \u05D0\u05D1", false},
        {"Latin and Greek", u"abc \u03B1\u03B2\u03B3", false},
        {"emoji", u"ok \U0001F600", false},
        {"copyright sign", u"\u00A9 2024", false},
        {"tab", u"a\tb", false},
        {"soft hyphen", u"co\u00ADop", false},
        {"spaces only", u"   ", false},
        {"empty", u"", true},
    };
    return table;
}

const std::vector<Font>& fonts() {
    static const std::vector<Font> list = {
        Font{},  // the list's font
        Font{"DejaVu Sans", 11.0, false, false},
        Font{"DejaVu Sans", 9.0, true, false},
        Font{"MS Shell Dlg 2", 8.0, false, true},
    };
    return list;
}

TEST(TextMeasurer, EveryWidthIsTheLayoutsAndPlainTextsAreSummed) {
    for (const Font& font : fonts()) {
        TextMeasurer& measurer = textMeasurer(font);
        for (const Case& c : cases()) {
            SCOPED_TRACE(font.family + " " + std::to_string(font.pointSize) + (font.bold ? " bold" : "") +
                         (font.italic ? " italic" : "") + ": " + c.name);
            const int expected = layoutWidth(font, c.text);
            EXPECT_EQ(measurer.width(c.text), expected);
            EXPECT_EQ(measureText(font, c.text).width, expected);
            const int summed = measurer.summedWidth(c.text);
            if (c.summed) EXPECT_EQ(summed, expected);
            else EXPECT_EQ(summed, -1) << "summed though it must be laid out";
        }
    }
}

// Texts met in a different order find their pairs learnt by others: the sums still hold.
// Other faces shape differently (no ligature in the monospaced one, more kerning in the serif one):
// whatever they let the measurer sum must still be the layout's width.
TEST(TextMeasurer, OtherFacesSumOnlyWhatTheyLayOutSo) {
    for (const Font& font : {Font{"DejaVu Serif", 10.0, false, false}, Font{"DejaVu Sans Mono", 9.0, false, false},
                             Font{"DejaVu Serif", 14.0, true, false}}) {
        TextMeasurer& measurer = textMeasurer(font);
        int summedTexts = 0;
        for (const Case& c : cases()) {
            SCOPED_TRACE(font.family + " " + std::to_string(font.pointSize) + ": " + c.name);
            const int expected = layoutWidth(font, c.text);
            EXPECT_EQ(measurer.width(c.text), expected);
            const int summed = measurer.summedWidth(c.text);
            if (summed >= 0) {
                EXPECT_EQ(summed, expected);
            }
            summedTexts += summed >= 0 && !c.text.empty() ? 1 : 0;
        }
        EXPECT_GT(summedTexts, 5) << font.family << ": the tables served almost nothing";
    }
}

TEST(TextMeasurer, SumsHoldWhateverOrderThePairsWereLearntIn) {
    const Font font{"DejaVu Sans", 10.0, false, false};
    TextMeasurer& measurer = textMeasurer(font);
    const std::vector<std::u16string> texts = {u"VA", u"AV", u"AVA", u"To", u"oT", u"ToT", u"WAWA", u"Tot", u"tT"};
    for (int round = 0; round < 2; ++round)
        for (const std::u16string& text : texts) {
            SCOPED_TRACE(std::string(text.begin(), text.end()));
            EXPECT_EQ(measurer.summedWidth(text), layoutWidth(font, text));
        }
}

// The table is only worth something if pairs change widths: some pair must kern at these sizes,
// so that a measurer summing lone advances would fail the table above.
TEST(TextMeasurer, SomePairsKernAtTheTestedSizes) {
    for (const Font& font : {fonts()[0], fonts()[1]}) {
        SCOPED_TRACE(font.pointSize);
        const int apart =
            layoutWidth(font, u"A") + layoutWidth(font, u"V") + layoutWidth(font, u"T") + layoutWidth(font, u"o");
        EXPECT_LT(layoutWidth(font, u"AV") + layoutWidth(font, u"To"), apart);
    }
}

}  // namespace
}  // namespace platform::gfx
