// The control's class information, initial state, attachment and notification-map boundary.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "tests/control/SpanfillFixture.h"
#include "tests/control/WindowTaps.h"

using Widths = std::vector<int>;

// One row per class. The name is compared with m_lpszClassName and also becomes the suffix of the
// test's name, so it has to match the class exactly and hold only characters googletest accepts
// there.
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
    // 0xFFFF is the schema MFC gives a class declared without serialization support; a class made
    // serializable would carry its own number and fail here.
    EXPECT_EQ(c.runtimeClass->m_wSchema, 0xFFFF);
}

INSTANTIATE_TEST_SUITE_P(
    Classes, RuntimeClassInfo,
    ::testing::Values(ClassCase{"CSpanfillCtrl", RUNTIME_CLASS(CSpanfillCtrl), RUNTIME_CLASS(CListCtrl)},
                      ClassCase{"CNonExtendableHeaderCtrl", RUNTIME_CLASS(CNonExtendableHeaderCtrl),
                                RUNTIME_CLASS(CHeaderCtrl)}),
    [](const auto& info) { return std::string(info.param.name); });

// No window is needed: IsKindOf walks the m_pBaseClass links from the object's own class upward.
// CListCtrl and CHeaderCtrl are separate branches under CWnd, which is why each object is denied
// the other's base.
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

// Checks the objects as constructed, before any window exists. The embedded m_header must be
// unattached too, since it can only take over a header once there is a list.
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
    // FromHandlePermanent finds only objects really attached to a handle and never makes a
    // temporary wrapper, so this proves that the member itself owns the header's handle.
    EXPECT_EQ(CWnd::FromHandlePermanent(headerOf(m_list)), &m_ctrl.m_header);
}

TEST_F(ColumnListTest, DestroyingTheAttachedObjectDestroysTheListAndItsHeader)
{
    const HWND list = createList();
    // Read while the list still exists; once it is destroyed it can no longer be asked for its
    // header.
    const HWND header = headerOf(list);
    {
        // The inner scope makes the destructor run before the checks. It destroys the list window,
        // and the header goes with it as a child window.
        SpanfillProbe ctrl;
        ASSERT_TRUE(ctrl.SubclassWindow(list));
        pump();
    }
    EXPECT_FALSE(IsWindow(header));
    EXPECT_FALSE(IsWindow(list));
    EXPECT_EQ(CWnd::FromHandlePermanent(list), nullptr);
    // Dispatches whatever is still queued now that the C++ object is gone, so a late message must
    // not depend on it.
    pump();
}

// Attached in each of the framework's ways, the control behaves the same.
enum class Attach { SubclassWindow, SubclassDlgItem, DdxControl };

// Serves both the failure messages and the names of the generated tests, so each result must be
// unique and valid inside a test name.
const char* nameOf(Attach way)
{
    switch (way) {
    case Attach::SubclassWindow: return "SubclassWindow";
    case Attach::SubclassDlgItem: return "SubclassDlgItem";
    case Attach::DdxControl: return "DdxControl";
    }
    return "?";
}

void PrintTo(Attach way, std::ostream* os) { *os << nameOf(way); }

// Built on ColumnListTest and not on SpanfillTest, whose list already has a control attached; here
// each case does the attaching itself.
class AttachedBy : public ColumnListTest, public ::testing::WithParamInterface<Attach> {};

TEST_P(AttachedBy, KeepsTheLastColumnFilling)
{
    const HWND list = createList();
    // FromHandle may return a temporary wrapper that MFC discards at idle time, so the pointer is
    // used only for the attachment below and not kept.
    CWnd* parent = CWnd::FromHandle(frame());
    SpanfillProbe ctrl;
    switch (GetParam()) {
    case Attach::SubclassWindow: ASSERT_TRUE(ctrl.SubclassWindow(list)); break;
    case Attach::SubclassDlgItem: ASSERT_TRUE(ctrl.SubclassDlgItem(kListId, parent)); break;
    case Attach::DdxControl: {
        // FALSE means data goes to the controls, not saved from them. DDX_Control subclasses the
        // window when the control object has no handle yet.
        CDataExchange dx(parent, FALSE);
        DDX_Control(&dx, kListId, ctrl);
        break;
    }
    }
    // DDX_Control returns nothing, so this handle check is what confirms the attachment for that
    // case.
    ASSERT_EQ(ctrl.GetSafeHwnd(), list);
    dragDivider(list, kColumnWidth, {kColumnWidth + 20}, [](int) {});
    // Column 0 grows from 100 to 120 and the last column gives up the same 20, so 120 + 100 + 80
    // still makes 300.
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
    // The answer to WM_NOTIFY: 1 refuses the drag, 0 lets it go on.
    LRESULT expected;
    BOOL trackingBefore = FALSE;
};

// Named by its case in test listings and failure messages.
void PrintTo(const NotifyCase& c, std::ostream* os) { *os << c.name; }

class BeginTrackNotify : public SpanfillTest, public ::testing::WithParamInterface<NotifyCase> {};

TEST_P(BeginTrackNotify, AnswersFromTheRecord)
{
    const NotifyCase& c = GetParam();
    // The wide structures serve the ANSI codes too: both forms have the same layout and differ
    // only in the type of the text pointer, which stays null here.
    HDITEMW item{};
    item.mask = c.mask;
    item.cxy = 100;
    NMHEADERW nm{};
    nm.hdr.hwndFrom = headerOf(m_list);
    nm.hdr.idFrom = 0;
    nm.hdr.code = c.code;
    nm.iItem = c.item;
    nm.pitem = c.withItem ? &item : nullptr;

    // 77 differs from the record's width of 100, so the last check can tell a written width from a
    // kept one.
    trackColumnZero(m_list, 77, c.trackingBefore);
    ASSERT_EQ(m_ctrl.m_bTracking, c.trackingBefore);
    EXPECT_EQ(SendMessageW(m_list, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&nm)), c.expected);
    // Only an accepted begin-track writes the state; a refused or let-through one keeps it.
    const bool accepted = c.expected == 0 && c.withItem && c.mask == HDI_WIDTH;
    // An answer of 0 alone does not mean accepted. UnicodeOtherAccepted ends with TRUE and 100,
    // while NoWidthLetThrough also answers 0 but stays at FALSE and 77.
    EXPECT_EQ(m_ctrl.m_bTracking, accepted ? TRUE : c.trackingBefore);
    EXPECT_EQ(m_ctrl.m_nTrackWidth, accepted ? 100 : 77);
}

// The list has three columns, so item 2 is the last. NullItemLetThrough and NoWidthLetThrough name
// it too, so a refusal decided by the index alone would fail them.
INSTANTIATE_TEST_SUITE_P(
    Codes, BeginTrackNotify,
    ::testing::Values(NotifyCase{"UnicodeLastRefused", HDN_BEGINTRACKW, 2, true, HDI_WIDTH, 1},
                      NotifyCase{"AnsiLastRefused", HDN_BEGINTRACKA, 2, true, HDI_WIDTH, 1},
                      NotifyCase{"UnicodeOtherAccepted", HDN_BEGINTRACKW, 0, true, HDI_WIDTH, 0},
                      NotifyCase{"AnsiOtherAccepted", HDN_BEGINTRACKA, 1, true, HDI_WIDTH, 0},
                      NotifyCase{"NullItemLetThrough", HDN_BEGINTRACKW, 2, false, HDI_WIDTH, 0},
                      NotifyCase{"NoWidthLetThrough", HDN_BEGINTRACKW, 2, true, HDI_TEXT, 0},
                      NotifyCase{"LastRefusedWhileTracking", HDN_BEGINTRACKW, 2, true, HDI_WIDTH, 1, TRUE},
                      NotifyCase{"NullItemWhileTracking", HDN_BEGINTRACKA, 0, false, HDI_WIDTH, 0, TRUE}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SpanfillTest, EndTrackOfEitherCodeEndsTheDrag)
{
    for (UINT code : {HDN_ENDTRACKW, HDN_ENDTRACKA}) {
        // Set again on each pass, because the first code has already ended the tracking.
        trackColumnZero(m_list, kColumnWidth, true);
        ASSERT_TRUE(m_ctrl.m_bTracking);
        // The item pointer stays null: ending the drag must not depend on a width in the record.
        NMHEADERW nm{};
        nm.hdr.hwndFrom = headerOf(m_list);
        nm.hdr.code = code;
        nm.iItem = 0;
        EXPECT_EQ(SendMessageW(m_list, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&nm)), 0);
        EXPECT_FALSE(m_ctrl.m_bTracking) << "code " << static_cast<int>(code);
    }
}

// Every header notification reaches its handler by its ANSI code as well as its Unicode one, and
// none of them goes on to the list view's own procedure.
struct CodePairCase {
    const char* name;
    UINT code;
    BOOL tracking;
    bool withWidth;
    std::vector<std::pair<int, int>> requests;  // (column, low word) the handler sends
};

// Named by its case in test listings and failure messages.
void PrintTo(const CodePairCase& c, std::ostream* os) { *os << c.name; }

class HeaderCodePair : public ColumnListTest, public ::testing::WithParamInterface<CodePairCase> {};

TEST_P(HeaderCodePair, ReachesTheHandlerAndNotTheListView)
{
    const CodePairCase& c = GetParam();
    const HWND list = createList();
    // Installed before the control subclasses the list, so it sits beneath it and sees only what
    // the control passes on.
    KeyTap underControl(list);
    SpanfillProbe ctrl;
    ASSERT_TRUE(ctrl.SubclassWindow(list));
    pump();
    trackColumnZero(list, kColumnWidth, c.tracking);
    ASSERT_EQ(ctrl.m_bTracking, c.tracking);

    HDITEMW item{};
    // The width is filled in either way; the mask alone says whether it counts.
    item.mask = c.withWidth ? HDI_WIDTH : HDI_TEXT;
    item.cxy = kColumnWidth - 10;  // a shrink of column 0 while tracking: filled once it has landed
    NMHEADERW nm{};
    nm.hdr.hwndFrom = headerOf(list);
    nm.hdr.idFrom = 0;
    nm.hdr.code = c.code;
    nm.iItem = 0;
    nm.pitem = &item;
    // Arrivals from the attachment and set-up are left out by starting at this count.
    const std::size_t from = underControl.arrivals().size();
    platform::user::MessageSpy spy;
    EXPECT_EQ(SendMessageW(list, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&nm)), 0);

    // The handler's own requests, those it sent from the notification's handler itself.
    std::vector<std::pair<int, int>> requests;
    // The notification itself is at depth 0 and what its handler sends is at depth 1. Deeper
    // requests answer notifications caused by those, such as a fill set off by auto-sizing column
    // 0, and are not counted.
    for (const auto& r : spy.records())
        if (r.hwnd == list && r.message == LVM_SETCOLUMNWIDTH && r.depth == 1)
            requests.emplace_back(static_cast<int>(r.wParam), static_cast<int>(LOWORD(r.lParam)));
    EXPECT_EQ(requests, c.requests);
    // Consumed, and so are the header's notifications nested in the handler's requests.
    for (std::size_t i = from; i < underControl.arrivals().size(); ++i)
        EXPECT_NE(underControl.arrivals()[i].first, static_cast<UINT>(WM_NOTIFY));
    pump();
    // Each record arrives alone, without the notifications that would surround it in a real drag,
    // and drawing must still not be left switched off.
    expectDrawingEnabled(list);
}

// 0xFFFE is the low word of -2, LVSCW_AUTOSIZE_USEHEADER, which makes the last column take the
// remaining width. The requests are compared in order, so a double-click must size column 0 before
// filling column 2. The shrink to 90 asks for nothing in CHANGING; its fill comes with CHANGED.
INSTANTIATE_TEST_SUITE_P(
    Codes, HeaderCodePair,
    ::testing::Values(
        CodePairCase{"ChangingW", HDN_ITEMCHANGINGW, TRUE, true, {}},
        CodePairCase{"ChangingA", HDN_ITEMCHANGINGA, TRUE, true, {}},
        CodePairCase{"ChangingWithoutAWidth", HDN_ITEMCHANGINGA, TRUE, false, {}},
        CodePairCase{"ChangingOutsideADrag", HDN_ITEMCHANGINGW, FALSE, true, {}},
        CodePairCase{"ChangedW", HDN_ITEMCHANGEDW, FALSE, true, {{2, 0xFFFE}}},
        CodePairCase{"ChangedA", HDN_ITEMCHANGEDA, FALSE, true, {{2, 0xFFFE}}},
        CodePairCase{"ChangedWithoutAWidth", HDN_ITEMCHANGEDW, FALSE, false, {}},
        CodePairCase{"ChangedInADragW", HDN_ITEMCHANGEDW, TRUE, true, {{2, 0xFFFE}}},
        CodePairCase{"ChangedInADragA", HDN_ITEMCHANGEDA, TRUE, true, {{2, 0xFFFE}}},
        CodePairCase{"DividerDoubleClickW", HDN_DIVIDERDBLCLICKW, FALSE, true, {{0, 0xFFFE}, {2, 0xFFFE}}},
        CodePairCase{"DividerDoubleClickA", HDN_DIVIDERDBLCLICKA, FALSE, true, {{0, 0xFFFE}, {2, 0xFFFE}}},
        CodePairCase{
            "DividerDoubleClickInADragWithoutAWidth", HDN_DIVIDERDBLCLICKA, TRUE, false, {{0, 0xFFFE}, {2, 0xFFFE}}}),
    [](const auto& info) { return std::string(info.param.name); });
