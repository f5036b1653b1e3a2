// The list view's requests on columns and rows: insert, delete, texts, states, rectangles.
#include <algorithm>

#include "platform/comctl/HeaderWindowClass.h"
#include "platform/comctl/ListView.h"
#include "platform/gfx/TextMeasurer.h"
#include "platform/user/ControlServices.h"

namespace platform::comctl {

namespace {

// Only the alignment bits carry over; other LVCFMT_ bits are dropped. HDF_STRING goes with each
// result because the header shows an item's text only when its format has that flag.
int headerFormatOf(int listFormat) {
    switch (listFormat & (LVCFMT_RIGHT | LVCFMT_CENTER)) {
    case LVCFMT_RIGHT: return HDF_RIGHT | HDF_STRING;
    case LVCFMT_CENTER: return HDF_CENTER | HDF_STRING;
    default: return HDF_LEFT | HDF_STRING;
    }
}

}  // namespace

// ---- Columns -------------------------------------------------------------------------------

LRESULT ListView::insertColumn(int index, const LVCOLUMNW* column) {
    // Callers get the new column's index, so failure is -1 and not 0, which is a valid index.
    if (!column || !m_header) return -1;
    HDITEMW item{};
    item.mask = HDI_FORMAT | HDI_WIDTH;
    item.fmt = headerFormatOf(column->mask & LVCF_FMT ? column->fmt : LVCFMT_LEFT);
    // A column given without a width starts at 0, and a negative width is raised to 0.
    item.cxy = column->mask & LVCF_WIDTH ? std::max(0, column->cx) : 0;
    if ((column->mask & LVCF_TEXT) && column->pszText) {
        item.mask |= HDI_TEXT;
        item.pszText = column->pszText;
    }
    const int count = ListViewColumns(m_header).count();
    // An index out of range is moved to the nearest end: with three columns, -5 inserts at 0 and
    // 99 appends at 3.
    const int at = std::clamp(index, 0, count);
    const LRESULT inserted =
        SendMessageW(m_header, HDM_INSERTITEMW, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(&item));
    // The row texts are moved only after the header has accepted the column. Shifting them after a
    // refusal would put each text under the wrong caption.
    if (inserted < 0) return -1;
    // Sub-item k is column k: the texts right of the new column move one column along with it. The
    // header has already told headerLayoutChanged, which set the bars and invalidated the rows.
    m_rows.insertSubItem(static_cast<int>(inserted));
    return inserted;
}

// The header goes first here too: if it refuses, the row texts stay as they are and still match
// the columns. Erasing the sub-item moves the texts to its right one column back.
LRESULT ListView::deleteColumn(int column) {
    if (!ListViewColumns(m_header).contains(column)) return FALSE;
    if (!SendMessageW(m_header, HDM_DELETEITEM, static_cast<WPARAM>(column), 0)) return FALSE;
    m_rows.eraseSubItem(column);  // the bars and the repaint followed from headerLayoutChanged
    return TRUE;
}

// The caller's mask selects which members are filled in; the others are left alone. Format and
// width come from the header on each call, so no copy kept by the list can go stale.
LRESULT ListView::getColumn(int column, LVCOLUMNW* out) const {
    const ListViewColumns columns(m_header);
    if (!out || !columns.contains(column)) return FALSE;
    if (out->mask & LVCF_FMT) out->fmt = columns.format(column);
    if (out->mask & LVCF_WIDTH) out->cx = columns.width(column);
    if (out->mask & LVCF_SUBITEM) out->iSubItem = column;
    if (out->mask & LVCF_TEXT) {
        // A text request needs a buffer with room for at least the terminator.
        if (!out->pszText || out->cchTextMax <= 0) return FALSE;
        HDITEMW item{};
        item.mask = HDI_TEXT;
        item.pszText = out->pszText;
        item.cchTextMax = out->cchTextMax;
        SendMessageW(m_header, HDM_GETITEMW, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&item));
    }
    return TRUE;
}

// Gathers the requested changes into one header item, so format, width and text reach the header
// in a single message. Members whose mask bit is missing keep their present value there.
LRESULT ListView::setColumn(int column, const LVCOLUMNW* in) {
    if (!in || !ListViewColumns(m_header).contains(column)) return FALSE;
    HDITEMW item{};
    if (in->mask & LVCF_FMT) {
        item.mask |= HDI_FORMAT;
        item.fmt = headerFormatOf(in->fmt);
    }
    if (in->mask & LVCF_WIDTH) {
        item.mask |= HDI_WIDTH;
        item.cxy = std::max(0, in->cx);
    }
    if ((in->mask & LVCF_TEXT) && in->pszText) {
        item.mask |= HDI_TEXT;
        item.pszText = in->pszText;
    }
    // Reached when the mask names nothing the header stores, such as LVCF_SUBITEM alone, or a text
    // with a null pointer. It counts as success and sends nothing.
    if (item.mask == 0) return TRUE;
    const LRESULT ok =
        SendMessageW(m_header, HDM_SETITEMW, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&item));
    // The cells take their alignment and edges from the header, so the rows must be painted again
    // even when only the column's format changed.
    invalidateRowArea();
    return ok ? TRUE : FALSE;
}

// The width is the signed low word of the request: -1 fits the cells, -2 fits header and cells
// (the last column takes what the others leave, down to 0, its caption then cut like any text),
// any other negative value becomes 0. The header
// then announces the change to this list, nested inside the request, whatever the value.
LRESULT ListView::setColumnWidth(int column, int requested) {
    if (!ListViewColumns(m_header).contains(column)) return FALSE;
    int width = 0;
    if (requested == LVSCW_AUTOSIZE) width = fittedWidth(column, false);
    else if (requested == LVSCW_AUTOSIZE_USEHEADER) width = fittedWidth(column, true);
    else width = std::max(0, requested);
    HDITEMW item{};
    item.mask = HDI_WIDTH;
    item.cxy = width;
    return SendMessageW(m_header, HDM_SETITEMW, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&item)) ? TRUE
                                                                                                              : FALSE;
}

int ListView::fittedWidth(int column, bool useHeader) {
    const ListViewColumns columns(m_header);
    if (!useHeader) return cellsWidth(column);
    if (column == columns.count() - 1) {
        // The edge where the last column starts: the total less the last width would count a
        // width beyond the header's largest edge and fill far past the client. No floor at the
        // caption's width: a fill wider than the space left would bring a horizontal bar.
        const int others = columns.left(column);
        return std::max(0, clientSize().width - others);
    }
    return std::max(cellsWidth(column), headerTextWidth(column));
}

int ListView::cellsWidth(int column) {
    gfx::TextMeasurer& measurer = gfx::textMeasurer(m_font);
    int widest = 0;
    std::u16string scratch;
    // Owner data is measured over the rows the list can show: the parent may hold millions.
    int first = 0;
    int end = m_rows.count();
    if (m_rows.isVirtual()) {
        first = m_topRow;
        end = std::min(end, m_topRow + rowLayout().countPerPage() + 1);
    }
    for (int row = first; row < end; ++row) widest = std::max(widest, measurer.width(cellText(row, column, scratch)));
    return layout().cellWidthFor(column, widest);
}

// Uses the whole caption, since text() enlarges its buffer until nothing is cut. The margin counts
// on both sides: a text of 50 with a margin of 6 needs 62.
int ListView::headerTextWidth(int column) const {
    const std::u16string text = ListViewColumns(m_header).text(column);
    return gfx::measureText(m_font, text).width + 2 * headerTextMargin();
}

// ---- Rows ----------------------------------------------------------------------------------

bool ListView::validSubItem(int subItem) const {
    // Sub-item 0 is accepted before the header is asked, so a row's own text can be set and read
    // even while the list has no columns.
    return subItem == 0 || (subItem > 0 && subItem < ListViewColumns(m_header).count());
}

LRESULT ListView::insertItem(const LVITEMW* item) {
    if (!item || item->iSubItem != 0 || m_rows.isVirtual()) return -1;
    const int row = m_rows.insert(item->iItem);
    if ((item->mask & LVIF_TEXT) && item->pszText) storeText(row, 0, item->pszText);
    if (item->mask & LVIF_PARAM) m_rows.setData(row, item->lParam);
    UINT state = item->mask & LVIF_STATE ? (item->state & item->stateMask) : 0;
    if ((m_extendedStyle & LVS_EX_CHECKBOXES) && !(state & LVIS_STATEIMAGEMASK)) state |= INDEXTOSTATEIMAGEMASK(1);
    if (state & LVIS_FOCUSED) {
        // One row holds the focus.
        for (int other = 0; other < m_rows.count(); ++other)
            if (other != row) m_rows.setState(other, m_rows.state(other) & ~static_cast<UINT>(LVIS_FOCUSED));
    }
    m_rows.setState(row, state);
    updateScrollBars();
    invalidateRows(row);
    return row;
}

LRESULT ListView::deleteItem(int row) {
    if (!m_rows.contains(row) || m_rows.isVirtual()) return FALSE;
    // The parent sees the row while it still exists.
    notifyRow(LVN_DELETEITEM, row);
    // The parent may have destroyed the list, or deleted rows itself.
    if (m_destroying || !m_rows.contains(row)) return FALSE;
    m_rows.erase(row);
    if (m_anchorRow >= m_rows.count()) m_anchorRow = -1;
    updateScrollBars();
    invalidateRows(row);
    return TRUE;
}

LRESULT ListView::deleteAllItems() {
    if (m_rows.count() == 0) return TRUE;
    // A parent that answers TRUE to LVN_DELETEALLITEMS does not want one notification per row.
    const bool perRow = notifyRow(LVN_DELETEALLITEMS, -1) == 0 && !m_rows.isVirtual();
    for (int row = 0; perRow && !m_destroying && row < m_rows.count(); ++row) notifyRow(LVN_DELETEITEM, row);
    m_rows.clear();
    m_topRow = 0;
    m_anchorRow = -1;
    updateScrollBars();
    invalidateRowArea();
    return TRUE;
}

LRESULT ListView::setItemText(int row, const LVITEMW* item) {
    if (!item || !m_rows.contains(row) || !validSubItem(item->iSubItem) || m_rows.isVirtual()) return FALSE;
    storeText(row, item->iSubItem, item->pszText);
    invalidateRow(row);
    return TRUE;
}

int ListView::copyText(int row, int subItem, LPWSTR buffer, int capacity) {
    if (!buffer || capacity <= 0) return 0;
    if (m_rows.isCallback(row, subItem)) return askText(row, subItem, buffer, capacity);
    const std::u16string_view text = m_rows.text(row, subItem);
    const std::size_t copied = std::min(text.size(), static_cast<std::size_t>(capacity - 1));
    std::copy_n(text.begin(), copied, buffer);
    buffer[copied] = u'\0';
    return static_cast<int>(copied);
}

LRESULT ListView::getItemText(int row, LVITEMW* item) {
    if (!item || !m_rows.contains(row) || !validSubItem(item->iSubItem)) return 0;
    return copyText(row, item->iSubItem, item->pszText, item->cchTextMax);
}

LRESULT ListView::getItem(LVITEMW* item) {
    if (!item || !m_rows.contains(item->iItem) || !validSubItem(item->iSubItem)) return FALSE;
    if (item->mask & LVIF_TEXT) copyText(item->iItem, item->iSubItem, item->pszText, item->cchTextMax);
    if (!m_rows.contains(item->iItem)) return FALSE;  // the parent, asked for the text, removed the row
    if (item->mask & LVIF_STATE) item->state = m_rows.state(item->iItem) & item->stateMask;
    if (item->mask & LVIF_PARAM) item->lParam = m_rows.data(item->iItem);
    if (item->mask & LVIF_IMAGE) item->iImage = 0;
    return TRUE;
}

LRESULT ListView::setItem(const LVITEMW* item) {
    if (!item || !m_rows.contains(item->iItem) || !validSubItem(item->iSubItem)) return FALSE;
    const int row = item->iItem;
    if (item->mask & LVIF_TEXT) {
        storeText(row, item->iSubItem, item->pszText);
        invalidateRow(row);
    }
    if ((item->mask & LVIF_PARAM) && item->iSubItem == 0) m_rows.setData(row, item->lParam);
    if ((item->mask & LVIF_STATE) && !changeState(row, item->state, item->stateMask)) return FALSE;
    return TRUE;
}

LRESULT ListView::setItemState(int row, const LVITEMW* item) {
    if (!item) return FALSE;
    if (row == -1) {
        // The focus belongs to one row: it can be taken from all rows, never given to all.
        const UINT state = item->state & ~static_cast<UINT>(LVIS_FOCUSED);
        if ((state & item->stateMask) == 0) {
            // Taking bits away touches only the rows that have a state: few of a million virtual ones.
            for (int each = m_rows.nextWithState(-1, 0); each >= 0; each = m_rows.nextWithState(each, 0))
                changeState(each, state, item->stateMask);
            return TRUE;
        }
        for (int each = 0; each < m_rows.count(); ++each) changeState(each, state, item->stateMask);
        return TRUE;
    }
    if (!m_rows.contains(row)) return FALSE;
    return changeState(row, item->state, item->stateMask) ? TRUE : FALSE;
}

// The path for state changes that the parent must hear of and may refuse. Bits outside mask are
// kept: a row with LVIS_SELECTED and LVIS_FOCUSED, given state 0 and mask LVIS_SELECTED, keeps its
// focus. Returns false if the parent refused or the row is gone, so callers must check the row
// again before using it.
bool ListView::changeState(int row, UINT state, UINT mask) {
    const UINT old = m_rows.state(row);
    const UINT updated = (old & ~mask) | (state & mask);
    // No change means no notifications and no repaint, which lets selectRange call this for every
    // row at little cost.
    if (updated == old) return true;
    if (notifyRow(LVN_ITEMCHANGING, row, updated, old, LVIF_STATE) != 0) return false;
    if (!m_rows.contains(row)) return false;  // the parent removed it meanwhile
    if ((updated & LVIS_FOCUSED) && !(old & LVIS_FOCUSED)) {
        const int previous = focusedRow();
        // The old holder gives up the focus before this row takes it. The nested call only clears
        // the bit, so it does not enter this branch again, but it notifies the parent and makes
        // the second row check necessary.
        if (previous >= 0 && previous != row) changeState(previous, 0, LVIS_FOCUSED);
        if (!m_rows.contains(row)) return false;
    }
    // Worked out again from the stored state instead of using updated: handlers may have changed
    // other bits of this row since old was read, and those changes must survive.
    m_rows.setState(row, (m_rows.state(row) & ~mask) | (state & mask));
    invalidateRow(row);
    notifyRow(LVN_ITEMCHANGED, row, updated, old, LVIF_STATE);
    return true;
}

LRESULT ListView::getNextItem(int start, UINT flags) const {
    UINT wanted = 0;
    if (flags & LVNI_FOCUSED) wanted |= LVIS_FOCUSED;
    if (flags & LVNI_SELECTED) wanted |= LVIS_SELECTED;
    // No row follows the last one; returning here also keeps start + 1 from overflowing at INT_MAX.
    if (start >= m_rows.count() - 1) return -1;
    if (wanted == 0) return std::max(start, -1) + 1;
    return m_rows.nextWithState(start, wanted);
}

LRESULT ListView::selectedCount() const {
    int selected = 0;
    for (int row = m_rows.nextWithState(-1, LVIS_SELECTED); row >= 0; row = m_rows.nextWithState(row, LVIS_SELECTED))
        ++selected;
    return selected;
}

// Without LVSICF_NOSCROLL the view goes back to the first row; without LVSICF_NOINVALIDATEALL every
// row is repainted, with it only the rows from the first that came or went.
LRESULT ListView::setItemCount(int count, DWORD flags) {
    if (count < 0) return FALSE;
    if (!m_rows.isVirtual()) return TRUE;  // rows of the list's own are made as they come
    const int before = m_rows.count();
    m_rows.setVirtualCount(count);
    if (m_anchorRow >= count) m_anchorRow = -1;
    if (!(flags & LVSICF_NOSCROLL)) m_topRow = 0;
    updateScrollBars();
    if (flags & LVSICF_NOINVALIDATEALL) invalidateRows(std::min(before, count));
    else invalidateRowArea();
    return TRUE;
}

LRESULT ListView::setExtendedStyle(DWORD mask, DWORD styles) {
    const DWORD old = m_extendedStyle;
    m_extendedStyle = mask == 0 ? styles : ((old & ~mask) | (styles & mask));
    const bool boxesBefore = (old & LVS_EX_CHECKBOXES) != 0;
    const bool boxesNow = (m_extendedStyle & LVS_EX_CHECKBOXES) != 0;
    if (boxesBefore != boxesNow && !m_rows.isVirtual()) {
        // Rows gain an unchecked box, or lose their box, with the style.
        for (int row = 0; row < m_rows.count(); ++row) {
            const UINT state = m_rows.state(row) & ~static_cast<UINT>(LVIS_STATEIMAGEMASK);
            m_rows.setState(row, boxesNow ? state | INDEXTOSTATEIMAGEMASK(1) : state);
        }
    }
    if (old != m_extendedStyle) invalidateRowArea();
    return old;
}

// ---- Rectangles and hit tests --------------------------------------------------------------

LRESULT ListView::getItemRect(int row, RECT* rect) const {
    if (!rect || !m_rows.contains(row)) return FALSE;
    // On entry rect->left holds the code of the wanted part, so it must be read before the
    // rectangle is written.
    if (rect->left == LVIR_BOUNDS) {
        // The bounds take only the columns' total width: one read of the header rather than all
        // of its columns, for a caller that asks for rows on every resize step.
        const gfx::Rect band = rowLayout().rowBounds(row);
        *rect = user::toRECT({band.left, band.top, band.left + totalColumnWidth(), band.bottom});
        return TRUE;
    }
    const ListViewLayout current = layout();
    switch (rect->left) {
    case LVIR_ICON: *rect = user::toRECT(current.iconRect(row)); return TRUE;
    case LVIR_LABEL: *rect = user::toRECT(current.labelRect(row)); return TRUE;
    case LVIR_SELECTBOUNDS: *rect = user::toRECT(current.selectBounds(row)); return TRUE;
    default: return FALSE;
    }
}

// The rectangle carries two inputs: top is the sub-item and left the code of the wanted part. For
// sub-item 0 the call is handed on with left still untouched, so its bounds are those of the whole
// row.
LRESULT ListView::getSubItemRect(int row, RECT* rect) const {
    if (!rect || !m_rows.contains(row)) return FALSE;
    const int subItem = rect->top;
    const ListViewLayout current = layout();
    if (subItem < 0 || subItem >= static_cast<int>(current.columns().size())) return FALSE;
    if (subItem == 0) return getItemRect(row, rect);
    gfx::Rect cell = current.cellRect(row, subItem);
    switch (rect->left) {
    case LVIR_BOUNDS:
    case LVIR_LABEL:
    case LVIR_SELECTBOUNDS: break;
    // Sub-items have no icon, so the answer is an empty strip at the cell's left edge.
    case LVIR_ICON: cell.right = cell.left; break;
    default: return FALSE;
    }
    *rect = user::toRECT(cell);
    return TRUE;
}

LRESULT ListView::hitTest(LVHITTESTINFO* info, bool subItems) const {
    if (!info) return -1;
    const ListViewHit hit = layout().hitTest({info->pt.x, info->pt.y});
    if (subItems) {
        info->iItem = hit.row;
        info->iSubItem = hit.row >= 0 ? hit.subItem : 0;
        // For a cell right of column 0 without full row select, the layout names the row but flags
        // LVHT_NOWHERE. A sub-item query counts that as a hit on the label, while the plain query
        // below answers -1 for the same point.
        info->flags = hit.row < 0 ? LVHT_NOWHERE : (hit.flags == LVHT_NOWHERE ? LVHT_ONITEMLABEL : hit.flags);
        return info->iItem;
    }
    const bool onItem = hit.row >= 0 && (hit.flags & LVHT_ONITEM);
    info->iItem = onItem ? hit.row : -1;
    info->iSubItem = 0;
    info->flags = onItem ? hit.flags : LVHT_NOWHERE;
    return info->iItem;
}

LRESULT ListView::isItemVisible(int row) const {
    if (!m_rows.contains(row)) return FALSE;
    const ListViewLayout current = layout();
    const gfx::Rect area = current.rowArea();
    const gfx::Rect bounds = current.rowBounds(row);
    // Any overlap counts, but touching edges do not: with rows shown from 20 to 100, a row at 90
    // to 110 is visible and one at 100 to 120 is not.
    return bounds.top < area.bottom && bounds.bottom > area.top ? TRUE : FALSE;
}

LRESULT ListView::ensureVisible(int row, bool partialOk) {
    if (!m_rows.contains(row)) return FALSE;
    const ListViewLayout current = layout();
    const gfx::Rect area = current.rowArea();
    const gfx::Rect bounds = current.rowBounds(row);
    const bool whole = bounds.top >= area.top && bounds.bottom <= area.bottom;
    const bool partly = bounds.top < area.bottom && bounds.bottom > area.top;
    if (whole || (partialOk && partly)) return TRUE;
    // The floor of 1 matters when the client is too short for one whole row: a page of 0 would
    // make the new top row + 1 and scroll past the wanted row.
    const int page = std::max(1, current.countPerPage());
    // A row above the page becomes its first row; otherwise the row becomes the last whole one.
    // With a page of 5, row 12 makes row 8 the top.
    scrollRowsTo(row < m_topRow ? row : row - page + 1);
    return TRUE;
}

// ---- Notifications to the parent ------------------------------------------------------------

LRESULT ListView::notifyParent(NMHDR& header) const {
    header.hwndFrom = m_hwnd;
    header.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(m_hwnd));
    const HWND parent = GetParent(m_hwnd);
    // Without a parent the answer is 0, which changeState reads as consent.
    if (!parent) return 0;
    return SendMessageW(parent, WM_NOTIFY, header.idFrom, reinterpret_cast<LPARAM>(&header));
}

LRESULT ListView::notifyRow(UINT code, int row, UINT newState, UINT oldState, UINT changed) const {
    NMLISTVIEW record{};
    record.hdr.code = code;
    record.iItem = row;
    record.uNewState = newState;
    record.uOldState = oldState;
    record.uChanged = changed;
    // A notification about no single row passes -1, which contains() rejects, so its lParam is 0.
    record.lParam = m_rows.contains(row) ? m_rows.data(row) : 0;
    return notifyParent(record.hdr);
}

}  // namespace platform::comctl
