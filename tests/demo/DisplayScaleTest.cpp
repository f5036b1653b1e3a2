// The program at 96, 144 and 192 dpi: the templates' dialog units, the frame and the text follow the
// scale, and the dialog's layout rule stays what it is in pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "demo/AboutDlg.h"
#include "platform/gfx/Canvas.h"
#include "platform/gfx/Image.h"
#include "platform/user/DialogUnits.h"
#include "platform/user/WindowManager.h"
#include "tests/demo/DemoFixture.h"

namespace {

using platform::gfx::Font;
using platform::user::DialogBaseUnits;
using platform::user::mulDiv;

// The templates' font, 8-point "MS Shell Dlg", is laid out at 8 points at the scale.
DialogBaseUnits templateUnitsAt(int dpi) {
    Font font;
    font.family = "MS Shell Dlg";
    font.pointSize = 8.0 * dpi / 96;
    return platform::user::baseUnitsOf(font);
}

RECT clientRectIn(HWND hwnd) {
    RECT rc{};
    GetClientRect(hwnd, &rc);
    return rc;
}

using DisplayScaleTest = ScaledMainDialogTest;

TEST_P(DisplayScaleTest, TheTemplatesComeOutAsLargeAsTheirFontAtTheScale) {
    const int dpi = GetParam();
    const DialogBaseUnits units = templateUnitsAt(dpi);
    const DialogBaseUnits base = templateUnitsAt(96);
    // About as much larger as the display is finer, each unit within a pixel of it.
    EXPECT_NEAR(units.x, base.x * dpi / 96.0, 1.0);
    EXPECT_NEAR(units.y, base.y * dpi / 96.0, 1.0);
    EXPECT_EQ(GetDialogBaseUnits(), MAKELONG(units.x, units.y)) << "the system font follows too";

    // The main dialog's client area is its template's 320 x 200 units; the frame and the caption
    // around it are the scaled metrics.
    const RECT client = clientRectIn(dialog());
    EXPECT_EQ(client.right, mulDiv(320, units.x, 4));
    EXPECT_EQ(client.bottom, mulDiv(200, units.y, 8));
    RECT outer{};
    GetWindowRect(dialog(), &outer);
    const int frame = mulDiv(4, dpi, 96);
    EXPECT_EQ(GetSystemMetrics(SM_CXFRAME), frame);
    EXPECT_EQ(GetSystemMetrics(SM_CYCAPTION), mulDiv(23, dpi, 96));
    EXPECT_EQ(outer.right - outer.left, client.right + 2 * frame);
    EXPECT_EQ(outer.bottom - outer.top, client.bottom + 2 * frame + mulDiv(23, dpi, 96));

    // The About box's controls stay where its template's units put them.
    CAboutDlg about;
    ASSERT_TRUE(about.Create(IDD_ABOUTBOX, &m_dlg));
    const HWND box = about.GetSafeHwnd();
    EXPECT_EQ(clientRectIn(box).right, mulDiv(170, units.x, 4));
    EXPECT_EQ(clientRectIn(box).bottom, mulDiv(62, units.y, 8));
    const RECT ok = rectInParent(GetDlgItem(box, IDOK));
    EXPECT_EQ(ok.left, mulDiv(113, units.x, 4));
    EXPECT_EQ(ok.top, mulDiv(41, units.y, 8));
    EXPECT_EQ(ok.right - ok.left, mulDiv(50, units.x, 4));
    EXPECT_EQ(ok.bottom - ok.top, mulDiv(14, units.y, 8));
    // Its icon static takes the icon size at the scale.
    const HWND icon = GetWindow(box, GW_CHILD);
    ASSERT_NE(icon, nullptr);
    const RECT iconRect = rectInParent(icon);
    EXPECT_EQ(iconRect.left, mulDiv(14, units.x, 4));
    EXPECT_EQ(iconRect.right - iconRect.left, mulDiv(32, dpi, 96));
    about.DestroyWindow();
}

TEST_P(DisplayScaleTest, TheLayoutCasesStillGiveHalfTheWidthLessThree) {
    // The narrow case is as narrow in inches at every scale, so that the frame still fits around it.
    const std::vector<SIZE> sizes{{600, 400}, {601, 400}, {140 * GetParam() / 96, 50 * GetParam() / 96}};
    for (const SIZE size : sizes) {
        setClientSize(dialog(), size.cx, size.cy);
        pump();
        ASSERT_EQ(clientRectIn(dialog()).right, size.cx);
        ASSERT_EQ(clientRectIn(dialog()).bottom, size.cy);
        const int w = size.cx / 2 - 3;
        const RECT plain = rectInParent(plainList());
        const RECT fill = rectInParent(fillList());
        EXPECT_EQ(plain.left, 0);
        EXPECT_EQ(plain.right, w);
        EXPECT_EQ(plain.bottom, size.cy);
        EXPECT_EQ(fill.left, size.cx - w);
        EXPECT_EQ(fill.right, size.cx);
        EXPECT_EQ(fill.bottom, size.cy);
        // The column-fill list keeps its own last column filled. The plain one is refitted while it
        // shrinks, when at this scale its rows may need both scroll bars for a moment, so it is left out.
        const std::vector<int> widths = columnWidths(fillList());
        ASSERT_EQ(widths.size(), 3u);
        EXPECT_EQ(widths[2], std::max(0, clientWidth(fillList()) - widths[0] - widths[1])) << size.cx;
    }
}

// The icon that LoadIcon hands out is the group's image nearest to the scaled icon size: 32 pixels at
// 96 dpi, the 48-pixel image for 48 and for 64. The caption draws the small icon at its scaled size
// from the image made for that size.
TEST_P(DisplayScaleTest, IconsAreChosenForTheScaledIconSize) {
    struct Expected {
        int dpi;
        int icon;
        int smallIcon;
    };
    const Expected table[] = {{96, 32, 16}, {144, 48, 24}, {192, 48, 32}};
    const Expected& e =
        *std::find_if(std::begin(table), std::end(table), [&](const Expected& row) { return row.dpi == GetParam(); });
    EXPECT_EQ(GetSystemMetrics(SM_CXICON), mulDiv(32, GetParam(), 96));
    EXPECT_EQ(GetSystemMetrics(SM_CXSMICON), e.smallIcon);
    const HICON icon = AfxGetApp()->LoadIcon(IDR_MAINFRAME);
    ASSERT_NE(icon, nullptr);
    auto& stock = platform::user::WindowManager::instance().stock();
    ASSERT_NE(stock.iconImage(icon), nullptr);
    EXPECT_EQ(stock.iconImage(icon)->size().width, e.icon);
    const auto* small = stock.iconImage(icon, {e.smallIcon, e.smallIcon});
    ASSERT_NE(small, nullptr);
    EXPECT_EQ(small->size().width, e.smallIcon);
}

// A glyph's vertical stem seen along one row: its width in pixels of full ink, and how many pixels
// its two edges take to go from the background to the ink.
struct Stem {
    double width = 0;
    int ramp = 0;
};

Stem stemAcross(const platform::gfx::Image& image) {
    Stem widest;
    for (int y = 0; y < image.size().height; ++y) {
        Stem stem;
        for (int x = 0; x < image.size().width; ++x) {
            const double ink = (240.0 - image.pixel(x, y).g) / 240.0;  // on the button face, in black
            stem.width += std::clamp(ink, 0.0, 1.0);
            if (ink > 0.1 && ink < 0.9) ++stem.ramp;
        }
        if (stem.width > widest.width) widest = stem;
    }
    return widest;
}

// Text at the scale is laid out at its larger size, not drawn at 96 dpi and enlarged: the stem of an
// "l" in the scaled default font is as much wider as the display is finer, while its edges stay as
// sharp as those of the same letter in a font of the classic pixel height.
TEST_P(DisplayScaleTest, TextIsDrawnAtTheScaledSizeNotEnlarged) {
    const auto label = [this](int x, HFONT font) {
        const HWND hwnd = CreateWindowExW(0, u"Static", u"l", WS_CHILD | WS_VISIBLE, x, 0, 40, 60, dialog(), nullptr,
                                          nullptr, nullptr);
        SendMessageW(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        return hwnd;
    };
    LOGFONTW classic{};
    classic.lfHeight = -11;  // the 8-point font's pixel height at 96 dpi, whatever the scale
    std::copy_n(u"MS Shell Dlg", 12, classic.lfFaceName);
    const HFONT classicFont = CreateFontIndirectW(&classic);
    const HWND scaled = label(0, static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)));
    const HWND small = label(50, classicFont);
    UpdateWindow(dialog());
    pump();
    auto& manager = platform::user::WindowManager::instance();
    const Stem big = stemAcross(manager.windowPixels(scaled));
    const Stem base = stemAcross(manager.windowPixels(small));
    DestroyWindow(scaled);
    DestroyWindow(small);
    DeleteObject(classicFont);

    const double ratio = GetParam() / 96.0;
    ASSERT_GT(base.width, 0.5) << "no ink where the letter should be";
    EXPECT_NEAR(big.width / base.width, ratio, 0.3 * ratio) << "the stem follows the scale";
    EXPECT_LE(big.ramp, base.ramp + 1) << "the edges stay sharp: ramps of " << big.ramp << " and " << base.ramp;
}

INSTANTIATE_TEST_SUITE_P(Scales, DisplayScaleTest, ::testing::ValuesIn(kTestedDpis), dpiName);

}  // namespace
