// Reading .res files: each record is DataSize, HeaderSize, TYPE, NAME (a 0xFFFF-prefixed number or a
// NUL-terminated UTF-16 string, then padding to a DWORD), DataVersion, MemoryFlags, LanguageId, Version,
// Characteristics, and the data padded to a DWORD. The file starts with an empty record. Every read is
// bounds-checked against the record it belongs to.
#include "platform/user/Resources.h"

#include <algorithm>
#include <cstring>
#include <iostream>
#include <string>

#include "platform/user/ByteReader.h"
#include "platform/win32/Functions.h"

namespace platform::user {

namespace {

// The minimum adds up as 8 bytes of sizes, 4 for each numeric id and 16 for the trailer.
constexpr std::size_t kMinHeaderSize = 32;  // sizes, two numeric ids and the fixed trailer
constexpr std::size_t kFixedTrailerSize = 16;  // DataVersion .. Characteristics
constexpr WORD kStringType = 6;
constexpr WORD kNeutralLanguage = 0;
constexpr int kStringsPerBlock = 16;

// Only a to z change, whatever the locale: an accented letter matches nothing but itself.
char16_t asciiUpper(char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - u'a' + u'A') : c; }

// One reader walks the file from front to back, and parseRecord leaves it at the start of the next
// record. The entries carry offsets into the file rather than data, so whoever keeps them must
// also keep the bytes.
class ResFileParser {
public:
    explicit ResFileParser(std::span<const std::byte> file) : m_file(file) {}

    // On failure `entries` may already hold the records before the bad one, which is why load()
    // passes a local vector. A file with nothing but the leading empty record succeeds and yields
    // no entries.
    bool parse(std::vector<ResourceEntry>& entries, std::string& error) {
        if (m_file.atEnd()) return fail(error, "the resource file is empty");
        bool first = true;
        while (!m_file.atEnd()) {
            ResourceEntry entry;
            if (!parseRecord(entry, error)) return false;
            // The leading record is checked but not listed. An empty record further on is listed
            // like any other.
            if (first) {
                if (!isNullRecord(entry))
                    return fail(error, "not a 32-bit resource file: the leading empty record is missing");
                first = false;
            } else {
                entries.push_back(std::move(entry));
            }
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

    // The record at the reader's offset, read past with its padding.
    bool parseRecord(ResourceEntry& entry, std::string& error) {
        // Taken before anything is read, so that each message names the start of the record and
        // not the field that failed.
        const std::size_t offset = m_file.offset();
        ByteReader sizes = m_file.regionAt(offset, 8);
        const DWORD dataSize = sizes.dword();
        const DWORD headerSize = sizes.dword();
        if (sizes.failed()) return fail(error, "truncated record header" + at(offset));
        if (headerSize < kMinHeaderSize)
            return fail(error, "record header size " + std::to_string(headerSize) + " is too small" + at(offset));
        if (headerSize % 4 != 0)
            return fail(error,
                        "record header size " + std::to_string(headerSize) + " is not DWORD-aligned" + at(offset));
        // Has to precede the region below, since headerSize comes from the file and may claim more
        // than is left.
        if (!m_file.has(headerSize)) return fail(error, "record header runs past the end of the file" + at(offset));

        // The region starts at the record again, so the two sizes already read are skipped. Ids
        // and trailer are then bounded by the header, not by the file.
        ByteReader header = m_file.region(headerSize);
        header.skip(8);
        if (!parseId(header, entry.type) || !parseId(header, entry.name))
            return fail(error, "resource type or name runs past its header" + at(offset));
        // With a numeric type and the name "AB" the fields end at 8 + 4 + 6 = 18. Two bytes of
        // padding follow, and the header must hold at least 20 + 16 = 36 bytes.
        if (!header.alignToDword() || !header.has(kFixedTrailerSize))
            return fail(error, "record header is too short for its fields" + at(offset));
        entry.dataVersion = header.dword();
        entry.memoryFlags = header.word();
        entry.language = header.word();
        entry.version = header.dword();
        entry.characteristics = header.dword();

        // The reader now stands behind the whole declared header, even if that is longer than its
        // fields, so this is where the data starts.
        entry.dataOffset = m_file.offset();
        entry.dataSize = dataSize;
        if (!m_file.skip(dataSize)) return fail(error, "resource data runs past the end of the file" + at(offset));
        m_file.alignToDword();  // the padding after the last record may be missing
        return true;
    }

    // A 0xFFFF-prefixed number or a NUL-terminated string.
    static bool parseId(ByteReader& header, ResourceId& id) {
        // The marker is only peeked at, because in a string the same word is already the first
        // character.
        if (header.peekWord() == 0xFFFF) {
            header.word();
            id = ResourceId(header.word());
        } else {
            id = ResourceId(std::u16string_view(header.string()));
        }
        // One check covers the reads above. After a failure `id` has no meaning and parseRecord
        // gives up the record.
        return !header.failed();
    }

    ByteReader m_file;
};

}  // namespace

// The number test must come first, as a small value is no address and must not be read as a
// string. A null pointer becomes the number 0.
ResourceId ResourceId::fromPointer(LPCWSTR idOrName) {
    if (IS_INTRESOURCE(idOrName)) return ResourceId(static_cast<WORD>(reinterpret_cast<ULONG_PTR>(idOrName)));
    return ResourceId(std::u16string_view(idOrName));
}

// A number and a string never match, not even 5 and "5".
bool ResourceId::matches(const ResourceId& other) const {
    if (m_isNumber != other.m_isNumber) return false;
    if (m_isNumber) return m_number == other.m_number;
    // Both ends are passed, so names of different lengths compare unequal and neither is read past
    // its end.
    return std::equal(m_name.begin(), m_name.end(), other.m_name.begin(), other.m_name.end(),
                      [](char16_t a, char16_t b) { return asciiUpper(a) == asciiUpper(b); });
}

Resources& Resources::instance() {
    static Resources resources;
    return resources;
}

// Parsing and copying finish before a member changes, which keeps the old contents on failure. The
// copy is byte for byte, so the offsets found in the caller's file hold in m_storage too. Spans
// and views handed out earlier point into the old storage and end with it.
bool Resources::load(std::span<const std::byte> resFile, std::string& error) {
    std::vector<ResourceEntry> entries;
    if (!ResFileParser(resFile).parse(entries, error)) return false;
    // Rounded up to whole units: 7 bytes take 4 units, while m_size still says 7.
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

// Searches in file order, so among entries with equal type, name and language the first one wins.
const ResourceEntry* Resources::findEntry(const ResourceId& type, const ResourceId& name, WORD language) const {
    const auto withLanguage = [&](auto accepts) -> const ResourceEntry* {
        for (const ResourceEntry& entry : m_entries)
            if (entry.type.matches(type) && entry.name.matches(name) && accepts(entry.language)) return &entry;
        return nullptr;
    };
    // A named language has no fallback: if it is missing, so is the resource.
    if (language != kAnyLanguage) return withLanguage([&](WORD l) { return l == language; });
    for (WORD preferred : {kUsEnglish, kNeutralLanguage})
        if (const ResourceEntry* entry = withLanguage([&](WORD l) { return l == preferred; })) return entry;
    return withLanguage([](WORD) { return true; });
}

std::optional<std::span<const std::byte>> Resources::find(const ResourceId& type, const ResourceId& name,
                                                          WORD language) const {
    const ResourceEntry* entry = findEntry(type, name, language);
    if (!entry) return std::nullopt;
    // The parser has checked that this range lies within the file, so the subspan needs no check
    // of its own.
    return bytes().subspan(entry->dataOffset, entry->dataSize);
}

// Id 37 is in block 37 / 16 + 1 = 3, at index 37 % 16 = 5.
std::optional<std::u16string_view> Resources::stringView(UINT id, WORD language) const {
    // Keeps the block number within a WORD: 65535 gives block 4096, but 1048576 would give 65537
    // and wrap to block 1.
    if (id > 0xFFFF) return std::nullopt;
    const ResourceEntry* entry =
        findEntry(ResourceId(kStringType), ResourceId(static_cast<WORD>(id / kStringsPerBlock + 1)), language);
    if (!entry) return std::nullopt;
    ByteReader block = ByteReader(bytes()).regionAt(entry->dataOffset, entry->dataSize);
    // Strings have no index, only a length before each, so the ones ahead of the wanted string
    // must be stepped over. A block that ends early gives no string.
    for (UINT index = 0; block.has(2); ++index) {
        const std::size_t length = block.word();
        if (!block.has(length * 2)) return std::nullopt;  // a length beyond the block
        if (index == id % kStringsPerBlock) {
            if (length == 0) return std::nullopt;
            // Records start DWORD-aligned and strings at even offsets, so the units are aligned.
            return std::u16string_view(m_storage.data() + block.offset() / 2, length);
        }
        block.skip(length * 2);
    }
    return std::nullopt;
}

// An owned copy, which outlives a later load() or clear(), unlike the view.
std::optional<std::u16string> Resources::loadString(UINT id, WORD language) const {
    if (auto text = stringView(id, language)) return std::u16string(*text);
    return std::nullopt;
}

}  // namespace platform::user

// Returns the number of characters without the terminator. A missing string gives 0 and, if the
// buffer has room, an empty string.
int LoadStringW(HINSTANCE, UINT uID, LPWSTR lpBuffer, int cchBufferMax) {
    if (!lpBuffer || cchBufferMax < 0) return 0;
    const std::optional<std::u16string_view> text = platform::user::Resources::instance().stringView(uID);
    if (cchBufferMax == 0) {
        // The caller's buffer holds a pointer: it receives the string in place, not NUL-terminated.
        if (!text) return 0;
        // The buffer must be large enough for a pointer, here copied as bytes because lpBuffer is
        // typed as characters. The string stays valid until the resources are replaced or cleared.
        const LPCWSTR inPlace = text->data();
        std::memcpy(lpBuffer, &inPlace, sizeof inPlace);
        return static_cast<int>(text->size());
    }
    // One unit is reserved for the terminator: a buffer of 5 receives "Prog" from "Program" and
    // the result is 4. A buffer of 1 receives the terminator alone.
    const std::size_t count = text ? std::min(text->size(), static_cast<std::size_t>(cchBufferMax - 1)) : 0;
    if (count > 0) std::memcpy(lpBuffer, text->data(), count * sizeof(WCHAR));
    lpBuffer[count] = 0;
    return static_cast<int>(count);
}

// A null pointer is accepted only with size 0, and load() then rejects it as an empty file. After
// any failure the resources loaded before stay in use.
BOOL RegisterModuleResources(LPCVOID pResFile, DWORD cbResFile) {
    if (!pResFile && cbResFile > 0) return FALSE;
    const std::span<const std::byte> bytes(static_cast<const std::byte*>(pResFile), cbResFile);
    std::string error;
    if (platform::user::Resources::instance().load(bytes, error)) return TRUE;
    std::cerr << "The program's resources cannot be loaded: " << error << '\n';
    return FALSE;
}
