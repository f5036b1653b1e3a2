// The desktop's cursor theme: the theme and size chosen from the variables and resources toolkits read,
// and each shape found by its names in themes written here, with libXcursor, into a scratch folder.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "platform/host/ThemeCursors.h"

#if defined(PELLITON_TEST_XCURSOR)
#include <X11/Xcursor/Xcursor.h>
#undef CursorShape  // X.h names a query class so
#endif

namespace {

using platform::host::CursorShape;
using platform::host::CursorThemeChoice;
using platform::host::cursorThemeChoice;
using platform::host::ThemeCursors;

// Checks how a cursor theme is chosen and how its shapes are found, in two stages.
// cursorThemeChoice turns two variables, the resource text and a dpi into a theme name and a size;
// ThemeCursors takes that choice and a folder to search, and answers with images. The choice tests
// hand the strings over as arguments instead of setting the environment. The drawn test searches a
// folder that it never creates, while the ThemeFolder tests write real cursor files under m_root
// and finish writing before they build a ThemeCursors over it.
struct ChoiceCase {
    const char* name;
    const char* themeVariable;  // XCURSOR_THEME, or null
    const char* sizeVariable;  // XCURSOR_SIZE, or null
    const char* resources;  // RESOURCE_MANAGER, or null
    int dpi;
    const char* theme;  // null: the default theme
    int size;
};

// GoogleTest finds this through the argument's namespace and prints the row's name when a case
// fails; without it the failure would show the struct's raw bytes.
void PrintTo(const ChoiceCase& c, std::ostream* os) { *os << c.name; }

// A size that was given scales by the program's dpi over the dpi it was meant for: Xft.dpi if the
// resources name one, else 96. So 32 at 192 gives 32 * 192 / 96 = 64, 48 with Xft.dpi 192 stays 48
// at 192, and the same 48 gives 48 * 96 / 192 = 24 in a program told 96. With no usable size, 24
// scales from 96: at 144 it is 36.
const ChoiceCase kChoices[] = {
    {"NothingSaid", nullptr, nullptr, nullptr, 96, nullptr, 24},
    {"NothingSaidAtTwiceTheDpi", nullptr, nullptr, nullptr, 192, nullptr, 48},
    {"NothingSaidAt144", nullptr, nullptr, nullptr, 144, nullptr, 36},
    {"ThemeVariable", "DMZ-White", nullptr, nullptr, 96, "DMZ-White", 24},
    {"ThemeResource", nullptr, nullptr, "Xft.dpi:\t96\nXcursor.theme:\tAdwaita\n", 96, "Adwaita", 24},
    {"VariableBeforeResource", "DMZ-Black", nullptr, "Xcursor.theme:\tAdwaita\n", 96, "DMZ-Black", 24},
    {"EmptyVariableLeavesTheResource", "", nullptr, "Xcursor.theme: Adwaita\n", 96, "Adwaita", 24},
    {"SizeVariable", nullptr, "32", nullptr, 96, nullptr, 32},
    {"SizeVariableScaledFromTheClassicDpi", nullptr, "32", nullptr, 192, nullptr, 64},
    {"SizeVariableMeantForTheDesktopsDpi", nullptr, "48", "Xft.dpi:\t192\n", 192, nullptr, 48},
    {"SizeResourceWithTheDesktopsDpi", nullptr, nullptr, "Xft.dpi:\t192\nXcursor.size:\t48\n", 192, nullptr, 48},
    {"SizeResourceOnAProgramToldOtherwise", nullptr, nullptr, "Xft.dpi:\t192\nXcursor.size:\t48\n", 96, nullptr, 24},
    {"SizeVariableBeforeResource", nullptr, "32", "Xcursor.size:\t64\n", 96, nullptr, 32},
    {"MalformedSizeVariableLeavesTheResource", nullptr, "big", "Xcursor.size:\t40\n", 96, nullptr, 40},
    {"SizeOfNothingIsNoSize", nullptr, "0", nullptr, 96, nullptr, 24},
    {"LastResourceWins", nullptr, nullptr, "Xcursor.size:\t32\nXcursor.size:\t40\n", 96, nullptr, 40},
};

class CursorThemeChoiceTest : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(CursorThemeChoiceTest, ComesFromTheVariablesThenTheResourcesScaledToTheDpi) {
    const ChoiceCase& c = GetParam();
    // Keeps "no resources" apart from a resource text that is there but empty.
    const auto resources = c.resources ? std::optional<std::string_view>(c.resources) : std::nullopt;
    const CursorThemeChoice choice = cursorThemeChoice(c.themeVariable, c.sizeVariable, resources, c.dpi);
    // Comparing optionals makes a null theme in the row demand that no name was chosen; an empty
    // name would fail here.
    EXPECT_EQ(choice.theme, c.theme ? std::optional<std::string>(c.theme) : std::nullopt);
    EXPECT_EQ(choice.size, c.size);
}

// GoogleTest takes only letters, digits and underscores in these names and wants them unique,
// which the names in kChoices must respect.
INSTANTIATE_TEST_SUITE_P(Desktops, CursorThemeChoiceTest, ::testing::ValuesIn(kChoices),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ThemeCursorNames, EveryShapeHasItsStandardNameFirst) {
    // The order is the order of preference, so it is part of what is checked. ColumnResize goes on
    // to both names of SizeWE, so a theme without a col-resize cursor can still show a horizontal
    // double arrow.
    const std::pair<CursorShape, std::vector<std::string>> expected[] = {
        {CursorShape::Arrow, {"default", "left_ptr"}},
        {CursorShape::ColumnResize, {"col-resize", "ew-resize", "sb_h_double_arrow"}},
        {CursorShape::SizeWE, {"ew-resize", "sb_h_double_arrow"}},
        {CursorShape::SizeNS, {"ns-resize", "sb_v_double_arrow"}},
        {CursorShape::SizeNWSE, {"nwse-resize", "bd_double_arrow", "size_fdiag"}},
        {CursorShape::SizeNESW, {"nesw-resize", "fd_double_arrow", "size_bdiag"}},
        {CursorShape::SizeAll, {"move", "fleur"}},
        {CursorShape::Hand, {"pointer", "hand2", "hand1"}},
        {CursorShape::IBeam, {"text", "xterm"}},
        {CursorShape::Wait, {"wait", "watch"}},
        {CursorShape::Cross, {"crosshair", "cross", "tcross"}},
        {CursorShape::No, {"not-allowed", "crossed_circle"}},
    };
    for (const auto& [shape, names] : expected) {
        const auto found = ThemeCursors::names(shape);
        // Copied into a vector so that one comparison covers the names, their order and their
        // number.
        EXPECT_EQ(std::vector<std::string>(found.begin(), found.end()), names) << "shape " << static_cast<int>(shape);
    }
}

TEST(ThemeCursorsDrawn, WithoutAnyThemeEachShapeIsOurDrawingAtAThirdAboveTheThemeSize) {
    // The process id keeps the path from matching a folder left by some other run; nothing here
    // creates it.
    const std::string nowhere = ::testing::TempDir() + "/pelliton-no-themes-" + std::to_string(getpid());
    for (const int size : {24, 48}) {
        const ThemeCursors cursors(CursorThemeChoice{"Missing", size}, nowhere.c_str());
        for (const CursorShape shape : {CursorShape::Arrow, CursorShape::SizeNWSE, CursorShape::ColumnResize}) {
            // themed() answers for themes alone, while cursor() goes on to the built-in drawing,
            // so the two calls must differ here.
            EXPECT_FALSE(cursors.themed(shape).has_value());
            const auto drawn = cursors.cursor(shape);
            // An empty name is how a caller tells the drawing from a theme's cursor.
            EXPECT_TRUE(drawn.name.empty());
            ASSERT_EQ(drawn.frames.size(), 1u);
            // A third above the theme size: 24 gives 32 and 48 gives 64.
            EXPECT_EQ(drawn.frames[0].size.width, size * 4 / 3);
            EXPECT_EQ(drawn.frames[0].argb, platform::host::drawCursor(shape, size * 4 / 3).argb);
        }
    }
}

#if defined(PELLITON_TEST_XCURSOR)

// Themes in a scratch folder: each cursor a file of one colour, in the sizes asked for.
class ThemeFolder : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name give each test a folder of its own, even when several
        // test processes run at once.
        m_root = std::filesystem::path(::testing::TempDir()) /
                 ("pelliton-themes-" + std::to_string(getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that ended before TearDown may have left files under the same name, and an old
        // cursor there could satisfy a lookup that should fail.
        std::filesystem::remove_all(m_root);
        std::filesystem::create_directories(m_root);
    }
    void TearDown() override { std::filesystem::remove_all(m_root); }

    void inherits(const std::string& theme, const std::string& parents) {
        std::filesystem::create_directories(m_root / theme);
        // The stream is a temporary, so the file is flushed and closed by the end of this
        // statement and can be read as soon as the function returns.
        std::ofstream(m_root / theme / "index.theme")
            << "[Icon Theme]\nName=" << theme << "\nInherits=" << parents << "\n";
    }

    // A cursor of `frames` frames in each of `sizes`, every pixel `argb` (premultiplied, as the files hold).
    void write(const std::string& theme, const std::string& name, std::uint32_t argb, std::vector<int> sizes = {24},
               int frames = 1) {
        const std::filesystem::path folder = m_root / theme / "cursors";
        std::filesystem::create_directories(folder);
        // The set has room for sizes times frames images and starts with nimage at 0; the loops
        // below fill exactly that many.
        XcursorImages* images = XcursorImagesCreate(static_cast<int>(sizes.size()) * frames);
        for (const int size : sizes)
            for (int f = 0; f < frames; ++f) {
                XcursorImage* image = XcursorImageCreate(size, size);
                // libXcursor matches a request against this nominal size, not against the pixel
                // width; here both are the same.
                image->size = static_cast<XcursorDim>(size);
                // The two hotspot coordinates differ, so a reader that swapped x and y would be
                // caught.
                image->xhot = static_cast<XcursorDim>(size / 4);
                image->yhot = static_cast<XcursorDim>(size / 2);
                image->delay = frames > 1 ? 50 : 0;
                std::fill(image->pixels, image->pixels + size * size, argb);
                // The set owns the image from here on: XcursorImagesDestroy frees the images along
                // with the set.
                images->images[images->nimage++] = image;
            }
        // ASSERT_TRUE returns from the function it stands in, which is why this helper has to
        // return void.
        ASSERT_TRUE(XcursorFilenameSaveImages((folder / name).c_str(), images));
        XcursorImagesDestroy(images);
    }

    ThemeCursors cursors(std::optional<std::string> theme, int size = 24) const {
        return ThemeCursors(CursorThemeChoice{std::move(theme), size}, m_root.c_str());
    }

    std::filesystem::path m_root;
};

// One colour for each theme, so a single pixel tells which theme an image came from. All three are
// opaque, so premultiplied and straight alpha give the same value.
constexpr std::uint32_t kOurs = 0xFFFF0000;
constexpr std::uint32_t kBase = 0xFF00FF00;
constexpr std::uint32_t kDefault = 0xFF0000FF;

// The chosen theme and those it inherits come first, under any of a shape's names; the default theme
// only for a shape that none of them has; our drawing where no theme has it.
TEST_F(ThemeFolder, AShapeIsTakenFromTheChosenThemeBeforeTheDefaultOne) {
    inherits("Ours", "Base");
    write("Ours", "left_ptr", kOurs);  // only the older name
    write("Ours", "col-resize", kOurs);
    write("Base", "sb_v_double_arrow", kBase);
    write("Base", "pointer", kBase);
    // The parent named here is never written, so the default theme's own chain ends without
    // finding more.
    inherits("default", "Nothing");
    // Several of these shapes are also in Ours or Base. Arrow is the sharpest case: the default
    // theme has its first name and Ours only its second, so a search by name before theme would
    // take the wrong one.
    for (const char* name : {"default", "ew-resize", "ns-resize", "pointer", "nwse-resize"})
        write("default", name, kDefault);

    // SizeWE comes from the default theme although Ours has col-resize, because that name belongs
    // to ColumnResize alone.
    const struct Case {
        CursorShape shape;
        const char* name;
        std::uint32_t colour;
    } cases[] = {
        {CursorShape::Arrow, "left_ptr", kOurs},           {CursorShape::ColumnResize, "col-resize", kOurs},
        {CursorShape::SizeNS, "sb_v_double_arrow", kBase}, {CursorShape::Hand, "pointer", kBase},
        {CursorShape::SizeWE, "ew-resize", kDefault},      {CursorShape::SizeNWSE, "nwse-resize", kDefault},
    };
    const ThemeCursors theme = cursors("Ours");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto found = theme.themed(c.shape);
        ASSERT_TRUE(found.has_value());
        EXPECT_EQ(found->name, c.name);
        ASSERT_EQ(found->frames.size(), 1u);
        EXPECT_EQ(found->frames[0].pixel(3, 3), c.colour);
        // A quarter and a half of 24, as write() sets them.
        EXPECT_EQ(found->frames[0].hotspot, (platform::gfx::Point{6, 12}));
    }
    EXPECT_FALSE(theme.themed(CursorShape::IBeam).has_value()) << "no theme has it";
    EXPECT_TRUE(theme.cursor(CursorShape::IBeam).name.empty()) << "our drawing stands in";

    // No theme chosen: the default theme's.
    const auto arrow = cursors(std::nullopt).themed(CursorShape::Arrow);
    ASSERT_TRUE(arrow.has_value());
    EXPECT_EQ(arrow->name, "default");
    EXPECT_EQ(arrow->frames[0].pixel(0, 0), kDefault);
}

TEST_F(ThemeFolder, TheImagesNearestTheChosenSizeAreTaken) {
    write("Sized", "default", kOurs, {24, 32, 48});
    // Between the sizes on file, 30 is 6 away from 24 and 2 away from 32, so 32 is taken; 64 is
    // above them all and gets 48. The image keeps its own size and is not scaled to the one asked
    // for.
    for (const auto& [asked, taken] : {std::pair{24, 24}, std::pair{48, 48}, std::pair{30, 32}, std::pair{64, 48}}) {
        const auto arrow = cursors("Sized", asked).themed(CursorShape::Arrow);
        ASSERT_TRUE(arrow.has_value());
        EXPECT_EQ(arrow->frames[0].size, (platform::gfx::Size{taken, taken})) << "asked " << asked;
    }
}

TEST_F(ThemeFolder, AnAnimationKeepsItsFramesAndTheirDelays) {
    write("Busy", "watch", kOurs, {24}, 3);
    // The theme holds just the second of Wait's names, so the lookup has to get past "wait" first.
    const auto wait = cursors("Busy").themed(CursorShape::Wait);
    ASSERT_TRUE(wait.has_value());
    EXPECT_EQ(wait->name, "watch");
    EXPECT_EQ(wait->frames.size(), 3u);
    EXPECT_EQ(wait->delays, (std::vector<std::uint32_t>{50, 50, 50}));
}

TEST_F(ThemeFolder, PixelsComeOutWithStraightAlpha) {
    write("Soft", "default", 0x80400000);  // half covered, a quarter red once premultiplied
    const auto arrow = cursors("Soft").themed(CursorShape::Arrow);
    ASSERT_TRUE(arrow.has_value());
    // Straight red is 64 * 255 / 128 = 127.5, cut down to 127, which is 0x7F; the alpha of 0x80
    // stays as it was.
    EXPECT_EQ(arrow->frames[0].pixel(0, 0), 0x807F0000u);
}

TEST_F(ThemeFolder, ThemesThatInheritEachOtherEndTheSearch) {
    inherits("Left", "Right");
    inherits("Right", "Left");
    // Neither theme has a cursor, so the search follows the parents round. A search that did not
    // notice the loop would never return from this call.
    EXPECT_FALSE(cursors("Left").themed(CursorShape::Arrow).has_value());
}

#endif

}  // namespace
