// The real program's cursors on an X server, read back through XFixes: the desktop theme's, by the
// names the theme gives them, at each zone of the frame; at the size the theme's settings and the dpi
// ask for; and our own drawings, which have no name, where no theme can be found.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/e2e/ProgramTest.h"

namespace pelliton::e2e {
namespace {

class CursorEndToEndTest : public ProgramTest {
protected:
    void beforeProgram() override {
        ASSERT_TRUE(std::filesystem::exists(std::string(kCursorThemeFolder) + "/left_ptr"))
            << kCursorTheme << " is missing: scripts/install-deps installs dmz-cursor-theme";
    }
};

// Each edge and corner of the sizing frame shows its own cursor, the corners their own diagonal; the
// caption the arrow. Visited so that each zone's cursor differs from the one before.
void expectEachFrameZoneShowsItsOwnCursor(const XSession& session, const XSession::Geometry& window) {
    const int w = window.width;
    const int h = window.height;
    const struct Zone {
        const char* name;
        int x, y;
        const char* cursor;
    } zones[] = {
        {"top-left corner", 1, 1, "bd_double_arrow"},
        {"top edge", w / 2, 1, "sb_v_double_arrow"},
        {"top-right corner", w - 2, 1, "fd_double_arrow"},
        {"right edge", w - 2, h / 2, "sb_h_double_arrow"},
        {"bottom-right corner", w - 2, h - 2, "bd_double_arrow"},
        {"bottom edge", w / 2, h - 2, "sb_v_double_arrow"},
        {"bottom-left corner", 1, h - 2, "fd_double_arrow"},
        {"left edge", 1, h / 2, "sb_h_double_arrow"},
        {"caption", w / 2, 15, "left_ptr"},
    };
    for (const Zone& zone : zones) {
        ASSERT_TRUE(session.moveTo(zone.x, zone.y));
        EXPECT_EQ(session.waitForCursor(zone.cursor), zone.cursor) << zone.name;
    }
}

TEST_F(CursorEndToEndTest, EachFrameZoneShowsItsOwnCursorFromTheTheme) {
    expectEachFrameZoneShowsItsOwnCursor(m_session, m_startGeometry);
}

// A window manager leaves the frame to us (the window is undecorated) and the cursors with it.
class CursorWithWindowManagerEndToEndTest : public CursorEndToEndTest {
protected:
    bool withWindowManager() const override { return true; }
};

TEST_F(CursorWithWindowManagerEndToEndTest, EachFrameZoneShowsItsOwnCursorFromTheTheme) {
    expectEachFrameZoneShowsItsOwnCursor(m_session, m_startGeometry);
}

struct SizeCase {
    const char* name;
    const char* dpi;  // PELLITON_DPI, or null
    const char* resources;  // the root window's RESOURCE_MANAGER, or null
    const char* size;  // XCURSOR_SIZE, or null
    bool noThemes;  // XCURSOR_PATH leads to no theme at all
    const char* cursor;  // the caption's cursor's name
    int width;  // its width
};

void PrintTo(const SizeCase& c, std::ostream* os) { *os << c.name; }

class CursorSizeEndToEndTest : public CursorEndToEndTest, public ::testing::WithParamInterface<SizeCase> {
protected:
    void beforeProgram() override {
        CursorEndToEndTest::beforeProgram();
        const SizeCase& c = GetParam();
        if (c.dpi) setenv("PELLITON_DPI", c.dpi, 1);
        if (c.size) setenv("XCURSOR_SIZE", c.size, 1);
        if (c.noThemes) setenv("XCURSOR_PATH", ("/nonexistent/pelliton-" + std::to_string(getpid())).c_str(), 1);
        if (c.resources) {
            ASSERT_TRUE(m_session.setRootResources(c.resources));
        }
    }
    void TearDown() override {
        unsetenv("PELLITON_DPI");
        ProgramTest::TearDown();
    }
};

// The theme's images are picked for 24 pixels at 96 dpi, scaled by the dpi, or for the size the
// desktop set for its own dpi; the theme has 24, 32 and 48. Our drawings are a third larger.
TEST_P(CursorSizeEndToEndTest, TheCaptionsArrowIsTheThemesAtTheScaledSize) {
    const SizeCase& c = GetParam();
    ASSERT_TRUE(m_session.moveTo(m_startGeometry.width / 2, 12));
    EXPECT_EQ(m_session.waitForCursor(c.cursor), c.cursor);
    // The root window's cursor has no name either: wait for the width the program's has.
    int width = 0;
    for (int i = 0; i < 50 && width != c.width; ++i) {
        width = m_session.cursorWidth();
        if (width != c.width) sleepFor(std::chrono::milliseconds(50));
    }
    EXPECT_EQ(width, c.width);
}

INSTANTIATE_TEST_SUITE_P(Desktops, CursorSizeEndToEndTest,
                         ::testing::Values(SizeCase{"Classic", nullptr, nullptr, nullptr, false, "left_ptr", 24},
                                           SizeCase{"TwiceTheDpi", "192", nullptr, nullptr, false, "left_ptr", 48},
                                           SizeCase{"SizeVariable", nullptr, nullptr, "32", false, "left_ptr", 32},
                                           SizeCase{"SizeResourceForTheDesktopsDpi", nullptr,
                                                    "Xft.dpi:\t192\nXcursor.size:\t48\n", nullptr, false, "left_ptr",
                                                    48},
                                           SizeCase{"NoThemeDrawnAt96", nullptr, nullptr, nullptr, true, "", 32},
                                           SizeCase{"NoThemeDrawnAt192", "192", nullptr, nullptr, true, "", 64}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pelliton::e2e
