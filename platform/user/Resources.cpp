// Reading .res files: each record is DataSize, HeaderSize, TYPE, NAME (a 0xFFFF-prefixed number or a
// NUL-terminated UTF-16 string, then padding to a DWORD), DataVersion, MemoryFlags, LanguageId, Version,
// Characteristics, and the data padded to a DWORD. The file starts with an empty record. Every read is
// bounds-checked against the record it belongs to.
#include "platform/user/Resources.h"

#include <algorithm>
#include <cstring>

#include "platform/win32/Functions.h"

namespace platform::user {

namespace {

// Parses a resource file into a list of entries that hold offsets, and serves lookups from one
// private copy of the file's bytes. Loading parses first and replaces the held state only on
// success; the bounds checked there are what later lookups rely on when they slice the data.
// String lookup finds a block through the same entry search, then walks its length-prefixed
// strings. Spans and string views point into the copy, so they last only until the next load or
// clear.
constexpr std::size_t kMinHeaderSize = 32;  // sizes, two numeric ids and the fixed trailer
constexpr std::size_t kFixedTrailerSize = 16;  // DataVersion .. Characteristics
constexpr WORD kStringType = 6;
constexpr WORD kNeutralLanguage = 0;
constexpr int kStringsPerBlock = 16;

// Rounds up to a multiple of four: 18 becomes 20, and 20 stays 20.
std::size_t alignedToDword(std::size_t offset) { return (offset + 3) & ~std::size_t{3}; }

char16_t asciiUpper(char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - u'a' + u'A') : c; }

// Little-endian reads from a bounded region; callers check the room first.
class ByteReader {
public:
    explicit ByteReader(std::span<const std::byte> bytes) : m_bytes(bytes) {}

    std::size_t size() const { return m_bytes.size(); }
    // Compares against the room left instead of adding offset and count, so a huge count taken
    // from the file cannot wrap round and pass.
    bool has(std::size_t offset, std::size_t count) const { return offset <= size() && count <= size() - offset; }
    WORD word(std::size_t offset) const {
        return static_cast<WORD>(std::to_integer<unsigned>(m_bytes[offset]) |
                                 (std::to_integer<unsigned>(m_bytes[offset + 1]) << 8));
    }
    // The high half is widened to DWORD before the shift; a WORD would be promoted to a signed int
    // and its top bit shifted into the sign.
    DWORD dword(std::size_t offset) const { return word(offset) | (static_cast<DWORD>(word(offset + 2)) << 16); }

private:
    std::span<const std::byte> m_bytes;
};

// Walks the records in file order. It keeps only a view of the bytes, so they must outlive the
// parser.
class ResFileParser {
public:
    explicit ResFileParser(std::span<const std::byte> file) : m_file(file) {}

    // On failure the vector may already hold the records read so far, so callers discard it.
    bool parse(std::vector<ResourceEntry>& entries, std::string& error) {
        if (m_file.size() == 0) return fail(error, "the resource file is empty");
        std::size_t offset = 0;
        bool first = true;
        // Ends because a parsed record moves the offset on by at least its 32-byte header.
        while (offset < m_file.size()) {
            ResourceEntry entry;
            std::size_t next = 0;
            if (!parseRecord(offset, entry, next, error)) return false;
            // The leading empty record only identifies the format and is not added to the entries.
            if (first) {
                if (!isNullRecord(entry))
                    return fail(error, "not a 32-bit resource file: the leading empty record is missing");
                first = false;
            } else {
                entries.push_back(std::move(entry));
            }
            offset = next;
        }
        return true;
    }

private:
    static bool fail(std::string& error, std::string message) {
        error = std::move(message);
        return false;
    }
    static std::string at(std::size_t offset) { return " (record at byte " + std::to_string(offset) + ")"; }

    static bool isNullRecord(const ResourceEntry& entry) {
        return entry.dataSize == 0 && entry.type.isNumber() && entry.type.number() == 0 && entry.name.isNumber() &&
               entry.name.number() == 0;
    }

    // Fills the entry and sets next to the start of the following record. The sizes come from the
    // file, so each is checked before anything is read through it.
    bool parseRecord(std::size_t offset, ResourceEntry& entry, std::size_t& next, std::string& error) const {
        if (!m_file.has(offset, 8)) return fail(error, "truncated record header" + at(offset));
        const DWORD dataSize = m_file.dword(offset);
        const DWORD headerSize = m_file.dword(offset + 4);
        if (headerSize < kMinHeaderSize)
            return fail(error, "record header size " + std::to_string(headerSize) + " is too small" + at(offset));
        // With record starts on DWORD boundaries, this keeps the data aligned as well, which
        // string lookup depends on.
        if (headerSize % 4 != 0)
            return fail(error,
                        "record header size " + std::to_string(headerSize) + " is not DWORD-aligned" + at(offset));
        if (!m_file.has(offset, headerSize))
            return fail(error, "record header runs past the end of the file" + at(offset));

        const std::size_t headerEnd = offset + headerSize;
        std::size_t cursor = offset + 8;
        if (!parseId(cursor, headerEnd, entry.type) || !parseId(cursor, headerEnd, entry.name))
            return fail(error, "resource type or name runs past its header" + at(offset));
        // The string forms can end off a boundary: a numeric type and the name "AB" take 4 + 6
        // bytes after the sizes, so the cursor is 18 bytes into the record and the trailer starts
        // at 20.
        cursor = alignedToDword(cursor);
        if (cursor > headerEnd || headerEnd - cursor < kFixedTrailerSize)
            return fail(error, "record header is too short for its fields" + at(offset));
        entry.dataVersion = m_file.dword(cursor);
        entry.memoryFlags = m_file.word(cursor + 4);
        entry.language = m_file.word(cursor + 6);
        entry.version = m_file.dword(cursor + 8);
        entry.characteristics = m_file.dword(cursor + 12);

        if (!m_file.has(headerEnd, dataSize))
            return fail(error, "resource data runs past the end of the file" + at(offset));
        entry.dataOffset = headerEnd;
        // Data of 5 bytes starting at 32 ends at 37, so the next record starts at 40.
        entry.dataSize = dataSize;
        // The padding after the last record may be missing.
        next = std::min(alignedToDword(headerEnd + dataSize), m_file.size());
        return true;
    }

    // A 0xFFFF-prefixed number or a NUL-terminated string, inside [cursor, end).
    bool parseId(std::size_t& cursor, std::size_t end, ResourceId& id) const {
        if (cursor + 2 > end) return false;
        if (m_file.word(cursor) == 0xFFFF) {
            if (cursor + 4 > end) return false;
            id = ResourceId(m_file.word(cursor + 2));
            cursor += 4;
            return true;
        }
        std::u16string name;
        for (; cursor + 2 <= end; cursor += 2) {
            const WORD unit = m_file.word(cursor);
            if (unit == 0) {
                cursor += 2;
                id = ResourceId(std::u16string_view(name));
                return true;
            }
            name.push_back(static_cast<char16_t>(unit));
        }
        // The header ended before a terminating NUL was found.
        return false;
    }

    ByteReader m_file;
};

}  // namespace

ResourceId ResourceId::fromPointer(LPCWSTR idOrName) {
    // A pointer value that fits in 16 bits is itself the number, so it must not be dereferenced; a
    // null pointer becomes number 0.
    if (IS_INTRESOURCE(idOrName)) return ResourceId(static_cast<WORD>(reinterpret_cast<ULONG_PTR>(idOrName)));
    return ResourceId(std::u16string_view(idOrName));
}

// A number and a string are never equal, even when the string spells the number. Names of
// different lengths do not match either.
bool ResourceId::matches(const ResourceId& other) const {
    if (m_isNumber != other.m_isNumber) return false;
    if (m_isNumber) return m_number == other.m_number;
    return std::equal(m_name.begin(), m_name.end(), other.m_name.begin(), other.m_name.end(),
                      [](char16_t a, char16_t b) { return asciiUpper(a) == asciiUpper(b); });
}

Resources& Resources::instance() {
    static Resources resources;
    return resources;
}

bool Resources::load(std::span<const std::byte> resFile, std::string& error) {
    std::vector<ResourceEntry> entries;
    if (!ResFileParser(resFile).parse(entries, error)) return false;
    // Rounded up so that an odd last byte has room: 5 bytes take 3 units. The exact byte count is
    // kept separately in m_size.
    std::vector<char16_t> storage((resFile.size() + 1) / 2);
    if (!resFile.empty()) std::memcpy(storage.data(), resFile.data(), resFile.size());
    m_storage = std::move(storage);
    m_size = resFile.size();
    m_entries = std::move(entries);
    return true;
}

void Resources::clear() {
    m_storage.clear();
    m_size = 0;
    m_entries.clear();
}

std::span<const std::byte> Resources::bytes() const {
    return {reinterpret_cast<const std::byte*>(m_storage.data()), m_size};
}

// Returns the first match in file order, so of two entries with the same type, name and language
// the earlier one wins. The pointer is into m_entries and falls with it.
const ResourceEntry* Resources::findEntry(const ResourceId& type, const ResourceId& name, WORD language) const {
    const auto withLanguage = [&](auto accepts) -> const ResourceEntry* {
        for (const ResourceEntry& entry : m_entries)
            if (entry.type.matches(type) && entry.name.matches(name) && accepts(entry.language)) return &entry;
        return nullptr;
    };
    if (language != kAnyLanguage) return withLanguage([&](WORD l) { return l == language; });
    // Each preference is a full pass over the entries, so a neutral entry is chosen over a German
    // one that stands earlier in the file.
    for (WORD preferred : {kUsEnglish, kNeutralLanguage})
        if (const ResourceEntry* entry = withLanguage([&](WORD l) { return l == preferred; })) return entry;
    return withLanguage([](WORD) { return true; });
}

std::optional<std::span<const std::byte>> Resources::find(const ResourceId& type, const ResourceId& name,
                                                          WORD language) const {
    const ResourceEntry* entry = findEntry(type, name, language);
    if (!entry) return std::nullopt;
    // An existing resource with no data gives an empty span, which differs from nullopt for a
    // missing one.
    return bytes().subspan(entry->dataOffset, entry->dataSize);
}

std::optional<std::u16string_view> Resources::stringView(UINT id, WORD language) const {
    // Larger ids would be cut by the cast to WORD below and could reach the wrong block.
    if (id > 0xFFFF) return std::nullopt;
    const ResourceEntry* entry =
        findEntry(ResourceId(kStringType), ResourceId(static_cast<WORD>(id / kStringsPerBlock + 1)), language);
    if (!entry) return std::nullopt;
    const ByteReader block(bytes().subspan(entry->dataOffset, entry->dataSize));
    std::size_t cursor = 0;
    // Strings have no index of their own, so the earlier ones are stepped over by their lengths.
    // An unused slot is a zero length and still counts as one step.
    for (UINT index = 0; block.has(cursor, 2); ++index) {
        const std::size_t length = block.word(cursor);
        cursor += 2;
        if (!block.has(cursor, length * 2)) return std::nullopt;  // a length beyond the block
        if (index == id % kStringsPerBlock) {
            if (length == 0) return std::nullopt;
            // Records start DWORD-aligned and strings at even offsets, so the units are aligned.
            const std::size_t unit = (entry->dataOffset + cursor) / 2;
            return std::u16string_view(m_storage.data() + unit, length);
        }
        cursor += length * 2;
    }
    return std::nullopt;
}

// The copy stays valid after a later load or clear, unlike the view.
std::optional<std::u16string> Resources::loadString(UINT id, WORD language) const {
    if (auto text = stringView(id, language)) return std::u16string(*text);
    return std::nullopt;
}

}  // namespace platform::user

// The module handle is ignored, and the language is left to the default preference. The result
// counts UTF-16 units without the NUL.
int LoadStringW(HINSTANCE, UINT uID, LPWSTR lpBuffer, int cchBufferMax) {
    if (!lpBuffer || cchBufferMax < 0) return 0;
    const std::optional<std::u16string_view> text = platform::user::Resources::instance().stringView(uID);
    if (cchBufferMax == 0) {
        // The caller's buffer holds a pointer: it receives the string in place, not NUL-terminated.
        if (!text) return 0;
        const LPCWSTR inPlace = text->data();
        // Copied as bytes because the buffer is declared as characters; it must have room for a
        // whole pointer.
        std::memcpy(lpBuffer, &inPlace, sizeof inPlace);
        return static_cast<int>(text->size());
    }
    // One unit is kept for the NUL: "Hello" into a buffer of 4 gives "Hel" and returns 3. A
    // missing string leaves an empty one and returns 0.
    const std::size_t count = text ? std::min(text->size(), static_cast<std::size_t>(cchBufferMax - 1)) : 0;
    if (count > 0) std::memcpy(lpBuffer, text->data(), count * sizeof(WCHAR));
    lpBuffer[count] = 0;
    return static_cast<int>(count);
}
