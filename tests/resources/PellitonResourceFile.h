// The demo's embedded .res loaded into a resource table of the test's own, and small readers for
// the tests that take its resources apart.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <span>
#include <string>

#include "demo/res/PellitonResources.h"
#include "platform/user/Resources.h"

namespace pelliton_resources_test {

inline platform::user::Resources loadPellitonResources() {
    platform::user::Resources resources;
    std::string error;
    EXPECT_TRUE(resources.load(PellitonResourceData(), error)) << error;
    return resources;
}

// Little-endian reads; callers check the room first.
inline unsigned u8(std::span<const std::byte> data, std::size_t at) { return std::to_integer<unsigned>(data[at]); }
inline unsigned u16(std::span<const std::byte> data, std::size_t at) { return u8(data, at) | (u8(data, at + 1) << 8); }
inline unsigned u32(std::span<const std::byte> data, std::size_t at) {
    return u16(data, at) | (u16(data, at + 2) << 16);
}

}  // namespace pelliton_resources_test
