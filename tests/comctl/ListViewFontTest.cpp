// The list view and its header in the font WM_SETFONT gives them: heights, measured widths, the
// scroll page, repainting, and the pixels of taller text.
#include <algorithm>
#include <string>
#include <vector>

#include "tests/comctl/ListViewFixture.h"
#include "tests/comctl/PixelProbe.h"

namespace listview_test {
namespace {

LOGFONTW dialogFont(LONG height, LONG weight = FW_NORMAL) {
    LOGFONTW font{};
    font.lfHeight = height;
    font.lfWeight = weight;
    font.lfCharSet = DEFAULT_CHARSET;
    std::u16string_view(u"MS Shell Dlg").copy(font.lfFaceName, LF_FACESIZE - 1);
    return font;
}

// What the list shows in one font.
struct Figures {
    int headerHeight = 0;
    int rowHeight = 0;
    int firstRowTop = 0;
    int fittedWidth = 0;  // column 1 after LVSCW_AUTOSIZE
    int widestCell = 0;  // column 1's widest text, measured through a DC in the same font
    int lineHeight = 0;  // tmHeight of the font
    int perPage = 0;
};

class ListViewFont : public ListViewTest {
public:
    void SetUp() override {
        ListViewTest::SetUp();
        ASSERT_NE(createList(), nullptr);
        send(LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LVS_EX_FULLROWSELECT | LVS_EX_CHECKBOXES);
        addColumns({100, 100, 60});
        addRows(30);
        pump();
    }
    void TearDown() override {
        if (m_parent && IsWindow(m_parent)) DestroyWindow(m_parent);
        for (HFONT font : m_fonts) DeleteObject(font);
        ListViewTest::TearDown();
    }
    HFONT create(const LOGFONTW& description) {
        m_fonts.push_back(CreateFontIndirectW(&description));
        return m_fonts.back();
    }
    void setFont(HFONT font, BOOL redraw = TRUE) {
        send(WM_SETFONT, reinterpret_cast<WPARAM>(font), MAKELPARAM(redraw, 0));
        pump();
    }
    // Measured with the font selected into a DC of the list, as a program would.
    SIZE extent(HFONT font, std::u16string_view text) const {
        HDC dc = GetDC(m_list);
        HGDIOBJ previous = SelectObject(dc, font ? font : GetStockObject(DEFAULT_GUI_FONT));
        SIZE size{};
        GetTextExtentPoint32W(dc, text.data(), static_cast<int>(text.size()), &size);
        SelectObject(dc, previous);
        ReleaseDC(m_list, dc);
        return size;
    }
    Figures figures(HFONT font) {
        Figures f;
        f.headerHeight = headerHeight();
        f.rowHeight = rowHeight();
        f.firstRowTop = rowRect(0).top;
        f.lineHeight = extent(font, u"x").cy;
        for (int row = 0; row < rowCount(); ++row)
            f.widestCell = std::max(f.widestCell, static_cast<int>(extent(font, text(row, 1)).cx));
        const int before = width(1);
        setWidth(1, LVSCW_AUTOSIZE);
        f.fittedWidth = width(1);
        setWidth(1, before);
        f.perPage = perPage();
        pump();
        return f;
    }
    // The first and last pixel rows with ink in a band of the window's client area; -1 without ink.
    static std::pair<int, int> inkRows(HWND hwnd, int left, int right, int top, int bottom) {
        const PixelProbe probe(hwnd);
        int first = -1;
        int last = -1;
        for (int y = top; y < bottom; ++y) {
            if (!probe.inkIn(left, y, right, y + 1)) continue;
            if (first < 0) first = y;
            last = y;
        }
        return {first, last};
    }

    std::vector<HFONT> m_fonts;
};

TEST_F(ListViewFont, AHeaderAndAListWithATwelvePointFontAreTallerAndMeasureTheirTextInIt) {
    const Figures standard = figures(nullptr);
    EXPECT_EQ(standard.headerHeight, 21) << "the default font keeps the old figures";
    EXPECT_EQ(standard.rowHeight, 17);

    struct Case {
        const char* name;
        LOGFONTW font;
        bool taller;  // than the 8-point default
    };
    const std::vector<Case> cases = {
        {"8 pt", dialogFont(-11), false},
        {"10 pt", dialogFont(-13), true},
        {"12 pt", dialogFont(-16), true},
        {"8 pt bold", dialogFont(-11, FW_BOLD), false},
        {"12 pt bold", dialogFont(-16, FW_BOLD), true},
    };
    std::vector<Figures> seen;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const HFONT font = create(c.font);
        setFont(font);
        const Figures f = figures(font);
        seen.push_back(f);
        // Heights are the line plus padding, the rows never lower than the check box needs.
        EXPECT_EQ(f.headerHeight, f.lineHeight + 8);
        EXPECT_EQ(f.rowHeight, std::max(f.lineHeight + 4, 17));
        EXPECT_EQ(f.firstRowTop, f.headerHeight) << "the rows start below the header";
        EXPECT_EQ(f.headerHeight > standard.headerHeight, c.taller);
        EXPECT_EQ(f.rowHeight > standard.rowHeight, c.taller);
        // The auto-fit measures in the font: the padding round the widest text stays the same.
        EXPECT_EQ(f.fittedWidth - f.widestCell, standard.fittedWidth - standard.widestCell);
        EXPECT_EQ(send(LVM_GETSTRINGWIDTHW, 0, reinterpret_cast<LPARAM>(u"sub-item(9, 1)")),
                  extent(font, u"sub-item(9, 1)").cx);
        // The page counts the rows that fit under the header in this font.
        EXPECT_EQ(f.perPage, (clientSize().cy - f.headerHeight) / f.rowHeight);
    }
    EXPECT_LT(seen[0].fittedWidth, seen[1].fittedWidth);
    EXPECT_LT(seen[1].fittedWidth, seen[2].fittedWidth);
    EXPECT_LT(seen[1].headerHeight, seen[2].headerHeight);
    EXPECT_LT(seen[0].fittedWidth, seen[3].fittedWidth) << "bold text is wider";
    EXPECT_GT(seen[0].perPage, seen[2].perPage);
}

TEST_F(ListViewFont, TheHeaderTakesTheListsFontAndBothAnswerWmGetFont) {
    EXPECT_EQ(send(WM_GETFONT), 0) << "no font set";
    EXPECT_EQ(SendMessageW(header(), WM_GETFONT, 0, 0), 0);
    const HFONT font = create(dialogFont(-16));
    setFont(font);
    EXPECT_EQ(send(WM_GETFONT), reinterpret_cast<LRESULT>(font));
    EXPECT_EQ(SendMessageW(header(), WM_GETFONT, 0, 0), reinterpret_cast<LRESULT>(font));
    // Back to none: the default figures return.
    setFont(nullptr);
    EXPECT_EQ(send(WM_GETFONT), 0);
    EXPECT_EQ(headerHeight(), 21);
    EXPECT_EQ(rowHeight(), 17);
    // The header alone lays out in its font too.
    SendMessageW(header(), WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    RECT area{0, 0, 300, 200};
    WINDOWPOS position{};
    HDLAYOUT layout{&area, &position};
    ASSERT_TRUE(SendMessageW(header(), HDM_LAYOUT, 0, reinterpret_cast<LPARAM>(&layout)));
    EXPECT_EQ(position.cy, extent(font, u"x").cy + 8);
    EXPECT_EQ(area.top, position.cy);
}

TEST_F(ListViewFont, WmSetFontRepaintsOnlyWhenAskedAndAStaleFontFallsBackToTheDefault) {
    const HFONT font = create(dialogFont(-16));
    setFont(font, FALSE);
    EXPECT_GT(headerHeight(), 21) << "the layout follows even without a redraw";
    UpdateWindow(m_list);
    RECT update{};
    setFont(font, FALSE);
    EXPECT_FALSE(GetUpdateRect(m_list, &update, FALSE)) << "nothing changed, nothing asked: no repaint";
    send(WM_SETFONT, reinterpret_cast<WPARAM>(font), MAKELPARAM(TRUE, 0));
    EXPECT_TRUE(GetUpdateRect(m_list, &update, FALSE)) << "a redraw was asked for";
    pump();

    // A handle that is no longer a font draws in the default font rather than failing.
    const HFONT gone = CreateFontIndirectW(&static_cast<const LOGFONTW&>(dialogFont(-20)));
    DeleteObject(gone);
    setFont(gone);
    EXPECT_EQ(headerHeight(), 21);
    EXPECT_EQ(rowHeight(), 17);
}

TEST_F(ListViewFont, ATwelvePointHeadersTextAndRowTextArePaintedTaller) {
    const int headerBottom = headerHeight() - 1;
    const auto smallHeader = inkRows(header(), 6, 90, 0, headerBottom);
    const RECT smallRow = rowRect(0);
    const auto smallCell = inkRows(m_list, 110, 190, smallRow.top, smallRow.bottom);
    ASSERT_GE(smallHeader.first, 0);
    ASSERT_GE(smallCell.first, 0);

    setFont(create(dialogFont(-16)));
    const auto bigHeader = inkRows(header(), 6, 90, 0, headerHeight() - 1);
    const RECT bigRow = rowRect(0);
    const auto bigCell = inkRows(m_list, 110, 190, bigRow.top, bigRow.bottom);
    ASSERT_GE(bigHeader.first, 0);
    ASSERT_GE(bigCell.first, 0);
    EXPECT_GT(bigHeader.second - bigHeader.first, smallHeader.second - smallHeader.first);
    EXPECT_GT(bigCell.second - bigCell.first, smallCell.second - smallCell.first);
    // The taller header pushed the first row's text down.
    EXPECT_GT(bigCell.first, smallCell.first);
}

}  // namespace
}  // namespace listview_test
