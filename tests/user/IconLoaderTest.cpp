// Icons from resources: DIB and PNG entries decoded, the nearest size chosen, malformed data refused.
#include <gtest/gtest.h>

#include <cairo.h>

#include <string>
#include <vector>

#include "platform/user/IconLoader.h"
#include "platform/user/Resources.h"

using platform::gfx::Color;
using platform::user::IconLoader;
using platform::user::ResourceId;
using platform::user::Resources;

namespace {

using Bytes = std::vector<std::byte>;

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
    put32(b, static_cast<unsigned>(h * 2));
    put16(b, 1);
    put16(b, 32);
    for (int i = 0; i < 6; ++i) put32(b, 0);
    for (int row = h - 1; row >= 0; --row)
        for (int x = 0; x < w; ++x) {
            const unsigned p = topDown[static_cast<std::size_t>(row * w + x)];
            put32(b, withAlpha ? p : (p & 0x00FFFFFF));
        }
    const int maskStride = ((w + 31) / 32) * 4;
    for (int row = 0; row < h; ++row)
        for (int i = 0; i < maskStride; ++i) b.push_back(std::byte(row == h - 1 && i == 0 ? 0x80 : 0));  // top-left transparent
    return b;
}

Bytes png(int w, int h, Color color) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(s);
    cairo_set_source_rgba(cr, color.r / 255.0, color.g / 255.0, color.b / 255.0, 1.0);
    cairo_paint(cr);
    cairo_destroy(cr);
    Bytes out;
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
    put32(file, 32);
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

Bytes groupOf(const std::vector<std::pair<int, unsigned>>& entries) {  // width, icon id
    Bytes g;
    put16(g, 0);
    put16(g, 1);
    put16(g, static_cast<unsigned>(entries.size()));
    for (const auto& [width, id] : entries) {
        g.push_back(std::byte(width == 256 ? 0 : width));
        g.push_back(std::byte(width == 256 ? 0 : width));
        g.push_back(std::byte(0));
        g.push_back(std::byte(0));
        put16(g, 1);
        put16(g, 32);
        put32(g, 0);
        put16(g, id);
    }
    return g;
}

TEST(IconLoader, DecodesDibWithMaskAndAlpha) {
    const std::vector<unsigned> pixels{0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF};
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

TEST(IconLoader, DecodesPng) {
    const auto image = IconLoader::decode(png(16, 16, {10, 20, 200, 255}));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->pixel(8, 8), (Color{10, 20, 200, 255}));
}

TEST(IconLoader, RefusesMalformedData) {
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
    huge[4] = std::byte(0xFF);
    huge[5] = std::byte(0xFF);  // a width of 65535
    EXPECT_FALSE(IconLoader::decode(huge));
}

TEST(IconLoader, PicksTheGroupEntryNearestTheAskedSize) {
    Bytes file;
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
    EXPECT_FALSE(IconLoader::load(resources, ResourceId(WORD{129}), 32));
}

}  // namespace
