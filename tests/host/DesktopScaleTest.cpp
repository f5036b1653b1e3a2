// How the desktop's scale is read (the override, Xft.dpi, the measured figure) and the cursors drawn
// for a scaled desktop.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/host/CursorArt.h"
#include "platform/host/DesktopDpi.h"

namespace {

using platform::host::CursorShape;

// One row of the table: the three sources handed to chooseDesktopDpi, strongest first, then the
// dpi and the complaint expected back.
struct DpiCase {
    const char* name;
    // Null when the variable is not set. An empty or blank string must come out the same way, with
    // no complaint; blanks around a number and a leading plus are accepted.
    const char* override;
    // The resource text as lines of name, colon, blanks and value, or nullopt when there is none.
    // The name must match in full, so "Xft.dpix" does not count, and of several Xft.dpi lines the
    // last one wins.
    std::optional<std::string> resources;
    // The display's own dpi, which is rounded to a multiple of 24, a quarter of 96, and never
    // taken below 96: 163 / 24 is 6.8, so 7 steps give 168, while 72 gives 96. An Xft.dpi is not
    // stepped like this: 120.4 gives 120.
    std::optional<double> measured;
    int dpi;
    // Rows that leave it out expect an empty string, so a complaint about an unset or accepted
    // override fails the test.
    std::string complaint = {};  // the line for standard error about the override
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// DpiCase. Without it a failing row would be printed as raw bytes.
void PrintTo(const DpiCase& c, std::ostream* os) { *os << c.name; }

// A refused override falls through to the next source that knows, and the complaint names that
// source and its dpi: "1.5" beside an Xft.dpi of 144 gives 144 and names the resource. The range
// is inclusive, so 48 and 480 pass while 47 and 481 are refused. A number outside it, even one too
// long for an integer, gets the range message; text that is no whole number gets the other one.
const DpiCase kDpiCases[] = {
    {"NothingKnownIsTheClassic", nullptr, std::nullopt, std::nullopt, 96},
    {"XvfbsHundredRoundsToTheClassic", nullptr, std::nullopt, 100.2, 96},
    {"AFineScreenRoundsToAQuarterStep", nullptr, std::nullopt, 163.0, 168},
    {"ACoarseScreenStaysAtTheClassic", nullptr, std::nullopt, 72.0, 96},
    {"XftDpiWinsOverTheMeasure", nullptr, "Xft.antialias:\t1\nXft.dpi:\t144\nXft.hinting:\t1\n", 100.0, 144},
    {"XftDpiIsTakenAsItStands", nullptr, "Xft.dpi: 120.4\n", std::nullopt, 120},
    {"TheLastXftDpiCounts", nullptr, "Xft.dpi:\t96\nXft.dpi:\t192\n", std::nullopt, 192},
    {"OtherResourcesAreNotXftDpi", nullptr, "Xcursor.size:\t48\nXft.dpix:\t200\n", 100.0, 96},
    {"AMalformedXftDpiIsIgnored", nullptr, "Xft.dpi:\tlarge\n", 150.0, 144},
    {"AnImplausibleXftDpiIsIgnored", nullptr, "Xft.dpi:\t5000\n", std::nullopt, 96},
    {"TheOverrideWinsOverAll", "192", "Xft.dpi:\t144\n", 100.0, 192},
    {"TheOverridesBoundsAreTaken", "48", std::nullopt, std::nullopt, 48},
    {"TheOverridesUpperBoundIsTaken", "480", std::nullopt, std::nullopt, 480},
    {"AnOverrideMayHaveBlanksAndAPlus", " +144 ", std::nullopt, std::nullopt, 144},
    {"AnEmptyOverrideIsUnset", "", std::nullopt, 200.0, 192},
    {"ABlankOverrideIsUnset", "  ", std::nullopt, std::nullopt, 96},
    {"AFractionIsNoWholeNumber", "1.5", "Xft.dpi:\t144\n", 100.0, 144,
     "Pelliton: PELLITON_DPI=\"1.5\" is not a whole number; taking 144 dpi from the Xft.dpi resource instead"},
    {"AWholeFractionIsNoWholeNumber", "96.0", std::nullopt, 150.0, 144,
     "Pelliton: PELLITON_DPI=\"96.0\" is not a whole number; taking 144 dpi from the display's size instead"},
    {"AnExponentIsNoWholeNumber", "1e2", std::nullopt, std::nullopt, 96,
     "Pelliton: PELLITON_DPI=\"1e2\" is not a whole number; taking the classic 96 dpi instead"},
    {"WordsAreNoWholeNumber", "large", std::nullopt, std::nullopt, 96,
     "Pelliton: PELLITON_DPI=\"large\" is not a whole number; taking the classic 96 dpi instead"},
    {"TrailingWordsAreNoWholeNumber", "144dpi", std::nullopt, std::nullopt, 96,
     "Pelliton: PELLITON_DPI=\"144dpi\" is not a whole number; taking the classic 96 dpi instead"},
    {"ALoneSignIsNoWholeNumber", "+", std::nullopt, std::nullopt, 96,
     "Pelliton: PELLITON_DPI=\"+\" is not a whole number; taking the classic 96 dpi instead"},
    {"APlusBeforeAMinusIsNoWholeNumber", "+-96", std::nullopt, std::nullopt, 96,
     "Pelliton: PELLITON_DPI=\"+-96\" is not a whole number; taking the classic 96 dpi instead"},
    {"BelowTheRange", "47", std::nullopt, std::nullopt, 96,
     "Pelliton: PELLITON_DPI=\"47\" is outside 48 to 480; taking the classic 96 dpi instead"},
    {"AboveTheRange", "481", std::nullopt, 100.0, 96,
     "Pelliton: PELLITON_DPI=\"481\" is outside 48 to 480; taking 96 dpi from the display's size instead"},
    {"ANegativeNumberIsOutOfRange", "-96", std::nullopt, std::nullopt, 96,
     "Pelliton: PELLITON_DPI=\"-96\" is outside 48 to 480; taking the classic 96 dpi instead"},
    {"TooManyDigitsAreOutOfRange", "99999999999999999999999", std::nullopt, std::nullopt, 96,
     "Pelliton: PELLITON_DPI=\"99999999999999999999999\" is outside 48 to 480; taking the classic 96 dpi instead"},
    {"AControlCharacterIsEscapedToKeepOneLine", "96\n", std::nullopt, std::nullopt, 96,
     "Pelliton: PELLITON_DPI=\"96\\x0a\" is not a whole number; taking the classic 96 dpi instead"},
    {"QuotesAreEscaped", "\"9\\6", std::nullopt, std::nullopt, 96,
     "Pelliton: PELLITON_DPI=\"\\\"9\\\\6\" is not a whole number; taking the classic 96 dpi instead"},
};

class DesktopDpi : public ::testing::TestWithParam<DpiCase> {};

TEST_P(DesktopDpi, ComesFromTheFirstSourceThatKnows) {
    const DpiCase& c = GetParam();
    // The view points into the row's own string, which outlives the call because c refers to the
    // stored parameter. A copy made here as a temporary would leave it dangling.
    const std::optional<std::string_view> resources =
        c.resources ? std::optional<std::string_view>(*c.resources) : std::nullopt;
    const platform::host::DpiChoice choice = platform::host::chooseDesktopDpi(c.override, resources, c.measured);
    EXPECT_EQ(choice.dpi, c.dpi);
    EXPECT_EQ(choice.complaint, c.complaint);
    // The short form has to agree with the full choice on every row, those with a refused override
    // included.
    EXPECT_EQ(platform::host::desktopDpi(c.override, resources, c.measured), c.dpi);
}

// The row's name becomes part of the test's name, so each must be unique and made only of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Sources, DesktopDpi, ::testing::ValuesIn(kDpiCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The cursor's ink in pixels of full cover, and of white among it.
struct Ink {
    // A sum of alpha over 255, so partly covered edge pixels count by their share: two pixels of
    // alpha 128 add up to about 1.
    double cover = 0;
    // Counts whole pixels only; a half-transparent white edge is left out.
    int white = 0;
};

Ink inkOf(const platform::host::CursorArt& art) {
    Ink ink;
    for (std::uint32_t p : art.argb) {
        ink.cover += (p >> 24) / 255.0;
        // Alpha is the top byte and blue the lowest. Blue alone is enough to tell the white body
        // from black ink.
        if ((p >> 24) == 255 && (p & 0xFF) == 255) ++ink.white;
    }
    return ink;
}

// The parameter is the side of the square cursor in pixels.
class CursorAtSize : public ::testing::TestWithParam<int> {};

// Each cursor is drawn at the size asked for, its ink growing with its area, its hot spot where the
// design puts it.
TEST_P(CursorAtSize, IsDrawnAtThatSize) {
    const int size = GetParam();
    for (const CursorShape shape :
         {CursorShape::Arrow, CursorShape::IBeam, CursorShape::Wait, CursorShape::Cross, CursorShape::SizeWE,
          CursorShape::SizeNS, CursorShape::SizeNWSE, CursorShape::SizeNESW, CursorShape::SizeAll, CursorShape::No,
          CursorShape::Hand, CursorShape::ColumnResize}) {
        const auto art = platform::host::drawCursor(shape, size);
        // These are assertions that end the test, since the pixel reads further down rely on the
        // image having this size.
        ASSERT_EQ(art.size.width, size);
        ASSERT_EQ(art.size.height, size);
        // One entry for each pixel, with no padding at the end of a row.
        ASSERT_EQ(art.argb.size(), static_cast<std::size_t>(size * size));
        // The same shape at 32 pixels is the yardstick, so for size 32 the comparison below is of
        // a drawing with its equal.
        const double base = inkOf(platform::host::drawCursor(shape, 32)).cover;
        // Ink grows with the square of the side: 48 gives 2.25 and 64 gives 4.
        const double area = (size / 32.0) * (size / 32.0);
        // Without this a shape that draws nothing would pass below, as 0 is within 0 of 0.
        ASSERT_GT(base, 10) << "shape " << static_cast<int>(shape);
        // The 15 percent leaves room for edges that meet the pixel grid differently at each size:
        // a base of 100 at 48 pixels may come to 225 give or take 33.75.
        EXPECT_NEAR(inkOf(art).cover, base * area, base * area * 0.15) << "shape " << static_cast<int>(shape);
    }
    const auto arrow = platform::host::drawCursor(CursorShape::Arrow, size);
    EXPECT_EQ(arrow.hotspot, (platform::gfx::Point{0, 0}));
    EXPECT_GT(arrow.pixel(0, 0) >> 24, 0u) << "the arrow's tip is its hot spot";
    EXPECT_GT(inkOf(arrow).white, 0) << "a white body";
    const auto sizer = platform::host::drawCursor(CursorShape::SizeWE, size);
    // The middle by whole-number division: 16, 24 and 32 for the three sizes.
    EXPECT_EQ(sizer.hotspot, (platform::gfx::Point{size / 2, size / 2}));
    // The top pixel of the hot spot's own column: a sideways arrow must leave it fully
    // transparent.
    EXPECT_EQ(sizer.pixel(size / 2, 0) >> 24, 0u) << "clear above the shaft";
    EXPECT_EQ(sizer.pixel(size / 2, size / 2) >> 24, 255u) << "the shaft at the hot spot";
}

// One, one and a half and two times the 32 pixel yardstick.
INSTANTIATE_TEST_SUITE_P(Sizes, CursorAtSize, ::testing::Values(32, 48, 64),
                         [](const auto& info) { return std::to_string(info.param) + "px"; });

}  // namespace
