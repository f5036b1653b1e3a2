// Reading version blocks: every node lies inside its parent, and every read inside its node.
#include "platform/user/VersionBlock.h"

#include "platform/user/ByteReader.h"

namespace platform::user {

namespace {

// Turns the flat bytes of a version block into a tree of nodes. The parser starts a reader at byte
// 0 with the whole block as the limit; the reader checks a node's header, key and value, then
// calls itself for the children, each bounded by its parent's end. The first failure stops the
// whole parse with a reason and the byte offset of the node. Values stay views into the block, so
// its bytes must outlive the tree.
constexpr std::size_t kNodeHeader = 6;  // wLength, wValueLength, wType
constexpr unsigned kTextType = 1;

bool fail(std::string& error, const char* what, std::size_t offset) {
    error = std::string("version block: ") + what + " (node at byte " + std::to_string(offset) + ")";
    return false;
}

// The node at the parent's offset, read past in the parent: its header, its key, its value and its
// children, each inside it.
bool readNode(ByteReader& parent, int depth, VersionNode& node, std::string& error) {
    const std::size_t offset = parent.offset();
    if (depth > VersionBlockParser::kMaxDepth) return fail(error, "nodes nested too deep", offset);
    if (!parent.has(kNodeHeader)) return fail(error, "node header past its parent", offset);
    const std::size_t length = *parent.peekWord();
    if (length < kNodeHeader || length > parent.remaining()) return fail(error, "node length out of range", offset);

    ByteReader reader = parent.region(length);
    reader.skip(2);
    const std::size_t valueLength = reader.word();
    node.text = reader.word() == kTextType;
    node.key = reader.string();
    if (reader.failed()) return fail(error, "node key without its NUL", offset);
    const std::size_t valueBytes = node.text ? valueLength * 2 : valueLength;
    if (!reader.alignToDword() || !reader.has(valueBytes)) return fail(error, "node value past its node", offset);
    node.value = reader.bytes(valueBytes);
    for (reader.alignToDword(); !reader.atEnd(); reader.alignToDword()) {
        VersionNode child;
        if (!readNode(reader, depth + 1, child, error)) return false;
        node.children.push_back(std::move(child));
    }
    return true;
}

}  // namespace

const VersionNode* VersionNode::child(std::u16string_view name) const {
    for (const VersionNode& node : children)
        if (node.key == name) return &node;
    return nullptr;
}

std::u16string VersionNode::string() const {
    std::u16string s;
    for (ByteReader reader(value); reader.has(2);) s.push_back(static_cast<char16_t>(reader.word()));
    return s;
}

std::optional<VersionNode> VersionBlockParser::parse(std::span<const std::byte> block, std::string& error) {
    VersionNode root;
    ByteReader reader(block);
    if (!readNode(reader, 0, root, error)) return std::nullopt;
    return root;
}

}  // namespace platform::user
