// The real program on a desktop of 192 dpi, told by PELLITON_DPI or by the Xft.dpi resource: its window
// is its template's size at that scale, and its cursors are drawn at the scaled size.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/gfx/Canvas.h"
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

int mulDivRounded(int number, int numerator, int denominator) {
    return (number * numerator + denominator / 2) / denominator;
}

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

// The main dialog's template is 320 x 200 dialog units of its 8-point font; around the client area
// go the sizing frame and the caption, 4 and 23 pixels at 96 dpi.
TEST_P(ScaleEndToEndTest, TheWindowIsItsTemplatesSizeAtTheScale) {
    const int dpi = GetParam().dpi;
    platform::gfx::Font font;
    font.family = "MS Shell Dlg";
    font.pointSize = 8.0 * dpi / 96;
    const int letters = platform::gfx::measureText(font, u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz").width;
    const int unitX = (letters / 26 + 1) / 2;
    const int unitY = platform::gfx::lineHeight(font);
    const int frame = mulDivRounded(4, dpi, 96);
    const int caption = mulDivRounded(23, dpi, 96);
    EXPECT_EQ(m_startGeometry.width, mulDivRounded(320, unitX, 4) + 2 * frame);
    EXPECT_EQ(m_startGeometry.height, mulDivRounded(200, unitY, 8) + 2 * frame + caption);

    // Over the caption the program's arrow shows, drawn at the cursor size of the scale.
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
