// Windows destroyed from inside a message that the list, its header or the control is still handling.
#include <ostream>

#include "platform/host/HeadlessHost.h"
#include "tests/control/SpanfillFixture.h"
#include "tests/support/DestroyTap.h"

namespace {

enum class Victim { List, Header, Frame };
// Above the control it sees a message first; below it, only what the control passes on to the list
// view's own procedure, so the control's handler is still running when the window goes.
enum class TapOn { List, BelowControl, Frame };
enum class Action { DragColumnZero, ResizeWider, ResizeNarrower, CtrlNumPadPlus, DividerDoubleClick, DeleteRow };

struct DestroyPoint {
    const char* name;
    TapOn tapOn;
    UINT message;
    UINT notifyCode;  // for WM_NOTIFY
    int item;  // the column or row named in the notification, -1 for any
    Action action;
    Victim victim;
};

std::ostream& operator<<(std::ostream& os, const DestroyPoint& p) { return os << p.name; }

constexpr UINT kNoCode = 0;
// Less than the gap between the two lists, so that a grown list never covers the other.
constexpr int kGrowth = 15;

// Each point, and each of the three windows destroyed there.
const DestroyPoint kPoints[] = {
    // The dragged column's own HDN_ITEMCHANGING during a real mouse drag.
    {"DragItemChanging_List", TapOn::List, WM_NOTIFY, HDN_ITEMCHANGINGW, 0, Action::DragColumnZero, Victim::List},
    {"DragItemChanging_Header", TapOn::List, WM_NOTIFY, HDN_ITEMCHANGINGW, 0, Action::DragColumnZero, Victim::Header},
    {"DragItemChanging_Frame", TapOn::List, WM_NOTIFY, HDN_ITEMCHANGINGW, 0, Action::DragColumnZero, Victim::Frame},
    // The last column's nested notification of the drag's LVM_SETCOLUMNWIDTH.
    {"DragFill_List", TapOn::List, WM_NOTIFY, HDN_ITEMCHANGINGW, 2, Action::DragColumnZero, Victim::List},
    {"DragFill_Header", TapOn::List, WM_NOTIFY, HDN_ITEMCHANGINGW, 2, Action::DragColumnZero, Victim::Header},
    {"DragFill_Frame", TapOn::List, WM_NOTIFY, HDN_ITEMCHANGINGW, 2, Action::DragColumnZero, Victim::Frame},
    {"DragFillChanged_List", TapOn::List, WM_NOTIFY, HDN_ITEMCHANGEDW, 2, Action::DragColumnZero, Victim::List},
    // The fill in OnSize.
    {"SizeFill_List", TapOn::List, WM_NOTIFY, HDN_ITEMCHANGINGW, 2, Action::ResizeWider, Victim::List},
    {"SizeFill_Header", TapOn::List, WM_NOTIFY, HDN_ITEMCHANGINGW, 2, Action::ResizeWider, Victim::Header},
    {"SizeFill_Frame", TapOn::List, WM_NOTIFY, HDN_ITEMCHANGINGW, 2, Action::ResizeWider, Victim::Frame},
    // Ctrl+NumPad+'s loop: the nested HDN_ITEMCHANGED of column 0's fit.
    {"KeyFit_List", TapOn::List, WM_NOTIFY, HDN_ITEMCHANGEDW, 0, Action::CtrlNumPadPlus, Victim::List},
    {"KeyFit_Header", TapOn::List, WM_NOTIFY, HDN_ITEMCHANGEDW, 0, Action::CtrlNumPadPlus, Victim::Header},
    {"KeyFit_Frame", TapOn::List, WM_NOTIFY, HDN_ITEMCHANGEDW, 0, Action::CtrlNumPadPlus, Victim::Frame},
    // A divider double-click's auto-fit.
    {"DoubleClickFit_List", TapOn::List, WM_NOTIFY, HDN_ITEMCHANGEDW, 0, Action::DividerDoubleClick, Victim::List},
    {"DoubleClickFit_Header", TapOn::List, WM_NOTIFY, HDN_ITEMCHANGEDW, 0, Action::DividerDoubleClick, Victim::Header},
    {"DoubleClickFit_Frame", TapOn::List, WM_NOTIFY, HDN_ITEMCHANGEDW, 0, Action::DividerDoubleClick, Victim::Frame},
    // WM_SIZE of the list, before the control sees it.
    {"ListSize_List", TapOn::List, WM_SIZE, kNoCode, -1, Action::ResizeWider, Victim::List},
    {"ListSize_Header", TapOn::List, WM_SIZE, kNoCode, -1, Action::ResizeWider, Victim::Header},
    {"ListSize_Frame", TapOn::List, WM_SIZE, kNoCode, -1, Action::ResizeWider, Victim::Frame},
    // WM_WINDOWPOSCHANGING of a shrink, and the nested notification of its narrowing.
    {"ShrinkPosChanging_List", TapOn::List, WM_WINDOWPOSCHANGING, kNoCode, -1, Action::ResizeNarrower, Victim::List},
    {"ShrinkPosChanging_Frame", TapOn::List, WM_WINDOWPOSCHANGING, kNoCode, -1, Action::ResizeNarrower, Victim::Frame},
    {"ShrinkNarrowing_List", TapOn::List, WM_NOTIFY, HDN_ITEMCHANGINGW, 2, Action::ResizeNarrower, Victim::List},
    {"ShrinkNarrowing_Header", TapOn::List, WM_NOTIFY, HDN_ITEMCHANGINGW, 2, Action::ResizeNarrower, Victim::Header},
    {"ShrinkNarrowing_Frame", TapOn::List, WM_NOTIFY, HDN_ITEMCHANGINGW, 2, Action::ResizeNarrower, Victim::Frame},
    // LVN_DELETEITEM as the parent sees it, before it reflects it to the control.
    {"DeleteItemParent_List", TapOn::Frame, WM_NOTIFY, LVN_DELETEITEM, 0, Action::DeleteRow, Victim::List},
    {"DeleteItemParent_Frame", TapOn::Frame, WM_NOTIFY, LVN_DELETEITEM, 0, Action::DeleteRow, Victim::Frame},
    // Inside the control's own default processing of WM_SIZE and WM_WINDOWPOSCHANGING: the control's
    // handler goes on once its window is gone.
    {"SizeDefault_List", TapOn::BelowControl, WM_SIZE, kNoCode, -1, Action::ResizeWider, Victim::List},
    {"SizeDefault_Frame", TapOn::BelowControl, WM_SIZE, kNoCode, -1, Action::ResizeWider, Victim::Frame},
    {"ShrinkDefault_List", TapOn::BelowControl, WM_WINDOWPOSCHANGING, kNoCode, -1, Action::ResizeNarrower,
     Victim::List},
    {"GrowDefault_List", TapOn::BelowControl, WM_WINDOWPOSCHANGING, kNoCode, -1, Action::ResizeWider, Victim::List},
    // The reflected handler's first request, the deleted row's rectangle.
    {"DeleteItemReflected_List", TapOn::List, LVM_GETITEMRECT, kNoCode, -1, Action::DeleteRow, Victim::List},
    {"DeleteItemReflected_Header", TapOn::List, LVM_GETITEMRECT, kNoCode, -1, Action::DeleteRow, Victim::Header},
    {"DeleteItemReflected_Frame", TapOn::List, LVM_GETITEMRECT, kNoCode, -1, Action::DeleteRow, Victim::Frame},
};

}  // namespace

class DestroyedMidMessageTest : public ColumnListTest, public ::testing::WithParamInterface<DestroyPoint> {
protected:
    void SetUp() override
    {
        ColumnListTest::SetUp();
        m_list = createList();
        m_survivor = createList();
        ASSERT_TRUE(m_survivorCtrl.SubclassWindow(m_survivor));
        pump();
    }

    void act(Action action)
    {
        RECT rc{};
        GetWindowRect(m_list, &rc);
        POINT at{rc.left, rc.top};
        ScreenToClient(frame(), &at);
        const int width = rc.right - rc.left;
        const int height = rc.bottom - rc.top;
        const int y = headerHeight(m_list) / 2;
        switch (action) {
        case Action::DragColumnZero: dragDivider(m_list, kColumnWidth, {110, 120, 90}, [](int) {}); break;
        case Action::ResizeWider: MoveWindow(m_list, at.x, at.y, width + kGrowth, height, TRUE); break;
        case Action::ResizeNarrower: MoveWindow(m_list, at.x, at.y, width - 40, height, TRUE); break;
        case Action::CtrlNumPadPlus:
            SetFocus(m_list);
            key(VK_ADD, platform::host::ModControl);
            break;
        case Action::DividerDoubleClick: doubleClick(headerOf(m_list), kColumnWidth, y); break;
        case Action::DeleteRow: SendMessageW(m_list, LVM_DELETEITEM, 0, 0); break;
        }
        pump();
    }

    HWND m_list = nullptr;
    SpanfillProbe m_ctrl;
    HWND m_survivor = nullptr;
    SpanfillProbe m_survivorCtrl;
};

TEST_P(DestroyedMidMessageTest, DestroyedWindowsAreRefusedAndTheRestStillWork)
{
    const DestroyPoint& point = GetParam();
    const HWND header = headerOf(m_list);
    const HWND victim = point.victim == Victim::List ? m_list : point.victim == Victim::Header ? header : frame();
    int survivorPaints = 0;
    {
        // A tap below the control goes on before the control attaches; it is never taken off again,
        // so the rows that use it destroy the list.
        ASSERT_TRUE(point.tapOn != TapOn::BelowControl || point.victim != Victim::Header);
        if (point.tapOn != TapOn::BelowControl) {
            ASSERT_TRUE(m_ctrl.SubclassWindow(m_list));
        }
        DestroyTap tap(point.tapOn == TapOn::Frame ? frame() : m_list, point.message, point.notifyCode, point.item,
                       victim);
        if (point.tapOn == TapOn::BelowControl) {
            ASSERT_TRUE(m_ctrl.SubclassWindow(m_list));
        }
        pump();
        survivorPaints = paintCount(m_survivor);
        act(point.action);
        ASSERT_TRUE(tap.fired()) << "the point was never reached";
    }

    // The loop has run dry: nothing is left queued for it.
    MSG msg;
    EXPECT_FALSE(PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(GetCapture(), nullptr) << "a window was left holding the mouse";

    // Every destroyed handle is refused: the victim and the windows it held.
    std::vector<HWND> gone{header};
    if (point.victim != Victim::Header)
        gone.push_back(m_list);
    if (point.victim == Victim::Frame)
        gone.insert(gone.end(), {frame(), m_survivor, headerOf(m_survivor)});
    for (HWND hwnd : gone) {
        EXPECT_FALSE(IsWindow(hwnd));
        EXPECT_EQ(SendMessageW(hwnd, LVM_GETCOLUMNWIDTH, 0, 0), 0);
        EXPECT_EQ(SendMessageW(hwnd, HDM_GETITEMCOUNT, 0, 0), 0);
    }
    EXPECT_FALSE(IsWindow(victim));
    EXPECT_EQ(m_ctrl.m_hWnd == nullptr, point.victim != Victim::Header) << "the control let go of its window";

    if (point.victim == Victim::Header) {
        // The list without its header still draws and takes requests for columns it no longer has.
        ASSERT_TRUE(IsWindow(m_list));
        expectDrawingEnabled(m_list);
        EXPECT_EQ(SendMessageW(m_list, LVM_GETCOLUMNWIDTH, 0, 0), 0);
    }
    if (point.victim == Victim::Frame)
        return;

    // Nothing of what the control did after its window went reached other windows.
    EXPECT_EQ(paintCount(m_survivor), survivorPaints) << "the other list was repainted";

    // The other list still follows a drag: column 0 grows by 20 and the last column gives it up.
    ASSERT_TRUE(IsWindow(m_survivor));
    expectDrawingEnabled(m_survivor);
    dragDivider(m_survivor, kColumnWidth, {110, 120}, [](int) {});
    EXPECT_EQ(columnWidths(m_survivor), (std::vector<int>{120, 100, 80}));
    EXPECT_EQ(GetCapture(), nullptr);
    expectDrawingEnabled(m_survivor);
}

INSTANTIATE_TEST_SUITE_P(Points, DestroyedMidMessageTest, ::testing::ValuesIn(kPoints),
                         [](const auto& info) { return std::string(info.param.name); });
