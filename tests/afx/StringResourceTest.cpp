// CString::LoadString and Format from a string resource, over a string table loaded as the
// program's resources.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "platform/afx/String.h"
#include "platform/user/Resources.h"

namespace {

// Builds a compiled resource file in memory, loads it into the process-wide resources and reads
// its strings through CString. The put helpers append little-endian values: putWord writes the low
// byte first, putDword the low word first, and putEntry frames a block of data with them.
// stringTableFile() lays out one block of 16 strings, which the fixture loads before each test and
// clears after it.
void putWord(std::vector<std::byte>& out, unsigned value)
{
    out.push_back(static_cast<std::byte>(value & 0xFF));
    out.push_back(static_cast<std::byte>((value >> 8) & 0xFF));
}

void putDword(std::vector<std::byte>& out, unsigned value)
{
    putWord(out, value & 0xFFFF);
    putWord(out, value >> 16);
}

// One resource entry with a numeric type and name, its data padded to a 4-byte boundary.
void putEntry(std::vector<std::byte>& out, unsigned type, unsigned name, const std::vector<std::byte>& data)
{
    // The size excludes the padding added at the end.
    putDword(out, static_cast<unsigned>(data.size()));
    // Size of the header itself: the fields written from the data size to the last putDword add up
    // to 32 bytes.
    putDword(out, 32);
    // 0xFFFF says that a number follows instead of a name.
    putWord(out, 0xFFFF);
    putWord(out, type);
    putWord(out, 0xFFFF);
    putWord(out, name);
    putDword(out, 0);
    putWord(out, 0x1030);
    putWord(out, 0x0409);
    putDword(out, 0);
    putDword(out, 0);
    out.insert(out.end(), data.begin(), data.end());
    while (out.size() % 4 != 0)
        out.push_back(std::byte{0});
}

constexpr UINT kFormatId = 4001;
constexpr UINT kGreetingId = 4002;
constexpr UINT kLongId = 4003;
const std::u16string kLongText(600, u'x');

// Strings 4000 to 4015 form block 4000 / 16 + 1; each is a length and its UTF-16 units.
std::vector<std::byte> stringTableFile()
{
    std::vector<std::u16string> strings(16);
    // The slot is the id modulo 16: 4001 goes to slot 1 of block 4001 / 16 + 1 = 251.
    strings[kFormatId % 16] = u"Formatted %d!";
    strings[kGreetingId % 16] = u"Hello";
    strings[kLongId % 16] = kLongText;
    std::vector<std::byte> block;
    for (const auto& text : strings) {
        // Empty slots still write their zero length, because a string is found by skipping those
        // before it.
        putWord(block, static_cast<unsigned>(text.size()));
        for (char16_t unit : text)
            putWord(block, unit);
    }
    std::vector<std::byte> file;
    // A compiled resource file begins with an empty entry.
    putEntry(file, 0, 0, {});
    // Type 6 is the string table.
    putEntry(file, 6, kFormatId / 16 + 1, block);
    return file;
}

class StringResources : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_file = stringTableFile();
        std::string error;
        ASSERT_TRUE(platform::user::Resources::instance().load(m_file, error)) << error;
    }
    void TearDown() override { platform::user::Resources::instance().clear(); }

    std::vector<std::byte> m_file;
};

TEST_F(StringResources, LoadStringReadsStringsOfAnyLength)
{
    CString text;
    ASSERT_TRUE(text.LoadString(kGreetingId));
    EXPECT_EQ(text, u"Hello");
    ASSERT_TRUE(text.LoadString(kLongId));
    EXPECT_EQ(text.GetLength(), 600) << "longer than the first buffer";
    EXPECT_EQ(std::u16string(text.GetString()), kLongText);
}

TEST_F(StringResources, EmptyAndMissingStringsAreFalse)
{
    CString text(u"kept");
    // 4006 is slot 6 of block 251, which has length 0. For 9999 the block would be 625, which the
    // file doesn't have.
    EXPECT_FALSE(text.LoadString(kFormatId + 5)) << "an empty slot of an existing block";
    EXPECT_FALSE(text.LoadString(9999));
    EXPECT_EQ(text, u"kept");
}

TEST_F(StringResources, FormatTakesItsFormatFromAResource)
{
    CString text;
    text.Format(kFormatId, 7);
    EXPECT_EQ(text, u"Formatted 7!");
}

}  // namespace
