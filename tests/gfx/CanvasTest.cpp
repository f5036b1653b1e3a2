// Fills, lines, frames, clipping and layers checked pixel by pixel at their edges.
#include <gtest/gtest.h>

#include "platform/gfx/Canvas.h"
#include "platform/gfx/Image.h"

namespace platform::gfx {
namespace {

// Draws on a small white image through a Canvas and then compares pixels with the expected shape,
// mostly over the whole image, so that stray pixels fail as well as missing ones. Rectangles are
// left, top, right, bottom, with right and bottom exclusive. Most tests keep the canvas in an
// inner block, so it is destroyed before the final pixel checks. Red marks what is under test,
// while blue serves where a second colour must be told apart from it.
constexpr Color kWhite{255, 255, 255};
constexpr Color kRed{255, 0, 0};
constexpr Color kBlue{0, 0, 255};

// Each test gets a fresh 40 by 30 image, so no drawing carries over between them.
class CanvasTest : public ::testing::Test {
protected:
    CanvasTest() : image(Size{40, 30}) { image.fill(kWhite); }

    // Every pixel of the image is red exactly when `expectedRed` says so.
    template <typename Predicate>
    void expectRedWhere(Predicate expectedRed) const {
        // ASSERT stops at the first wrong pixel instead of reporting up to 1200 of them. It leaves
        // only this helper, not the calling test.
        for (int y = 0; y < image.size().height; ++y)
            for (int x = 0; x < image.size().width; ++x)
                ASSERT_EQ(image.pixel(x, y) == kRed, expectedRed(x, y)) << "at " << x << "," << y;
    }

    Image image;
};

TEST_F(CanvasTest, FillRectCoversExactlyItsPixelsWithExclusiveRightAndBottom) {
    {
        Canvas canvas(image);
        canvas.fillRect({3, 4, 10, 9}, kRed);
    }
    expectRedWhere([](int x, int y) { return x >= 3 && x < 10 && y >= 4 && y < 9; });
}

struct LineCase {
    const char* name;
    Point from;
    Point to;
    Rect covered;  // the pixels the line colours
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in place of the raw
// bytes.
void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }

class CanvasLineTest : public CanvasTest, public ::testing::WithParamInterface<LineCase> {};

TEST_P(CanvasLineTest, AxisAlignedLineColoursOneRowOrColumnWithoutItsEndPoint) {
    const LineCase& c = GetParam();
    {
        Canvas canvas(image);
        canvas.line(c.from, c.to, kRed);
    }
    expectRedWhere([&](int x, int y) { return c.covered.contains({x, y}); });
}

// The end point is left out in either direction, so reversing a line shifts its pixels by one: 2
// to 12 covers columns 2 to 11, while 12 to 2 covers 3 to 12.
INSTANTIATE_TEST_SUITE_P(Lines, CanvasLineTest,
                         ::testing::Values(LineCase{"RightwardAtRow5", {2, 5}, {12, 5}, {2, 5, 12, 6}},
                                           LineCase{"LeftwardAtRow5", {12, 5}, {2, 5}, {3, 5, 13, 6}},
                                           LineCase{"DownwardAtColumn7", {7, 1}, {7, 20}, {7, 1, 8, 20}},
                                           LineCase{"UpwardAtColumn7", {7, 20}, {7, 1}, {7, 2, 8, 21}},
                                           LineCase{"SinglePointIsEmpty", {4, 4}, {4, 4}, {}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CanvasTest, DiagonalLineStepsOnePixelPerColumn) {
    {
        Canvas canvas(image);
        canvas.line({2, 2}, {8, 8}, kRed);
    }
    // The end point is excluded here as well, so the last red pixel is (7, 7).
    expectRedWhere([](int x, int y) { return x == y && x >= 2 && x < 8; });
}

TEST_F(CanvasTest, FrameRectDrawsInsideTheRectangleWithItsThickness) {
    const Rect frame{5, 5, 20, 15};
    {
        Canvas canvas(image);
        canvas.frameRect(frame, kRed, 2);
    }
    // Moving each side in by the thickness leaves {7, 7, 18, 13} uncoloured.
    const Rect hole = frame.inflated(-2, -2);
    expectRedWhere([&](int x, int y) { return frame.contains({x, y}) && !hole.contains({x, y}); });
}

TEST_F(CanvasTest, DottedFrameAlternatesAlongTheEdgeAndLeavesTheInsideAlone) {
    {
        Canvas canvas(image);
        canvas.dottedFrame({4, 4, 14, 10}, kRed);
    }
    // A pixel is coloured when its offsets from the frame's corner add up to an even number: (5,
    // 4) has 1 + 0 and stays white, (6, 4) has 2 + 0 and is red.
    EXPECT_EQ(image.pixel(4, 4), kRed);
    EXPECT_EQ(image.pixel(5, 4), kWhite);
    EXPECT_EQ(image.pixel(6, 4), kRed);
    EXPECT_EQ(image.pixel(4, 5), kWhite);
    EXPECT_EQ(image.pixel(4, 6), kRed);
    EXPECT_EQ(image.pixel(13, 9), kRed);  // bottom-right corner: (9 + 5) is even
    for (int y = 5; y < 9; ++y)
        for (int x = 5; x < 13; ++x) ASSERT_EQ(image.pixel(x, y), kWhite);
    // Both points lie just past the exclusive edges at even offsets (10 + 0 and 0 + 6), so a frame
    // one pixel too large would colour them.
    EXPECT_EQ(image.pixel(14, 4), kWhite);
    EXPECT_EQ(image.pixel(4, 10), kWhite);
}

TEST_F(CanvasTest, ClipLimitsDrawingAndRestoreLiftsIt) {
    {
        Canvas canvas(image);
        canvas.save();
        canvas.clip({10, 10, 20, 20});
        canvas.clip({15, 0, 40, 30});  // intersected with the first
        // The larger left and top and the smaller right and bottom win: 15, 10, 20, 20.
        EXPECT_EQ(canvas.clipBounds(), (Rect{15, 10, 20, 20}));
        canvas.fillRect({0, 0, 40, 30}, kRed);
        canvas.restore();
        // This corner lies outside both clips, so it turns blue only if restore has lifted them.
        canvas.fillRect({0, 0, 2, 2}, kBlue);
    }
    EXPECT_EQ(image.pixel(0, 0), kBlue);
    EXPECT_EQ(image.pixel(2, 2), kWhite);
    expectRedWhere([](int x, int y) { return x >= 15 && x < 20 && y >= 10 && y < 20; });
}

TEST_F(CanvasTest, TranslateMovesTheOriginAndTheClipBoundsWithIt) {
    {
        Canvas canvas(image);
        canvas.clip({10, 10, 30, 20});
        canvas.translate(10, 10);
        // The clip stays where it was on the image; its bounds are reported relative to the new
        // origin, so 10 is subtracted from each side.
        EXPECT_EQ(canvas.clipBounds(), (Rect{0, 0, 20, 10}));
        // Covers 5 to 13 on the image in both directions, of which the clip leaves 10 to 13.
        canvas.fillRect({-5, -5, 3, 3}, kRed);
    }
    expectRedWhere([](int x, int y) { return x >= 10 && x < 13 && y >= 10 && y < 13; });
}

TEST_F(CanvasTest, EmptyClipDrawsNothing) {
    {
        Canvas canvas(image);
        // Left equals right, so the clip has height but no width.
        canvas.clip({5, 5, 5, 20});
        EXPECT_TRUE(canvas.clipBounds().isEmpty());
        canvas.fillRect({0, 0, 40, 30}, kRed);
    }
    expectRedWhere([](int, int) { return false; });
}

TEST_F(CanvasTest, LayerIsCompositedOnPopWithItsTranslucency) {
    {
        Canvas canvas(image);
        canvas.pushLayer();
        canvas.fillRect({0, 0, 10, 10}, kRed);
        canvas.fillRect({5, 0, 10, 10}, Color{0, 0, 255, 128});
        // Nothing reaches the target before the layer is popped.
        EXPECT_EQ(image.pixel(1, 1), kWhite);
        canvas.popLayer();
    }
    EXPECT_EQ(image.pixel(1, 1), kRed);
    const Color mixed = image.pixel(7, 1);
    // Blue at alpha 128 over opaque red leaves 255 * 127 / 255 = 127 of the red and adds 128 of
    // blue; the tolerance of 2 allows for rounding.
    EXPECT_NEAR(mixed.r, 127, 2);
    EXPECT_NEAR(mixed.b, 128, 2);
    EXPECT_EQ(image.pixel(12, 1), kWhite);
}

TEST_F(CanvasTest, DrawImageCopiesPixelsAtItsPositionAndScaledFillsTheRectangle) {
    Image stamp(Size{2, 2});
    stamp.fill(kBlue);
    {
        Canvas canvas(image);
        canvas.drawImage({3, 3}, stamp);
        // The 2 by 2 stamp is stretched to 8 by 8, so its last pixel is (27, 17) and (28, 18)
        // stays white.
        canvas.drawImageScaled({20, 10, 28, 18}, stamp);
    }
    EXPECT_EQ(image.pixel(3, 3), kBlue);
    EXPECT_EQ(image.pixel(4, 4), kBlue);
    EXPECT_EQ(image.pixel(5, 5), kWhite);
    EXPECT_EQ(image.pixel(20, 10), kBlue);
    EXPECT_EQ(image.pixel(27, 17), kBlue);
    EXPECT_EQ(image.pixel(28, 18), kWhite);
}

// Passes when none of these calls crashes: there are no pixels to draw on, and neither restore nor
// popLayer has a matching save or pushLayer.
TEST(CanvasMisuseTest, CanvasOnANullImageAndUnbalancedRestoreAreHarmless) {
    Image null;
    Canvas canvas(null);
    canvas.restore();
    canvas.popLayer();
    canvas.fillRect({0, 0, 10, 10}, kRed);
    canvas.drawText({0, 0, 50, 20}, u"text", {});
    EXPECT_TRUE(canvas.clipBounds().isEmpty());
}

}  // namespace
}  // namespace platform::gfx
