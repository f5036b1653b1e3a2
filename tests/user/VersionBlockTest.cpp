// The version block's reader: a small tree read back node by node, and malformed blocks refused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/user/VersionBlock.h"

using platform::user::VersionBlockParser;
using platform::user::VersionNode;

namespace {

using Bytes = std::vector<std::byte>;

// Builds version blocks in memory and hands them to VersionBlockParser, first well formed, then
// malformed. Children go into a node as finished bytes, so a tree is built from its leaves
// outwards and each length covers the whole subtree. Most malformed cases overwrite one 16-bit
// word, low byte first, in a copy of the sample.
void put16(Bytes& b, unsigned v) {
    b.push_back(std::byte(v & 0xFF));
    b.push_back(std::byte((v >> 8) & 0xFF));
}

// One node with its key, value and children, lengths filled in, padded to a DWORD.
Bytes node(const std::u16string& key, const Bytes& value, bool text, const std::vector<Bytes>& children = {}) {
    Bytes b;
    put16(b, 0);  // wLength, below
    // A text value is counted in 16-bit units and a binary one in bytes: "P" with its NUL is 4
    // bytes and is written as 2.
    put16(b, static_cast<unsigned>(text ? value.size() / 2 : value.size()));
    put16(b, text ? 1 : 0);
    for (char16_t c : key) put16(b, c);
    put16(b, 0);
    while (b.size() % 4) b.push_back(std::byte(0));
    b.insert(b.end(), value.begin(), value.end());
    for (const Bytes& child : children) {
        while (b.size() % 4) b.push_back(std::byte(0));
        b.insert(b.end(), child.begin(), child.end());
    }
    // The length is known only now, with the children in place. It has 16 bits, so a node must
    // stay below 65536 bytes.
    b[0] = std::byte(b.size() & 0xFF);
    b[1] = std::byte(b.size() >> 8);
    return b;
}

Bytes text(const std::u16string& s) {
    Bytes b;
    for (char16_t c : s) put16(b, c);
    put16(b, 0);
    return b;
}

Bytes sample() {
    return node(
        u"VS_VERSION_INFO", Bytes(52, std::byte(0)), false,
        {node(u"StringFileInfo", {}, true, {node(u"040904B0", {}, true, {node(u"ProductName", text(u"P"), true)})})});
}

TEST(VersionBlock, ReadsTheTreeNodeByNode) {
    const Bytes block = sample();
    std::string error;
    const auto root = VersionBlockParser::parse(block, error);
    ASSERT_TRUE(root) << error;
    EXPECT_EQ(root->key, u"VS_VERSION_INFO");
    EXPECT_EQ(root->value.size(), 52u);
    const VersionNode* strings = root->child(u"StringFileInfo");
    ASSERT_TRUE(strings);
    ASSERT_EQ(strings->children.size(), 1u);
    const VersionNode* name = strings->children[0].child(u"ProductName");
    ASSERT_TRUE(name);
    EXPECT_TRUE(name->text);
    // The terminating NUL is part of the value, so the expected string needs an explicit length of
    // 2.
    EXPECT_EQ(name->string(), std::u16string(u"P\0", 2));
}

TEST(VersionBlock, RefusesMalformedBlocks) {
    const Bytes good = sample();
    const auto withWord = [&](std::size_t at, unsigned value) {
        Bytes b = good;
        b[at] = std::byte(value & 0xFF);
        b[at + 1] = std::byte(value >> 8);
        return b;
    };
    // The first child, StringFileInfo, starts after the root's header and key (38 bytes, aligned to
    // 40) and its 52-byte value.
    const std::size_t child = 40 + 52;
    Bytes deep = node(u"k", {}, false);
    // The leaf plus kMaxDepth + 1 wrappers make kMaxDepth + 2 nested nodes.
    for (int depth = 0; depth < VersionBlockParser::kMaxDepth + 1; ++depth) deep = node(u"k", {}, false, {deep});
    // Offset 0 is the root's length and offset 2 its value length. A length of 10 leaves the
    // 6-byte header and two characters of the key, so the node ends before any NUL.
    const std::pair<const char*, Bytes> cases[] = {
        {"empty", {}},
        {"a length below the header", withWord(0, 4)},
        {"a length past the block", withWord(0, static_cast<unsigned>(good.size() + 4))},
        {"a value past its node", withWord(2, 0x4000)},
        {"a child past its parent", withWord(child, static_cast<unsigned>(good.size()))},
        {"a key without its NUL", withWord(0, 10)},
        {"nested too deep", deep},
    };
    for (const auto& [name, block] : cases) {
        std::string error;
        EXPECT_FALSE(VersionBlockParser::parse(block, error)) << name;
        EXPECT_FALSE(error.empty()) << name;
    }
}

}  // namespace
