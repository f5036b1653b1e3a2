// Fonts as drawing objects: creation from descriptions, stock fonts, selection into a DC and the
// figures measured in the selected font.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/win32/Win32.h"
#include "tests/support/HeadlessFixture.h"

namespace {

// Builds font descriptions, turns them into handles and checks what a device context reports once
// each is selected. A description goes through the fixture's create(), which records the handle,
// and then through metricsOf() or extentOf(), which select it into the one shared DC, measure and
// put the earlier font back. Because the selection is restored, measurements of several fonts can
// be mixed within a test. The DC is released before the recorded fonts are deleted.
LOGFONTW description(LONG height, LONG weight = FW_NORMAL, BYTE italic = 0,
                     std::u16string_view face = u"MS Shell Dlg") {
    LOGFONTW font{};
    font.lfHeight = height;
    font.lfWeight = weight;
    font.lfItalic = italic;
    font.lfCharSet = DEFAULT_CHARSET;
    // copy() writes no terminator. Stopping one short of LF_FACESIZE leaves the last element at
    // the zero it got from the braces, so the longest name still ends properly.
    face.copy(font.lfFaceName, LF_FACESIZE - 1);
    return font;
}

class FontTest : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        m_dc = GetDC(nullptr);
        ASSERT_NE(m_dc, nullptr);
    }
    void TearDown() override {
        // The DC goes first because a test may leave one of the recorded fonts selected in it, as
        // the DrawTextW test does with its big font.
        ReleaseDC(nullptr, m_dc);
        for (HFONT font : m_created) DeleteObject(font);
        HeadlessTest::TearDown();
    }
    // Recording the handle lets callers nest create() inside a measuring call and forget the
    // result, since TearDown deletes it.
    HFONT create(const LOGFONTW& font) {
        HFONT handle = CreateFontIndirectW(&font);
        m_created.push_back(handle);
        return handle;
    }
    // Returns a copy of the figures. The font is selected only for the length of the call, so
    // tests that check the DC's own selection can still use it.
    TEXTMETRICW metricsOf(HFONT font) {
        HGDIOBJ previous = SelectObject(m_dc, font);
        TEXTMETRICW metrics{};
        EXPECT_TRUE(GetTextMetricsW(m_dc, &metrics));
        SelectObject(m_dc, previous);
        return metrics;
    }
    // The length is passed explicitly, so the text needs no terminator. The caller gets the width
    // in cx and the line height in cy.
    SIZE extentOf(HFONT font, std::u16string_view text) {
        HGDIOBJ previous = SelectObject(m_dc, font);
        SIZE size{};
        EXPECT_TRUE(GetTextExtentPoint32W(m_dc, text.data(), static_cast<int>(text.size()), &size));
        SelectObject(m_dc, previous);
        return size;
    }

    HDC m_dc = nullptr;
    std::vector<HFONT> m_created;
};

TEST_F(FontTest, TheDefaultGuiFontIsTheEightPointDialogFontAndSurvivesDeleteObject) {
    const auto font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(GetStockObject(DEFAULT_GUI_FONT), font) << "one shared object";
    LOGFONTW got{};
    ASSERT_EQ(GetObjectW(font, sizeof got, &got), static_cast<int>(sizeof got));
    EXPECT_EQ(got.lfHeight, -11);
    EXPECT_EQ(got.lfWeight, FW_NORMAL);
    EXPECT_EQ(std::u16string(got.lfFaceName), u"MS Shell Dlg");
    // Deleting a stock object reports success but does nothing, so the same handle must still
    // describe itself in full on the next line.
    EXPECT_TRUE(DeleteObject(font));
    EXPECT_EQ(GetObjectW(font, sizeof got, &got), static_cast<int>(sizeof got)) << "stock objects stay";

    // The same description made by hand measures the same, and so does the 8-point template font.
    const TEXTMETRICW stock = metricsOf(font);
    const TEXTMETRICW made = metricsOf(create(description(-11)));
    EXPECT_EQ(made.tmHeight, stock.tmHeight);
    EXPECT_EQ(made.tmAveCharWidth, stock.tmAveCharWidth);
    EXPECT_EQ(stock.tmHeight, 13) << "the line the 21-pixel header and the 17-pixel rows are made of";
    // Height without internal leading is the character height: 13 - 2 = 11, the magnitude of the
    // -11 in the description.
    EXPECT_EQ(stock.tmHeight - stock.tmInternalLeading, 11);
    EXPECT_EQ(GetStockObject(12345), nullptr);
}

TEST_F(FontTest, TextMetricsFollowTheSelectedFont) {
    struct Case {
        const char* name;
        LOGFONTW font;
    };
    // The heights are point sizes at 96 dots per inch, points * 96 / 72 rounded: 8 gives 10.67 and
    // so 11, 10 gives 13.33 and so 13, 12 gives exactly 16.
    const std::vector<Case> cases = {
        {"8 pt", description(-11)},
        {"10 pt", description(-13)},
        {"12 pt", description(-16)},
        {"8 pt bold", description(-11, FW_BOLD)},
        {"8 pt italic", description(-11, FW_NORMAL, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TEXTMETRICW m = metricsOf(create(c.font));
        EXPECT_EQ(m.tmAscent + m.tmDescent, m.tmHeight);
        EXPECT_EQ(m.tmHeight - m.tmInternalLeading, -c.font.lfHeight) << "the character height asked for";
        EXPECT_EQ(m.tmWeight, c.font.lfWeight);
        EXPECT_EQ(m.tmItalic, c.font.lfItalic);
        EXPECT_GT(m.tmAveCharWidth, 0);
        EXPECT_GE(m.tmMaxCharWidth, m.tmAveCharWidth);
        // A DC measures text in the line height it reports.
        EXPECT_EQ(extentOf(create(c.font), u"Column 0").cy, m.tmHeight);
    }
    const TEXTMETRICW eight = metricsOf(create(description(-11)));
    const TEXTMETRICW ten = metricsOf(create(description(-13)));
    const TEXTMETRICW twelve = metricsOf(create(description(-16)));
    EXPECT_LT(eight.tmHeight, ten.tmHeight);
    EXPECT_LT(ten.tmHeight, twelve.tmHeight);
    EXPECT_LT(eight.tmAveCharWidth, twelve.tmAveCharWidth);
    // The same string is measured each time, so a wider extent can only come from the font: first
    // from its size, then from its weight at equal size.
    EXPECT_LT(extentOf(create(description(-11)), u"sub-item(9, 1)").cx,
              extentOf(create(description(-16)), u"sub-item(9, 1)").cx);
    EXPECT_LT(extentOf(create(description(-11)), u"sub-item(9, 1)").cx,
              extentOf(create(description(-11, FW_BOLD)), u"sub-item(9, 1)").cx);
}

TEST_F(FontTest, HeightsAreCharacterHeightsWhenNegativeCellHeightsWhenPositiveAndTheDefaultAtZero) {
    // A height of -16 leaves the internal leading out, so tmHeight comes back as 16 plus that
    // leading. Passing this sum as a positive height asks for a cell that includes it, which must
    // lead back to the same font.
    const TEXTMETRICW byCharacter = metricsOf(create(description(-16)));
    // The cell height of that font asks for the same font.
    const TEXTMETRICW byCell = metricsOf(create(description(byCharacter.tmHeight)));
    EXPECT_EQ(byCell.tmHeight, byCharacter.tmHeight);
    EXPECT_EQ(byCell.tmInternalLeading, byCharacter.tmInternalLeading);
    const TEXTMETRICW byDefault = metricsOf(create(description(0)));
    EXPECT_EQ(byDefault.tmHeight, metricsOf(static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT))).tmHeight);
    // Absurd heights are clamped rather than laid out.
    EXPECT_LE(metricsOf(create(description(-2000000000))).tmHeight, 2000);
    // Two thousand million still fits a 32-bit LONG with either sign, so the value arrives intact
    // and the limit is what is being tested.
    EXPECT_LE(metricsOf(create(description(2000000000))).tmHeight, 2000);
}

TEST_F(FontTest, SelectObjectReturnsThePreviousFontAndDrawTextUsesTheSelectedOne) {
    const HFONT big = create(description(-16));
    const HGDIOBJ initial = SelectObject(m_dc, big);
    EXPECT_EQ(initial, GetStockObject(SYSTEM_FONT)) << "a new DC holds the system font";
    EXPECT_EQ(SelectObject(m_dc, initial), big);
    // The third selection leaves the big font in the DC, which the DrawTextW check below relies
    // on.
    EXPECT_EQ(SelectObject(m_dc, big), initial);
    RECT rect{0, 0, 200, 50};
    // A count of -1 makes DrawTextW find the terminator itself, and its return value is the height
    // of the text drawn, here one line.
    EXPECT_EQ(DrawTextW(m_dc, u"Column 0", -1, &rect, DT_SINGLELINE), metricsOf(big).tmHeight);
}

TEST_F(FontTest, CreateFontWDescribesTheFontAsItsArgumentsSay) {
    const HFONT font =
        CreateFontW(-16, 0, 0, 0, FW_BOLD, TRUE, FALSE, FALSE, DEFAULT_CHARSET, 0, 0, 0, 0, u"MS Shell Dlg");
    // This handle did not come from create(), so it is recorded by hand for TearDown to delete.
    m_created.push_back(font);
    LOGFONTW got{};
    ASSERT_EQ(GetObjectW(font, sizeof got, &got), static_cast<int>(sizeof got));
    EXPECT_EQ(got.lfHeight, -16);
    EXPECT_EQ(got.lfWeight, FW_BOLD);
    EXPECT_EQ(got.lfItalic, 1);
    EXPECT_EQ(std::u16string(got.lfFaceName), u"MS Shell Dlg");
    const TEXTMETRICW m = metricsOf(font);
    const TEXTMETRICW same = metricsOf(create(description(-16, FW_BOLD, 1)));
    EXPECT_EQ(m.tmHeight, same.tmHeight);
    EXPECT_EQ(m.tmAveCharWidth, same.tmAveCharWidth);
}

TEST_F(FontTest, StaleAndNullHandlesAreRefused) {
    // Made without create(), because the test deletes it itself and TearDown must not meet it
    // again. The cast gives the temporary description an address, and the temporary lives until
    // the call has returned.
    const HFONT gone = CreateFontIndirectW(&static_cast<const LOGFONTW&>(description(-16)));
    ASSERT_TRUE(DeleteObject(gone));
    LOGFONTW got{};
    TEXTMETRICW metrics{};
    SIZE size{};
    HDC released = GetDC(nullptr);
    ReleaseDC(nullptr, released);
    struct Case {
        const char* name;
        bool refused;
    };
    // The calls run here, in the order listed, while the list is being built; the loop afterwards
    // only reports. They share the output variables, which is harmless because just the return
    // values are kept.
    const std::vector<Case> cases = {
        {"CreateFontIndirectW(null)", CreateFontIndirectW(nullptr) == nullptr},
        {"GetObjectW of a deleted font", GetObjectW(gone, sizeof got, &got) == 0},
        {"GetObjectW with too small a buffer", GetObjectW(GetStockObject(DEFAULT_GUI_FONT), 4, &got) == 0},
        {"DeleteObject of a deleted font", DeleteObject(gone) == FALSE},
        {"SelectObject of a deleted font", SelectObject(m_dc, gone) == nullptr},
        {"SelectObject of null", SelectObject(m_dc, nullptr) == nullptr},
        {"SelectObject into a released DC", SelectObject(released, GetStockObject(DEFAULT_GUI_FONT)) == nullptr},
        {"SelectObject into a null DC", SelectObject(nullptr, GetStockObject(DEFAULT_GUI_FONT)) == nullptr},
        {"GetTextMetricsW of a released DC", GetTextMetricsW(released, &metrics) == FALSE},
        {"GetTextMetricsW into null", GetTextMetricsW(m_dc, nullptr) == FALSE},
        {"GetTextExtentPoint32W of a released DC", GetTextExtentPoint32W(released, u"a", 1, &size) == FALSE},
        {"GetTextExtentPoint32W of null text", GetTextExtentPoint32W(m_dc, nullptr, 3, &size) == FALSE},
        {"GetTextExtentPoint32W with a negative count", GetTextExtentPoint32W(m_dc, u"abc", -1, &size) == FALSE},
        {"GetTextExtentPoint32W into null", GetTextExtentPoint32W(m_dc, u"abc", 3, nullptr) == FALSE},
    };
    for (const Case& c : cases) EXPECT_TRUE(c.refused) << c.name;
    // A refused selection left the DC's font alone.
    EXPECT_EQ(SelectObject(m_dc, GetStockObject(DEFAULT_GUI_FONT)), GetStockObject(SYSTEM_FONT));
    // Null text is refused above with a count of 3 but accepted with a count of 0, as there is
    // nothing to read. The width is then 0.
    EXPECT_TRUE(GetTextExtentPoint32W(m_dc, nullptr, 0, &size));
    EXPECT_EQ(size.cx, 0);
}

}  // namespace
