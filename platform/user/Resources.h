// The resources the executable carries: a reader of standard 32-bit .res files, lookup by type, name and
// language, and string tables (16 strings to a block, block number id / 16 + 1).
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/win32/Types.h"

namespace platform::user {

// A resource type or name: a 16-bit number, or a string compared without regard to ASCII case.
class ResourceId {
public:
    ResourceId() = default;  // the number 0
    ResourceId(WORD number) : m_number(number) {}  // NOLINT: numbers are the common case
    ResourceId(std::u16string_view name) : m_name(name), m_isNumber(false) {}
    ResourceId(const char16_t* name) : ResourceId(std::u16string_view(name)) {}
    // A MAKEINTRESOURCE value or a NUL-terminated name, as the C edge passes them.
    static ResourceId fromPointer(LPCWSTR idOrName);

    bool isNumber() const { return m_isNumber; }
    WORD number() const { return m_number; }
    const std::u16string& name() const { return m_name; }
    bool matches(const ResourceId& other) const;

private:
    WORD m_number = 0;
    std::u16string m_name;
    bool m_isNumber = true;
};

struct ResourceEntry {
    ResourceId type;
    ResourceId name;
    WORD language = 0;
    WORD memoryFlags = 0;
    DWORD dataVersion = 0;
    DWORD version = 0;
    DWORD characteristics = 0;
    std::size_t dataOffset = 0;  // within the loaded file
    std::size_t dataSize = 0;
};

class Resources {
public:
    // Language preference when the caller names none: US English, then neutral, then the first found.
    static constexpr WORD kAnyLanguage = 0xFFFF;
    static constexpr WORD kUsEnglish = 0x0409;

    // The process's resources, loaded once at start-up from the embedded file.
    static Resources& instance();

    // Replaces what was loaded. A malformed file is rejected with the reason in `error` and
    // leaves the previous contents as they were.
    bool load(std::span<const std::byte> resFile, std::string& error);
    void clear();

    const std::vector<ResourceEntry>& entries() const { return m_entries; }
    // The data of the resource; a named language must match exactly.
    std::optional<std::span<const std::byte>> find(const ResourceId& type, const ResourceId& name,
                                                   WORD language = kAnyLanguage) const;
    // The string, pointing into the loaded data; empty strings count as missing.
    std::optional<std::u16string_view> stringView(UINT id, WORD language = kAnyLanguage) const;
    std::optional<std::u16string> loadString(UINT id, WORD language = kAnyLanguage) const;

private:
    std::span<const std::byte> bytes() const;
    const ResourceEntry* findEntry(const ResourceId& type, const ResourceId& name, WORD language) const;

    // Held as 16-bit units so that strings can be handed out in place, correctly aligned.
    std::vector<char16_t> m_storage;
    std::size_t m_size = 0;
    std::vector<ResourceEntry> m_entries;
};

}  // namespace platform::user
