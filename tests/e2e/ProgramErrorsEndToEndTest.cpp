// The real program where it cannot run as asked, or not quite: with no display to open, with a font
// configuration that finds no face, with only a fallback face, and with PELLITON_DPI values it does not
// take. Each says so on standard error in exactly the lines checked here, with the exit status given.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "tests/e2e/DemoLayout.h"
#include "tests/e2e/ProgramTest.h"

namespace pelliton::e2e {
namespace {

constexpr auto kRunTimeout = std::chrono::seconds(30);
constexpr const char* kDejaVuSerif = "/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf";

std::string contentsOf(const std::string& path) {
    std::ifstream file(path);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// This test's file of that name in the tests' output folder.
std::string outputFile(const std::string& file) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "-" + info->name();
    std::replace(name.begin(), name.end(), '/', '-');
    return std::string(PELLITON_E2E_OUTPUT) + "/" + name + "-" + file;
}

// A font configuration with `folder` as its one font folder, or with none; its path.
std::string fontConfiguration(const std::optional<std::string>& folder) {
    const std::string path = outputFile("fonts.conf");
    std::ofstream file(path);
    file << "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n<fontconfig>\n";
    if (folder) file << "  <dir>" << *folder << "</dir>\n";
    file << "  <cachedir>" << outputFile("fontcache") << "</cachedir>\n</fontconfig>\n";
    return path;
}

// What a run to its end left: its exit status, its standard output and its standard error.
struct Ending {
    std::optional<int> status;
    std::string output;
    std::string errors;
};

Ending runToEnd(XSession& session, Launch launch) {
    launch.errorPath = outputFile("stderr.log");
    const std::string logPath = outputFile("stdout.log");
    const std::optional<int> status = session.runProgramWith(PELLITON_EXECUTABLE, launch, logPath, kRunTimeout);
    return {status, contentsOf(logPath), contentsOf(launch.errorPath)};
}

const std::string kNoDisplay = "Pelliton: cannot open a display to show its window on\n";
const std::string kRunAdvice = "  Run it inside a desktop session, or under a virtual X server with xvfb-run\n";

struct NoDisplayCase {
    const char* name;
    Launch::Environment environment;  // on top of every display variable unset
    std::string details;  // the report's lines between its head and its advice
};

void PrintTo(const NoDisplayCase& c, std::ostream* os) { *os << c.name; }

// No server listens at these: a display number nobody takes, a socket path that does not exist.
const NoDisplayCase kNoDisplayCases[] = {
    {"NothingSet",
     {},
     "  DISPLAY is not set: no X server was tried\n"
     "  WAYLAND_DISPLAY is not set: no Wayland compositor was tried\n"},
    // SDL alone would go on to Wayland, whose library complains that XDG_RUNTIME_DIR is not set.
    {"AnXServerThatIsNotThere",
     {{"DISPLAY", ":64999"}},
     "  DISPLAY=\":64999\": no X server accepted a connection there\n"
     "  WAYLAND_DISPLAY is not set: no Wayland compositor was tried\n"},
    {"AWaylandSocketWithoutItsFolder",
     {{"WAYLAND_DISPLAY", "wayland-64999"}},
     "  DISPLAY is not set: no X server was tried\n"
     "  WAYLAND_DISPLAY=\"wayland-64999\": not tried, as XDG_RUNTIME_DIR, the folder of its socket, is not set\n"},
    {"NeitherServerThere",
     {{"DISPLAY", ":64999"}, {"WAYLAND_DISPLAY", "/nonexistent/wayland-64999"}},
     "  DISPLAY=\":64999\": no X server accepted a connection there\n"
     "  WAYLAND_DISPLAY=\"/nonexistent/wayland-64999\": no Wayland compositor accepted a connection there\n"},
};

class NoDisplayEndToEndTest : public ::testing::TestWithParam<NoDisplayCase> {};

TEST_P(NoDisplayEndToEndTest, SaysWhatWasTriedAndWhatToDoAndFails) {
    const NoDisplayCase& c = GetParam();
    Launch launch;
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR", "SDL_VIDEODRIVER"})
        launch.environment.emplace_back(name, std::nullopt);
    launch.environment.insert(launch.environment.end(), c.environment.begin(), c.environment.end());
    XSession session;
    const Ending ending = runToEnd(session, launch);
    ASSERT_TRUE(ending.status.has_value()) << "the program is still running";
    EXPECT_EQ(*ending.status, 1);
    EXPECT_EQ(ending.errors, kNoDisplay + c.details + kRunAdvice);
    EXPECT_EQ(ending.output, "");
}

INSTANTIATE_TEST_SUITE_P(Environments, NoDisplayEndToEndTest, ::testing::ValuesIn(kNoDisplayCases),
                         [](const auto& info) { return std::string(info.param.name); });

class FontsEndToEndTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!XSession::xvfbAvailable()) GTEST_SKIP() << "Xvfb is not installed";
        std::string error;
        ASSERT_TRUE(m_session.startServer(error)) << error;
    }

    XSession m_session;
};

TEST_F(FontsEndToEndTest, AConfigurationWithoutFontsNamesTheFaceAndFailsBeforeAnyWindow) {
    const std::string configuration = fontConfiguration(std::nullopt);
    const Ending ending = runToEnd(m_session, {{}, {{"FONTCONFIG_FILE", configuration}}, {}});
    ASSERT_TRUE(ending.status.has_value()) << "the program is still running";
    EXPECT_EQ(*ending.status, 1);
    EXPECT_EQ(ending.errors,
              "Pelliton: cannot find the font \"MS Shell Dlg\" (DejaVu Sans), nor any other with Latin letters to "
              "draw text with\n"
              "  FONTCONFIG_FILE=\"" +
                  configuration +
                  "\": fontconfig finds no such font through it\n"
                  "  Install the font \"DejaVu Sans\" (fonts-dejavu-core on Debian), or point FONTCONFIG_FILE at a "
                  "configuration that lists font folders\n");
    EXPECT_EQ(ending.output, "");
}

// Only a serif face to be had: the dialog opens, drawn in it, with a note that says so.
class FallbackFaceEndToEndTest : public ProgramTest {
protected:
    void beforeProgram() override {
        if (!std::ifstream(kDejaVuSerif)) GTEST_SKIP() << kDejaVuSerif << " is not installed";
        const std::string folder = output("fonts");
        std::filesystem::create_directories(folder);
        std::filesystem::copy_file(kDejaVuSerif, folder + "/DejaVuSerif.ttf",
                                   std::filesystem::copy_options::overwrite_existing);
        m_configuration = fontConfiguration(folder);
    }
    Launch launch() const override { return {{}, {{"FONTCONFIG_FILE", m_configuration}}, output("stderr.log")}; }

    std::string m_configuration;
};

TEST_F(FallbackFaceEndToEndTest, TheDialogOpensWithANoteNamingTheFaceTaken) {
    EXPECT_EQ(contentsOf(output("stderr.log")),
              "Pelliton: the font \"MS Shell Dlg\" (DejaVu Sans) is not installed; drawing text in \"DejaVu Serif\" "
              "instead\n");
}

struct DpiCase {
    const char* name;
    const char* value;  // PELLITON_DPI's
    int dpiTaken;
    const char* errors;  // what the program says on standard error
};

void PrintTo(const DpiCase& c, std::ostream* os) { *os << c.name; }

// Xvfb's screen measures about 100 dpi, which rounds to 96.
const DpiCase kDpiCases[] = {
    {"Words", "abc", 96,
     "Pelliton: PELLITON_DPI=\"abc\" is not a whole number; taking 96 dpi from the display's size instead\n"},
    {"TooSmall", "12", 96,
     "Pelliton: PELLITON_DPI=\"12\" is outside 48 to 480; taking 96 dpi from the display's size instead\n"},
    {"TooLarge", "500", 96,
     "Pelliton: PELLITON_DPI=\"500\" is outside 48 to 480; taking 96 dpi from the display's size instead\n"},
    {"AFraction", "96.5", 96,
     "Pelliton: PELLITON_DPI=\"96.5\" is not a whole number; taking 96 dpi from the display's size instead\n"},
    {"EmptyIsUnset", "", 96, ""},
    {"AWholeNumberInRange", "144", 144, ""},
};

class DpiValueEndToEndTest : public ProgramTest, public ::testing::WithParamInterface<DpiCase> {
protected:
    Launch launch() const override { return {{}, {{"PELLITON_DPI", GetParam().value}}, output("stderr.log")}; }
};

TEST_P(DpiValueEndToEndTest, ARejectedValueIsOneLineAndTheDpiItNamesIsTaken) {
    const DpiCase& c = GetParam();
    EXPECT_EQ(contentsOf(output("stderr.log")), c.errors);
    const platform::gfx::Size size = demoWindowSize(c.dpiTaken);
    EXPECT_EQ(m_startGeometry.width, size.width);
    EXPECT_EQ(m_startGeometry.height, size.height);
}

INSTANTIATE_TEST_SUITE_P(Values, DpiValueEndToEndTest, ::testing::ValuesIn(kDpiCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pelliton::e2e
