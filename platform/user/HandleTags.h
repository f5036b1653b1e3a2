// The tag in the top bits of each kind of handle, so that one kind is never taken for another.
#pragma once

#include <cstdint>

namespace platform::user {

inline constexpr int kTagShift = 48;
inline constexpr std::uint64_t kWindowTag = 0x57;
inline constexpr std::uint64_t kDcTag = 0x44;
inline constexpr std::uint64_t kIconTag = 0x49;
inline constexpr std::uint64_t kCursorTag = 0x43;
inline constexpr std::uint64_t kSysBrushTag = 0x42;
inline constexpr std::uint64_t kSolidBrushTag = 0x62;
inline constexpr std::uint64_t kFontTag = 0x46;
inline constexpr std::uint64_t kMenuTag = 0x4D;
inline constexpr std::uint64_t kRegionTag = 0x52;

}  // namespace platform::user
