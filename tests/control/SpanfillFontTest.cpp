// The column-fill list keeps its last column filling when a larger font makes its rows taller,
// whether or not the taller rows bring a vertical scroll bar.
#include <string>
#include <vector>

#include "tests/control/ColumnListFixture.h"

namespace {

struct FontCase {
    const char* name;
    int rows;
    bool barAfter;  // the 12-point rows no longer fit the 200-pixel client
};

class SpanfillFont : public ColumnListTest, public ::testing::WithParamInterface<FontCase> {
protected:
    void TearDown() override
    {
        if (m_list && IsWindow(m_list))
            DestroyWindow(m_list);
        if (m_font)
            DeleteObject(m_font);
        ColumnListTest::TearDown();
    }

    HWND m_list = nullptr;
    HFONT m_font = nullptr;
    SpanfillProbe m_ctrl;
};

TEST_P(SpanfillFont, ATallerFontKeepsTheLastColumnFilling)
{
    const FontCase& c = GetParam();
    m_list = createList(3, c.rows);
    ASSERT_TRUE(m_ctrl.SubclassWindow(m_list));
    pump();
    ASSERT_EQ(clientWidth(m_list), kClientWidth) << "no bar at the default font";
    ASSERT_EQ(totalWidth(m_list), kClientWidth);

    LOGFONTW description{};
    description.lfHeight = -16;
    description.lfWeight = FW_NORMAL;
    std::u16string_view(u"MS Shell Dlg").copy(description.lfFaceName, LF_FACESIZE - 1);
    m_font = CreateFontIndirectW(&description);
    SendMessageW(m_list, WM_SETFONT, reinterpret_cast<WPARAM>(m_font), TRUE);
    pump();

    EXPECT_GT(headerHeight(m_list), 21);
    const int expectedClient = c.barAfter ? kClientWidth - GetSystemMetrics(SM_CXVSCROLL) : kClientWidth;
    EXPECT_EQ(clientWidth(m_list), expectedClient);
    EXPECT_EQ(totalWidth(m_list), clientWidth(m_list));
    EXPECT_EQ(columnWidths(m_list), (std::vector<int>{100, 100, clientWidth(m_list) - 200}));
}

INSTANTIATE_TEST_SUITE_P(Rows, SpanfillFont,
                         ::testing::Values(FontCase{"StillFitting", 5, false}, FontCase{"NowScrolling", 9, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
