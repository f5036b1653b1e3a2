// Fuzzes the decoder of one icon image: PNG data, or a BITMAPINFOHEADER with its palette, colour rows and
// AND mask. A malformed image gives nothing; one that decodes has a sane size and every pixel readable.
#include <cstddef>
#include <cstdint>

#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzResources.h"
#include "platform/user/IconLoader.h"

using platform::user::IconLoader;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto image = IconLoader::decode(fuzz::asBytes(data, size));
    if (!image) return 0;
    const auto extent = image->size();
    PELLITON_FUZZ_CHECK(extent.width > 0 && extent.height > 0 && extent.width <= 1024 && extent.height <= 1024);
    unsigned alpha = 0;
    for (int y = 0; y < extent.height; ++y)
        for (int x = 0; x < extent.width; ++x) alpha += image->pixel(x, y).a;
    PELLITON_FUZZ_CHECK(alpha <= 255u * static_cast<unsigned>(extent.width * extent.height));
    return 0;
}
