// The window manager's own drawing at 96, 144 and 192 dpi: the caption's buttons and glyphs, and the
// system menu's items, sized by the scale.
#include <gtest/gtest.h>

#include <string>

#include "platform/gfx/Canvas.h"
#include "platform/user/CaptionPainter.h"
#include "platform/user/DialogUnits.h"
#include "platform/user/WindowManager.h"
#include "tests/user/MenuFixture.h"

namespace {

using platform::gfx::Color;
using platform::user::WindowManager;

class ScaledFrameTest : public menutest::MenuTest, public ::testing::WithParamInterface<int> {
protected:
    int displayDpi() const override { return GetParam(); }
    int scaled(int pixels) const { return platform::user::mulDiv(pixels, GetParam(), 96); }
    static Color sys(int index) {
        const COLORREF c = GetSysColor(index);
        return {GetRValue(c), GetGValue(c), GetBValue(c), 255};
    }
};

TEST_P(ScaledFrameTest, CaptionButtonsAndTheirGlyphsTakeTheScale) {
    const auto* window = WindowManager::instance().find(top);
    ASSERT_NE(window, nullptr);
    const auto frame = WindowManager::instance().frameOf(*window);
    const auto close = frame.closeButton();
    EXPECT_EQ(close.width(), scaled(25));
    EXPECT_EQ(close.height(), scaled(19));
    EXPECT_EQ(frame.caption().height(), scaled(23));

    // The close glyph: each of its pixels a unit square, the stroke's first one at the box's corner.
    const int unit = platform::user::CaptionPainter::glyphUnit(WindowManager::instance().scale());
    EXPECT_EQ(unit, scaled(1));
    const auto glyph = platform::user::CaptionPainter::glyphBox(close, false, WindowManager::instance().scale());
    EXPECT_EQ(glyph.width(), 10 * unit);
    const auto pixels = WindowManager::instance().windowPixels(top);
    for (int dy = 0; dy < unit; ++dy)
        for (int dx = 0; dx < 2 * unit; ++dx)
            EXPECT_EQ(pixels.pixel(glyph.left + dx, glyph.top + dy), sys(COLOR_BTNTEXT)) << dx << ", " << dy;
    EXPECT_EQ(pixels.pixel(glyph.left + 2 * unit, glyph.top), sys(COLOR_BTNFACE)) << "the stroke is two units wide";
}

TEST_P(ScaledFrameTest, TheSystemMenusItemsTakeTheScaledFontAndSpacing) {
    appendAbout(top);
    platform::gfx::Font font;
    font.pointSize = 8.0 * GetParam() / 96;
    const int item = platform::gfx::lineHeight(font) + scaled(8);
    // Restore, Move, Size, Minimize, Maximize, Close and About, two separators, inside the frame.
    const int expected = 2 * scaled(3) + 7 * item + 2 * scaled(9);
    int height = 0;
    whileOpen([&] {
        height = menuRect().height();
        tap(VK_ESCAPE);
    });
    altSpace();
    EXPECT_EQ(height, expected);
}

INSTANTIATE_TEST_SUITE_P(Scales, ScaledFrameTest, ::testing::Values(96, 144, 192),
                         [](const auto& info) { return std::to_string(info.param) + "dpi"; });

}  // namespace
