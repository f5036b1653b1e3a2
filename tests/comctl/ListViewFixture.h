// A report-view list inside a plain top-level window whose procedure records the list's
// notifications and answers them as a test decides.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/win32/Win32.h"
#include "tests/support/HeadlessFixture.h"

namespace listview_test {

inline constexpr DWORD kListStyle = WS_CHILD | WS_VISIBLE | WS_BORDER | LVS_REPORT | LVS_SHOWSELALWAYS;

// What the parent saw of one WM_NOTIFY from the list.
struct Notice {
    UINT code = 0;
    int item = -1;
    UINT newState = 0;
    UINT oldState = 0;
};

class ListViewTest : public HeadlessTest {
public:
    // The parent window's handling of a WM_NOTIFY: recorded when it comes from the list.
    static LRESULT onParentNotify(ListViewTest& test, const NMHDR& header);

    static constexpr int kClientWidth = 300;
    static constexpr int kClientHeight = 200;

    void SetUp() override;
    // Destroys the windows, so that every control's state is released.
    void TearDown() override;

    // A list whose client area is kClientWidth x kClientHeight while it has no scroll bars.
    HWND createList(DWORD style = kListStyle);
    // Columns "Column 0", "Column 1", ... with these widths.
    void addColumns(const std::vector<int>& widths) const;
    // Rows "item(j)" with sub-items "sub-item(j, k)" for every column k > 0, appended.
    void addRows(int count) const;

    LRESULT send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const {
        return SendMessageW(m_list, message, wParam, lParam);
    }
    HWND header() const { return reinterpret_cast<HWND>(send(LVM_GETHEADER)); }
    int width(int column) const { return static_cast<int>(send(LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(column))); }
    BOOL setWidth(int column, int lowWord) const {
        return static_cast<BOOL>(send(LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(column), MAKELPARAM(lowWord, 0)));
    }
    int columnCount() const { return static_cast<int>(SendMessageW(header(), HDM_GETITEMCOUNT, 0, 0)); }
    int rowCount() const { return static_cast<int>(send(LVM_GETITEMCOUNT)); }
    int topIndex() const { return static_cast<int>(send(LVM_GETTOPINDEX)); }
    int perPage() const { return static_cast<int>(send(LVM_GETCOUNTPERPAGE)); }
    RECT rowRect(int row, int code = LVIR_BOUNDS) const;
    std::u16string text(int row, int subItem = 0) const;
    UINT state(int row, UINT mask = 0xFFFFFFFF) const {
        return static_cast<UINT>(send(LVM_GETITEMSTATE, static_cast<WPARAM>(row), static_cast<LPARAM>(mask)));
    }
    void setState(int row, UINT state, UINT mask) const;
    int checkImage(int row) const { return static_cast<int>(state(row, LVIS_STATEIMAGEMASK) >> 12); }
    SIZE clientSize() const;
    DWORD style() const { return static_cast<DWORD>(GetWindowLongW(m_list, GWL_STYLE)); }
    SCROLLINFO scrollInfo(int bar) const;
    int headerHeight() const;
    int rowHeight() const;
    // Client y of the middle of a row as it is shown now.
    int rowMiddle(int row) const;

    // Every widths' sum, read from the list.
    int totalWidth() const;

    HWND m_parent = nullptr;
    HWND m_list = nullptr;
    std::vector<Notice> m_notices;
    // WM_COMMAND messages the parent received: wParam and the control.
    std::vector<std::pair<WPARAM, HWND>> m_commands;
    int m_parentPresses = 0;  // WM_LBUTTONDOWN in the parent's own client area
    // The parent's answer to a notification from the list (default 0).
    std::function<LRESULT(const NMHDR&)> m_answer;
};

}  // namespace listview_test
