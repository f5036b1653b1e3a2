// The recording parent and the list-view fixture.
#include "tests/comctl/ListViewFixture.h"

#include <cstdio>

namespace listview_test {

namespace {

constexpr const WCHAR* kParentClass = u"ListViewTestParent";

LRESULT CALLBACK parentProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* test = reinterpret_cast<ListViewTest*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (message == WM_NOTIFY && test) return ListViewTest::onParentNotify(*test, *reinterpret_cast<const NMHDR*>(lParam));
    if (message == WM_LBUTTONDOWN && test) ++test->m_parentPresses;
    if (message == WM_COMMAND && test) {
        test->m_commands.push_back({wParam, reinterpret_cast<HWND>(lParam)});
        return 0;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

}  // namespace

std::u16string formatted(const char* pattern, int a, int b) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, pattern, a, b);
    return std::u16string(buffer, buffer + std::char_traits<char>::length(buffer));
}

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
    if (m_parent && IsWindow(m_parent)) DestroyWindow(m_parent);
    HeadlessTest::TearDown();
}

HWND ListViewTest::createList(DWORD style) {
    // One pixel of border on every side around the client area.
    m_list = CreateWindowExW(0, WC_LISTVIEWW, u"", style, 10, 10, kClientWidth + 2, kClientHeight + 2, m_parent,
                             reinterpret_cast<HMENU>(static_cast<UINT_PTR>(1000)), nullptr, nullptr);
    pump();
    return m_list;
}

void ListViewTest::addColumns(const std::vector<int>& widths) const {
    for (int i = 0; i < static_cast<int>(widths.size()); ++i) {
        std::u16string caption = formatted("Column %d", i);
        LVCOLUMNW column{};
        column.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT;
        column.fmt = LVCFMT_LEFT;
        column.cx = widths[static_cast<std::size_t>(i)];
        column.pszText = caption.data();
        send(LVM_INSERTCOLUMNW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&column));
    }
}

void ListViewTest::addRows(int count) const {
    const int columns = columnCount();
    for (int n = 0; n < count; ++n) {
        const int j = rowCount();
        std::u16string caption = formatted("item(%d)", j);
        LVITEMW item{};
        item.mask = LVIF_TEXT;
        item.iItem = j;
        item.pszText = caption.data();
        send(LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
        for (int k = 1; k < columns; ++k) {
            std::u16string sub = formatted("sub-item(%d, %d)", j, k);
            LVITEMW subItem{};
            subItem.iSubItem = k;
            subItem.pszText = sub.data();
            send(LVM_SETITEMTEXTW, static_cast<WPARAM>(j), reinterpret_cast<LPARAM>(&subItem));
        }
    }
}

RECT ListViewTest::rowRect(int row, int code) const {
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
    if (header.hwndFrom != test.m_list) return 0;
    Notice notice;
    notice.code = header.code;
    if (header.code == LVN_DELETEITEM || header.code == LVN_DELETEALLITEMS || header.code == LVN_ITEMCHANGED ||
        header.code == LVN_ITEMCHANGING) {
        const auto& record = reinterpret_cast<const NMLISTVIEW&>(header);
        notice.item = record.iItem;
        notice.newState = record.uNewState;
        notice.oldState = record.uOldState;
    }
    test.m_notices.push_back(notice);
    return test.m_answer ? test.m_answer(header) : 0;
}

}  // namespace listview_test
