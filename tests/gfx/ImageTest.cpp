// Images: straight-colour pixel access, deep copies, PNG round trip, and picking an icon's image.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "platform/gfx/Icon.h"
#include "platform/gfx/Image.h"

namespace platform::gfx {
namespace {

// Checks Image and Icon by the values they return: pixels inside and outside the bounds, copies
// that share nothing, straight colours through packed input and PNG, and the icon image chosen for
// a wanted size. Failure is expressed as a null image instead of an exception, so the tests ask
// isNull() or look for unchanged pixels. Sizes below zero count as zero.
TEST(ImageTest, PixelsOutsideAreTransparentAndSetPixelIgnoresThem) {
    Image image(Size{3, 2});
    image.fill({10, 20, 30});
    image.setPixel(5, 5, {1, 2, 3});
    EXPECT_EQ(image.pixel(2, 1), (Color{10, 20, 30}));
    EXPECT_EQ(image.pixel(3, 0), (Color{0, 0, 0, 0}));
    EXPECT_EQ(image.pixel(-1, 0), (Color{0, 0, 0, 0}));
    EXPECT_EQ(Image().pixel(0, 0), (Color{0, 0, 0, 0}));
    EXPECT_EQ(Image(Size{-4, 3}).size(), (Size{0, 3}));
}

TEST(ImageTest, CopiesAreIndependent) {
    Image original(Size{4, 4});
    original.fill({255, 0, 0});
    Image copy = original;
    copy.setPixel(1, 1, {0, 255, 0});
    EXPECT_EQ(original.pixel(1, 1), (Color{255, 0, 0}));
    EXPECT_EQ(copy.pixel(1, 1), (Color{0, 255, 0}));

    // The rectangle is cut to the 4 by 4 image, leaving columns 1 to 3 and rows 1 and 2. The green
    // pixel at (1, 1) becomes (0, 0) of the part.
    const Image part = copy.copy({1, 1, 10, 3});
    EXPECT_EQ(part.size(), (Size{3, 2}));
    EXPECT_EQ(part.pixel(0, 0), (Color{0, 255, 0}));
}

TEST(ImageTest, FromArgb32KeepsStraightColoursAndRejectsTooFewPixels) {
    // Alpha is in the top byte, then red, green and blue, row by row, so the third value is pixel
    // (0, 1). Four values are too few for the nine pixels of a 3 by 3 image.
    const std::vector<std::uint32_t> pixels{0xFF112233, 0x80FF0000, 0x00000000, 0xFFFFFFFF};
    const Image image = Image::fromArgb32({2, 2}, pixels);
    EXPECT_EQ(image.pixel(0, 0), (Color{0x11, 0x22, 0x33, 0xFF}));
    EXPECT_EQ(image.pixel(1, 0), (Color{0xFF, 0, 0, 0x80}));
    EXPECT_EQ(image.pixel(0, 1).a, 0);
    EXPECT_TRUE(Image::fromArgb32({3, 3}, pixels).isNull());
}

TEST(ImageTest, PngRoundTripKeepsPixelsAndAlpha) {
    Image image(Size{5, 3});
    image.fill({200, 100, 50});
    // Channels of 0 and 255 survive being multiplied by alpha, as in cairo's ARGB32 format: 255 at
    // alpha 128 is held as 128 and comes back as 255.
    image.setPixel(4, 2, {0, 0, 255, 128});
    const std::string path = (std::filesystem::temp_directory_path() / "pelliton-gfx-roundtrip.png").string();
    ASSERT_TRUE(image.writePng(path));
    const Image back = Image::readPng(path);
    std::filesystem::remove(path);
    ASSERT_EQ(back.size(), image.size());
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) EXPECT_EQ(back.pixel(x, y), image.pixel(x, y)) << x << "," << y;
}

TEST(ImageTest, UnreadablePngIsANullImageAndNullImageDoesNotWrite) {
    EXPECT_TRUE(Image::readPng("/nonexistent/none.png").isNull());
    EXPECT_FALSE(Image().writePng((std::filesystem::temp_directory_path() / "pelliton-null.png").string()));
}

// A window wider than cairo's 32767 pixels kept a surface in error; copying it for the host to
// present leaked the pattern that cairo made for it, and its pixels read as a null buffer.
TEST(ImageTest, ImageTooLargeForAPixelBufferIsNullAndCopiesAndDrawsAsNull) {
    Image huge(Size{40000, 2});
    EXPECT_TRUE(huge.isNull());
    EXPECT_EQ(huge.size(), (Size{0, 0}));
    EXPECT_EQ(huge.data(), nullptr);
    const Image copy = huge;
    EXPECT_TRUE(copy.isNull());
    EXPECT_TRUE(huge.copy({0, 0, 10, 2}).isNull());
    Image target(Size{4, 4});
    target.fill({1, 2, 3});
    Canvas(target).drawImage({0, 0}, huge);
    EXPECT_EQ(target.pixel(0, 0), (Color{1, 2, 3}));
    // Nothing is asserted after this; the test passes if drawing on a null image simply returns.
    Canvas(huge).fillRect({0, 0, 10, 2}, {9, 9, 9});  // draws nowhere
}

Image sized(int side) { return Image(Size{side, side}); }

TEST(IconTest, BestForPrefersExactThenSmallestLargerThenLargest) {
    Icon icon;
    EXPECT_EQ(icon.bestFor({16, 16}), nullptr);
    icon.add(sized(48));
    icon.add(sized(16));
    icon.add(sized(32));
    icon.add(sized(32));  // replaces, does not add
    EXPECT_EQ(icon.images().size(), 3u);
    // The icon holds 48, 16 and 32, added out of order. Wanting 20 skips 16 and takes 32 before
    // 48, while 64 exceeds them all and falls back to 48.
    const struct {
        int wanted;
        int expected;
    } cases[] = {{16, 16}, {32, 32}, {20, 32}, {40, 48}, {64, 48}, {8, 16}};
    for (const auto& c : cases) EXPECT_EQ(icon.bestFor({c.wanted, c.wanted})->size().width, c.expected) << c.wanted;
}

}  // namespace
}  // namespace platform::gfx
