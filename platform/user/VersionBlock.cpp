// Reading version blocks: every node lies inside its parent, and every read inside its node.
#include "platform/user/VersionBlock.h"

namespace platform::user {

namespace {

// Turns the flat bytes of a version block into a tree of nodes. The parser starts a reader at byte
// 0 with the whole block as the limit; the reader checks a node's header, key and value, then
// calls itself for the children, each bounded by its parent's end. The first failure stops the
// whole parse with a reason and the byte offset of the node. Values stay views into the block, so
// its bytes must outlive the tree.
constexpr std::size_t kNodeHeader = 6;  // wLength, wValueLength, wType
constexpr unsigned kTextType = 1;

std::size_t alignedToDword(std::size_t offset) { return (offset + 3) & ~std::size_t{3}; }

class VersionReader {
public:
    explicit VersionReader(std::span<const std::byte> block) : m_block(block) {}

    // The node at `offset`, which must end by `limit` (its parent's end).
    bool read(std::size_t offset, std::size_t limit, int depth, VersionNode& node, std::string& error) const {
        if (depth > VersionBlockParser::kMaxDepth) return fail(error, "nodes nested too deep", offset);
        // The order matters: testing offset against limit first keeps the unsigned subtraction
        // from wrapping.
        if (offset > limit || limit - offset < kNodeHeader) return fail(error, "node header past its parent", offset);
        const std::size_t length = word(offset);
        const std::size_t valueLength = word(offset + 2);
        // A length below the header size would let the child loop stand still, so it is refused
        // here.
        if (length < kNodeHeader || length > limit - offset) return fail(error, "node length out of range", offset);
        const std::size_t end = offset + length;
        node.text = word(offset + 4) == kTextType;
        std::size_t at = offset + kNodeHeader;
        for (; at + 2 <= end && word(at) != 0; at += 2) node.key.push_back(static_cast<char16_t>(word(at)));
        if (at + 2 > end) return fail(error, "node key without its NUL", offset);
        at = alignedToDword(at + 2);
        // A text value counts UTF-16 units, not bytes: a length of 5 covers 10 bytes.
        const std::size_t valueBytes = node.text ? valueLength * 2 : valueLength;
        if (at > end || valueBytes > end - at) return fail(error, "node value past its node", offset);
        node.value = m_block.subspan(at, valueBytes);
        // Padding between siblings is skipped before each read; padding after the last child may
        // carry the position past the end, which simply ends the loop.
        for (at = alignedToDword(at + valueBytes); at < end; at = alignedToDword(at)) {
            VersionNode child;
            if (!read(at, end, depth + 1, child, error)) return false;
            at += word(at);
            node.children.push_back(std::move(child));
        }
        return true;
    }

private:
    unsigned word(std::size_t at) const {
        return std::to_integer<unsigned>(m_block[at]) | (std::to_integer<unsigned>(m_block[at + 1]) << 8);
    }
    static bool fail(std::string& error, const char* what, std::size_t offset) {
        error = std::string("version block: ") + what + " (node at byte " + std::to_string(offset) + ")";
        return false;
    }

    std::span<const std::byte> m_block;
};

}  // namespace

const VersionNode* VersionNode::child(std::u16string_view name) const {
    for (const VersionNode& node : children)
        if (node.key == name) return &node;
    return nullptr;
}

// Units are joined low byte first, and an odd last byte is dropped: 5 bytes give 2 units.
std::u16string VersionNode::string() const {
    std::u16string s;
    for (std::size_t i = 0; i + 1 < value.size(); i += 2)
        s.push_back(static_cast<char16_t>(std::to_integer<unsigned>(value[i]) |
                                          (std::to_integer<unsigned>(value[i + 1]) << 8)));
    return s;
}

std::optional<VersionNode> VersionBlockParser::parse(std::span<const std::byte> block, std::string& error) {
    VersionNode root;
    if (!VersionReader(block).read(0, block.size(), 0, root, error)) return std::nullopt;
    return root;
}

}  // namespace platform::user
