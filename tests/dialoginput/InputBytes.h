// The harness's bytes read one choice at a time; past the end every choice is 0, so any input decodes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

class InputBytes {
public:
    explicit InputBytes(std::span<const std::uint8_t> bytes) : m_bytes(bytes) {}

    bool exhausted() const { return m_at >= m_bytes.size(); }
    std::uint8_t byte() { return exhausted() ? 0 : m_bytes[m_at++]; }
    // 0 .. n-1 (0 when n <= 0).
    int below(int n) { return n <= 0 ? 0 : byte() % n; }
    // A small signed number: -128 .. 127.
    int offset() { return static_cast<std::int8_t>(byte()); }
    // A fraction of a length: 0 at the start, the length at 255.
    int across(int length) { return length * byte() / 255; }

private:
    std::span<const std::uint8_t> m_bytes;
    std::size_t m_at = 0;
};
