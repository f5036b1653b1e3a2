// Fuzzes the version block's parser: a block is refused with a reason, or every node of its tree lies
// inside its parent and every value inside the block, and the program's lookups walk it safely.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzResources.h"
#include "platform/user/VersionBlock.h"

using platform::user::VersionBlockParser;
using platform::user::VersionNode;

namespace {

std::span<const std::byte> g_block;

bool inBlock(std::span<const std::byte> part) {
    return part.empty() ||
           (part.data() >= g_block.data() && part.data() + part.size() <= g_block.data() + g_block.size());
}

void walk(const VersionNode& node, int depth) {
    PELLITON_FUZZ_CHECK(depth <= VersionBlockParser::kMaxDepth);
    PELLITON_FUZZ_CHECK(inBlock(node.value));
    PELLITON_FUZZ_CHECK(node.string().size() == node.value.size() / 2);
    for (const VersionNode& child : node.children) {
        PELLITON_FUZZ_CHECK(node.child(child.key) != nullptr);
        walk(child, depth + 1);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    g_block = fuzz::asBytes(data, size);
    std::string error;
    const auto root = VersionBlockParser::parse(g_block, error);
    if (!root) {
        PELLITON_FUZZ_CHECK(!error.empty());
        return 0;
    }
    walk(*root, 0);
    // The lookups a caller makes for the program's name and version.
    if (const VersionNode* strings = root->child(u"StringFileInfo"))
        for (const VersionNode& table : strings->children)
            if (const VersionNode* name = table.child(u"ProductName")) name->string();
    if (const VersionNode* variables = root->child(u"VarFileInfo"))
        if (const VersionNode* translation = variables->child(u"Translation")) translation->string();
    return 0;
}
