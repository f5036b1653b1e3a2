// CPoint, CSize and CRect: one edge convention (right and bottom exclusive) throughout.
#include <gtest/gtest.h>

#include "platform/afx/Rect.h"

namespace {

// The expected value is a plain bool while PtInRect answers a BOOL, so the loop compares the
// answer with FALSE first and accepts whatever non-zero value it gives.
struct ContainsCase {
    POINT point;
    bool inside;
};

TEST(CRectGeometry, PtInRectExcludesTheRightAndBottomEdges)
{
    // A point is inside when left <= x < right and top <= y < bottom. Here x runs from 10 to 29
    // and y from 20 to 39, so (29, 39) is the last point inside.
    const CRect rect(10, 20, 30, 40);
    const ContainsCase cases[] = {
        {{10, 20}, true}, {{29, 39}, true}, {{30, 20}, false}, {{10, 40}, false}, {{9, 25}, false}, {{15, 19}, false},
    };
    for (const ContainsCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.point.x << "," << c.point.y);
        EXPECT_EQ(rect.PtInRect(c.point) != FALSE, c.inside);
    }
    // Left and right are both 5, so no x can satisfy 5 <= x < 5, although y = 6 lies within 5 to
    // 9.
    EXPECT_FALSE(CRect(5, 5, 5, 9).PtInRect(CPoint(5, 6))) << "a rectangle without width holds no point";
}

struct CombineCase {
    const char* name;
    CRect a;
    CRect b;
    CRect intersection;  // all zero when they do not overlap
    CRect unionRect;
};

TEST(CRectGeometry, IntersectionAndUnion)
{
    const CombineCase cases[] = {
        {"overlapping", {0, 0, 10, 10}, {5, 5, 15, 15}, {5, 5, 10, 10}, {0, 0, 15, 15}},
        {"touching edges do not overlap", {0, 0, 10, 10}, {10, 0, 20, 10}, {}, {0, 0, 20, 10}},
        {"nested", {0, 0, 10, 10}, {2, 3, 4, 5}, {2, 3, 4, 5}, {0, 0, 10, 10}},
        {"an empty operand does not count", {0, 0, 10, 10}, {50, 50, 50, 60}, {}, {0, 0, 10, 10}},
    };
    for (const CombineCase& c : cases) {
        SCOPED_TRACE(c.name);
        CRect intersection;
        // The expected return value is derived from the expected rectangle: an all-zero one stands
        // for FALSE. A new case must therefore not expect an all-zero rectangle together with
        // TRUE.
        EXPECT_EQ(intersection.IntersectRect(&c.a, &c.b) != FALSE, !c.intersection.IsRectNull());
        EXPECT_EQ(intersection, c.intersection);
        EXPECT_EQ(c.a & c.b, c.intersection);
        // The empty operand {50, 50, 50, 60} has no width, so the union stays {0, 0, 10, 10} and
        // does not grow to reach x = 50.
        EXPECT_EQ(c.a | c.b, c.unionRect);
    }
}

TEST(CRectGeometry, SizesOffsetsAndInflation)
{
    CRect rect(CPoint(3, 4), CSize(20, 10));
    EXPECT_EQ(rect.Width(), 20);
    EXPECT_EQ(rect.Height(), 10);
    EXPECT_EQ(rect.Size(), CSize(20, 10));
    EXPECT_EQ(rect.CenterPoint(), CPoint(13, 9));
    rect.OffsetRect(-3, -4);
    EXPECT_EQ(rect, CRect(0, 0, 20, 10));
    // Each amount is applied on both sides: x goes from 0..20 to -1..21 and y from 0..10 to
    // -2..12.
    rect.InflateRect(1, 2);
    EXPECT_EQ(rect, CRect(-1, -2, 21, 12));
    // With four arguments each edge has its own amount: left -1 + 1, top -2 + 2, right 21 - 3,
    // bottom 12 - 4.
    rect.DeflateRect(1, 2, 3, 4);
    EXPECT_EQ(rect, CRect(0, 0, 18, 8));
    // Right and bottom lie before left and top. Such a rectangle counts as empty until
    // NormalizeRect swaps the edges.
    CRect reversed(10, 10, 0, 0);
    EXPECT_TRUE(reversed.IsRectEmpty());
    reversed.NormalizeRect();
    EXPECT_EQ(reversed, CRect(0, 0, 10, 10));
    // The low word holds 0xFFFB, which must be sign-extended to -5 and not read as 65531.
    EXPECT_EQ(CPoint(MAKELPARAM(-5, 7)), CPoint(-5, 7)) << "packed coordinates are signed";
    EXPECT_EQ(CPoint(5, 5) - CPoint(2, 1), CSize(3, 4));
}

}  // namespace
