// A column-fill control attached to a window without a header (not a report-view list), or to a list
// in another view, acts as for a list with no columns: it asks for column -1, which nothing takes.
#include <functional>

#include "platform/user/MessageSpy.h"
#include "tests/control/SpanfillFixture.h"

namespace {

constexpr const WCHAR* kPlainClass = u"PellitonPlainWindow";

HWND createPlainWindow(HWND parent)
{
    WNDCLASSW wc{};
    wc.lpfnWndProc = DefWindowProcW;
    wc.lpszClassName = kPlainClass;
    RegisterClassW(&wc);  // already registered by an earlier case: fine
    return CreateWindowExW(0, kPlainClass, u"", WS_CHILD | WS_VISIBLE, 10, 10, 200, 100, parent,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(kListId)), nullptr, nullptr);
}

HWND createIconList(HWND parent)
{
    return CreateWindowExW(0, WC_LISTVIEWW, u"", WS_CHILD | WS_VISIBLE | WS_BORDER | LVS_ICON, 10, 10, 200, 100, parent,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(kListId)), nullptr, nullptr);
}

struct HostCase {
    const char* name;
    HWND (*create)(HWND parent);
};

class SpanfillNoHeaderTest : public ColumnListTest, public ::testing::WithParamInterface<HostCase> {};

LRESULT sendHeaderNotify(HWND ctrl, UINT code, int iItem)
{
    HDITEMW item{};
    item.mask = HDI_WIDTH;
    item.cxy = 50;
    NMHEADERW notify{};
    notify.hdr = NMHDR{nullptr, 0, code};
    notify.iItem = iItem;
    notify.pitem = &item;
    return SendMessageW(ctrl, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&notify));
}

TEST_P(SpanfillNoHeaderTest, HandlersActAsForAListWithNoColumns)
{
    const HWND window = GetParam().create(frame());
    ASSERT_NE(window, nullptr);
    CSpanfillCtrl ctrl;
    ASSERT_TRUE(ctrl.SubclassWindow(window));
    platform::user::MessageSpy spy;

    // A real resize sends WM_SIZE.
    MoveWindow(window, 10, 10, 260, 140, TRUE);
    pump();
    // The header's notifications, as a header would send them, each for column 0 and for -1.
    for (int iItem : {0, -1}) {
        SCOPED_TRACE(iItem);
        EXPECT_EQ(sendHeaderNotify(window, HDN_BEGINTRACKW, iItem), iItem == -1 ? 1 : 0);
        EXPECT_EQ(sendHeaderNotify(window, HDN_ITEMCHANGINGW, iItem), 0);
        EXPECT_EQ(sendHeaderNotify(window, HDN_ENDTRACKW, iItem), 0);
        EXPECT_EQ(sendHeaderNotify(window, HDN_ITEMCHANGEDW, iItem), 0);
        EXPECT_EQ(sendHeaderNotify(window, HDN_DIVIDERDBLCLICKW, iItem), 0);
    }
    const auto beforeKey = widthRequests(spy.records(), window).size();
    SetFocus(window);
    key(VK_ADD, platform::host::ModControl);

    EXPECT_TRUE(IsWindow(window));
    const auto requests = widthRequests(spy.records(), window);
    EXPECT_FALSE(requests.empty()) << "the resize fills the last column, here column -1";
    for (const auto& [column, width] : requests)
        EXPECT_EQ(column, -1) << "width " << width;
    EXPECT_EQ(requests.size(), beforeKey) << "Ctrl+NumPad+ has no column to fit";
    ctrl.UnsubclassWindow();
    DestroyWindow(window);
}

INSTANTIATE_TEST_SUITE_P(Hosts, SpanfillNoHeaderTest,
                         ::testing::Values(HostCase{"PlainWindow", createPlainWindow},
                                           HostCase{"ListInIconView", createIconList}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
