// Region operations as a table, each result checked pixel by pixel against the operation done on a
// grid of booleans, and kept as disjoint, non-empty rectangles.
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/gfx/Region.h"

namespace platform::gfx {
namespace {

// Each table case is built twice: as two Region operands combined by the operation under test, and
// as the raw rectangle lists from which every pixel's expected state is worked out. The result's
// form is checked first, then its pixels, then the figures that sum it up, and last that the
// operands are unchanged. The tests after the table cover equality, intersection with a rectangle,
// offsetting, and how far repeated unions merge.
constexpr int kGrid = 24;  // every case lies within 0..kGrid on both axes

Region regionOf(std::initializer_list<Rect> rects) {
    Region region;
    for (const Rect& r : rects) region.unite(r);
    return region;
}

// Reads the case's raw rectangles and never a Region, so the expected answer does not lean on the
// class being tested. An empty list contains no point.
bool inAny(const std::vector<Rect>& rects, Point p) {
    for (const Rect& r : rects)
        if (r.contains(p)) return true;
    return false;
}

::testing::AssertionResult wellFormed(const Region& region) {
    const auto rects = region.rects();
    for (std::size_t i = 0; i < rects.size(); ++i) {
        // A rectangle without area covers no pixel, so the pixel comparison alone would never
        // notice one.
        if (rects[i].isEmpty()) return ::testing::AssertionFailure() << "empty rectangle " << i;
        for (std::size_t j = i + 1; j < rects.size(); ++j)
            if (!rects[i].intersected(rects[j]).isEmpty())
                return ::testing::AssertionFailure() << "rectangles " << i << " and " << j << " overlap";
    }
    return ::testing::AssertionSuccess();
}

enum class Op { Unite, Subtract, Intersect, ExclusiveOr };

// Rectangles are given as left, top, right, bottom, with right and bottom exclusive: {0, 0, 4, 4}
// and {4, 0, 8, 4} touch but share no pixel. A case with an empty result expects a default Rect as
// its bounds.
struct Case {
    const char* name;
    std::vector<Rect> a;
    Op op;
    std::vector<Rect> b;
    Rect bounds;
    std::size_t rectCount;  // after merging neighbours that form a rectangle
};

// The counts follow from cutting the result into horizontal bands. The first case gives {2, 2, 10,
// 6}, {2, 6, 14, 10} and {6, 10, 14, 14}, so 3; a hole in the middle leaves a band above, one
// below and a piece on either side, so 4.
const Case kCases[] = {
    {"union of overlapping squares", {{2, 2, 10, 10}}, Op::Unite, {{6, 6, 14, 14}}, {2, 2, 14, 14}, 3},
    {"union of two halves is one rectangle", {{0, 0, 10, 8}}, Op::Unite, {{10, 0, 20, 8}}, {0, 0, 20, 8}, 1},
    {"union swallowing the old parts", {{2, 2, 4, 4}, {8, 8, 10, 10}}, Op::Unite, {{0, 0, 20, 20}}, {0, 0, 20, 20}, 1},
    {"union of disjoint rectangles keeps both", {{0, 0, 4, 4}}, Op::Unite, {{10, 10, 12, 12}}, {0, 0, 12, 12}, 2},
    {"union with nothing", {{1, 1, 5, 5}}, Op::Unite, {}, {1, 1, 5, 5}, 1},
    {"hole cut out of the middle", {{0, 0, 20, 20}}, Op::Subtract, {{5, 5, 15, 15}}, {0, 0, 20, 20}, 4},
    {"subtracting a side leaves the rest", {{0, 0, 20, 10}}, Op::Subtract, {{10, 0, 20, 10}}, {0, 0, 10, 10}, 1},
    {"subtracting all of it leaves nothing", {{3, 3, 9, 9}}, Op::Subtract, {{0, 0, 20, 20}}, {}, 0},
    {"subtracting something elsewhere changes nothing", {{0, 0, 5, 5}}, Op::Subtract, {{6, 6, 9, 9}}, {0, 0, 5, 5}, 1},
    {"subtracting across two parts", {{0, 0, 6, 6}, {10, 0, 16, 6}}, Op::Subtract, {{3, 2, 13, 4}}, {0, 0, 16, 6}, 6},
    {"intersection of overlapping squares", {{2, 2, 10, 10}}, Op::Intersect, {{6, 6, 14, 14}}, {6, 6, 10, 10}, 1},
    {"intersection of apart rectangles is empty", {{0, 0, 4, 4}}, Op::Intersect, {{4, 0, 8, 4}}, {}, 0},
    {"intersection with a region of two parts",
     {{0, 0, 20, 4}},
     Op::Intersect,
     {{2, 0, 4, 10}, {8, 2, 12, 10}},
     {2, 0, 12, 4},
     2},
    {"exclusive or of overlapping squares", {{0, 0, 10, 10}}, Op::ExclusiveOr, {{5, 5, 15, 15}}, {0, 0, 15, 15}, 4},
    {"exclusive or with itself is empty", {{1, 2, 7, 9}}, Op::ExclusiveOr, {{1, 2, 7, 9}}, {}, 0},
    {"empty rectangles are no area", {{4, 4, 4, 10}}, Op::Unite, {{0, 5, 10, 5}}, {}, 0},
};

class RegionTableTest : public ::testing::TestWithParam<Case> {};

TEST_P(RegionTableTest, MatchesTheOperationPixelByPixel) {
    const Case& c = GetParam();
    Region a;
    for (const Rect& r : c.a) a.unite(r);
    Region b;
    for (const Rect& r : c.b) b.unite(r);
    // The operations change the region they are called on, so they run on a copy and a stays
    // available for the operand check at the end.
    Region result = a;
    std::function<bool(bool, bool)> expected;
    // Each branch pairs the region call with its boolean counterpart. A new Op needs a branch
    // here, or expected stays empty and calling it throws.
    switch (c.op) {
    case Op::Unite: result.unite(b), expected = [](bool x, bool y) { return x || y; }; break;
    case Op::Subtract: result.subtract(b), expected = [](bool x, bool y) { return x && !y; }; break;
    case Op::Intersect: result.intersect(b), expected = [](bool x, bool y) { return x && y; }; break;
    case Op::ExclusiveOr: result.exclusiveOr(b), expected = [](bool x, bool y) { return x != y; }; break;
    }
    ASSERT_TRUE(wellFormed(result));
    long long pixels = 0;
    // The scan goes one pixel beyond the grid on each side, so area leaking past the edges is
    // caught too.
    for (int y = -1; y <= kGrid; ++y)
        for (int x = -1; x <= kGrid; ++x) {
            const bool want = expected(inAny(c.a, {x, y}), inAny(c.b, {x, y}));
            ASSERT_EQ(result.contains({x, y}), want) << "at " << x << "," << y;
            pixels += want ? 1 : 0;
        }
    // For the overlapping squares of the exclusive or case this is 100 + 100 - 2 * 25 = 150.
    EXPECT_EQ(result.area(), pixels);
    EXPECT_EQ(result.bounds(), c.bounds);
    EXPECT_EQ(result.isEmpty(), pixels == 0);
    // Pixels alone cannot show a missed merge: two halves left side by side would match every
    // pixel yet count 2 instead of 1.
    EXPECT_EQ(result.rects().size(), c.rectCount);
    // The operands are left as they were.
    for (int y = 0; y < kGrid; ++y)
        for (int x = 0; x < kGrid; ++x) ASSERT_EQ(a.contains({x, y}), inAny(c.a, {x, y}));
}

// GoogleTest accepts only letters, digits and underscores in these names and needs them unique, so
// two case names must not differ in punctuation alone.
INSTANTIATE_TEST_SUITE_P(Operations, RegionTableTest, ::testing::ValuesIn(kCases), [](const auto& info) {
    std::string name = info.param.name;
    for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return name;
});

TEST(RegionTest, EqualityIsBySameAreaNotBySameRectangles) {
    // The same 100 pixels are cut once across and once down, so neither input list resembles the
    // other.
    const Region halves = regionOf({{0, 0, 10, 5}, {0, 5, 10, 10}});
    const Region stripes = regionOf({{0, 0, 5, 10}, {5, 0, 10, 10}});
    EXPECT_EQ(halves, stripes);
    EXPECT_EQ(halves, Region(Rect{0, 0, 10, 10}));
    EXPECT_FALSE(halves == Region(Rect{0, 0, 10, 9}));
    EXPECT_EQ(Region(), Region(Rect{5, 5, 5, 5}));
}

TEST(RegionTest, IntersectsOffsetAndRectangleTest) {
    Region region = regionOf({{0, 0, 4, 4}, {10, 10, 14, 14}});
    EXPECT_FALSE(region.isRectangle());
    // Reaches pixel (3, 3) of the first part and (10, 10) of the second.
    EXPECT_TRUE(region.intersects({3, 3, 11, 11}));
    EXPECT_FALSE(region.intersects({4, 4, 10, 10}));  // the gap between the parts
    EXPECT_FALSE(region.intersects({1, 1, 1, 3}));  // an empty rectangle meets nothing
    // The parts become {5, -2, 9, 2} and {15, 8, 19, 12}; coordinates may go negative.
    region.offset(5, -2);
    EXPECT_EQ(region.bounds(), (Rect{5, -2, 19, 12}));
    EXPECT_TRUE(region.contains({5, -2}));
    EXPECT_FALSE(region.contains({0, 0}));
    EXPECT_TRUE(Region(Rect{1, 1, 2, 2}).isRectangle());
    // An empty region counts as a rectangle, so isRectangle() does not imply any area.
    EXPECT_TRUE(Region().isRectangle());
}

// A run of small invalidations over one area stays a few rectangles, not one per call.
TEST(RegionTest, RepeatedUnionsOfOneAreaStayCompact) {
    Region region;
    // The offsets cycle through 0, 20, 40, 60 and 80, so five adjoining stripes are each added ten
    // times.
    for (int i = 0; i < 50; ++i) region.unite(Rect{0, 0, 100, 20}.offset(0, (i % 5) * 20));
    EXPECT_EQ(region.rects().size(), 1u);
    EXPECT_EQ(region.bounds(), (Rect{0, 0, 100, 100}));
    region.subtract(Rect{10, 10, 20, 20});
    region.unite(Rect{10, 10, 20, 20});
    EXPECT_EQ(region, Region(Rect{0, 0, 100, 100}));
    // The refilled area need not return to one rectangle. The frame around the hole takes four, so
    // keeping the refill as a fifth would fail.
    EXPECT_LE(region.rects().size(), 4u);
}

}  // namespace
}  // namespace platform::gfx
