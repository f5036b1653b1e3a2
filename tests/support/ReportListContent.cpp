// Fills a report-view list through its messages, as a caller would.
#include "tests/support/ReportListContent.h"

#include <string>

namespace {

// Adds columns and rows by sending list-view messages, numbering them from the count already in
// the list, so that a second call continues where the first stopped. Columns must be added before
// rows, because addTestRows writes sub-items for the columns it finds. The texts are ASCII, so
// widening them char by char is enough.
std::u16string toText(const std::string& text) { return std::u16string(text.begin(), text.end()); }

// A list view has no message for its column count, so its header control is asked.
int columnCount(HWND list) {
    const auto header = reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0));
    return static_cast<int>(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0));
}

}  // namespace

void addTestColumns(HWND list, const std::vector<int>& widths) {
    const int first = columnCount(list);
    for (int n = 0; n < static_cast<int>(widths.size()); ++n) {
        const int i = first + n;
        std::u16string caption = toText("Column " + std::to_string(i));
        LVCOLUMNW column{};
        column.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT;
        column.fmt = LVCFMT_LEFT;
        column.cx = widths[static_cast<std::size_t>(n)];
        column.pszText = caption.data();
        SendMessageW(list, LVM_INSERTCOLUMNW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&column));
    }
}

void addTestRows(HWND list, int count) {
    const int columns = columnCount(list);
    for (int n = 0; n < count; ++n) {
        // Asked again on each pass, so the new row goes at the end: with 3 rows present the first
        // one added is item(3).
        const int j = static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
        std::u16string caption = toText("item(" + std::to_string(j) + ")");
        LVITEMW item{};
        item.mask = LVIF_TEXT;
        item.iItem = j;
        item.pszText = caption.data();
        SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
        // Column 0 took its text from the insertion, so a list with one column skips this loop.
        for (int k = 1; k < columns; ++k) {
            std::u16string sub = toText("sub-item(" + std::to_string(j) + ", " + std::to_string(k) + ")");
            LVITEMW subItem{};
            subItem.iSubItem = k;
            subItem.pszText = sub.data();
            SendMessageW(list, LVM_SETITEMTEXTW, static_cast<WPARAM>(j), reinterpret_cast<LPARAM>(&subItem));
        }
    }
}
