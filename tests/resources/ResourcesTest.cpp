// The resource reader: a compiled resource script read back, LoadStringW's buffer rules, and malformed
// files rejected with a reason and without reading out of bounds.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <variant>
#include <vector>

#include "platform/user/Resources.h"
#include "platform/win32/Win32.h"

namespace platform::user {
namespace {

using Bytes = std::vector<std::byte>;

// A file that cannot be opened yields an empty vector, not an error here; the loader then refuses
// it as empty. Binary mode keeps line-end translation from altering the bytes.
Bytes readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<char> chars{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    Bytes bytes(chars.size());
    std::transform(chars.begin(), chars.end(), bytes.begin(), [](char c) { return std::byte(c); });
    return bytes;
}

// Builds .res files by hand, for shapes the resource compiler never produces.
class ResWriter {
public:
    using Id = std::variant<WORD, std::u16string>;

    // This record is 32 bytes: two size DWORDs (8), a numeric type and name (4 each) and 16 bytes
    // of fixed fields, with no data. The loader rejects a file that does not begin with it, so
    // each writer starts out with one.
    ResWriter() { record(WORD{0}, WORD{0}, 0, {}); }  // the leading empty record

    // Appends one record and returns the writer for chaining. The header is collected apart from
    // the file because its size has to be written ahead of it. Its own padding can be counted from
    // its start, since it lands 8 bytes after a DWORD boundary.
    ResWriter& record(const Id& type, const Id& name, WORD language, const Bytes& data) {
        Bytes header;
        // Type and name together are padded to a DWORD before the fixed fields. A numeric type
        // with the name GREETING takes 4 + 18 = 22 bytes, so two zero bytes follow.
        putId(header, type);
        putId(header, name);
        while (header.size() % 4 != 0) header.push_back(std::byte{0});
        put32(header, 0);  // DataVersion
        put16(header, 0x1030);  // MemoryFlags
        put16(header, language);  // LanguageId
        put32(header, 0);  // Version
        put32(header, 0);  // Characteristics
        // DataSize is the unpadded length: three bytes of data are recorded as 3 even though they
        // take up 4 in the file.
        put32(m_bytes, static_cast<DWORD>(data.size()));
        // HeaderSize counts the two size fields themselves, hence the 8. With a numeric type and
        // name the collected part is 24 bytes and the field says 32.
        put32(m_bytes, static_cast<DWORD>(header.size() + 8));
        m_bytes.insert(m_bytes.end(), header.begin(), header.end());
        m_bytes.insert(m_bytes.end(), data.begin(), data.end());
        while (m_bytes.size() % 4 != 0) m_bytes.push_back(std::byte{0});
        return *this;
    }
    // Hands out a copy, so it can end a chain on a temporary writer, and the malformed cases can
    // alter the result freely.
    Bytes bytes() const { return m_bytes; }

    // Low byte first, whatever the host's byte order: 0x1030 becomes 30 10.
    static void put16(Bytes& out, WORD value) {
        out.push_back(std::byte(value & 0xFF));
        out.push_back(std::byte(value >> 8));
    }
    // Low half first, so 0x7FFFFFF0 becomes F0 FF FF 7F.
    static void put32(Bytes& out, DWORD value) {
        put16(out, static_cast<WORD>(value));
        put16(out, static_cast<WORD>(value >> 16));
    }

private:
    // A number is written as the marker 0xFFFF followed by its value, a name as its UTF-16 units
    // and a NUL. The reader tells the two apart by that first unit.
    static void putId(Bytes& out, const Id& id) {
        if (const WORD* number = std::get_if<WORD>(&id)) {
            put16(out, 0xFFFF);
            put16(out, *number);
            return;
        }
        for (char16_t c : std::get<std::u16string>(id)) put16(out, c);
        put16(out, 0);
    }

    // The file so far. Its length is a multiple of 4 after each record, which is what places the
    // next record on a DWORD boundary.
    Bytes m_bytes;
};

// Encodes the slots of a string block in order, each a length in UTF-16 units and then the units,
// with no NUL. {u"ok"} becomes 02 00 6F 00 6B 00. The caller may give fewer than the 16 slots of a
// full block; the block then simply ends early.
Bytes stringBlock(std::initializer_list<std::u16string_view> strings) {
    Bytes data;
    for (std::u16string_view s : strings) {
        ResWriter::put16(data, static_cast<WORD>(s.size()));
        for (char16_t c : s) ResWriter::put16(data, c);
    }
    return data;
}

// Copies by length, so NUL bytes within the data stay in the text.
std::string asText(std::span<const std::byte> bytes) {
    std::string text;
    for (std::byte b : bytes) text.push_back(static_cast<char>(b));
    return text;
}

// Loads the compiled script into the shared Resources instance, the one LoadStringW is tested
// against. Without a resource compiler at configure time the tests are skipped rather than failed.
class CompiledResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
#ifndef PELLITON_TEST_RES
        GTEST_SKIP() << "no resource compiler was found at configure time";
#else
        const Bytes file = readFile(PELLITON_TEST_RES);
        std::string error;
        ASSERT_TRUE(Resources::instance().load(file, error)) << error;
#endif
    }
    // The instance outlives the test, so it is emptied here to keep one test's resources from
    // being found by the next.
    void TearDown() override { Resources::instance().clear(); }

    const Resources& resources() const { return Resources::instance(); }
};

TEST_F(CompiledResourcesTest, FindsDataByNumberOrCaseInsensitiveNameAndLanguage) {
    // The script's name is GREETING; looking it up in lower case shows that the case of names is
    // ignored. No language is given here, so the US English entry is acceptable.
    const auto greeting = resources().find(WORD{10}, u"greeting");
    ASSERT_TRUE(greeting.has_value());
    EXPECT_EQ(asText(*greeting), "abc");
    // A language that is named must match exactly: the entry exists in US English only and is not
    // offered as a substitute for German.
    EXPECT_FALSE(resources().find(WORD{10}, u"greeting", 0x0407).has_value());
    EXPECT_TRUE(resources().find(WORD{10}, u"GREETING", 0x0409).has_value());

    const auto custom = resources().find(u"CustomType", WORD{7});
    ASSERT_TRUE(custom.has_value());
    // The length is given because the bytes contain NULs; built from the literal alone, the string
    // would end after \x01.
    EXPECT_EQ(asText(*custom), std::string("\x01\0\x02\0\x03\0", 6));
    EXPECT_FALSE(resources().find(WORD{7}, u"CustomType").has_value());  // type and name are not interchangeable
    EXPECT_FALSE(resources().find(WORD{10}, WORD{99}).has_value());
}

TEST_F(CompiledResourcesTest, LoadsStringsAcrossBlocksAndLanguages) {
    // String n is slot n % 16 of block n / 16 + 1: 101 is slot 5 of block 7, and 65535 is slot 15
    // of block 4096. 0x10000 is one past the 16-bit ids and must not wrap round to string 0.
    const struct {
        UINT id;
        WORD language;
        std::optional<std::u16string> expected;
    } cases[] = {
        {1, Resources::kAnyLanguage, u"one"},  // US English preferred over German
        {1, 0x0407, u"eins"},
        {15, Resources::kAnyLanguage, u"fifteen"},  // last slot of block 1
        {16, Resources::kAnyLanguage, u"sixteen"},  // first slot of block 2
        {101, Resources::kAnyLanguage, u"Smile \u263A"},
        {200, Resources::kAnyLanguage, u"nur deutsch"},  // only in German: taken from there
        {200, 0x0409, std::nullopt},
        {65535, Resources::kAnyLanguage, u"last"},
        {14, Resources::kAnyLanguage, std::nullopt},  // an empty slot of an existing block
        {999, Resources::kAnyLanguage, std::nullopt},
        {0x10000, Resources::kAnyLanguage, std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(resources().loadString(c.id, c.language), c.expected) << c.id;
}

TEST_F(CompiledResourcesTest, EntriesKeepTheirHeaders) {
    const auto& entries = resources().entries();
    // Count and positions follow the order of the compiled script, so adding or moving a resource
    // there means updating the indices below. The count is checked fatally because entries[0] and
    // entries[2] are read next.
    ASSERT_EQ(entries.size(), 8u);
    EXPECT_TRUE(entries[0].type.matches(WORD{10}));
    EXPECT_EQ(entries[0].name.name(), u"GREETING");
    EXPECT_EQ(entries[0].language, 0x0409);
    EXPECT_EQ(entries[0].memoryFlags, 0x0030);  // moveable, pure
    EXPECT_EQ(entries[0].dataSize, 3u);
    EXPECT_TRUE(entries[2].type.matches(WORD{6}));
    // 0x1030 is the 0x0030 of the entry above plus 0x1000, the discardable flag.
    EXPECT_EQ(entries[2].memoryFlags, 0x1030);  // string blocks are discardable too
}

// One call of LoadStringW and its outcome. expectedResult counts units without the NUL. bufferSize
// must stay within 0 to 15, because the test reads the unit just after it in a buffer of 16.
struct LoadStringCase {
    const char* name;
    UINT id;
    int bufferSize;
    int expectedResult;
    std::u16string expectedText;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the struct's namespace.
// Without it a failure would print the struct's raw bytes.
void PrintTo(const LoadStringCase& c, std::ostream* os) { *os << c.name; }

class LoadStringWTest : public CompiledResourcesTest, public ::testing::WithParamInterface<LoadStringCase> {};

TEST_P(LoadStringWTest, CopiesAtMostOneLessThanTheBufferAndTerminates) {
    const LoadStringCase& c = GetParam();
    // Filled with '#' so that a unit written beyond bufferSize shows up below.
    std::vector<WCHAR> buffer(16, u'#');
    EXPECT_EQ(LoadStringW(nullptr, c.id, buffer.data(), c.bufferSize), c.expectedResult);
    // Reading up to the NUL relies on the call having written one, also when the string is missing
    // and the result is 0.
    EXPECT_EQ(std::u16string(buffer.data()), c.expectedText);
    EXPECT_EQ(buffer[static_cast<std::size_t>(c.bufferSize)], u'#');  // nothing written past the buffer
}

// The text is 7 units long. A buffer of 8 holds it with its NUL; a buffer of 7 has room for 6
// units and the NUL, which cuts off the last character.
INSTANTIATE_TEST_SUITE_P(Buffers, LoadStringWTest,
                         ::testing::Values(LoadStringCase{"Roomy", 101, 15, 7, u"Smile \u263A"},
                                           LoadStringCase{"ExactFit", 101, 8, 7, u"Smile \u263A"},
                                           LoadStringCase{"OneShort", 101, 7, 6, u"Smile "},
                                           LoadStringCase{"OnlyRoomForTheNul", 101, 1, 0, u""},
                                           LoadStringCase{"Missing", 999, 10, 0, u""},
                                           LoadStringCase{"EmptySlot", 2, 10, 0, u""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CompiledResourcesTest, LoadStringWWithZeroBufferSizeHandsOutTheStringInPlace) {
    LPCWSTR inPlace = nullptr;
    // With a size of 0 the buffer argument is taken as the address of a pointer, hence the cast,
    // and receives a pointer to the string itself. The result is its length, which the view below
    // needs because strings in a block are not NUL-terminated.
    EXPECT_EQ(LoadStringW(nullptr, 101, reinterpret_cast<LPWSTR>(&inPlace), 0), 7);
    ASSERT_NE(inPlace, nullptr);
    EXPECT_EQ(std::u16string_view(inPlace, 7), u"Smile \u263A");
    LPCWSTR untouched = nullptr;
    EXPECT_EQ(LoadStringW(nullptr, 999, reinterpret_cast<LPWSTR>(&untouched), 0), 0);
    // A null buffer with a nonzero size, and below it a negative size, both give 0; the negative
    // size also leaves the buffer alone.
    EXPECT_EQ(LoadStringW(nullptr, 101, nullptr, 10), 0);
    WCHAR buffer[4] = {u'#', u'#', u'#', u'#'};
    EXPECT_EQ(LoadStringW(nullptr, 101, buffer, -1), 0);
    EXPECT_EQ(buffer[0], u'#');
}

TEST(ResourceIdTest, FromPointerTellsNumbersFromNames) {
    // MAKEINTRESOURCEW stores a 16-bit number in the pointer value itself, so such a pointer must
    // be recognized by its value and never be read through as text.
    EXPECT_TRUE(ResourceId::fromPointer(MAKEINTRESOURCEW(128)).matches(WORD{128}));
    EXPECT_TRUE(ResourceId::fromPointer(RT_STRING).matches(WORD{6}));
    EXPECT_TRUE(ResourceId::fromPointer(u"MainIcon").matches(u"MAINICON"));
    // A name made of digits stays a name: u"128" and the number 128 are different ids.
    EXPECT_FALSE(ResourceId(u"128").matches(WORD{128}));
}

// A small valid file whose byte offsets the malformed cases below rely on: the empty record at 0,
// then one RCDATA record at 32 (DataSize at 32, HeaderSize at 36) with 3 bytes of data and 1 of padding.
Bytes smallFile() {
    // 68 bytes in all: 32 for the empty record, a 32-byte header, 3 bytes of data from offset 64,
    // and 1 of padding.
    return ResWriter().record(WORD{10}, WORD{1}, 0x0409, {std::byte{'x'}, std::byte{'y'}, std::byte{'z'}}).bytes();
}

// Overwrites four bytes in place, so offset + 4 must not exceed the size. The bytes are taken by
// value, which leaves the caller's copy as it was.
Bytes withDword(Bytes bytes, std::size_t offset, DWORD value) {
    Bytes encoded;
    ResWriter::put32(encoded, value);
    std::copy(encoded.begin(), encoded.end(), bytes.begin() + static_cast<std::ptrdiff_t>(offset));
    return bytes;
}

// Meant for sizes up to the current one; a larger size would append zero bytes instead of cutting.
Bytes truncated(Bytes bytes, std::size_t size) {
    bytes.resize(size);
    return bytes;
}

// A record header of 32 bytes whose name fills the rest of it; `terminatedAt` puts the NUL there.
Bytes withLongName(int nameUnits) {
    // The name starts at offset 44 and the header ends at 64, room for 10 units. Twelve units run
    // past the end of the header with no NUL inside it. Seven end at 58, and the NUL brings that
    // to 60, leaving 4 bytes where the fixed fields need 16.
    Bytes bytes = ResWriter().bytes();
    ResWriter::put32(bytes, 0);
    ResWriter::put32(bytes, 32);
    ResWriter::put16(bytes, 0xFFFF);
    ResWriter::put16(bytes, 10);
    for (int i = 0; i < nameUnits; ++i) ResWriter::put16(bytes, u'A');
    while (bytes.size() < 64) ResWriter::put16(bytes, 0);
    return bytes;
}

// The file is held as a function and is built when its test runs. `reason` ties a case to the
// check meant to refuse it, so a file turned down for another cause still fails the test.
struct MalformedCase {
    const char* name;
    std::function<Bytes()> file;
    const char* reason;  // a part of the error message
};

void PrintTo(const MalformedCase& c, std::ostream* os) { *os << c.name; }

class MalformedResourcesTest : public ::testing::TestWithParam<MalformedCase> {
protected:
    void TearDown() override { Resources::instance().clear(); }
};

TEST_P(MalformedResourcesTest, IsRejectedWithAReasonAndKeepsWhatWasLoaded) {
    Resources& resources = Resources::instance();
    std::string error;
    // A good file goes in first: block 1 with "kept" in slot 0, which is string 0. It is the
    // content that the refused load must leave in place.
    ASSERT_TRUE(resources.load(ResWriter().record(WORD{6}, WORD{1}, 0x0409, stringBlock({u"kept"})).bytes(), error));

    const Bytes file = GetParam().file();
    EXPECT_FALSE(resources.load(file, error));
    EXPECT_NE(error.find(GetParam().reason), std::string::npos) << error;
    // A load that fails partway must not have replaced or emptied the table.
    EXPECT_EQ(resources.loadString(0), u"kept");
}

// Offsets 32 and 36 are the sizes of the second record. 0xFFFFFFF0 as its DataSize checks the
// arithmetic too: added to the data's offset, 64, in 32 bits it would wrap to 48 and seem to lie
// inside the file. A cut to 20 bytes leaves the first HeaderSize readable, but its 32 no longer
// fits.
INSTANTIATE_TEST_SUITE_P(
    Files, MalformedResourcesTest,
    ::testing::Values(
        MalformedCase{"Empty", [] { return Bytes{}; }, "empty"},
        MalformedCase{"FiveBytes", [] { return truncated(smallFile(), 5); }, "truncated record header"},
        MalformedCase{"CutInsideTheFirstHeader", [] { return truncated(smallFile(), 20); }, "past the end"},
        MalformedCase{"NoLeadingEmptyRecord",
                      [] {
                          // Removing the 32 bytes of the empty record makes the RCDATA record the
                          // first one, well formed in itself but not empty.
                          Bytes b = smallFile();
                          b.erase(b.begin(), b.begin() + 32);
                          return b;
                      },
                      "leading empty record"},
        MalformedCase{"Garbage", [] { return Bytes(64, std::byte{0xAB}); }, "header size"},
        MalformedCase{"HeaderSizeTooSmall", [] { return withDword(smallFile(), 36, 16); }, "too small"},
        MalformedCase{"HeaderSizeNotDwordAligned", [] { return withDword(smallFile(), 36, 34); }, "not DWORD-aligned"},
        MalformedCase{"HeaderSizePastTheEnd", [] { return withDword(smallFile(), 36, 0x7FFFFFF0); }, "past the end"},
        MalformedCase{"DataSizePastTheEnd", [] { return withDword(smallFile(), 32, 0xFFFFFFF0); }, "data runs past"},
        MalformedCase{"CutInsideTheData", [] { return truncated(smallFile(), smallFile().size() - 2); },
                      "data runs past"},
        MalformedCase{"NameWithoutItsNul", [] { return withLongName(12); }, "type or name"},
        MalformedCase{"NoRoomForTheFixedFields", [] { return withLongName(7); }, "too short"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StringBlockTest, LengthRunningPastTheBlockYieldsNoStringInsteadOfReadingOn) {
    // Slot 0 is sound and must still be readable, although the block goes wrong after it.
    Bytes block = stringBlock({u"ok"});
    ResWriter::put16(block, 500);  // slot 1 claims 500 units that are not there
    ResWriter::put16(block, u'x');
    Resources resources;
    std::string error;
    ASSERT_TRUE(resources.load(ResWriter().record(WORD{6}, WORD{1}, 0, block).bytes(), error)) << error;
    EXPECT_EQ(resources.loadString(0), u"ok");
    EXPECT_EQ(resources.loadString(1), std::nullopt);
    // Slots are found by walking over the lengths before them, so nothing after the bad length can
    // be located either.
    EXPECT_EQ(resources.loadString(2), std::nullopt);
}

TEST(StringBlockTest, NeutralLanguageIsPreferredOverOthersWhenThereIsNoUsEnglish) {
    Resources resources;
    std::string error;
    // The German record is put first, so taking the first match in file order would give "deutsch"
    // and fail.
    ASSERT_TRUE(resources.load(ResWriter()
                                   .record(WORD{6}, WORD{1}, 0x0407, stringBlock({u"deutsch"}))
                                   .record(WORD{6}, WORD{1}, 0x0000, stringBlock({u"neutral"}))
                                   .bytes(),
                               error));
    EXPECT_EQ(resources.loadString(0), u"neutral");
}

}  // namespace
}  // namespace platform::user
