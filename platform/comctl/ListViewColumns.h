// The list view's view of its columns: read from the header on every use, never copied.
#pragma once

#include <string>
#include <vector>

#include "platform/gfx/Canvas.h"
#include "platform/gfx/Geometry.h"
#include "platform/win32/Win32.h"

namespace platform::comctl {

// Column k shows sub-item k. Positions are in the header's coordinates, where column 0 starts at 0.
struct ColumnSpan {
    int left = 0;
    int right = 0;
    gfx::HAlign align = gfx::HAlign::Left;
    int width() const { return right - left; }
};

class ListViewColumns {
public:
    explicit ListViewColumns(HWND header) : m_header(header) {}

    int count() const;
    bool contains(int column) const { return column >= 0 && column < count(); }
    // Every column's span, left to right; what painting and hit-testing use.
    std::vector<ColumnSpan> spans() const;
    int width(int column) const;  // 0 for a column that does not exist
    int totalWidth() const;
    int left(int column) const;  // where a column starts: the other columns' widths before it; 0 if missing
    std::u16string text(int column) const;
    int format(int column) const;  // LVCFMT_ value

private:
    HWND m_header;
};

}  // namespace platform::comctl
