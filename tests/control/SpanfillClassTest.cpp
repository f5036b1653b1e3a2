// The control's class information, initial state, attachment and notification-map boundary.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "tests/control/SpanfillFixture.h"

using Widths = std::vector<int>;

struct ClassCase {
    const char* name;
    CRuntimeClass* runtimeClass;
    CRuntimeClass* base;
};

// Named by its case in test listings and failure messages.
void PrintTo(const ClassCase& c, std::ostream* os) { *os << c.name; }

class RuntimeClassInfo : public ::testing::TestWithParam<ClassCase> {};

TEST_P(RuntimeClassInfo, NamesItsBaseAndHasNoSchema)
{
    const ClassCase& c = GetParam();
    EXPECT_STREQ(c.runtimeClass->m_lpszClassName, c.name);
    EXPECT_EQ(c.runtimeClass->m_pBaseClass, c.base);
    EXPECT_EQ(c.runtimeClass->m_wSchema, 0xFFFF);
}

INSTANTIATE_TEST_SUITE_P(
    Classes, RuntimeClassInfo,
    ::testing::Values(ClassCase{"CSpanfillCtrl", RUNTIME_CLASS(CSpanfillCtrl), RUNTIME_CLASS(CListCtrl)},
                      ClassCase{"CNonExtendableHeaderCtrl", RUNTIME_CLASS(CNonExtendableHeaderCtrl),
                                RUNTIME_CLASS(CHeaderCtrl)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SpanfillClass, IsKindOfFollowsTheBaseChain)
{
    CSpanfillCtrl list;
    CNonExtendableHeaderCtrl header;
    EXPECT_EQ(list.GetRuntimeClass(), RUNTIME_CLASS(CSpanfillCtrl));
    EXPECT_TRUE(list.IsKindOf(RUNTIME_CLASS(CSpanfillCtrl)));
    EXPECT_TRUE(list.IsKindOf(RUNTIME_CLASS(CListCtrl)));
    EXPECT_TRUE(list.IsKindOf(RUNTIME_CLASS(CWnd)));
    EXPECT_FALSE(list.IsKindOf(RUNTIME_CLASS(CHeaderCtrl)));
    EXPECT_EQ(header.GetRuntimeClass(), RUNTIME_CLASS(CNonExtendableHeaderCtrl));
    EXPECT_TRUE(header.IsKindOf(RUNTIME_CLASS(CHeaderCtrl)));
    EXPECT_FALSE(header.IsKindOf(RUNTIME_CLASS(CListCtrl)));
}

TEST(SpanfillClass, StartsIdleAndUnattached)
{
    SpanfillProbe list;
    HeaderProbe header;
    EXPECT_EQ(list.m_bTracking, FALSE);
    EXPECT_EQ(list.GetSafeHwnd(), nullptr);
    EXPECT_EQ(list.m_header.GetSafeHwnd(), nullptr);
    EXPECT_EQ(header.m_bOverLastDivider, FALSE);
}

TEST_F(SpanfillTest, AttachingAlsoAttachesTheListsOwnHeader)
{
    EXPECT_EQ(m_ctrl.GetSafeHwnd(), m_list);
    EXPECT_EQ(m_ctrl.m_header.GetSafeHwnd(), headerOf(m_list));
    EXPECT_EQ(CWnd::FromHandlePermanent(headerOf(m_list)), &m_ctrl.m_header);
}

// Attached in each of the framework's ways, the control behaves the same.
enum class Attach { SubclassWindow, SubclassDlgItem, DdxControl };

const char* nameOf(Attach way)
{
    switch (way) {
    case Attach::SubclassWindow:
        return "SubclassWindow";
    case Attach::SubclassDlgItem:
        return "SubclassDlgItem";
    case Attach::DdxControl:
        return "DdxControl";
    }
    return "?";
}

void PrintTo(Attach way, std::ostream* os) { *os << nameOf(way); }

class AttachedBy : public ColumnListTest, public ::testing::WithParamInterface<Attach> {};

TEST_P(AttachedBy, KeepsTheLastColumnFilling)
{
    const HWND list = createList();
    CWnd* parent = CWnd::FromHandle(frame());
    SpanfillProbe ctrl;
    switch (GetParam()) {
    case Attach::SubclassWindow:
        ASSERT_TRUE(ctrl.SubclassWindow(list));
        break;
    case Attach::SubclassDlgItem:
        ASSERT_TRUE(ctrl.SubclassDlgItem(kListId, parent));
        break;
    case Attach::DdxControl: {
        CDataExchange dx(parent, FALSE);
        DDX_Control(&dx, kListId, ctrl);
        break;
    }
    }
    ASSERT_EQ(ctrl.GetSafeHwnd(), list);
    dragDivider(list, kColumnWidth, {kColumnWidth + 20}, [](int) {});
    EXPECT_EQ(columnWidths(list), (Widths{120, 100, 80}));
}

INSTANTIATE_TEST_SUITE_P(Ways, AttachedBy,
                         ::testing::Values(Attach::SubclassWindow, Attach::SubclassDlgItem, Attach::DdxControl),
                         [](const auto& info) { return std::string(nameOf(info.param)); });

// Both the ANSI and the Unicode code of each notification reach the handler; a record without a
// width is let through untouched.
struct NotifyCase {
    const char* name;
    UINT code;
    int item;
    bool withItem;
    UINT mask;
    LRESULT expected;
};

// Named by its case in test listings and failure messages.
void PrintTo(const NotifyCase& c, std::ostream* os) { *os << c.name; }

class BeginTrackNotify : public SpanfillTest, public ::testing::WithParamInterface<NotifyCase> {};

TEST_P(BeginTrackNotify, AnswersFromTheRecord)
{
    const NotifyCase& c = GetParam();
    HDITEMW item{};
    item.mask = c.mask;
    item.cxy = 100;
    NMHEADERW nm{};
    nm.hdr.hwndFrom = headerOf(m_list);
    nm.hdr.idFrom = 0;
    nm.hdr.code = c.code;
    nm.iItem = c.item;
    nm.pitem = c.withItem ? &item : nullptr;

    EXPECT_EQ(SendMessageW(m_list, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&nm)), c.expected);
    EXPECT_EQ(m_ctrl.m_bTracking, (c.expected == 0 && c.withItem && c.mask == HDI_WIDTH) ? TRUE : FALSE);
}

INSTANTIATE_TEST_SUITE_P(
    Codes, BeginTrackNotify,
    ::testing::Values(NotifyCase{"UnicodeLastRefused", HDN_BEGINTRACKW, 2, true, HDI_WIDTH, 1},
                      NotifyCase{"AnsiLastRefused", HDN_BEGINTRACKA, 2, true, HDI_WIDTH, 1},
                      NotifyCase{"UnicodeOtherAccepted", HDN_BEGINTRACKW, 0, true, HDI_WIDTH, 0},
                      NotifyCase{"AnsiOtherAccepted", HDN_BEGINTRACKA, 1, true, HDI_WIDTH, 0},
                      NotifyCase{"NullItemLetThrough", HDN_BEGINTRACKW, 2, false, HDI_WIDTH, 0},
                      NotifyCase{"NoWidthLetThrough", HDN_BEGINTRACKW, 2, true, HDI_TEXT, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SpanfillTest, EndTrackOfEitherCodeEndsTheDrag)
{
    for (UINT code : {HDN_ENDTRACKW, HDN_ENDTRACKA}) {
        m_ctrl.m_bTracking = TRUE;
        NMHEADERW nm{};
        nm.hdr.hwndFrom = headerOf(m_list);
        nm.hdr.code = code;
        nm.iItem = 0;
        EXPECT_EQ(SendMessageW(m_list, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&nm)), 0);
        EXPECT_FALSE(m_ctrl.m_bTracking) << "code " << static_cast<int>(code);
    }
}
