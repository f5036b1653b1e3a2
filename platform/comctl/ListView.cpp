// The list view's window procedure, creation, layout of the header, scrolling and painting.
#include "platform/comctl/ListView.h"

#include <algorithm>
#include <climits>
#include <memory>

#include "platform/comctl/CommonControls.h"
#include "platform/comctl/HeaderWindowClass.h"
#include "platform/comctl/ListViewPainter.h"
#include "platform/user/ControlServices.h"

namespace platform::comctl {

namespace {

ListView* instanceOf(HWND hwnd) { return reinterpret_cast<ListView*>(GetWindowLongPtrW(hwnd, 0)); }

// A row or column index carried in a WPARAM. A value past an int's range names no row or column,
// rather than whichever one its low 32 bits happen to name; -1 stays -1 ("every row" where allowed).
int indexFrom(WPARAM wParam) {
    const auto value = static_cast<LONG_PTR>(wParam);
    if (value < INT_MIN || value > INT_MAX) return INT_MAX;
    return static_cast<int>(value);
}

// A bar's range, page and position for `count` units (rows or pixels); an empty range keeps a page.
SCROLLINFO barInfo(int count, int page, int position) {
    return SCROLLINFO{sizeof(SCROLLINFO),
                      SIF_RANGE | SIF_PAGE | SIF_POS,
                      0,
                      std::max(count - 1, 0),
                      static_cast<UINT>(count == 0 ? std::max(page, 1) : page),
                      position,
                      0};
}

// Whether a bar set by barInfo shows: its range holds more than one position, and more than a page.
bool barShows(int count, int page) { return count > 1 && count > page; }

}  // namespace

void registerListViewClass() {
    WNDCLASSW wc{};
    wc.style = CS_DBLCLKS | CS_GLOBALCLASS;
    wc.lpfnWndProc = &ListView::windowProc;
    wc.cbWndExtra = sizeof(ListView*);
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.lpszClassName = WC_LISTVIEWW;
    registerClassOnce(wc);
}

LRESULT ListView::windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto view = std::make_unique<ListView>(hwnd);
        SetWindowLongPtrW(hwnd, 0, reinterpret_cast<LONG_PTR>(view.release()));
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
    ListView* view = instanceOf(hwnd);
    if (!view) return DefWindowProcW(hwnd, message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrW(hwnd, 0, 0);
        // A handler of this view further up the stack (one whose notification destroyed the
        // window) still reads its state: the last of them to return frees it.
        if (view->m_runningHandlers > 0) view->m_released = true;
        else std::unique_ptr<ListView>{view}.reset();
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
    ++view->m_runningHandlers;
    LRESULT result = 0;
    try {
        result = view->handle(message, wParam, lParam);
    } catch (...) {
        // Nothing escapes a window procedure; the request simply fails.
        platform::user::reportHandlerException(hwnd, message);
        result = 0;
    }
    PELLITON_ASSERT(view->m_runningHandlers > 0);
    if (--view->m_runningHandlers == 0 && view->m_released) std::unique_ptr<ListView>{view}.reset();
    return result;
}

ListView::ListView(HWND hwnd)
    : m_hwnd(hwnd),
      m_font(fontFromHandle(nullptr)),
      m_rowHeight(ListViewLayout::rowHeightFor(gfx::lineHeight(m_font), spacing())) {}

ListView::~ListView() {
    if (m_header && IsWindow(m_header)) setHeaderObserver(m_header, nullptr);
}

std::size_t ListView::rowBytes(HWND list) {
    WCHAR name[32] = {};
    GetClassNameW(list, name, 32);
    if (std::u16string_view(name) != std::u16string_view(WC_LISTVIEWW)) return 0;
    const ListView* view = instanceOf(list);
    return view ? view->m_rows.bytesUsed() : 0;
}

LRESULT ListView::handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE: return onCreate(reinterpret_cast<const CREATESTRUCTW*>(lParam));
    case WM_DESTROY: onDestroy(); break;
    case WM_SIZE: onSize(); return 0;
    case WM_PAINT: onPaint(); return 0;
    case WM_ERASEBKGND: return 1;  // WM_PAINT covers every pixel
    case WM_NOTIFY: return handleNotify(reinterpret_cast<const NMHDR*>(lParam));
    case WM_VSCROLL: onVScroll(LOWORD(wParam), thumbPosition(SB_VERT, HIWORD(wParam))); return 0;
    case WM_HSCROLL: onHScroll(LOWORD(wParam), thumbPosition(SB_HORZ, HIWORD(wParam))); return 0;
    case WM_MOUSEWHEEL: onMouseWheel(GET_WHEEL_DELTA_WPARAM(wParam)); return 0;
    case WM_LBUTTONDOWN: onButtonDown({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}, wParam); return 0;
    case WM_LBUTTONDBLCLK: onDoubleClick({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}, wParam); return 0;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK: onRightButtonDown({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}); return 0;
    case WM_LBUTTONUP: onButtonUp({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}, false); return 0;
    case WM_RBUTTONUP: onButtonUp({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}, true); return 0;
    case WM_KEYDOWN: onKeyDown(static_cast<UINT>(wParam)); return 0;
    case WM_CHAR: onChar(static_cast<char16_t>(wParam)); return 0;
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_SETFOCUS:
    case WM_KILLFOCUS: invalidateRowArea(); return 0;
    case WM_SETFONT: setFont(reinterpret_cast<HFONT>(wParam), LOWORD(lParam) != 0); return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(m_fontHandle);
    default: {
        bool handled = false;
        const LRESULT result = handleRequest(message, wParam, lParam, handled);
        if (handled) return result;
        break;
    }
    }
    return DefWindowProcW(m_hwnd, message, wParam, lParam);
}

LRESULT ListView::handleRequest(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) {
    handled = true;
    const int index = indexFrom(wParam);
    switch (message) {
    case LVM_GETHEADER: return reinterpret_cast<LRESULT>(m_header);
    case LVM_GETITEMCOUNT: return m_rows.count();
    case LVM_INSERTCOLUMNW: return insertColumn(index, reinterpret_cast<const LVCOLUMNW*>(lParam));
    case LVM_DELETECOLUMN: return deleteColumn(index);
    case LVM_GETCOLUMNW: return getColumn(index, reinterpret_cast<LVCOLUMNW*>(lParam));
    case LVM_SETCOLUMNW: return setColumn(index, reinterpret_cast<const LVCOLUMNW*>(lParam));
    case LVM_GETCOLUMNWIDTH: return ListViewColumns(m_header).width(index);
    case LVM_SETCOLUMNWIDTH: return setColumnWidth(index, static_cast<short>(LOWORD(lParam)));
    case LVM_INSERTITEMW: return insertItem(reinterpret_cast<const LVITEMW*>(lParam));
    case LVM_DELETEITEM: return deleteItem(index);
    case LVM_DELETEALLITEMS: return deleteAllItems();
    case LVM_SETITEMTEXTW: return setItemText(index, reinterpret_cast<const LVITEMW*>(lParam));
    case LVM_GETITEMTEXTW: return getItemText(index, reinterpret_cast<LVITEMW*>(lParam));
    case LVM_GETITEMW: return getItem(reinterpret_cast<LVITEMW*>(lParam));
    case LVM_SETITEMW: return setItem(reinterpret_cast<const LVITEMW*>(lParam));
    case LVM_SETITEMSTATE: return setItemState(index, reinterpret_cast<const LVITEMW*>(lParam));
    case LVM_GETITEMSTATE:
        return m_rows.contains(index) ? static_cast<LRESULT>(m_rows.state(index) & static_cast<UINT>(lParam)) : 0;
    case LVM_SORTITEMS: return sortItems(reinterpret_cast<PFNLVCOMPARE>(lParam), static_cast<LPARAM>(wParam), false);
    case LVM_SORTITEMSEX: return sortItems(reinterpret_cast<PFNLVCOMPARE>(lParam), static_cast<LPARAM>(wParam), true);
    case LVM_FINDITEMW: return findItem(index, reinterpret_cast<const LVFINDINFOW*>(lParam));
    case LVM_SETITEMCOUNT: return setItemCount(index, static_cast<DWORD>(lParam));
    case LVM_GETNEXTITEM: return getNextItem(index, static_cast<UINT>(LOWORD(lParam)));
    case LVM_GETSELECTEDCOUNT: return selectedCount();
    case LVM_SETEXTENDEDLISTVIEWSTYLE: return setExtendedStyle(static_cast<DWORD>(wParam), static_cast<DWORD>(lParam));
    case LVM_GETEXTENDEDLISTVIEWSTYLE: return m_extendedStyle;
    case LVM_GETITEMRECT: return getItemRect(index, reinterpret_cast<RECT*>(lParam));
    case LVM_GETSUBITEMRECT: return getSubItemRect(index, reinterpret_cast<RECT*>(lParam));
    case LVM_HITTEST: return hitTest(reinterpret_cast<LVHITTESTINFO*>(lParam), false);
    case LVM_SUBITEMHITTEST: return hitTest(reinterpret_cast<LVHITTESTINFO*>(lParam), true);
    case LVM_ISITEMVISIBLE: return isItemVisible(index);
    case LVM_ENSUREVISIBLE: return ensureVisible(index, lParam != 0);
    case LVM_GETTOPINDEX: return m_topRow;
    case LVM_GETCOUNTPERPAGE: return rowLayout().countPerPage();
    case LVM_SCROLL: {
        // Added in 64 bits and clamped, so a huge distance scrolls to the end instead of overflowing.
        const auto clampToInt = [](long long v) {
            return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX));
        };
        scrollPixelsTo(clampToInt(m_scrollX + static_cast<long long>(static_cast<int>(static_cast<LONG_PTR>(wParam)))));
        scrollRowsTo(
            clampToInt(m_topRow + static_cast<long long>(static_cast<int>(lParam)) / std::max(1, m_rowHeight)));
        return TRUE;
    }
    case LVM_GETSTRINGWIDTHW: {
        const auto* text = reinterpret_cast<LPCWSTR>(lParam);
        return text ? gfx::measureText(m_font, text).width : 0;
    }
    default: handled = false; return 0;
    }
}

LRESULT ListView::handleNotify(const NMHDR* header) {
    if (!header || header->hwndFrom != m_header)
        return DefWindowProcW(m_hwnd, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(header));
    switch (header->code) {
    case HDN_DIVIDERDBLCLICKW:
    case HDN_DIVIDERDBLCLICKA:
        setColumnWidth(reinterpret_cast<const NMHEADERW*>(header)->iItem, LVSCW_AUTOSIZE);
        return 0;
    case HDN_ITEMCLICKW:
    case HDN_ITEMCLICKA: {
        NMLISTVIEW record{};
        record.hdr.code = LVN_COLUMNCLICK;
        record.iItem = -1;
        record.iSubItem = reinterpret_cast<const NMHEADERW*>(header)->iItem;
        notifyParent(record.hdr);
        return 0;
    }
    default:
        // HDN_ITEMCHANGING and HDN_BEGINTRACK are allowed; the layout follows headerLayoutChanged.
        return 0;
    }
}

LRESULT ListView::onCreate(const CREATESTRUCTW* create) {
    registerHeaderClass();
    if (hasStyle(LVS_OWNERDATA)) m_rows.setVirtualCount(0);
    const HINSTANCE instance = create ? create->hInstance : nullptr;
    DWORD headerStyle = WS_CHILD | HDS_HORZ | HDS_BUTTONS | HDS_FULLDRAG;
    if (!hasStyle(LVS_NOCOLUMNHEADER)) headerStyle |= WS_VISIBLE;
    m_header = CreateWindowExW(0, WC_HEADERW, nullptr, headerStyle, 0, 0, 0, 0, m_hwnd, nullptr, instance, nullptr);
    if (!m_header) return -1;
    setHeaderObserver(m_header, this);
    layoutHeader();
    updateScrollBars();
    return 0;
}

void ListView::onDestroy() {
    m_destroying = true;
    if (m_header && IsWindow(m_header)) setHeaderObserver(m_header, nullptr);
}

void ListView::headerLayoutChanged(HWND) {
    if (m_destroying) return;
    updateScrollBars();
    invalidateRowArea();
}

// The header takes the same font; its height, the rows' height and so the page and the scroll
// ranges follow. The client width stays, so the columns keep their widths.
void ListView::setFont(HFONT font, bool redraw) {
    gfx::Font resolved = fontFromHandle(font);
    const bool changed = !(resolved == m_font);
    m_fontHandle = font;
    m_font = std::move(resolved);
    if (m_header)
        SendMessageW(m_header, WM_SETFONT, reinterpret_cast<WPARAM>(font), MAKELPARAM(redraw ? TRUE : FALSE, 0));
    if (changed) {
        m_rowHeight = ListViewLayout::rowHeightFor(gfx::lineHeight(m_font), spacing());
        layoutHeader();
        updateScrollBars();
    }
    if (redraw) InvalidateRect(m_hwnd, nullptr, TRUE);
}

void ListView::onSize() {
    layoutHeader();
    updateScrollBars();
    InvalidateRect(m_hwnd, nullptr, FALSE);
}

bool ListView::hasStyle(DWORD style) const {
    return (static_cast<DWORD>(GetWindowLongW(m_hwnd, GWL_STYLE)) & style) == style;
}

gfx::Size ListView::clientSize() const {
    RECT client{};
    GetClientRect(m_hwnd, &client);
    return {client.right - client.left, client.bottom - client.top};
}

ListViewMetrics ListView::metrics() const {
    ListViewMetrics metrics;
    metrics.client = clientSize();
    metrics.headerHeight = m_headerHeight;
    metrics.rowHeight = m_rowHeight;
    metrics.rowCount = m_rows.count();
    metrics.topRow = m_topRow;
    metrics.scrollX = m_scrollX;
    metrics.checkBoxes = (m_extendedStyle & LVS_EX_CHECKBOXES) != 0;
    metrics.fullRowSelect = (m_extendedStyle & LVS_EX_FULLROWSELECT) != 0;
    metrics.spacing = spacing();
    return metrics;
}

ListViewMetrics::Spacing ListView::spacing() { return ListViewMetrics::Spacing::at(displayScale()); }

ListViewLayout ListView::layout() const {
    return ListViewLayout(metrics(), m_header ? ListViewColumns(m_header).spans() : std::vector<ColumnSpan>{});
}

ListViewLayout ListView::rowLayout() const { return ListViewLayout(metrics(), {}); }

int ListView::totalColumnWidth() const { return m_header ? ListViewColumns(m_header).totalWidth() : 0; }

void ListView::layoutHeader() {
    if (!m_header) return;
    if (hasStyle(LVS_NOCOLUMNHEADER)) {
        m_headerHeight = 0;
        return;
    }
    RECT client{};
    GetClientRect(m_hwnd, &client);
    WINDOWPOS position{};
    HDLAYOUT request{&client, &position};
    SendMessageW(m_header, HDM_LAYOUT, 0, reinterpret_cast<LPARAM>(&request));
    m_headerHeight = std::max(0, position.cy);
    placeHeader(totalColumnWidth());
}

void ListView::placeHeader(int totalWidth) {
    if (!m_header || hasStyle(LVS_NOCOLUMNHEADER)) return;
    // The header scrolls with the rows: it starts left of the client area by the scroll offset
    // and reaches at least to the client's right edge.
    const int width = std::max(clientSize().width + m_scrollX, totalWidth);
    const RECT wanted{-m_scrollX, 0, -m_scrollX + width, m_headerHeight};
    if (EqualRect(&wanted, &m_headerPlacement)) return;
    m_headerPlacement = wanted;
    SetWindowPos(m_header, nullptr, wanted.left, 0, width, m_headerHeight, SWP_NOZORDER | SWP_NOACTIVATE);
}

void ListView::clampScrollPosition(const ListViewLayout& rows, int totalWidth) {
    const int page = std::max(1, rows.countPerPage());
    const int maxTop = std::max(0, m_rows.count() - page);
    // A client with no width still pages by one pixel, as its bar does: the two stay in step.
    const int maxX = std::max(0, totalWidth - std::max(1, rows.metrics().client.width));
    const int top = std::clamp(m_topRow, 0, maxTop);
    const int x = std::clamp(m_scrollX, 0, maxX);
    if (top == m_topRow && x == m_scrollX) return;
    m_topRow = top;
    m_scrollX = x;
    InvalidateRect(m_hwnd, nullptr, FALSE);
}

// Which bars the rows and the columns need, decided together, and the client they leave. A bar
// takes room from the other direction: the columns may fit only without the vertical bar, the rows
// only without the horizontal one.
gfx::Size ListView::clientWithNeededBars(int rows, int totalWidth) const {
    const gfx::Size bare = clientWithoutBars();
    const auto clientWith = [&](bool vertical, bool horizontal) {
        return gfx::Size{std::max(0, bare.width - (vertical ? GetSystemMetrics(SM_CXVSCROLL) : 0)),
                         std::max(0, bare.height - (horizontal ? GetSystemMetrics(SM_CYHSCROLL) : 0))};
    };
    bool vertical = barShows(rows, pageWithin(bare));
    const bool horizontal = barShows(totalWidth, clientWith(vertical, false).width);
    if (horizontal && !vertical) vertical = barShows(rows, pageWithin(clientWith(false, true)));
    return clientWith(vertical, horizontal);
}

// Sets both bars, in one pass, as the rows and the columns' total width need them. A bar that
// comes or goes changes the client and sends WM_SIZE, whose handler (a subclass filling its last
// column) may change the columns and so update the bars again, nested: that update saw the newer
// columns, and this one leaves the rest to it.
void ListView::updateScrollBars() {
    const unsigned update = ++m_scrollBarUpdates;
    const int rows = m_rows.count();
    const int total = totalColumnWidth();
    ListViewMetrics withBars = metrics();
    withBars.client = clientWithNeededBars(rows, total);
    const ListViewLayout after(withBars, {});
    clampScrollPosition(after, total);

    const SCROLLINFO vertical = barInfo(rows, after.countPerPage(), m_topRow);
    SetScrollInfo(m_hwnd, SB_VERT, &vertical, TRUE);
    if (update != m_scrollBarUpdates) return;
    const SCROLLINFO horizontal = barInfo(total, withBars.client.width, m_scrollX);
    SetScrollInfo(m_hwnd, SB_HORZ, &horizontal, TRUE);
    if (update != m_scrollBarUpdates) return;
    placeHeader(total);
}

// From the outer rectangle less the border, as thick on the far sides as on the near ones: the
// client plus the bars' sizes would count a bar wider than the room it was given.
gfx::Size ListView::clientWithoutBars() const {
    RECT outer{};
    GetWindowRect(m_hwnd, &outer);
    POINT origin{0, 0};
    ClientToScreen(m_hwnd, &origin);
    const int width = (outer.right - outer.left) - 2 * (origin.x - outer.left);
    const int height = (outer.bottom - outer.top) - 2 * (origin.y - outer.top);
    return {std::max(0, width), std::max(0, height)};
}

int ListView::pageWithin(gfx::Size client) const {
    ListViewMetrics bare = metrics();
    bare.client = client;
    return ListViewLayout(bare, {}).countPerPage();
}

void ListView::scrollRowsTo(int topRow) {
    const int page = std::max(1, rowLayout().countPerPage());
    const int top = std::clamp(topRow, 0, std::max(0, m_rows.count() - page));
    if (top == m_topRow) return;
    m_topRow = top;
    invalidateRowArea();
    updateScrollBars();
}

void ListView::scrollPixelsTo(int scrollX) {
    const int x = std::clamp(scrollX, 0, std::max(0, totalColumnWidth() - std::max(1, clientSize().width)));
    if (x == m_scrollX) return;
    m_scrollX = x;
    invalidateRowArea();
    updateScrollBars();
}

// The message carries only 16 bits of the thumb's position; the bar's tracking position has all
// of them when it agrees with those 16 bits (a drag on the bar itself), as past row 65535.
int ListView::thumbPosition(int bar, WORD carried) const {
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_TRACKPOS, 0, 0, 0, 0, 0};
    if (GetScrollInfo(m_hwnd, bar, &info) && (info.nTrackPos & 0xFFFF) == carried) return info.nTrackPos;
    return carried;
}

void ListView::onVScroll(int code, int thumb) {
    const int page = std::max(1, rowLayout().countPerPage());
    switch (code) {
    case SB_LINEUP: scrollRowsTo(m_topRow - 1); break;
    case SB_LINEDOWN: scrollRowsTo(m_topRow + 1); break;
    case SB_PAGEUP: scrollRowsTo(m_topRow - page); break;
    case SB_PAGEDOWN: scrollRowsTo(m_topRow + page); break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: scrollRowsTo(thumb); break;
    case SB_TOP: scrollRowsTo(0); break;
    case SB_BOTTOM: scrollRowsTo(m_rows.count()); break;
    default: break;
    }
}

void ListView::onHScroll(int code, int thumb) {
    const int page = std::max(1, clientSize().width);
    switch (code) {
    case SB_LINELEFT: scrollPixelsTo(m_scrollX - kLineScrollPixels); break;
    case SB_LINERIGHT: scrollPixelsTo(m_scrollX + kLineScrollPixels); break;
    case SB_PAGELEFT: scrollPixelsTo(m_scrollX - page); break;
    case SB_PAGERIGHT: scrollPixelsTo(m_scrollX + page); break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: scrollPixelsTo(thumb); break;
    case SB_LEFT: scrollPixelsTo(0); break;
    case SB_RIGHT: scrollPixelsTo(totalColumnWidth()); break;
    default: break;
    }
}

void ListView::onMouseWheel(int delta) {
    // Partial wheel turns add up until they make a whole notch.
    m_wheelRemainder += delta;
    const int notches = m_wheelRemainder / WHEEL_DELTA;
    m_wheelRemainder -= notches * WHEEL_DELTA;
    if (notches != 0) scrollRowsTo(m_topRow - notches * kWheelRows);
}

void ListView::invalidateRowBand(const ListViewLayout& rows, int top, int bottom) {
    const gfx::Rect area = rows.rowArea();
    const gfx::Rect band = gfx::Rect{area.left, top, area.right, bottom}.intersected(area);
    if (band.isEmpty()) return;
    const RECT rect = user::toRECT(band);
    InvalidateRect(m_hwnd, &rect, FALSE);
}

void ListView::invalidateRowArea() {
    const ListViewLayout rows = rowLayout();
    invalidateRowBand(rows, rows.rowArea().top, rows.rowArea().bottom);
}

void ListView::invalidateRow(int row) {
    const ListViewLayout rows = rowLayout();
    invalidateRowBand(rows, rows.rowTop(row), rows.rowTop(row) + m_rowHeight);
}

void ListView::invalidateRows(int firstRow) {
    const ListViewLayout rows = rowLayout();
    invalidateRowBand(rows, rows.rowTop(firstRow), rows.rowArea().bottom);
}

void ListView::onPaint() {
    // The header covers its band of the client area and paints it itself; the rows never reach it.
    // Left in the update area, the band would have the header paint once more after the rows.
    if (m_header && m_headerHeight > 0 && IsWindowVisible(m_header)) {
        const RECT band{0, 0, clientSize().width, m_headerHeight};
        RedrawWindow(m_hwnd, &band, nullptr, RDW_VALIDATE | RDW_NOCHILDREN);
    }
    PAINTSTRUCT ps{};
    HDC dc = BeginPaint(m_hwnd, &ps);
    if (gfx::Canvas* canvas = dc ? user::canvasFromDC(dc) : nullptr) {
        const ListViewLayout current = layout();
        ListViewPaintOptions options;
        options.hasFocus = GetFocus() == m_hwnd;
        options.showSelAlways = hasStyle(LVS_SHOWSELALWAYS);
        options.doubleBuffer = (m_extendedStyle & LVS_EX_DOUBLEBUFFER) != 0;
        options.font = m_font;
        options.callbackText = [this](int row, int subItem, std::u16string& scratch) {
            return cellText(row, subItem, scratch);
        };
        const gfx::Rect update = user::fromRECT(ps.rcPaint).intersected(current.rowArea());
        const auto range = current.rowsMeeting(update.top, update.bottom);
        if (m_rows.isVirtual() && range.first < range.last) {
            // The parent may fetch the rows' data in one go before it is asked cell by cell.
            NMLVCACHEHINT hint{};
            hint.hdr.code = LVN_ODCACHEHINT;
            hint.iFrom = range.first;
            hint.iTo = range.last - 1;
            notifyParent(hint.hdr);
        }
        ListViewPainter(current, m_rows, options).paint(*canvas, update);
    }
    EndPaint(m_hwnd, &ps);
}

}  // namespace platform::comctl
