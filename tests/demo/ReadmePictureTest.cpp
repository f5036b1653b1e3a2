// The README's pictures of the program are the main dialog as it opens on the headless host, at 96 and
// at 192 dpi. When the drawing changes, this test fails until the pictures are made again:
//   PELLITON_UPDATE_PICTURES=1 build/default/tests/demo/demo_tests --gtest_filter='*ReadmePicture*'
#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/demo/DemoFixture.h"

namespace {

using platform::gfx::Image;

int differingPixels(const Image& a, const Image& b) {
    int count = 0;
    for (int y = 0; y < a.size().height; ++y)
        for (int x = 0; x < a.size().width; ++x)
            if (!(a.pixel(x, y) == b.pixel(x, y))) ++count;
    return count;
}

std::string pictureName(int dpi) { return dpi == 96 ? "pelliton.png" : "pelliton-" + std::to_string(dpi) + "dpi.png"; }

using ReadmePictureTest = ScaledMainDialogTest;

TEST_P(ReadmePictureTest, TheReadmePictureIsTheDialogAsItOpens) {
    ASSERT_FALSE(host().surfaces().empty());
    const Image* shown = host().surfacePixels(host().surfaces().back());
    ASSERT_NE(shown, nullptr);
    const std::string committed = std::string(PELLITON_SOURCE_DIR) + "/docs/" + pictureName(GetParam());
    if (std::getenv("PELLITON_UPDATE_PICTURES")) {
        ASSERT_TRUE(shown->writePng(committed));
        return;
    }
    ASSERT_TRUE(shown->writePng(std::string(PELLITON_TEST_OUTPUT) + "/" + pictureName(GetParam())));
    const Image picture = Image::readPng(committed);
    ASSERT_FALSE(picture.isNull()) << committed << " is missing";
    ASSERT_EQ(picture.size().width, shown->size().width) << "the picture is stale; see the top of this file";
    ASSERT_EQ(picture.size().height, shown->size().height) << "the picture is stale; see the top of this file";
    EXPECT_EQ(differingPixels(picture, *shown), 0) << "the picture is stale; see the top of this file";
}

INSTANTIATE_TEST_SUITE_P(Scales, ReadmePictureTest, ::testing::Values(96, 192), dpiName);

}  // namespace
