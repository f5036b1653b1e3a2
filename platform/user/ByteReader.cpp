// ByteReader: every read checks its room first, and a failed reader stays failed.
#include "platform/user/ByteReader.h"

namespace platform::user {

// Since has() is false once m_failed is set, one refused read makes every later one fail too, even
// a shorter one that would fit.
bool ByteReader::room(std::size_t count) {
    if (has(count)) return true;
    m_failed = true;
    return false;
}

BYTE ByteReader::byte() {
    if (!room(1)) return 0;
    return static_cast<BYTE>(at(m_offset++));
}

WORD ByteReader::word() {
    if (!room(2)) return 0;
    const auto value = static_cast<WORD>(at(m_offset) | (at(m_offset + 1) << 8));
    m_offset += 2;
    return value;
}

// Room for all four bytes is checked first, so neither word() can fail halfway; the bytes 78 56 34
// 12 give 0x5678, then 0x12345678.
DWORD ByteReader::dword() {
    if (!room(4)) return 0;
    const DWORD low = word();
    return low | (static_cast<DWORD>(word()) << 16);
}

std::optional<WORD> ByteReader::peekWord() const {
    if (!has(2)) return std::nullopt;
    return static_cast<WORD>(at(m_offset) | (at(m_offset + 1) << 8));
}

std::u16string ByteReader::string() {
    const std::size_t start = m_offset;
    std::u16string text;
    // word() returns 0 for a NUL and for a failure alike, so m_failed tells the two apart.
    for (WORD unit = word(); !m_failed && unit != 0; unit = word()) text.push_back(static_cast<char16_t>(unit));
    if (m_failed) {
        m_offset = start;  // like any read past the end, it reads nothing
        text.clear();
    }
    return text;
}

std::span<const std::byte> ByteReader::bytes(std::size_t count) {
    if (!room(count)) return {};
    const std::span<const std::byte> out = m_data.subspan(m_offset, count);
    m_offset += count;
    return out;
}

bool ByteReader::alignToDword() {
    // Rounds up to a multiple of four: 5 becomes 8, while 8 stays 8.
    const std::size_t aligned = (m_offset + 3) & ~std::size_t{3};
    if (aligned > m_end) {
        m_offset = m_end;
        return false;
    }
    m_offset = aligned;
    return true;
}

ByteReader ByteReader::region(std::size_t count) {
    if (!room(count)) return ByteReader(m_data, m_offset, m_offset, true);
    const ByteReader inner(m_data, m_offset, m_offset + count, false);
    m_offset += count;
    return inner;
}

ByteReader ByteReader::regionAt(std::size_t offset, std::size_t count) const {
    // The order matters: offset <= m_end comes first so that m_end - offset cannot wrap, and
    // comparing count with that difference avoids an overflow in offset + count.
    const bool inside = !m_failed && offset >= m_begin && offset <= m_end && count <= m_end - offset;
    if (!inside) return ByteReader(m_data, m_end, m_end, true);
    return ByteReader(m_data, offset, offset + count, false);
}

}  // namespace platform::user
