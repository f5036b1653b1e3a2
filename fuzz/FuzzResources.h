// .res files built around fuzzed data, and the headless session that the harnesses which create
// windows share: one host for the process, everything reset after each input.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/host/HeadlessHost.h"
#include "platform/user/Resources.h"
#include "platform/user/WindowManager.h"
#include "platform/win32/Win32.h"

namespace fuzz {

// The numbered resource types the harnesses build and split, as a .res file stores them.
inline constexpr WORD kIconType = 3;
inline constexpr WORD kDialogType = 5;
inline constexpr WORD kStringType = 6;
inline constexpr WORD kGroupIconType = 14;
inline constexpr WORD kVersionType = 16;

using Bytes = std::vector<std::byte>;

inline std::span<const std::byte> asBytes(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const std::byte*>(data), size};
}

// Little-endian reads of the fuzzed bytes; 0 past the end.
inline unsigned u8At(std::span<const std::byte> data, std::size_t at) {
    return at < data.size() ? std::to_integer<unsigned>(data[at]) : 0;
}
inline unsigned u16At(std::span<const std::byte> data, std::size_t at) {
    return u8At(data, at) | (u8At(data, at + 1) << 8);
}
inline unsigned u32At(std::span<const std::byte> data, std::size_t at) {
    return u16At(data, at) | (u16At(data, at + 2) << 16);
}

// A .res file of numbered resources, as the resource compiler lays them out.
class ResBuilder {
public:
    ResBuilder() { add(0, 0, 0, {}); }  // the leading empty record
    // Records added after those of an existing file.
    explicit ResBuilder(std::span<const std::byte> existing) : m_bytes(existing.begin(), existing.end()) {
        while (m_bytes.size() % 4 != 0) m_bytes.push_back(std::byte{0});
    }

    ResBuilder& add(WORD type, WORD name, WORD language, std::span<const std::byte> data) {
        put32(static_cast<DWORD>(data.size()));
        put32(32);  // the header: sizes, two numbered ids, the fixed trailer
        put16(0xFFFF);
        put16(type);
        put16(0xFFFF);
        put16(name);
        put32(0);  // DataVersion
        put16(0x1030);  // MemoryFlags
        put16(language);
        put32(0);  // Version
        put32(0);  // Characteristics
        m_bytes.insert(m_bytes.end(), data.begin(), data.end());
        while (m_bytes.size() % 4 != 0) m_bytes.push_back(std::byte{0});
        return *this;
    }
    const Bytes& bytes() const { return m_bytes; }

private:
    void put16(unsigned value) {
        m_bytes.push_back(std::byte(value & 0xFF));
        m_bytes.push_back(std::byte((value >> 8) & 0xFF));
    }
    void put32(DWORD value) {
        put16(value & 0xFFFF);
        put16(value >> 16);
    }

    Bytes m_bytes;
};

// Loads the file as the program's resources; a file built by ResBuilder always loads.
inline bool loadProgramResources(const Bytes& file) {
    std::string error;
    return platform::user::Resources::instance().load(file, error);
}

// The headless host of the whole run, with the fixed metrics of the tests.
class HeadlessSession {
public:
    HeadlessSession() {
        auto host = std::make_unique<platform::host::HeadlessHost>();
        m_host = host.get();
        platform::user::WindowManager::instance().setHost(std::move(host));
        begin();
    }
    platform::host::HeadlessHost& host() { return *m_host; }

    // A fresh window manager for the next input.
    void begin() {
        auto& manager = platform::user::WindowManager::instance();
        manager.reset();
        manager.setSystemMetric(SM_CXCURSOR, 32);
        manager.setSystemMetric(SM_CYCURSOR, 32);
        manager.setSystemMetric(SM_CXVSCROLL, 17);
        manager.setSystemMetric(SM_CYHSCROLL, 17);
    }
    void pump() { platform::user::WindowManager::instance().processPendingMessages(); }
    void end() { platform::user::WindowManager::instance().reset(); }

private:
    platform::host::HeadlessHost* m_host = nullptr;
};

}  // namespace fuzz
