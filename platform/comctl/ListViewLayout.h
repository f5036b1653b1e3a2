// Pure geometry of a report-view list: rows, cells, check boxes and hit tests from one snapshot
// of the header's columns, the scroll position and the client size. Painting, the mouse and the
// rectangle requests all ask the same functions.
#pragma once

#include <vector>

#include "platform/comctl/ListViewColumns.h"
#include "platform/gfx/Geometry.h"
#include "platform/user/ControlServices.h"
#include "platform/win32/Win32.h"

namespace platform::comctl {

struct ListViewHit {
    int row = -1;
    int subItem = -1;
    UINT flags = LVHT_NOWHERE;
};

struct ListViewMetrics {
    gfx::Size client;
    int headerHeight = 0;
    int rowHeight = 1;
    int rowCount = 0;
    int topRow = 0;
    int scrollX = 0;
    bool checkBoxes = false;
    bool fullRowSelect = false;
    // The check box and the text margins at the display's scale; by default the 96-dpi figures.
    struct Spacing {
        int checkBox = 13;
        int stateIcon = 19;  // the box with 3 px either side
        int cellMargin = 6;  // text inset from a cell's edges
        int labelMargin = 2;  // text inset after a check box
        int rowPadding = 4;  // added to the font's line height, and to the box's height
        static Spacing at(const user::DisplayScale& scale);
    } spacing;
};

class ListViewLayout {
public:
    // The spacings at 96 dpi.
    static constexpr int kCheckBoxSize = ListViewMetrics::Spacing{}.checkBox;
    static constexpr int kStateIconWidth = ListViewMetrics::Spacing{}.stateIcon;
    static constexpr int kCellMargin = ListViewMetrics::Spacing{}.cellMargin;
    static constexpr int kLabelMargin = ListViewMetrics::Spacing{}.labelMargin;

    ListViewLayout(const ListViewMetrics& metrics, std::vector<ColumnSpan> columns);

    static int rowHeightFor(int fontLineHeight, const ListViewMetrics::Spacing& spacing = {});

    const ListViewMetrics& metrics() const { return m_metrics; }
    const std::vector<ColumnSpan>& columns() const { return m_columns; }
    int totalWidth() const { return m_columns.empty() ? 0 : m_columns.back().right; }

    // Whole rows that fit below the header.
    int countPerPage() const;
    // The area rows are drawn in: the client area below the header.
    gfx::Rect rowArea() const;

    int rowTop(int row) const;
    gfx::Rect rowBounds(int row) const;
    gfx::Rect cellRect(int row, int column) const;
    gfx::Rect stateIconRect(int row) const;
    gfx::Rect checkBoxRect(int row) const;
    gfx::Rect iconRect(int row) const;
    gfx::Rect labelRect(int row) const;
    gfx::Rect selectBounds(int row) const;
    // Where a cell's text goes: the cell less its margins (and the check box in column 0).
    gfx::Rect textRect(int row, int column) const;
    // Width a cell's text of the given pixel width needs, margins and check box included.
    int cellWidthFor(int column, int textWidth) const;

    // Rows that meet the vertical band [top, bottom) of the client area: [first, last).
    struct RowRange {
        int first = 0;
        int last = 0;
    };
    RowRange rowsMeeting(int top, int bottom) const;

    ListViewHit hitTest(gfx::Point point) const;

private:
    ListViewMetrics m_metrics;
    std::vector<ColumnSpan> m_columns;
};

}  // namespace platform::comctl
