// The real program on a desktop of 192 dpi, told by PELLITON_DPI or by the Xft.dpi resource: its window
// is its template's size at that scale, and its cursors are the theme's images for the scaled size.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tests/e2e/DemoLayout.h"
#include "tests/e2e/ProgramTest.h"

namespace pelliton::e2e {
namespace {

struct ScaleCase {
    const char* name;
    const char* environment;  // PELLITON_DPI's value, or null
    const char* resources;  // the root window's RESOURCE_MANAGER, or null
    int dpi;
    int cursorWidth;  // the test theme's image nearest 24 pixels scaled by the dpi (it has 24, 32 and 48)
};

void PrintTo(const ScaleCase& c, std::ostream* os) { *os << c.name; }

class ScaleEndToEndTest : public ProgramTest, public ::testing::WithParamInterface<ScaleCase> {
protected:
    void beforeProgram() override {
        const ScaleCase& c = GetParam();
        if (c.environment) setenv("PELLITON_DPI", c.environment, 1);
        if (c.resources) {
            ASSERT_TRUE(m_session.setRootResources(c.resources));
        }
    }
    void TearDown() override {
        unsetenv("PELLITON_DPI");
        ProgramTest::TearDown();
    }
};

TEST_P(ScaleEndToEndTest, TheWindowIsItsTemplatesSizeAtTheScale) {
    const int dpi = GetParam().dpi;
    const platform::gfx::Size size = demoWindowSize(dpi);
    EXPECT_EQ(m_startGeometry.width, size.width);
    EXPECT_EQ(m_startGeometry.height, size.height);

    // Over the caption (below a sizing frame of 4 and within a caption of 23 pixels at 96 dpi) the
    // program's arrow shows, the theme's at the cursor size of the scale.
    const int frame = (4 * dpi + 48) / 96;
    const int caption = (23 * dpi + 48) / 96;
    ASSERT_TRUE(m_session.moveTo(m_startGeometry.width / 2, frame + caption / 2));
    EXPECT_EQ(m_session.waitForCursor("left_ptr"), "left_ptr");
    EXPECT_EQ(m_session.cursorWidth(), GetParam().cursorWidth);
}

INSTANTIATE_TEST_SUITE_P(Desktops, ScaleEndToEndTest,
                         ::testing::Values(ScaleCase{"PellitonDpi", "192", nullptr, 192, 48},
                                           ScaleCase{"XftDpi", nullptr, "Xft.antialias:\t1\nXft.dpi:\t192\n", 192, 48},
                                           ScaleCase{"PellitonDpiOverXftDpi", "144", "Xft.dpi:\t192\n", 144, 32}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pelliton::e2e
