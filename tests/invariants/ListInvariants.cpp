// The list invariants: counts and selection, the layout of header, rows and bars, the fill, the capture.
#include "tests/invariants/ListInvariants.h"

#include <algorithm>
#include <climits>
#include <numeric>
#include <sstream>
#include <vector>

#include "platform/user/WindowManager.h"

namespace {

// Reads a report-view list from outside through window messages and turns the first broken rule
// into a sentence. checkList vets the windows, counts, focus, selection and scroll ranges, then
// passes to checkLayout, which measures columns, rows and bars and ends in checkScrolledBack.
// Those two return bare text, and checkList puts the list's name before it. The order matters,
// because the layout steps rely on a header and counts already vetted. checkFill and
// checkNoCaptureWithButtonsUp stand apart, since they hold only outside a drag. Nothing is kept
// between calls, but checkList does repaint one pixel of the list.
std::string fail(const CheckedList& t, const std::string& what) { return std::string(t.name) + " list: " + what; }

int clientWidth(HWND hwnd)
{
    RECT rc{};
    GetClientRect(hwnd, &rc);
    return rc.right - rc.left;
}

// Widths come in column-index order, so the last entry is the column that checkFill expects to
// take the remaining room.
std::vector<int> columnWidths(HWND list)
{
    std::vector<int> widths;
    const int count = listColumnCount(list);
    for (int i = 0; i < count; ++i)
        widths.push_back(static_cast<int>(SendMessageW(list, LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(i), 0)));
    return widths;
}

// The header's own visibility, whether or not the list's parents show: a hidden dialog hides its lists'
// headers too, but their rows still start below them.
bool headerShown(HWND header) { return (GetWindowLongW(header, GWL_STYLE) & WS_VISIBLE) != 0; }

// Shown on the screen: visible with every ancestor, none of them minimised.
bool showsOnScreen(HWND hwnd)
{
    if (!IsWindowVisible(hwnd))
        return false;
    // IsWindowVisible covers the ancestors' visible bits but not minimising, which leaves that bit
    // set, hence this second walk.
    for (HWND w = hwnd; w != nullptr; w = GetParent(w))
        if (IsIconic(w))
            return false;
    return true;
}

// What the column-fill list promises when its scroll bars go, and what the list view keeps for any
// list: rows that fit are scrolled to the top, with row 0 wholly in view below the header; columns
// that fit are scrolled to the left.
std::string checkScrolledBack(const CheckedList& t, int rows, int perPage, int right, const RECT& first)
{
    RECT client{};
    GetClientRect(t.list, &client);
    RECT headerRect{};
    GetWindowRect(t.header, &headerRect);
    // A hidden header takes no room, so row 0 must then start at 0; below a header 20 high it must
    // start at 20.
    const int headerHeight = headerShown(t.header) ? headerRect.bottom - headerRect.top : 0;
    if (rows <= perPage) {
        const int top = static_cast<int>(SendMessageW(t.list, LVM_GETTOPINDEX, 0, 0));
        if (top != 0 || first.top != headerHeight || first.bottom > client.bottom)
            return "rows that fit scrolled to row " + std::to_string(top) + ", row 0 at " + std::to_string(first.top) +
                   ".." + std::to_string(first.bottom) + " below a header " + std::to_string(headerHeight) + " high";
    }
    // An exact fit counts as fitting. Row 0's left edge goes negative by the scrolled distance, so
    // 30 pixels of leftover scroll would show as -30 here even if the bar's position read 0.
    if (right <= client.right && (GetScrollPos(t.list, SB_HORZ) != 0 || first.left != 0))
        return "columns that fit scrolled by " + std::to_string(GetScrollPos(t.list, SB_HORZ)) + ", row 0 from " +
               std::to_string(first.left);
    return {};
}

// What the columns, rows and bars show must agree with one another once the loop is idle.
std::string checkLayout(const CheckedList& t)
{
    const int columns = listColumnCount(t.list);
    // Running right edge: each item must begin where the one before it ended, so widths 50 and 70
    // must give 0..50 and 50..120. A column of width 0 passes with equal edges.
    int right = 0;
    for (int i = 0; i < columns; ++i) {
        RECT rc{};
        if (!SendMessageW(t.header, HDM_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&rc)))
            return "no rectangle for header item " + std::to_string(i);
        const int width = static_cast<int>(SendMessageW(t.list, LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(i), 0));
        // The header caps its edges at INT_MAX / 4, so that sums with them cannot overflow; a
        // column reaching that far is cut there.
        const bool capped = rc.right == INT_MAX / 4 && rc.right - rc.left <= width;
        if (rc.left != right || (rc.right - rc.left != width && !capped) || width < 0)
            return "header item " + std::to_string(i) + " spans " + std::to_string(rc.left) + ".." +
                   std::to_string(rc.right) + " after " + std::to_string(right) + ", column width " +
                   std::to_string(width);
        right = rc.right;
    }

    const int rows = static_cast<int>(SendMessageW(t.list, LVM_GETITEMCOUNT, 0, 0));
    const int focused = static_cast<int>(SendMessageW(t.list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED));
    // The search begins after the row it is given, so starting from the focused row can only find
    // a second one.
    if (focused >= 0 && SendMessageW(t.list, LVM_GETNEXTITEM, static_cast<WPARAM>(focused), LVNI_FOCUSED) != -1)
        return "two focused rows";
    for (int row = 0; row < rows; ++row) {
        for (int sub = 0; sub < columns; ++sub) {
            // The buffer starts with a mark, so a cell reported as length 0 without being written
            // still holds '#' and fails the terminator test. Seven characters and the terminator
            // fill it, hence the limit of 7 before text[length] is read.
            WCHAR text[8] = u"#";
            LVITEMW item{};
            item.iSubItem = sub;
            item.pszText = text;
            item.cchTextMax = 8;
            const LRESULT length =
                SendMessageW(t.list, LVM_GETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
            if (length < 0 || length > 7 || text[length] != u'\0')
                return "cell " + std::to_string(row) + ", " + std::to_string(sub) + " reads back badly";
        }
    }

    SCROLLINFO vertical{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
    SCROLLINFO horizontal{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
    GetScrollInfo(t.list, SB_VERT, &vertical);
    GetScrollInfo(t.list, SB_HORZ, &horizontal);
    const int top = static_cast<int>(SendMessageW(t.list, LVM_GETTOPINDEX, 0, 0));
    const int perPage = static_cast<int>(SendMessageW(t.list, LVM_GETCOUNTPERPAGE, 0, 0));
    // The vertical bar counts rows, not pixels, so its position is the top row's index itself.
    if (vertical.nPos != top)
        return "vertical position " + std::to_string(vertical.nPos) + " with the top row " + std::to_string(top);
    // With 10 rows and 4 a page the top row may reach 6. A page of 0 is taken as 1, which lets the
    // last row be the top one.
    if (top > std::max(0, rows - std::max(1, perPage)))
        return "top row " + std::to_string(top) + " of " + std::to_string(rows) + " with " + std::to_string(perPage) +
               " a page";
    const int client = clientWidth(t.list);
    if (horizontal.nPos > std::max(0, right - client))
        return "horizontal position " + std::to_string(horizontal.nPos) + " past the columns' " +
               std::to_string(right) + " in " + std::to_string(client);
    RECT headerRect{};
    GetWindowRect(t.header, &headerRect);
    POINT origin{0, 0};
    ClientToScreen(t.list, &origin);
    // The header is moved as a whole when the list scrolls sideways: at position 30 it sits at -30
    // from the client's left edge. Its item rectangles stay unscrolled, which is why the sum in
    // right can be compared with the client's width.
    if (headerShown(t.header) && headerRect.left - origin.x != -horizontal.nPos)
        return "header at " + std::to_string(headerRect.left - origin.x) + " scrolled by " +
               std::to_string(horizontal.nPos);
    const DWORD style = static_cast<DWORD>(GetWindowLongW(t.list, GWL_STYLE));
    // The client width is already less any vertical bar shown, so this tests the horizontal bar
    // against the room really left. The floor of 1 keeps a client of no width from asking for a
    // bar for a single pixel.
    if (((style & WS_HSCROLL) != 0) != (right > std::max(1, client)))
        return std::string("horizontal bar ") + ((style & WS_HSCROLL) ? "shown" : "hidden") + " with columns " +
               std::to_string(right) + " wide in " + std::to_string(client);
    if (((style & WS_VSCROLL) != 0) != (rows > std::max(1, perPage)))
        return std::string("vertical bar ") + ((style & WS_VSCROLL) ? "shown" : "hidden") + " with " +
               std::to_string(rows) + " rows, " + std::to_string(perPage) + " a page";

    // Rows and columns that fit the client neither bar takes from need neither bar, though each
    // bar shown would make the other one needed.
    // The outer size less the 1-pixel border: a bar can be wider than the room it was given.
    RECT outer{};
    GetWindowRect(t.list, &outer);
    const int bareWidth = std::max(0, static_cast<int>(outer.right - outer.left) - 2);
    const int bareHeight = std::max(0, static_cast<int>(outer.bottom - outer.top) - 2);
    const int headerHeight = headerShown(t.header) ? headerRect.bottom - headerRect.top : 0;
    RECT first{};
    // LVM_GETITEMRECT reads from left which part of the row is wanted, so it must be set before
    // the message is sent.
    first.left = LVIR_BOUNDS;
    const bool hasRows = rows > 0 && SendMessageW(t.list, LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&first));
    const int rowHeight = hasRows ? std::max(1, static_cast<int>(first.bottom - first.top)) : 1;
    // Only whole rows count: 186 high less a header of 20 leaves 166, which holds 10 rows of 16.
    // The row height is kept at 1 or more above so that this division cannot be by zero.
    const bool rowsFitBare = !hasRows || rows <= std::max(0, bareHeight - headerHeight) / rowHeight;
    // Take bars 17 thick, a bare area of 200 x 100, columns 190 wide and 95 of header and rows.
    // Everything fits, yet with both bars up only 183 x 83 is left and each bar seems needed. The
    // two checks above would accept that state; this one does not.
    if (rowsFitBare && right <= bareWidth && (style & (WS_HSCROLL | WS_VSCROLL)))
        return std::to_string(rows) + " rows and columns " + std::to_string(right) + " wide fit " +
               std::to_string(bareWidth) + " x " + std::to_string(bareHeight) + " without bars, yet a bar shows";
    return hasRows ? checkScrolledBack(t, rows, perPage, right, first) : std::string();
}

}  // namespace

int listColumnCount(HWND list)
{
    // The columns are counted by asking for each index until one is refused. The cap ends the loop
    // whatever the list answers; a list with 70 columns counts as 64 and then disagrees with its
    // header in checkList.
    int count = 0;
    for (; count < 64; ++count) {
        LVCOLUMNW column{};
        column.mask = LVCF_WIDTH;
        if (!SendMessageW(list, LVM_GETCOLUMNW, static_cast<WPARAM>(count), reinterpret_cast<LPARAM>(&column)))
            break;
    }
    return count;
}

// A first column of width 0 also gives 0, so the result alone cannot tell it from a missing item.
int headerDividerX(HWND header, int column)
{
    RECT rc{};
    if (!SendMessageW(header, HDM_GETITEMRECT, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&rc)))
        return 0;
    return rc.right;
}

std::string checkList(const CheckedList& t)
{
    // A message to a destroyed window returns 0, which would read as an empty list, so this test
    // comes before any message.
    if (!IsWindow(t.list) || !IsWindow(t.header))
        return fail(t, "a window is gone");
    if (reinterpret_cast<HWND>(SendMessageW(t.list, LVM_GETHEADER, 0, 0)) != t.header)
        return fail(t, "LVM_GETHEADER names another window");

    const int columns = listColumnCount(t.list);
    const int headerItems = static_cast<int>(SendMessageW(t.header, HDM_GETITEMCOUNT, 0, 0));
    if (headerItems != columns)
        return fail(
            t, "header has " + std::to_string(headerItems) + " items, list " + std::to_string(columns) + " columns");

    const int rows = static_cast<int>(SendMessageW(t.list, LVM_GETITEMCOUNT, 0, 0));
    if (rows < 0)
        return fail(t, "negative row count");
    const int focused = static_cast<int>(SendMessageW(t.list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED));
    if (focused < -1 || focused >= rows)
        return fail(t, "focus " + std::to_string(focused) + " with " + std::to_string(rows) + " rows");
    int selected = 0;
    // Walks the selected rows from -1: with rows 1 and 3 selected it goes 1, 3, -1 and counts 2.
    // Each answer must lie beyond the last and below the row count, so the walk ends even if the
    // list answers wrongly.
    for (int at = -1;;) {
        const int next =
            static_cast<int>(SendMessageW(t.list, LVM_GETNEXTITEM, static_cast<WPARAM>(at), LVNI_SELECTED));
        if (next == -1)
            break;
        if (next <= at || next >= rows)
            return fail(t, "selected row " + std::to_string(next) + " after " + std::to_string(at) + " with " +
                               std::to_string(rows) + " rows");
        ++selected;
        at = next;
    }
    const int selectedCount = static_cast<int>(SendMessageW(t.list, LVM_GETSELECTEDCOUNT, 0, 0));
    if (selectedCount != selected)
        return fail(t,
                    "selected count " + std::to_string(selectedCount) + ", rows selected " + std::to_string(selected));
    const int top = static_cast<int>(SendMessageW(t.list, LVM_GETTOPINDEX, 0, 0));
    if (top < 0 || top > std::max(0, rows - 1))
        return fail(t, "top row " + std::to_string(top) + " with " + std::to_string(rows) + " rows");

    for (int bar : {SB_HORZ, SB_VERT}) {
        SCROLLINFO info{};
        info.cbSize = sizeof(info);
        info.fMask = SIF_ALL;
        if (!GetScrollInfo(t.list, bar, &info))
            continue;
        // The last page ends at nMax: a range of 0..9 with a page of 4 allows positions up to 6. A
        // page of 0 counts as 1, and a page larger than the range leaves only nMin.
        const int highest = std::max(info.nMin, info.nMax - static_cast<int>(std::max(info.nPage, 1u)) + 1);
        if (info.nPos < info.nMin || info.nPos > highest)
            return fail(t, std::string(bar == SB_HORZ ? "horizontal" : "vertical") + " position " +
                               std::to_string(info.nPos) + " outside " + std::to_string(info.nMin) + ".." +
                               std::to_string(highest));
    }

    std::string layout = checkLayout(t);
    if (!layout.empty())
        return fail(t, layout);
    RECT client{};
    GetClientRect(t.list, &client);
    if (client.right > 0 && client.bottom > 0 && showsOnScreen(t.list)) {
        platform::user::WindowManager& manager = platform::user::WindowManager::instance();
        // UpdateWindow paints at once when something is invalid, so one invalid pixel must raise
        // the paint count. The test is limited to a list that shows and has a client area, as no
        // paint is due otherwise.
        const int before = manager.paintCount(t.list);
        const RECT corner{0, 0, 1, 1};
        InvalidateRect(t.list, &corner, FALSE);
        UpdateWindow(t.list);
        if (manager.paintCount(t.list) == before)
            return fail(t, "drawing is left switched off");
    }
    return {};
}

std::string checkFill(const CheckedList& t)
{
    const int client = clientWidth(t.list);
    const std::vector<int> widths = columnWidths(t.list);
    if (widths.empty() || client <= 0)
        return {};
    // The starting value's type makes the sum 64 bits wide; with a plain 0 two very wide columns
    // would overflow an int.
    const long long others = std::accumulate(widths.begin(), widths.end() - 1, 0LL);  // widths may reach INT_MAX
    const long long last = widths.back();
    // The last column takes what the others leave, down to 0, whatever its caption needs.
    if (last == std::max(0LL, client - others))
        return {};
    std::ostringstream out;
    out << "widths";
    for (int w : widths)
        out << ' ' << w;
    out << " in a client " << client << " wide";
    return fail(t, out.str());
}

std::string checkNoCaptureWithButtonsUp()
{
    const HWND capture = GetCapture();
    if (capture == nullptr)
        return {};
    // The capture belongs to no particular list, so the failure text below carries no list name.
    WCHAR className[16] = {};
    GetClassNameW(capture, className, 16);
    if (std::u16string_view(className) == POPUPMENU_CLASS)
        return {};
    return "a window keeps the mouse captured with no button down";
}
