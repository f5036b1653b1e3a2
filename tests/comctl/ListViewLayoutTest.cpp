// Which rows a band of the client area meets: the rows a repaint of that band paints, and no others.
#include <gtest/gtest.h>

#include <vector>

#include "platform/comctl/ListViewLayout.h"

namespace listview_test {
namespace {

using platform::comctl::ListViewLayout;
using platform::comctl::ListViewMetrics;

TEST(ListViewLayoutTest, ABandMeetsOnlyTheRowsItOverlaps) {
    struct Case {
        const char* name;
        int topRow;
        int top;
        int bottom;  // exclusive
        int first;
        int last;  // exclusive
    };
    // Header 20 pixels tall, rows 17 pixels: row k of the view spans 20 + 17k .. 20 + 17(k + 1).
    const std::vector<Case> cases = {
        {"header only", 0, 0, 20, 0, 0},
        {"empty band", 0, 50, 50, 0, 0},
        {"exactly the first row", 0, 20, 37, 0, 1},
        {"one pixel into the second", 0, 20, 38, 0, 2},
        {"the first row's last pixel", 0, 36, 37, 0, 1},
        {"the second row's first pixel", 0, 37, 38, 1, 2},
        {"header and the first row", 0, 0, 30, 0, 1},
        {"the whole client", 0, 0, 200, 0, 11},
        {"scrolled by five", 5, 37, 38, 6, 7},
        {"past the last row", 25, 0, 200, 25, 30},
        {"the last row and below it", 29, 30, 200, 29, 30},
        {"only below the last row", 29, 40, 200, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ListViewMetrics metrics;
        metrics.client = {300, 200};
        metrics.headerHeight = 20;
        metrics.rowHeight = 17;
        metrics.rowCount = 30;
        metrics.topRow = c.topRow;
        const ListViewLayout layout(metrics, {});
        const auto range = layout.rowsMeeting(c.top, c.bottom);
        if (c.first == c.last) {
            EXPECT_GE(range.first, range.last) << "no rows";
            continue;
        }
        EXPECT_EQ(range.first, c.first);
        EXPECT_EQ(range.last, c.last);
    }
}

}  // namespace
}  // namespace listview_test
