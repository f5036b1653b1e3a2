// The version block (RT_VERSION): a tree of nodes, each a length, a value length, a type, a key and a
// value, its children after it, everything DWORD-aligned from the block's start.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform::user {

struct VersionNode {
    std::u16string key;
    bool text = false;  // a value of UTF-16 units (string table entries) rather than bytes
    std::span<const std::byte> value;  // inside the block that was parsed
    std::vector<VersionNode> children;

    const VersionNode* child(std::u16string_view name) const;
    // The value as UTF-16 units, as it stands (a text value usually ends in its NUL).
    std::u16string string() const;
};

class VersionBlockParser {
public:
    // Real blocks nest four deep (root, StringFileInfo, a table, its strings); deeper is refused.
    static constexpr int kMaxDepth = 8;

    // The root node, or nothing with the reason in `error` for a malformed block: a length too short or
    // past its parent, a key without its NUL, a value past its node, or nodes nested too deep.
    static std::optional<VersionNode> parse(std::span<const std::byte> block, std::string& error);
};

}  // namespace platform::user
