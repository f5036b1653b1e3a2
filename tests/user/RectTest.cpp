// The one edge convention: right and bottom are exclusive, in the value types and in the RECT helpers.
#include <gtest/gtest.h>

#include "platform/gfx/Geometry.h"
#include "platform/win32/Win32.h"

using platform::gfx::Point;
using platform::gfx::Rect;

namespace {

// Runs the same table rows through the value types and through the Win32 RECT helpers, so the two
// cannot drift apart on where a rectangle ends. This test covers containment and the next covers
// intersection and union.
TEST(RectEdges, ContainsIncludesLeftTopAndExcludesRightBottom) {
    const Rect r{10, 20, 30, 40};
    struct Case {
        Point p;
        bool inside;
    };
    // With right at 30 and bottom at 40, (29, 39) is the last point inside, while x = 30 or y = 40
    // is already out.
    const Case cases[] = {{{10, 20}, true}, {{29, 39}, true}, {{30, 20}, false}, {{10, 40}, false}, {{9, 25}, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(r.contains(c.p), c.inside) << c.p.x << "," << c.p.y;
        const RECT w{r.left, r.top, r.right, r.bottom};
        EXPECT_EQ(PtInRect(&w, POINT{c.p.x, c.p.y}) != FALSE, c.inside) << c.p.x << "," << c.p.y;
    }
}

TEST(RectEdges, IntersectionAndUnion) {
    struct Case {
        const char* name;
        Rect a, b, intersection, united;
    };
    // The touching pair shares only x = 10, which the first rectangle excludes, so nothing
    // intersects though the union runs from 0 to 20. {3, 3, 3, 8} has no width, so it adds nothing
    // to a union.
    const Case cases[] = {
        {"overlap", {0, 0, 10, 10}, {5, 5, 15, 15}, {5, 5, 10, 10}, {0, 0, 15, 15}},
        {"touching edges do not intersect", {0, 0, 10, 10}, {10, 0, 20, 10}, {}, {0, 0, 20, 10}},
        {"contained", {0, 0, 10, 10}, {2, 2, 4, 4}, {2, 2, 4, 4}, {0, 0, 10, 10}},
        {"empty operand", {0, 0, 10, 10}, {3, 3, 3, 8}, {}, {0, 0, 10, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.a.intersected(c.b), c.intersection);
        EXPECT_EQ(c.a.united(c.b), c.united);
        const RECT a{c.a.left, c.a.top, c.a.right, c.a.bottom};
        const RECT b{c.b.left, c.b.top, c.b.right, c.b.bottom};
        RECT out{};
        const BOOL any = IntersectRect(&out, &a, &b);
        EXPECT_EQ(any != FALSE, !c.intersection.isEmpty());
        EXPECT_EQ((Rect{out.left, out.top, out.right, out.bottom}), c.intersection);
        UnionRect(&out, &a, &b);
        EXPECT_EQ((Rect{out.left, out.top, out.right, out.bottom}), c.united);
    }
    // Exclusive edges make the width plain right minus left, 10 - 0, with no extra one.
    EXPECT_EQ((Rect{0, 0, 10, 4}).width(), 10);
}

}  // namespace
