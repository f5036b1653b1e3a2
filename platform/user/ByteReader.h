// ByteReader: little-endian reads from bytes that refuse to go past their end.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>

#include "platform/win32/Types.h"

namespace platform::user {

// Reads sizes, words, strings and alignment from a bounded region of some data, for the parsers of
// resource files, dialog templates, icons and version blocks. A read that would pass the region's
// end reads nothing, returns 0 (or empty), and leaves the reader failed, so that a parser can make a
// group of reads and check once. Offsets and alignment count from the start of the whole data, so a
// region taken from a region aligns as the data does.
class ByteReader {
public:
    explicit ByteReader(std::span<const std::byte> data) : m_data(data), m_end(data.size()) {}

    std::size_t offset() const { return m_offset; }
    std::size_t remaining() const { return m_end - m_offset; }
    bool atEnd() const { return m_offset == m_end; }
    bool failed() const { return m_failed; }
    // Whether `count` more bytes can be read.
    bool has(std::size_t count) const { return !m_failed && count <= remaining(); }

    BYTE byte();
    WORD word();
    DWORD dword();
    // The next word, left unread; nothing when fewer than two bytes remain.
    std::optional<WORD> peekWord() const;
    // UTF-16 units up to a NUL, which is read too; fails when the region ends first.
    std::u16string string();
    // The next `count` bytes, as a view of the data.
    std::span<const std::byte> bytes(std::size_t count);
    bool skip(std::size_t count) { return room(count) && (m_offset += count, true); }
    // Moves to the next DWORD boundary. Where that lies past the end, moves to the end and returns
    // false without failing: padding after the last thing in a region may be missing.
    bool alignToDword();

    // The next `count` bytes as a reader of their own, read past in this one.
    ByteReader region(std::size_t count);
    // A reader of `count` bytes at `offset` from the data's start, which must lie in this region.
    ByteReader regionAt(std::size_t offset, std::size_t count) const;

private:
    ByteReader(std::span<const std::byte> data, std::size_t begin, std::size_t end, bool failed)
        : m_data(data), m_begin(begin), m_offset(begin), m_end(end), m_failed(failed) {}

    bool room(std::size_t count);
    unsigned at(std::size_t offset) const { return std::to_integer<unsigned>(m_data[offset]); }

    std::span<const std::byte> m_data;
    std::size_t m_begin = 0;
    std::size_t m_offset = 0;
    std::size_t m_end = 0;
    bool m_failed = false;
};

}  // namespace platform::user
