// The real program on a desktop of 192 dpi, told by PELLITON_DPI or by the Xft.dpi resource: its window
// is its template's size at that scale, and its cursors are drawn at the scaled size.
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
    // program's arrow shows, drawn at the cursor size of the scale.
    const int frame = (4 * dpi + 48) / 96;
    const int caption = (23 * dpi + 48) / 96;
    ASSERT_TRUE(m_session.moveTo(m_startGeometry.width / 2, frame + caption / 2));
    int width = 0;
    for (int i = 0; i < 50 && width != 32 * dpi / 96; ++i) {
        sleepFor(std::chrono::milliseconds(50));
        width = m_session.cursorWidth();
    }
    EXPECT_EQ(width, 32 * dpi / 96);
}

INSTANTIATE_TEST_SUITE_P(Desktops, ScaleEndToEndTest,
                         ::testing::Values(ScaleCase{"PellitonDpi", "192", nullptr, 192},
                                           ScaleCase{"XftDpi", nullptr, "Xft.antialias:\t1\nXft.dpi:\t192\n", 192},
                                           ScaleCase{"PellitonDpiOverXftDpi", "144", "Xft.dpi:\t192\n", 144}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pelliton::e2e
