// The application icon as compiled: the group's 13 entries in order, each image's storage, and every
// image decoded to the picture (a framed list whose highlighted last column reaches the frame).
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "demo/res/resource.h"
#include "platform/user/IconLoader.h"
#include "tests/resources/PellitonResourceFile.h"

using platform::user::IconLoader;
using platform::user::ResourceId;
using platform::user::Resources;
using namespace pelliton_resources_test;

namespace {

// Checks the icon at three depths: the raw bytes of the group directory, the raw storage of each
// image, and the pixels that IconLoader makes of them. groupEntries decodes the directory, and its
// ids lead to the separate image resources. kImages holds what is expected in directory order, so
// the tests pair entry i with kImages[i] and first insist that the counts agree. The last two
// tests go through the loader by size instead, singly and as a whole group.
constexpr WORD kIconType = 3;
constexpr WORD kGroupIconType = 14;
// The header is three 16-bit fields: reserved, type and count. An entry is four bytes, two 16-bit
// fields, a 32-bit size and a 16-bit id: 4 + 4 + 4 + 2 = 14.
constexpr std::size_t kGroupHeader = 6, kGroupEntry = 14;

struct ExpectedImage {
    int size;
    int colourCount;  // as the directory gives it: 0 for 256 colours and more
    int bitCount;
};

// The order is part of the test: sorting or inserting here shifts every pairing by index.
const ExpectedImage kImages[] = {
    {48, 16, 4}, {32, 16, 4},  {24, 16, 4}, {16, 16, 4}, {48, 0, 8},  {32, 0, 8},  {24, 0, 8},
    {16, 0, 8},  {256, 0, 32}, {48, 0, 32}, {32, 0, 32}, {24, 0, 32}, {16, 0, 32},
};

// Fields as stored, not interpreted: a side of 256 pixels appears as 0. The id is the number of
// the image's own resource.
struct GroupEntry {
    int width, height, colourCount, reserved, planes, bitCount;
    std::size_t bytes;
    WORD id;
};

// Returns what could be read. ASSERT macros need a void function, so a missing or short group
// gives an empty vector instead, and the callers' size assertion then stops them.
std::vector<GroupEntry> groupEntries(const Resources& resources) {
    const auto group =
        resources.find(ResourceId(kGroupIconType), ResourceId(WORD{IDR_MAINFRAME}), Resources::kUsEnglish);
    EXPECT_TRUE(group);
    if (!group || group->size() < kGroupHeader) return {};
    EXPECT_EQ(u16(*group, 0), 0u);
    EXPECT_EQ(u16(*group, 2), 1u);  // an icon, not a cursor
    const std::size_t count = u16(*group, 4);
    // For 13 entries this is 6 + 13 * 14 = 188 bytes.
    EXPECT_EQ(group->size(), kGroupHeader + count * kGroupEntry);
    std::vector<GroupEntry> entries;
    // The second condition stops at the last entry that lies wholly in the data, so a count too
    // large for the resource cannot cause a read past its end.
    for (std::size_t i = 0; i < count && kGroupHeader + (i + 1) * kGroupEntry <= group->size(); ++i) {
        const std::size_t at = kGroupHeader + i * kGroupEntry;
        entries.push_back({static_cast<int>(u8(*group, at)), static_cast<int>(u8(*group, at + 1)),
                           static_cast<int>(u8(*group, at + 2)), static_cast<int>(u8(*group, at + 3)),
                           static_cast<int>(u16(*group, at + 4)), static_cast<int>(u16(*group, at + 6)),
                           u32(*group, at + 8), static_cast<WORD>(u16(*group, at + 12))});
    }
    return entries;
}

// Rows are padded to 4 bytes: 24 pixels at 4 bits are 96 bits and take 12 bytes, while 24 pixels
// at 1 bit still take 4.
std::size_t rowBytes(int width, int bitCount) { return ((static_cast<std::size_t>(width) * bitCount + 31) / 32) * 4; }

// An uncompressed DIB: header, full palette for the palettised depths, colour bits, AND mask.
void expectBitmapStorage(std::span<const std::byte> image, const ExpectedImage& expected, const std::string& what) {
    ASSERT_GE(image.size(), 40u) << what;
    EXPECT_EQ(u32(image, 0), 40u) << what << ": a BITMAPINFOHEADER";
    EXPECT_EQ(u32(image, 4), static_cast<unsigned>(expected.size)) << what;
    // An icon's header gives twice the height, because the mask's rows follow the colour rows in
    // the same bitmap.
    EXPECT_EQ(u32(image, 8), static_cast<unsigned>(expected.size * 2)) << what << ": colour bits and mask";
    EXPECT_EQ(u16(image, 12), 1u) << what;
    EXPECT_EQ(u16(image, 14), static_cast<unsigned>(expected.bitCount)) << what;
    EXPECT_EQ(u32(image, 16), 0u) << what << ": uncompressed";
    // Each palette entry takes 4 bytes, which makes 64 bytes at 4 bits and 1024 at 8; the 32-bit
    // images have none.
    const std::size_t palette = expected.bitCount <= 8 ? (std::size_t{1} << expected.bitCount) * 4 : 0;
    const std::size_t pixels =
        (rowBytes(expected.size, expected.bitCount) + rowBytes(expected.size, 1)) * expected.size;
    // For 16 pixels at 4 bits: 40 for the header, 64 for the palette and (8 + 4) * 16 = 192 for
    // the rows, 296 in all. An exact match also rules out trailing bytes.
    EXPECT_EQ(image.size(), 40 + palette + pixels) << what;
}

TEST(PellitonIcon, GroupListsThirteenImagesInOrder) {
    const Resources resources = loadPellitonResources();
    const std::vector<GroupEntry> entries = groupEntries(resources);
    ASSERT_EQ(entries.size(), std::size(kImages));
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const ExpectedImage& expected = kImages[i];
        const GroupEntry& entry = entries[i];
        const std::string what = "entry " + std::to_string(i);
        // The directory has one byte for each side, which cannot hold 256, so that size is written
        // as 0.
        const int side = expected.size == 256 ? 0 : expected.size;
        EXPECT_EQ(entry.width, side) << what;
        EXPECT_EQ(entry.height, side) << what;
        EXPECT_EQ(entry.colourCount, expected.colourCount) << what;
        EXPECT_EQ(entry.reserved, 0) << what;
        EXPECT_EQ(entry.planes, 1) << what;
        EXPECT_EQ(entry.bitCount, expected.bitCount) << what;
        const auto image = resources.find(ResourceId(kIconType), ResourceId(entry.id), Resources::kUsEnglish);
        ASSERT_TRUE(image) << what << " names image " << entry.id;
        EXPECT_EQ(entry.bytes, image->size()) << what;
    }
}

TEST(PellitonIcon, ImagesAreStoredAsBitmapsButTheLargestAsPng) {
    static constexpr unsigned char kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    const Resources resources = loadPellitonResources();
    const std::vector<GroupEntry> entries = groupEntries(resources);
    ASSERT_EQ(entries.size(), std::size(kImages));
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const std::string what = "image " + std::to_string(i);
        const auto image = resources.find(ResourceId(kIconType), ResourceId(entries[i].id));
        ASSERT_TRUE(image) << what;
        // The length is tested first so that the comparison cannot read past a shorter image.
        const bool png = image->size() >= 8 && std::memcmp(image->data(), kPngSignature, 8) == 0;
        EXPECT_EQ(png, kImages[i].size == 256) << what;
        if (!png) expectBitmapStorage(*image, kImages[i], what);
    }
}

// Every depth shows the same picture: the corner is clear, the last column's highlight is orange and
// the body of the first column white, so the palettes hold the picture's colours.
TEST(PellitonIcon, EveryImageDecodesToThePicture) {
    const Resources resources = loadPellitonResources();
    const std::vector<GroupEntry> entries = groupEntries(resources);
    ASSERT_EQ(entries.size(), std::size(kImages));
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const std::string what = "image " + std::to_string(i);
        const auto data = resources.find(ResourceId(kIconType), ResourceId(entries[i].id));
        ASSERT_TRUE(data) << what;
        const auto image = IconLoader::decode(*data);
        ASSERT_TRUE(image) << what;
        const int size = kImages[i].size;
        ASSERT_EQ(image->size(), (platform::gfx::Size{size, size})) << what;
        // Scales grid units to this image's pixels, so one point names the same spot at each size:
        // (14, 8) is pixel (14, 8) at 16 and (42, 24) at 48.
        const auto at = [&](double unitX, double unitY) {  // the picture is drawn on a 16-unit grid
            return image->pixel(static_cast<int>(unitX * size / 16), static_cast<int>(unitY * size / 16));
        };
        EXPECT_EQ(at(0, 0).a, 0) << what << ": the corner";
        const auto highlight = at(14, 8);
        EXPECT_EQ(highlight.a, 255) << what;
        EXPECT_GT(highlight.r, 200) << what << ": the last column's highlight";
        // Ranges rather than exact colours, since the 4-bit and 8-bit images can only come as near
        // as their palettes allow.
        EXPECT_TRUE(highlight.g > 120 && highlight.g < 190) << what << ": " << int(highlight.g);
        EXPECT_LT(highlight.b, 90) << what;
        const auto body = at(3, 8);
        EXPECT_EQ(body.a, 255) << what;
        // The smallest channel being above 240 means that all three are, which is near white.
        EXPECT_GT(std::min({body.r, body.g, body.b}), 240) << what << ": the first column's body";
    }
}

TEST(PellitonIcon, LoaderPicksTheEntryForEachSize) {
    const Resources resources = loadPellitonResources();
    for (int size : {16, 24, 32, 48, 256}) {
        const auto image = IconLoader::load(resources, ResourceId(WORD{IDR_MAINFRAME}), size);
        ASSERT_TRUE(image) << size;
        EXPECT_EQ(image->size().width, size);
    }
}

}  // namespace

namespace {

// The handle LoadIconW makes keeps every size, each from its 32-bit image, so that the caption's 16-pixel
// icon is the picture drawn for 16 pixels rather than the 32-pixel one scaled down.
TEST(PellitonIcon, TheWholeGroupKeepsEachSizeFromItsDeepestImage) {
    const Resources resources = loadPellitonResources();
    const auto group = IconLoader::loadGroup(resources, ResourceId(WORD{IDR_MAINFRAME}), 32);
    ASSERT_TRUE(group);
    EXPECT_EQ(group->primary.size().width, 32);
    // The 13 entries cover five distinct sizes, so one image is kept for each and the shallower
    // ones are left out.
    ASSERT_EQ(group->images.images().size(), 5u);
    for (int size : {16, 24, 32, 48, 256}) {
        const auto* image = group->images.bestFor({size, size});
        ASSERT_NE(image, nullptr) << size;
        // bestFor may settle for a near size, so the width is checked as well as the pointer.
        EXPECT_EQ(image->size().width, size);
        const auto alone = IconLoader::load(resources, ResourceId(WORD{IDR_MAINFRAME}), size);
        ASSERT_TRUE(alone) << size;
        // Every third pixel each way is enough to tell the images apart and keeps the 256-pixel
        // one to 86 * 86 comparisons. ASSERT stops at the first difference instead of reporting
        // thousands.
        for (int y = 0; y < size; y += 3)
            for (int x = 0; x < size; x += 3)
                ASSERT_EQ(image->pixel(x, y), alone->pixel(x, y)) << size << ": " << x << "," << y;
    }
}

}  // namespace
