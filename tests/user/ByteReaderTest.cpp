// The parsers' shared reader: little-endian reads that stop at the region's end and stay stopped, and
// regions that keep the data's alignment.
#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/user/ByteReader.h"

namespace {

using platform::user::ByteReader;

std::vector<std::byte> bytesOf(std::initializer_list<int> values) {
    std::vector<std::byte> out;
    for (int v : values) out.push_back(static_cast<std::byte>(v));
    return out;
}

// "Hi" and a NUL in UTF-16, a word, a dword, then one stray byte.
const std::vector<std::byte> kData = bytesOf({'H', 0, 'i', 0, 0, 0, 0x34, 0x12, 0x78, 0x56, 0x34, 0x12, 0xAB});

TEST(ByteReaderTest, ReadsLittleEndianInOrderToTheEnd) {
    ByteReader r(kData);
    EXPECT_EQ(r.string(), u"Hi");
    EXPECT_EQ(r.peekWord(), 0x1234);
    EXPECT_EQ(r.word(), 0x1234);
    EXPECT_EQ(r.dword(), 0x12345678u);
    EXPECT_EQ(r.remaining(), 1u);
    EXPECT_EQ(r.byte(), 0xAB);
    EXPECT_TRUE(r.atEnd());
    EXPECT_FALSE(r.failed());
}

struct OverrunCase {
    const char* name;
    std::size_t before;  // bytes skipped first
    std::function<void(ByteReader&)> read;
};

// Named by its case in test listings and failure messages.
void PrintTo(const OverrunCase& c, std::ostream* os) { *os << c.name; }

class ByteReaderOverrun : public ::testing::TestWithParam<OverrunCase> {};

// A read with too little room reads nothing, and every read after it fails too, even one that fits.
TEST_P(ByteReaderOverrun, FailsAndStaysFailed) {
    ByteReader r(kData);
    ASSERT_TRUE(r.skip(GetParam().before));
    GetParam().read(r);
    EXPECT_TRUE(r.failed());
    EXPECT_EQ(r.offset(), GetParam().before) << "a failed read moved the reader";
    EXPECT_EQ(r.byte(), 0);
    EXPECT_FALSE(r.has(0));
}

INSTANTIATE_TEST_SUITE_P(
    Reads, ByteReaderOverrun,
    ::testing::Values(OverrunCase{"WordOnTheLastByte", 12, [](ByteReader& r) { r.word(); }},
                      OverrunCase{"DwordOverTheEnd", 10, [](ByteReader& r) { r.dword(); }},
                      OverrunCase{"StringWithoutItsNul", 6, [](ByteReader& r) { (void)r.string(); }},
                      OverrunCase{"BytesPastTheEnd", 4, [](ByteReader& r) { (void)r.bytes(10); }},
                      OverrunCase{"SkipPastTheEnd", 0, [](ByteReader& r) { r.skip(14); }},
                      OverrunCase{"HugeSkip", 1, [](ByteReader& r) { r.skip(~std::size_t{0}); }},
                      OverrunCase{"RegionLongerThanWhatIsLeft", 8, [](ByteReader& r) { (void)r.region(6); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ByteReaderTest, AStringStopsAtTheEndOfItsRegionNotTheData) {
    ByteReader r(kData);
    ByteReader inner = r.region(4);  // "Hi" without its NUL
    EXPECT_EQ(r.offset(), 4u);
    (void)inner.string();
    EXPECT_TRUE(inner.failed());
    EXPECT_FALSE(r.failed());
}

TEST(ByteReaderTest, AlignmentCountsFromTheStartOfTheDataInARegionToo) {
    ByteReader r(kData);
    r.skip(1);
    ByteReader inner = r.region(9);  // bytes 1 to 9
    inner.skip(2);
    EXPECT_TRUE(inner.alignToDword());
    EXPECT_EQ(inner.offset(), 4u);
    inner.skip(5);
    // The next boundary, 12, lies past the region's end, 10: the reader stops at the end, not failed.
    EXPECT_FALSE(inner.alignToDword());
    EXPECT_EQ(inner.offset(), 10u);
    EXPECT_TRUE(inner.atEnd());
    EXPECT_FALSE(inner.failed());
}

struct RegionAtCase {
    std::size_t offset;
    std::size_t count;
    bool inside;
};

class ByteReaderRegionAt : public ::testing::TestWithParam<RegionAtCase> {};

// Of a region of bytes 4 to 11: a part of it, or a failed reader.
TEST_P(ByteReaderRegionAt, LiesInsideItsParentOrFails) {
    const ByteReader parent = ByteReader(kData).regionAt(4, 8);
    const RegionAtCase& c = GetParam();
    const ByteReader inner = parent.regionAt(c.offset, c.count);
    EXPECT_EQ(!inner.failed(), c.inside);
    if (c.inside) {
        EXPECT_EQ(inner.offset(), c.offset);
        EXPECT_EQ(inner.remaining(), c.count);
    }
}

INSTANTIATE_TEST_SUITE_P(Offsets, ByteReaderRegionAt,
                         ::testing::Values(RegionAtCase{4, 8, true}, RegionAtCase{6, 2, true},
                                           RegionAtCase{12, 0, true}, RegionAtCase{3, 1, false},
                                           RegionAtCase{11, 2, false}, RegionAtCase{13, 0, false},
                                           RegionAtCase{5, ~std::size_t{0}, false}));

}  // namespace
