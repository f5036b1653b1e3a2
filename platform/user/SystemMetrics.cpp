// The metric and colour tables: one light look, the same on every machine at the same scale.
#include "platform/user/SystemMetrics.h"

namespace platform::user {

int SystemMetrics::get(int index, int screenWidth, int screenHeight, const DisplayScale& scale) const {
    if (auto it = m_overrides.find(index); it != m_overrides.end()) return it->second;
    switch (index) {
    case SM_CXSCREEN: return screenWidth;
    case SM_CYSCREEN: return screenHeight;
    // The largest a window is sized to: the screen with a sizing frame on each side, as a maximised
    // window has it. A window's pixels are kept whole, so it must not be as large as a caller may ask.
    case SM_CXMAXTRACK: return screenWidth + 2 * get(SM_CXFRAME, screenWidth, screenHeight, scale);
    case SM_CYMAXTRACK: return screenHeight + 2 * get(SM_CYFRAME, screenWidth, screenHeight, scale);
    default: return scale.pixels(atBaseDpi(index));
    }
}

// The figures at 96 dpi; every size grows with the scale.
int SystemMetrics::atBaseDpi(int index) {
    switch (index) {
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
    case SM_CYVSCROLL:
    case SM_CXHSCROLL:
    case SM_CYVTHUMB:
    case SM_CXHTHUMB: return 17;
    // The non-client area of top-level windows: a caption band of 23 px holding 25 x 19 buttons,
    // a sizing frame of 4 px, a dialog frame of 3 px, and a 16-px small icon.
    case SM_CYCAPTION: return 23;
    case SM_CXSIZE: return 25;
    case SM_CYSIZE: return 19;
    // The smallest a captioned window is sized to: its frame, icon, three buttons and a little text.
    case SM_CXMINTRACK: return 132;
    case SM_CYMINTRACK: return 31;
    case SM_CXBORDER:
    case SM_CYBORDER: return 1;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME: return 3;
    case SM_CXICON:
    case SM_CYICON:
    case SM_CXCURSOR:
    case SM_CYCURSOR: return 32;
    case SM_CXFRAME:
    case SM_CYFRAME: return 4;
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK: return 4;
    // How far a held press travels before it is a drag rather than a click.
    case SM_CXDRAG:
    case SM_CYDRAG: return 4;
    case SM_CXEDGE:
    case SM_CYEDGE: return 2;
    case SM_CXSMICON:
    case SM_CYSMICON: return 16;
    default: return 0;
    }
}

COLORREF SystemMetrics::sysColor(int index) {
    switch (index) {
    case COLOR_SCROLLBAR: return RGB(200, 200, 200);
    case COLOR_BACKGROUND: return RGB(58, 110, 165);
    case COLOR_WINDOW: return RGB(255, 255, 255);
    case COLOR_WINDOWTEXT: return RGB(0, 0, 0);
    case COLOR_HIGHLIGHT: return RGB(0, 120, 215);
    case COLOR_HIGHLIGHTTEXT: return RGB(255, 255, 255);
    case COLOR_BTNFACE: return RGB(240, 240, 240);
    case COLOR_BTNSHADOW: return RGB(160, 160, 160);
    case COLOR_GRAYTEXT: return RGB(109, 109, 109);
    case COLOR_BTNTEXT: return RGB(0, 0, 0);
    case COLOR_BTNHIGHLIGHT: return RGB(255, 255, 255);
    case COLOR_WINDOWFRAME: return RGB(100, 100, 100);
    case 7: return RGB(0, 0, 0);  // menu text
    case 4: return RGB(240, 240, 240);  // menu
    case COLOR_3DDKSHADOW: return RGB(105, 105, 105);
    case COLOR_3DLIGHT: return RGB(227, 227, 227);
    // Captions are one flat colour each; the gradient colours equal them.
    case COLOR_ACTIVECAPTION:
    case COLOR_GRADIENTACTIVECAPTION: return RGB(0, 84, 166);
    case COLOR_INACTIVECAPTION:
    case COLOR_GRADIENTINACTIVECAPTION: return RGB(191, 205, 219);
    case COLOR_CAPTIONTEXT: return RGB(255, 255, 255);
    case COLOR_INACTIVECAPTIONTEXT: return RGB(67, 78, 84);
    case COLOR_ACTIVEBORDER: return RGB(180, 180, 180);
    case COLOR_INACTIVEBORDER: return RGB(218, 218, 218);
    default: return RGB(240, 240, 240);
    }
}

gfx::Color SystemMetrics::toColor(COLORREF color) {
    return {GetRValue(color), GetGValue(color), GetBValue(color), 255};
}

}  // namespace platform::user
