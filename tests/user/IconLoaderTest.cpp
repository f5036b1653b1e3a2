// Icons from resources: DIB and PNG entries decoded, the nearest size chosen, malformed data refused.
#include <gtest/gtest.h>

#include <cairo.h>

#include <string>
#include <vector>

#include "platform/user/IconLoader.h"
#include "platform/user/Resources.h"
#include "platform/user/WindowManager.h"
#include "tests/support/HeadlessFixture.h"

using platform::gfx::Color;
using platform::user::IconLoader;
using platform::user::ResourceId;
using platform::user::Resources;

namespace {

using Bytes = std::vector<std::byte>;

// Builds icon images and resource files byte by byte in memory and checks how they are decoded,
// chosen and drawn. The DIB and PNG builders make single images, which the decoding tests pass
// straight to IconLoader::decode(). For the choosing tests, appendResource() wraps images and a
// group listing them into a file that Resources loads, and IconLoader then picks by size and
// depth. IconHandleTest puts such a file into the shared Resources and follows it through icon
// handles to pixels in a window. Numbers are written low byte first, as these formats require.
void put16(Bytes& b, unsigned v) {
    b.push_back(std::byte(v & 0xFF));
    b.push_back(std::byte((v >> 8) & 0xFF));
}
void put32(Bytes& b, unsigned v) {
    put16(b, v & 0xFFFF);
    put16(b, v >> 16);
}

// A bottom-up 32-bit DIB with its AND mask; pixels given top row first as 0xAARRGGBB.
Bytes dib32(int w, int h, const std::vector<unsigned>& topDown, bool withAlpha) {
    Bytes b;
    put32(b, 40);
    put32(b, static_cast<unsigned>(w));
    // An icon's header counts the colour rows and the mask rows together, so an image 2 pixels
    // high says 4.
    put32(b, static_cast<unsigned>(h * 2));
    put16(b, 1);
    put16(b, 32);
    // Six zero fields complete the header: 12 + 4 + 24 = 40 bytes, the size stated in its first
    // field.
    for (int i = 0; i < 6; ++i) put32(b, 0);
    for (int row = h - 1; row >= 0; --row)
        for (int x = 0; x < w; ++x) {
            const unsigned p = topDown[static_cast<std::size_t>(row * w + x)];
            // Without alpha the top byte is zero in every pixel, which leaves the mask as the sole
            // source of transparency.
            put32(b, withAlpha ? p : (p & 0x00FFFFFF));
        }
    // The mask has one bit a pixel, with rows padded to four bytes: a width of 2 takes 4 bytes and
    // a width of 33 takes 8.
    const int maskStride = ((w + 31) / 32) * 4;
    // The mask is bottom-up as well, so its last row in the data is the top of the image, and 0x80
    // is that row's leftmost pixel.
    for (int row = 0; row < h; ++row)
        for (int i = 0; i < maskStride; ++i)
            b.push_back(std::byte(row == h - 1 && i == 0 ? 0x80 : 0));  // top-left transparent
    return b;
}

// The image is painted fully opaque: the alpha of the colour passed in is not used.
Bytes png(int w, int h, Color color) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(s);
    cairo_set_source_rgba(cr, color.r / 255.0, color.g / 255.0, color.b / 255.0, 1.0);
    cairo_paint(cr);
    cairo_destroy(cr);
    Bytes out;
    // cairo takes a plain function pointer, so the lambda captures nothing and reaches the output
    // through the closure argument. It appends, because the data may arrive in several pieces.
    cairo_surface_write_to_png_stream(
        s,
        [](void* closure, const unsigned char* data, unsigned int length) {
            auto* bytes = static_cast<Bytes*>(closure);
            for (unsigned i = 0; i < length; ++i) bytes->push_back(std::byte(data[i]));
            return CAIRO_STATUS_SUCCESS;
        },
        &out);
    cairo_surface_destroy(s);
    return out;
}

void appendResource(Bytes& file, unsigned type, unsigned name, const Bytes& data) {
    put32(file, static_cast<unsigned>(data.size()));
    // The header is 32 bytes: two sizes (8), type and name (8), and the remaining fields (16).
    // With the data padded to four bytes at the end, each entry starts on a four-byte boundary.
    put32(file, 32);
    // 0xFFFF says that a number follows in place of a text, here for the type and below for the
    // name.
    put16(file, 0xFFFF);
    put16(file, type);
    put16(file, 0xFFFF);
    put16(file, name);
    put32(file, 0);
    put16(file, 0x1030);
    put16(file, 0x0409);
    put32(file, 0);
    put32(file, 0);
    file.insert(file.end(), data.begin(), data.end());
    while (file.size() % 4) file.push_back(std::byte(0));
}

// A bottom-up paletted DIB (1, 4 or 8 bits) with an all-opaque mask; indices given top row first.
Bytes dibPaletted(int w, int h, unsigned bits, const std::vector<unsigned>& palette,
                  const std::vector<unsigned>& topDown) {
    Bytes b;
    put32(b, 40);
    put32(b, static_cast<unsigned>(w));
    put32(b, static_cast<unsigned>(h * 2));
    put16(b, 1);
    put16(b, bits);
    for (int i = 0; i < 4; ++i) put32(b, 0);
    // The colour count lies at byte 32 of the header, after 16 bytes of size and format and 16 of
    // zeros. The test of oversized palettes patches it there.
    put32(b, static_cast<unsigned>(palette.size()));
    put32(b, 0);
    for (unsigned colour : palette) put32(b, colour);  // 0x00RRGGBB as B, G, R, 0
    // Rows are padded to four bytes: 3 pixels of 4 bits are 12 bits and take 4 bytes.
    const std::size_t stride = ((static_cast<std::size_t>(w) * bits + 31) / 32) * 4;
    for (int row = h - 1; row >= 0; --row) {
        Bytes line(stride, std::byte(0));
        for (int x = 0; x < w; ++x) {
            const unsigned index = topDown[static_cast<std::size_t>(row * w + x)];
            const std::size_t bit = static_cast<std::size_t>(x) * bits;
            // Pixels fill a byte from its high end. At 4 bits, x = 0 shifts by 4 and x = 1 by 0;
            // at 1 bit, x = 2 shifts by 8 - 1 - 2 = 5.
            line[bit / 8] |= std::byte((index << (8 - bits - bit % 8)) & 0xFF);
        }
        b.insert(b.end(), line.begin(), line.end());
    }
    const int maskStride = ((w + 31) / 32) * 4;
    for (int i = 0; i < maskStride * h; ++i) b.push_back(std::byte(0));
    return b;
}

// One width serves for both sides, as the icons here are square.
struct GroupEntry {
    int width;
    unsigned id;
    unsigned bits = 32;
};

Bytes groupOf(const std::vector<GroupEntry>& entries) {
    Bytes g;
    put16(g, 0);
    put16(g, 1);
    put16(g, static_cast<unsigned>(entries.size()));
    for (const auto& [width, id, bits] : entries) {
        // The size field is a single byte and cannot hold 256, so the format writes that size as
        // 0.
        g.push_back(std::byte(width == 256 ? 0 : width));
        g.push_back(std::byte(width == 256 ? 0 : width));
        g.push_back(std::byte(0));
        g.push_back(std::byte(0));
        put16(g, 1);
        put16(g, bits);
        put32(g, 0);
        put16(g, id);
    }
    return g;
}

TEST(IconLoader, DecodesDibWithMaskAndAlpha) {
    const std::vector<unsigned> pixels{0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF};
    // The alpha bytes are all zero here, so the mask must decide. The second image has the same
    // mask but real alpha, and its top-left pixel must stay visible.
    const auto masked = IconLoader::decode(dib32(2, 2, pixels, false));
    ASSERT_TRUE(masked);
    EXPECT_EQ(masked->size(), (platform::gfx::Size{2, 2}));
    EXPECT_EQ(masked->pixel(0, 0).a, 0);  // the mask's bit
    EXPECT_EQ(masked->pixel(1, 0), (Color{0, 255, 0, 255}));
    EXPECT_EQ(masked->pixel(0, 1), (Color{0, 0, 255, 255}));
    const auto alpha = IconLoader::decode(dib32(2, 2, pixels, true));
    ASSERT_TRUE(alpha);
    EXPECT_EQ(alpha->pixel(0, 0), (Color{255, 0, 0, 255}));  // the alpha channel wins over the mask
}

TEST(IconLoader, DecodesPalettedDibsOfOneFourAndEightBits) {
    const std::vector<unsigned> palette{0x000000, 0xFF0000, 0x00FF00, 0x0000FF};
    for (const unsigned bits : {1u, 4u, 8u}) {
        const std::vector<unsigned> indices =
            bits == 1 ? std::vector<unsigned>{1, 0, 0, 1, 1, 1} : std::vector<unsigned>{1, 2, 3, 0, 3, 2};
        // One bit can tell just two colours apart, so both the palette and the indices are cut
        // down for that depth.
        const std::vector<unsigned> used(palette.begin(), palette.begin() + (bits == 1 ? 2 : 4));
        const auto image = IconLoader::decode(dibPaletted(3, 2, bits, used, indices));
        ASSERT_TRUE(image) << bits << " bits";
        for (int i = 0; i < 6; ++i) {
            const unsigned c = used[indices[static_cast<std::size_t>(i)]];
            // The index runs along the rows of a 3 x 2 image: 4 is column 1 of row 1.
            EXPECT_EQ(image->pixel(i % 3, i / 3),
                      (Color{std::uint8_t(c >> 16), std::uint8_t((c >> 8) & 0xFF), std::uint8_t(c & 0xFF), 255}))
                << bits << " bits, pixel " << i;
        }
    }
    // An index past the palette is refused, not read beyond it.
    EXPECT_FALSE(IconLoader::decode(dibPaletted(2, 1, 4, {0x112233, 0x445566}, {1, 5})));
}

TEST(IconLoader, DecodesPng) {
    const auto image = IconLoader::decode(png(16, 16, {10, 20, 200, 255}));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->pixel(8, 8), (Color{10, 20, 200, 255}));
}

TEST(IconLoader, RefusesMalformedData) {
    // The whole image is 40 + 16 + 8 = 64 bytes. Cutting it at 20 splits the header, and cutting
    // it at 44 leaves one pixel of four.
    const Bytes good = dib32(2, 2, {1, 2, 3, 4}, false);
    const Bytes picture = png(4, 4, {});
    const std::pair<const char*, Bytes> cases[] = {
        {"empty", {}},
        {"header cut short", Bytes(good.begin(), good.begin() + 20)},
        {"pixels cut short", Bytes(good.begin(), good.begin() + 44)},
        {"png cut after its signature", Bytes(picture.begin(), picture.begin() + 12)},
    };
    for (const auto& [name, data] : cases) EXPECT_FALSE(IconLoader::decode(data)) << name;
    Bytes huge = good;
    // Bytes 4 to 7 hold the width. The data stays at 64 bytes, far too few for rows of that
    // length.
    huge[4] = std::byte(0xFF);
    huge[5] = std::byte(0xFF);  // a width of 65535
    EXPECT_FALSE(IconLoader::decode(huge));
}

// A colour count of 0x40000004 made the palette's size overflow to 16 bytes, and every index then
// passed the check against the count and was read far past the data.
TEST(IconLoader, PaletteLargerThanItsBitsCanIndexIsRefused) {
    // Four bits can index 16 colours, so 17 is the first count to refuse. The second count times 4
    // is 0x100000010, which keeps just 0x10 in 32 bits.
    for (const unsigned colours : {17u, 0x40000004u}) {
        Bytes data = dibPaletted(2, 1, 4, {0x112233, 0x445566}, {1, 0});
        data[32] = std::byte(colours & 0xFF);
        data[33] = std::byte((colours >> 8) & 0xFF);
        data[34] = std::byte((colours >> 16) & 0xFF);
        data[35] = std::byte(colours >> 24);
        EXPECT_FALSE(IconLoader::decode(data)) << colours << " colours for 4 bits";
    }
}

// A PNG whose header said 30000 x 30000 was decoded into a surface of 3.6 GB before anything could
// refuse it. The header is read first now, and a side beyond what a bitmap icon may have is refused.
TEST(IconLoader, PngWithASideBeyondTheLargestIconIsRefusedBeforeDecoding) {
    // The limit itself is still allowed; one pixel more on either side alone is refused.
    EXPECT_TRUE(IconLoader::decode(png(1024, 1, {1, 2, 3, 255})));
    EXPECT_FALSE(IconLoader::decode(png(1025, 1, {1, 2, 3, 255})));
    EXPECT_FALSE(IconLoader::decode(png(1, 1025, {1, 2, 3, 255})));
}

TEST(IconLoader, PicksTheGroupEntryNearestTheAskedSize) {
    Bytes file;
    // An empty entry opens the file, as is usual in the resource format. Type 3 entries then hold
    // the images, and the type 14 entry is the group that refers to them by number.
    appendResource(file, 0, 0, {});
    appendResource(file, 3, 1, png(16, 16, {255, 0, 0, 255}));
    appendResource(file, 3, 2, png(32, 32, {0, 0, 255, 255}));
    appendResource(file, 14, 128, groupOf({{16, 1}, {32, 2}}));
    Resources resources;
    std::string error;
    ASSERT_TRUE(resources.load(file, error)) << error;
    const auto big = IconLoader::load(resources, ResourceId(WORD{128}), 32);
    ASSERT_TRUE(big);
    EXPECT_EQ(big->size().width, 32);
    const auto small = IconLoader::load(resources, ResourceId(WORD{128}), 16);
    ASSERT_TRUE(small);
    EXPECT_EQ(small->pixel(0, 0), (Color{255, 0, 0, 255}));
    // No group has the number 129, so nothing is loaded, whatever images the file holds.
    EXPECT_FALSE(IconLoader::load(resources, ResourceId(WORD{129}), 32));
}

// The demo's kind of group: each size at 16 and 256 colours and at 32 bits, a PNG at 256 pixels.
Bytes demoLikeIconFile() {
    Bytes file;
    appendResource(file, 0, 0, {});
    // Each image is one flat colour, the shallow ones grey and the deep ones green, blue or red,
    // so a single pixel tells a test which image was chosen.
    appendResource(file, 3, 1, dibPaletted(16, 16, 4, {0x000000, 0x808080}, std::vector<unsigned>(256, 1)));
    appendResource(file, 3, 2, dibPaletted(32, 32, 8, {0x000000, 0x404040}, std::vector<unsigned>(1024, 1)));
    appendResource(file, 3, 3, png(16, 16, {0, 160, 0, 255}));
    appendResource(file, 3, 4, png(32, 32, {0, 0, 200, 255}));
    appendResource(file, 3, 5, png(256, 256, {200, 0, 0, 255}));
    appendResource(file, 14, 128, groupOf({{16, 1, 4}, {32, 2, 8}, {256, 5, 32}, {32, 4, 32}, {16, 3, 32}}));
    return file;
}

TEST(IconLoader, AGroupKeepsTheDeepestImageOfEachSize) {
    Resources resources;
    std::string error;
    ASSERT_TRUE(resources.load(demoLikeIconFile(), error)) << error;
    const auto group = IconLoader::loadGroup(resources, ResourceId(WORD{128}), 32);
    ASSERT_TRUE(group);
    EXPECT_EQ(group->primary.pixel(5, 5), (Color{0, 0, 200, 255})) << "the 32-bit image of 32 pixels";
    // Five entries in three sizes: 16 and 32 each occur twice, and just the deeper one of each is
    // kept.
    ASSERT_EQ(group->images.images().size(), 3u);
    const auto* small = group->images.bestFor({16, 16});
    ASSERT_NE(small, nullptr);
    EXPECT_EQ(small->pixel(5, 5), (Color{0, 160, 0, 255}));
    // There is no image of 48 pixels. The choice is the larger 256, although 32 is closer in
    // number.
    EXPECT_EQ(group->images.bestFor({48, 48})->size().width, 256);
}

class IconHandleTest : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        std::string error;
        ASSERT_TRUE(Resources::instance().load(demoLikeIconFile(), error)) << error;
    }
    void TearDown() override {
        HeadlessTest::TearDown();
        // Resources::instance() is shared by the whole program, so it is emptied for later tests,
        // after the base fixture has been taken down.
        Resources::instance().clear();
    }
};

TEST_F(IconHandleTest, LoadIconAndLoadImageChooseByTheSizeAskedAndDrawSmallFromTheSmallImage) {
    auto& stock = platform::user::WindowManager::instance().stock();
    HINSTANCE instance = GetModuleHandleW(nullptr);
    HICON icon = LoadIconW(instance, MAKEINTRESOURCEW(128));
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(LoadIconW(instance, MAKEINTRESOURCEW(128)), icon) << "resource icons are shared";
    ASSERT_NE(stock.iconImage(icon), nullptr);
    EXPECT_EQ(stock.iconImage(icon)->size().width, 32);
    // One handle carries all sizes: asked for 16 x 16, it gives the green image, not the blue one
    // it shows by default.
    EXPECT_EQ(stock.iconImage(icon, {16, 16})->pixel(5, 5), (Color{0, 160, 0, 255}));

    auto small = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(128), IMAGE_ICON, 16, 16, LR_DEFAULTCOLOR));
    ASSERT_NE(small, nullptr);
    EXPECT_EQ(stock.iconImage(small)->size().width, 16);
    auto big = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(128), IMAGE_ICON, 256, 256, LR_SHARED));
    ASSERT_NE(big, nullptr);
    EXPECT_EQ(stock.iconImage(big)->size().width, 256);
    // With LR_SHARED the same request returns the same handle. The 16-pixel icon above was loaded
    // without it, so the test destroys that one itself.
    EXPECT_EQ(LoadImageW(instance, MAKEINTRESOURCEW(128), IMAGE_ICON, 256, 256, LR_SHARED), big);
    EXPECT_EQ(LoadImageW(instance, MAKEINTRESOURCEW(129), IMAGE_ICON, 16, 16, 0), nullptr);
    EXPECT_EQ(LoadImageW(instance, MAKEINTRESOURCEW(128), IMAGE_BITMAP, 16, 16, 0), nullptr);
    EXPECT_TRUE(DestroyIcon(small));

    // Drawn at 16 pixels, the icon shows its own 16-pixel image, not the 32-pixel one scaled.
    WNDCLASSW wc{};
    wc.lpfnWndProc = DefWindowProcW;
    wc.lpszClassName = u"IconHandleTest";
    RegisterClassW(&wc);
    // A popup without border or caption has its client area at its corner, so drawing positions
    // and window pixels agree.
    HWND hwnd = CreateWindowExW(0, u"IconHandleTest", u"", WS_POPUP | WS_VISIBLE, 0, 0, 64, 64, nullptr, nullptr,
                                nullptr, nullptr);
    HDC dc = GetDC(hwnd);
    EXPECT_TRUE(DrawIconEx(dc, 0, 0, icon, 16, 16, 0, nullptr, DI_NORMAL));
    EXPECT_TRUE(DrawIcon(dc, 20, 20, icon));
    EXPECT_TRUE(DrawIcon(dc, -15, 40, icon)) << "drawn partly outside, clipped";
    ReleaseDC(hwnd, dc);
    const auto pixels = platform::user::WindowManager::instance().windowPixels(hwnd);
    // Each sample falls in one drawn icon: the first covers 0 to 15, the second 20 to 51 in both
    // directions. The third starts at x = -15, so the pixel at (0, 50) is its column 15, row 10.
    EXPECT_EQ(pixels.pixel(8, 8), (Color{0, 160, 0, 255}));
    EXPECT_EQ(pixels.pixel(30, 30), (Color{0, 0, 200, 255}));
    EXPECT_EQ(pixels.pixel(0, 50), (Color{0, 0, 200, 255}));
}

}  // namespace
