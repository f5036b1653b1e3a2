// The "SysListView32" window in report view: rows below a header child whose items hold the widths.
//
// Call flow: ListView::windowProc finds the instance in the window's extra bytes and hands each
// message to one typed handler. The requests on columns and rows are in ListViewItems.cpp, texts
// the parent supplies (LVN_GETDISPINFOW) in ListViewText.cpp, sorting in ListViewSort.cpp, mouse
// and keyboard in ListViewInput.cpp, finding rows and type-ahead in ListViewFind.cpp, everything
// else (creation, scrolling, painting) in ListView.cpp. Widths are never copied: every layout reads the header afresh (ListViewColumns),
// and the header calls headerLayoutChanged after each change, so painting and the scroll ranges
// stay right even when a subclass swallows the header's notifications.
//
// Results for misuse, with nothing changed: a row or column outside 0..count-1 or a null record
// gives FALSE (LVM_SETCOLUMNWIDTH, LVM_DELETECOLUMN, LVM_SETITEMTEXTW, LVM_SETITEMW, LVM_GETITEMW,
// LVM_SETITEMSTATE, LVM_DELETEITEM, LVM_GETITEMRECT, LVM_GETSUBITEMRECT, LVM_ENSUREVISIBLE),
// 0 (LVM_GETCOLUMNWIDTH, LVM_GETITEMTEXTW, LVM_GETITEMSTATE, LVM_ISITEMVISIBLE) or -1
// (LVM_INSERTCOLUMNW, LVM_INSERTITEMW with a null record, LVM_HITTEST). A requested width is the
// signed low word of the parameter: -1 and -2 fit, other negative values become 0, so a width is
// at most 32767 and the bits above the low word are ignored. Texts are copied at most
// cchTextMax - 1 characters and a NUL; LVM_INSERTITEMW clamps the row to 0..count.
#pragma once

#include "platform/comctl/HeaderObserver.h"
#include "platform/comctl/ListViewColumns.h"
#include "platform/comctl/ListViewLayout.h"
#include "platform/comctl/ListViewRows.h"
#include "platform/gfx/Canvas.h"
#include "platform/win32/Win32.h"

namespace platform::comctl {

// Registers the window class (idempotent).
void registerListViewClass();

class ListView final : public HeaderObserver {
public:
    static LRESULT windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

    explicit ListView(HWND hwnd);
    ~ListView() override;
    ListView(const ListView&) = delete;
    ListView& operator=(const ListView&) = delete;

    void headerLayoutChanged(HWND header) override;

    // Memory the rows hold, for the benchmarks' per-row figure.
    static std::size_t rowBytes(HWND list);

private:
    static constexpr int kLineScrollPixels = 10;
    static constexpr int kWheelRows = 3;

    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT handleRequest(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
    LRESULT handleNotify(const NMHDR* header);

    // ListView.cpp: creation, layout, scrolling, painting.
    LRESULT onCreate(const CREATESTRUCTW* create);
    void onDestroy();
    void onSize();
    void setFont(HFONT font, bool redraw);
    void onPaint();
    void layoutHeader();
    void placeHeader(int totalWidth);
    // The client that the bars the rows and columns need will leave.
    gfx::Size clientWithNeededBars(int rows, int totalWidth) const;
    void updateScrollBars();
    void clampScrollPosition(const ListViewLayout& rows, int totalWidth);
    // The client area as it would be with neither scroll bar, and the whole rows a client holds.
    gfx::Size clientWithoutBars() const;
    int pageWithin(gfx::Size client) const;
    void scrollRowsTo(int topRow);
    void scrollPixelsTo(int scrollX);
    int thumbPosition(int bar, WORD carried) const;
    void onVScroll(int code, int thumb);
    void onHScroll(int code, int thumb);
    void onMouseWheel(int delta);
    void invalidateRows(int firstRow);
    void invalidateRow(int row);
    void invalidateRowArea();
    // The rows' band between two client y's, clipped to the band.
    void invalidateRowBand(const ListViewLayout& rows, int top, int bottom);
    ListViewMetrics metrics() const;
    static ListViewMetrics::Spacing spacing();
    ListViewLayout layout() const;
    // The rows' band, tops and page need no columns: this layout spares reading every column from
    // the header, which invalidation does on each width change of a drag. Its column figures are empty.
    ListViewLayout rowLayout() const;
    // The columns' total width, from the header (0 without one).
    int totalColumnWidth() const;
    gfx::Size clientSize() const;
    bool hasStyle(DWORD style) const;

    // ListViewItems.cpp: requests on columns and rows.
    LRESULT insertColumn(int index, const LVCOLUMNW* column);
    LRESULT deleteColumn(int column);
    LRESULT getColumn(int column, LVCOLUMNW* out) const;
    LRESULT setColumn(int column, const LVCOLUMNW* in);
    LRESULT setColumnWidth(int column, int requested);
    int fittedWidth(int column, bool useHeader);
    int cellsWidth(int column);
    int headerTextWidth(int column) const;
    LRESULT insertItem(const LVITEMW* item);
    LRESULT deleteItem(int row);
    LRESULT deleteAllItems();
    LRESULT setItemText(int row, const LVITEMW* item);
    LRESULT getItemText(int row, LVITEMW* item);
    LRESULT getItem(LVITEMW* item);
    LRESULT setItem(const LVITEMW* item);
    LRESULT setItemState(int row, const LVITEMW* item);
    // Sorts with the caller's comparison of item data (byIndex false) or of row indices.
    LRESULT sortItems(PFNLVCOMPARE compare, LPARAM lParamSort, bool byIndex);
    // Owner data: the count of rows the parent holds; a list of its own only makes room.
    LRESULT setItemCount(int count, DWORD flags);
    LRESULT getNextItem(int start, UINT flags) const;
    LRESULT selectedCount() const;
    LRESULT setExtendedStyle(DWORD mask, DWORD styles);
    LRESULT getItemRect(int row, RECT* rect) const;
    LRESULT getSubItemRect(int row, RECT* rect) const;
    LRESULT hitTest(LVHITTESTINFO* info, bool subItems) const;
    LRESULT isItemVisible(int row) const;
    LRESULT ensureVisible(int row, bool partialOk);
    bool validSubItem(int subItem) const;
    int copyText(int row, int subItem, LPWSTR buffer, int capacity);
    // ListViewText.cpp: texts the parent supplies on demand (LPSTR_TEXTCALLBACKW cells).
    static constexpr int kCallbackTextChars = 260;  // the buffer a parent fills for painting and fitting
    // A cell's text: the row's own, or the parent's answer, then held in scratch.
    std::u16string_view cellText(int row, int subItem, std::u16string& scratch);
    // Asks the parent for a callback cell's text into the buffer (capacity > 0); the characters copied.
    int askText(int row, int subItem, LPWSTR buffer, int capacity);
    // Stores a caller's text for a cell; LPSTR_TEXTCALLBACKW makes the cell ask the parent.
    void storeText(int row, int subItem, LPCWSTR text);
    // Changes a row's state bits under mask, with LVN_ITEMCHANGING/LVN_ITEMCHANGED; false if refused.
    bool changeState(int row, UINT state, UINT mask);
    LRESULT notifyParent(NMHDR& header) const;
    LRESULT notifyRow(UINT code, int row, UINT newState = 0, UINT oldState = 0, UINT changed = 0) const;

    // ListViewFind.cpp: LVM_FINDITEMW and type-ahead.
    static constexpr DWORD kTypeAheadMillis = 1000;  // characters typed within this join one search
    LRESULT findItem(int start, const LVFINDINFOW* find);
    bool matches(int row, const LVFINDINFOW& find, std::u16string& scratch);
    void onChar(char16_t typed);
    // Owner data: LVM_FINDITEMW is the parent's to answer, through LVN_ODFINDITEMW.
    LRESULT findVirtualItem(int start, const LVFINDINFOW& find);

    // ListViewInput.cpp: mouse and keyboard.
    void onButtonDown(gfx::Point point, WPARAM keys);
    void onRightButtonDown(gfx::Point point);
    // NM_CLICK or NM_RCLICK when a press that began in the list ends in it.
    void onButtonUp(gfx::Point point, bool right);
    void onDoubleClick(gfx::Point point, WPARAM keys);
    // NM_CLICK, NM_DBLCLK, NM_RCLICK or LVN_ITEMACTIVATE about the row at the point (or, for
    // Enter, the focused row, with no point).
    void notifyActivate(UINT code, int row, int subItem, gfx::Point point);
    void onKeyDown(UINT virtualKey);
    void toggleCheck(int row);
    void selectOnly(int row);
    void selectRange(int from, int to);
    void moveFocus(int target);
    int focusedRow() const;
    int pageTarget(int focus, bool down) const;

    HWND m_hwnd;
    int m_runningHandlers = 0;  // calls of handle() on the stack
    bool m_released = false;  // the window is gone; freed when the last running handler returns
    HWND m_header = nullptr;
    ListViewRows m_rows;
    DWORD m_extendedStyle = 0;
    gfx::Font m_font;
    HFONT m_fontHandle = nullptr;
    int m_rowHeight;
    int m_headerHeight = 0;
    int m_topRow = 0;
    int m_scrollX = 0;
    int m_wheelRemainder = 0;
    int m_anchorRow = -1;
    bool m_leftPressed = false;  // a left press in the list awaits its release (no double-click)
    bool m_rightPressed = false;
    std::u16string m_typed;  // the type-ahead search so far
    DWORD m_lastTyped = 0;  // message time of its last character
    RECT m_headerPlacement{};
    unsigned m_scrollBarUpdates = 0;  // counts the updates begun, so that one sees a nested one
    bool m_destroying = false;
};

}  // namespace platform::comctl
