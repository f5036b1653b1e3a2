// The recording parent and the list-view fixture.
#include "tests/comctl/ListViewFixture.h"

#include "tests/support/ReportListContent.h"

namespace listview_test {

namespace {

// Sets up the pair of windows the list-view tests work on: a visible 400 x 300 popup and a report
// list as its child. Notifications reach parentProc, which finds the test in the window's user
// data and passes them to onParentNotify to be recorded and answered through m_answer. SetUp has
// to run before createList, and createList before the helpers that send to m_list. Those helpers
// keep no cache: each call asks the control again, so scrolling or a new font shows at once.
constexpr const WCHAR* kParentClass = u"ListViewTestParent";

// SetUp stores the user data only after CreateWindowExW returns, so messages during creation find
// null here and go to DefWindowProcW.
LRESULT CALLBACK parentProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* test = reinterpret_cast<ListViewTest*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (message == WM_NOTIFY && test)
        return ListViewTest::onParentNotify(*test, *reinterpret_cast<const NMHDR*>(lParam));
    // The press is counted and still gets default handling, unlike WM_COMMAND, which ends here
    // with 0.
    if (message == WM_LBUTTONDOWN && test) ++test->m_parentPresses;
    if (message == WM_COMMAND && test) {
        test->m_commands.push_back({wParam, reinterpret_cast<HWND>(lParam)});
        return 0;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

}  // namespace

void ListViewTest::SetUp() {
    HeadlessTest::SetUp();
    INITCOMMONCONTROLSEX init{sizeof(INITCOMMONCONTROLSEX), ICC_LISTVIEW_CLASSES};
    ASSERT_TRUE(InitCommonControlsEx(&init));
    WNDCLASSW parentClass{};
    parentClass.lpfnWndProc = parentProc;
    parentClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    parentClass.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    parentClass.lpszClassName = kParentClass;
    RegisterClassW(&parentClass);  // an earlier test may have registered it: fine
    m_parent = CreateWindowExW(0, kParentClass, u"parent", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr,
                               nullptr, nullptr);
    ASSERT_NE(m_parent, nullptr);
    SetWindowLongPtrW(m_parent, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    pump();
}

void ListViewTest::TearDown() {
    // A derived fixture may destroy the parent earlier, for instance to release fonts after the
    // list; IsWindow then skips the second destruction.
    if (m_parent && IsWindow(m_parent)) DestroyWindow(m_parent);
    HeadlessTest::TearDown();
}

// Overwrites m_list without destroying the old window, so a test that builds several lists
// destroys the previous one first.
HWND ListViewTest::createList(DWORD style) {
    // One pixel of border on every side around the client area.
    m_list = CreateWindowExW(0, WC_LISTVIEWW, u"", style, 10, 10, kClientWidth + 2, kClientHeight + 2, m_parent,
                             reinterpret_cast<HMENU>(static_cast<UINT_PTR>(1000)), nullptr, nullptr);
    pump();
    return m_list;
}

void ListViewTest::addColumns(const std::vector<int>& widths) const { addTestColumns(m_list, widths); }

void ListViewTest::addRows(int count) const { addTestRows(m_list, count); }

RECT ListViewTest::rowRect(int row, int code) const {
    // LVM_GETITEMRECT reads the wanted part of the row from left, then overwrites it with a
    // coordinate.
    RECT rect{code, 0, 0, 0};
    send(LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&rect));
    return rect;
}

std::u16string ListViewTest::text(int row, int subItem) const {
    WCHAR buffer[128] = {};
    LVITEMW item{};
    item.iSubItem = subItem;
    item.pszText = buffer;
    item.cchTextMax = 128;
    send(LVM_GETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
    return buffer;
}

void ListViewTest::setState(int row, UINT state, UINT mask) const {
    LVITEMW item{};
    item.state = state;
    item.stateMask = mask;
    send(LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
}

SIZE ListViewTest::clientSize() const {
    RECT client{};
    GetClientRect(m_list, &client);
    return {client.right - client.left, client.bottom - client.top};
}

SCROLLINFO ListViewTest::scrollInfo(int bar) const {
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
    GetScrollInfo(m_list, bar, &info);
    return info;
}

int ListViewTest::headerHeight() const {
    RECT rect{};
    GetWindowRect(header(), &rect);
    return rect.bottom - rect.top;
}

int ListViewTest::rowHeight() const {
    const RECT rect = rowRect(0);
    return rect.bottom - rect.top;
}

// Halves round down: a row from 21 to 38 gives 59 / 2 = 29.
int ListViewTest::rowMiddle(int row) const {
    const RECT rect = rowRect(row);
    return (rect.top + rect.bottom) / 2;
}

int ListViewTest::totalWidth() const {
    int total = 0;
    for (int i = 0; i < columnCount(); ++i) total += width(i);
    return total;
}

LRESULT ListViewTest::onParentNotify(ListViewTest& test, const NMHDR& header) {
    // While createList is still creating the window, m_list does not yet hold its handle, so
    // notifications sent that early are dropped.
    if (header.hwndFrom != test.m_list) return 0;
    Notice notice;
    notice.code = header.code;
    // These codes carry an NMLISTVIEW; for others the notice keeps item -1 and zero states.
    if (header.code == LVN_DELETEITEM || header.code == LVN_DELETEALLITEMS || header.code == LVN_ITEMCHANGED ||
        header.code == LVN_ITEMCHANGING) {
        const auto& record = reinterpret_cast<const NMLISTVIEW&>(header);
        notice.item = record.iItem;
        notice.newState = record.uNewState;
        notice.oldState = record.uOldState;
    }
    // Recorded before m_answer runs, so notifications its own messages cause are listed after this
    // one.
    test.m_notices.push_back(notice);
    return test.m_answer ? test.m_answer(header) : 0;
}

}  // namespace listview_test
