// Geometry of the list view's report view.
#include "platform/comctl/ListViewLayout.h"

#include <algorithm>

namespace platform::comctl {

ListViewLayout::ListViewLayout(const ListViewMetrics& metrics, std::vector<ColumnSpan> columns)
    : m_metrics(metrics), m_columns(std::move(columns)) {
    // Row heights are divisors in countPerPage, rowsMeeting and hitTest, so a height of 0 must not
    // get through.
    m_metrics.rowHeight = std::max(1, m_metrics.rowHeight);
}

ListViewMetrics::Spacing ListViewMetrics::Spacing::at(const user::DisplayScale& scale) {
    const Spacing base;
    // The values are matched to the members by position, so this list must follow the order in
    // which Spacing declares them.
    return {scale.pixels(base.checkBox), scale.pixels(base.stateIcon), scale.pixels(base.cellMargin),
            scale.pixels(base.labelMargin), scale.pixels(base.rowPadding)};
}

// The taller of font line and check box decides, plus padding: a line of 16, a box of 13 and
// padding of 4 give 20. The box counts even when check boxes are off.
int ListViewLayout::rowHeightFor(int fontLineHeight, const ListViewMetrics::Spacing& spacing) {
    return std::max(fontLineHeight + spacing.rowPadding, spacing.checkBox + spacing.rowPadding);
}

// Counts whole rows only: a client of 200 with a header of 24 and rows of 20 gives 176 / 20 = 8.
int ListViewLayout::countPerPage() const {
    const int area = m_metrics.client.height - m_metrics.headerHeight;
    return area > 0 ? area / m_metrics.rowHeight : 0;
}

gfx::Rect ListViewLayout::rowArea() const {
    // The top is held at the client's height so that a client shorter than the header gives an
    // empty area, not an inverted one.
    return {0, std::min(m_metrics.headerHeight, m_metrics.client.height), m_metrics.client.width,
            m_metrics.client.height};
}

// Rows above the top row get positions under or above the header: with a header of 24, rows of 20
// and top row 5, row 7 starts at 64 and row 4 at 4.
int ListViewLayout::rowTop(int row) const {
    return m_metrics.headerHeight + (row - m_metrics.topRow) * m_metrics.rowHeight;
}

gfx::Rect ListViewLayout::rowBounds(int row) const {
    const int top = rowTop(row);
    const int left = -m_metrics.scrollX;
    return {left, top, left + totalWidth(), top + m_metrics.rowHeight};
}

gfx::Rect ListViewLayout::cellRect(int row, int column) const {
    const int top = rowTop(row);
    if (column < 0 || column >= static_cast<int>(m_columns.size())) return {0, top, 0, top + m_metrics.rowHeight};
    const ColumnSpan& span = m_columns[static_cast<std::size_t>(column)];
    return {span.left - m_metrics.scrollX, top, span.right - m_metrics.scrollX, top + m_metrics.rowHeight};
}

gfx::Rect ListViewLayout::stateIconRect(int row) const {
    gfx::Rect cell = cellRect(row, 0);
    // Without check boxes the width is 0, so the icon and label that are placed after it begin at
    // the cell's left edge.
    const int width = m_metrics.checkBoxes ? m_metrics.spacing.stateIcon : 0;
    cell.right = cell.left + width;
    return cell;
}

gfx::Rect ListViewLayout::checkBoxRect(int row) const {
    const gfx::Rect state = stateIconRect(row);
    const int box = m_metrics.spacing.checkBox;
    const int left = state.left + (m_metrics.spacing.stateIcon - box) / 2;
    const int top = state.top + (state.height() - box) / 2;
    return {left, top, left + box, top + box};
}

gfx::Rect ListViewLayout::iconRect(int row) const {
    // No image lists: the icon has no width and sits right after the check box.
    const gfx::Rect state = stateIconRect(row);
    return {state.right, state.top, state.right, state.bottom};
}

gfx::Rect ListViewLayout::labelRect(int row) const {
    const gfx::Rect cell = cellRect(row, 0);
    const gfx::Rect icon = iconRect(row);
    // When column 0 is narrower than the check box space, the label becomes empty instead of
    // inverted.
    return {icon.right, cell.top, std::max(icon.right, cell.right), cell.bottom};
}

gfx::Rect ListViewLayout::selectBounds(int row) const {
    if (!m_metrics.fullRowSelect) return labelRect(row);
    gfx::Rect bounds = rowBounds(row);
    // The highlight leaves out the check box. The limit keeps left from passing right when all
    // columns together are narrower than the box space.
    bounds.left = std::min(iconRect(row).left, bounds.right);
    return bounds;
}

gfx::Rect ListViewLayout::textRect(int row, int column) const {
    gfx::Rect area = column == 0 ? labelRect(row) : cellRect(row, column);
    const ListViewMetrics::Spacing& spacing = m_metrics.spacing;
    const int leftMargin = column == 0 && m_metrics.checkBoxes ? spacing.labelMargin : spacing.cellMargin;
    area.left += leftMargin;
    area.right -= spacing.cellMargin;
    if (area.right < area.left) area.right = area.left;
    return area;
}

// Must mirror textRect. With box space 22, label margin 2, text 50 and cell margin 6 the width is
// 80, and textRect gets 50 back from it.
int ListViewLayout::cellWidthFor(int column, int textWidth) const {
    const ListViewMetrics::Spacing& spacing = m_metrics.spacing;
    const int leading =
        column == 0 && m_metrics.checkBoxes ? spacing.stateIcon + spacing.labelMargin : spacing.cellMargin;
    return leading + textWidth + spacing.cellMargin;
}

ListViewLayout::RowRange ListViewLayout::rowsMeeting(int top, int bottom) const {
    const int areaTop = m_metrics.headerHeight;
    top = std::max(top, areaTop);
    if (bottom <= top || m_metrics.rowCount == 0) return {};
    const int h = m_metrics.rowHeight;
    const int first = m_metrics.topRow + (top - areaTop) / h;
    // Rounds up, since the range ends before last. With a header of 24, rows of 20 and top row 5,
    // the strip from 30 to 70 gives 5 to 8, so row 7, which it meets only in part, is included.
    const int last = m_metrics.topRow + (bottom - areaTop + h - 1) / h;
    return {std::clamp(first, 0, m_metrics.rowCount), std::clamp(last, 0, m_metrics.rowCount)};
}

ListViewHit ListViewLayout::hitTest(gfx::Point point) const {
    ListViewHit hit;
    // Needed before the division, which rounds towards zero: a point 5 above the rows would
    // otherwise count as being on the top row.
    if (point.y < m_metrics.headerHeight || point.y < 0) return hit;
    const int row = m_metrics.topRow + (point.y - m_metrics.headerHeight) / m_metrics.rowHeight;
    if (row < 0 || row >= m_metrics.rowCount) return hit;
    for (int column = 0; column < static_cast<int>(m_columns.size()); ++column) {
        if (!cellRect(row, column).contains(point)) continue;
        hit.row = row;
        hit.subItem = column;
        // Tested before the label because the check box space lies at the start of column 0, which
        // would claim the point too.
        if (m_metrics.checkBoxes && stateIconRect(row).contains(point)) hit.flags = LVHT_ONITEMSTATEICON;
        else if (column == 0 || m_metrics.fullRowSelect) hit.flags = LVHT_ONITEMLABEL;
        else hit.flags = LVHT_NOWHERE;  // on a sub-item, but not on the item itself
        return hit;
    }
    return hit;
}

}  // namespace platform::comctl
