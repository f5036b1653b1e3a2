// Test fixture: the frame window and the lists it holds, and readers of their observable state.
#include "tests/control/ColumnListFixture.h"

#include <numeric>

#include "platform/user/WindowManager.h"
#include "tests/support/ReportListContent.h"

namespace {

// Builds the window that the column tests run in and reads the lists back through window messages.
// SetUp registers the class, creates the frame and attaches the framework object to it; createList
// then adds lists from left to right, and TearDown destroys whatever is left. The lists come out
// as plain controls, so a test that wants column-fill behaviour subclasses one itself. The readers
// keep no state and ask the window afresh on each call.
constexpr const WCHAR* kFrameClass = u"PellitonControlTestFrame";

void registerFrameClass()
{
    WNDCLASSW wc{};
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = DefWindowProcW;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.lpszClassName = kFrameClass;
    RegisterClassW(&wc);  // already registered by an earlier test: fine
}

}  // namespace

BEGIN_MESSAGE_MAP(CFrameProbe, CWnd)
    ON_NOTIFY(LVN_DELETEITEM, kListId, &CFrameProbe::OnLvnDeleteitem)
END_MESSAGE_MAP()

void CFrameProbe::OnLvnDeleteitem(NMHDR* /*pNMHDR*/, LRESULT* pResult)
{
    ++m_nDeleteItemSeen;
    *pResult = 0;
}

void ColumnListTest::SetUp()
{
    HeadlessTest::SetUp();
    INITCOMMONCONTROLSEX icc{sizeof(INITCOMMONCONTROLSEX), ICC_WIN95_CLASSES};
    InitCommonControlsEx(&icc);
    registerFrameClass();
    m_frame = CreateWindowExW(0, kFrameClass, u"Column lists", WS_POPUP | WS_VISIBLE, 0, 0, 1000, 400, nullptr, nullptr,
                              nullptr, nullptr);
    ASSERT_NE(m_frame, nullptr);
    // Puts the framework object ahead of DefWindowProcW, so that WM_NOTIFY from the lists passes
    // through its message map.
    ASSERT_TRUE(m_frameObject.SubclassWindow(m_frame));
}

void ColumnListTest::TearDown()
{
    // A test may have destroyed the frame already, and its child lists with it.
    if (IsWindow(m_frame))
        DestroyWindow(m_frame);
    pump();
    HeadlessTest::TearDown();
}

HWND ColumnListTest::createList(int columnCount, int rowCount)
{
    // A border on each side around the 300 x 200 client: 1 pixel at 96 dpi, more on finer displays.
    const int border = 2 * GetSystemMetrics(SM_CXBORDER);
    const HWND list =
        CreateWindowExW(0, WC_LISTVIEWW, u"", WS_CHILD | WS_VISIBLE | WS_BORDER | LVS_REPORT | LVS_SHOWSELALWAYS,
                        m_nextX, 10, kClientWidth + border, kClientHeight + border, m_frame,
                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(kListId)), nullptr, nullptr);
    // Leaves a gap between neighbours: at 96 dpi the first list covers x 10 to 312 and the second
    // starts at 330.
    m_nextX += kClientWidth + 20;
    EXPECT_NE(list, nullptr);
    addTestColumns(list, std::vector<int>(static_cast<std::size_t>(columnCount), kColumnWidth));
    addTestRows(list, rowCount);
    // Applied to the last column, this width value stretches it over the rest of the client: two
    // columns become 100 and 200. With no columns the index would be -1, hence the check.
    if (columnCount > 0)
        SendMessageW(list, LVM_SETCOLUMNWIDTH, columnCount - 1, MAKELPARAM(LVSCW_AUTOSIZE_USEHEADER, 0));
    pump();
    EXPECT_EQ(clientWidth(list), kClientWidth);
    return list;
}

// Sends the header's notifications straight to the list, without any mouse input. A nonzero answer
// to the begin notification would mean that the drag was refused.
void ColumnListTest::trackColumnZero(HWND list, int trackWidth, bool stillTracking)
{
    HDITEMW item{};
    item.mask = HDI_WIDTH;
    item.cxy = trackWidth;
    NMHEADERW nm{};
    nm.hdr.hwndFrom = headerOf(list);
    nm.hdr.code = HDN_BEGINTRACKW;
    nm.iItem = 0;
    nm.pitem = &item;
    EXPECT_EQ(SendMessageW(list, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&nm)), 0) << "begin-track refused";
    if (stillTracking)
        return;
    nm.hdr.code = HDN_ENDTRACKW;
    // The end notification carries no item, so a handler cannot take the width from it and has to
    // rely on what it saw earlier.
    nm.pitem = nullptr;
    SendMessageW(list, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&nm));
}

HWND ColumnListTest::headerOf(HWND list) { return reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0)); }

int ColumnListTest::headerHeight(HWND list)
{
    RECT rc{};
    GetWindowRect(headerOf(list), &rc);
    return rc.bottom - rc.top;
}

std::vector<int> ColumnListTest::columnWidths(HWND list)
{
    // The count comes from the header, since the list view has no message for it. If the header is
    // gone the count is zero and the result is empty.
    const int count = static_cast<int>(SendMessageW(headerOf(list), HDM_GETITEMCOUNT, 0, 0));
    std::vector<int> widths;
    for (int i = 0; i < count; ++i)
        widths.push_back(static_cast<int>(SendMessageW(list, LVM_GETCOLUMNWIDTH, i, 0)));
    return widths;
}

int ColumnListTest::totalWidth(HWND list)
{
    const std::vector<int> widths = columnWidths(list);
    return std::accumulate(widths.begin(), widths.end(), 0);
}

int ColumnListTest::clientWidth(HWND list)
{
    RECT rc{};
    GetClientRect(list, &rc);
    return rc.right - rc.left;
}

int ColumnListTest::paintCount(HWND hwnd) { return platform::user::WindowManager::instance().paintCount(hwnd); }

void ColumnListTest::expectDrawingEnabled(HWND list)
{
    // The counter is cumulative, so only its growth tells anything. UpdateWindow paints at once
    // instead of waiting for the message loop, which lets the count be compared on the next line.
    const int before = paintCount(list);
    InvalidateRect(list, nullptr, TRUE);
    UpdateWindow(list);
    EXPECT_GT(paintCount(list), before) << "the list was left with drawing switched off";
}
