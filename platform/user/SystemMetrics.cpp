// The metric and colour tables: one light look, the same on every machine.
#include "platform/user/SystemMetrics.h"

namespace platform::user {

int SystemMetrics::get(int index, int screenWidth, int screenHeight) const {
    if (auto it = m_overrides.find(index); it != m_overrides.end()) return it->second;
    switch (index) {
    case SM_CXSCREEN: return screenWidth;
    case SM_CYSCREEN: return screenHeight;
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
    case SM_CYVSCROLL:
    case SM_CXHSCROLL:
    case SM_CYVTHUMB:
    case SM_CXHTHUMB: return 17;
    case SM_CYCAPTION: return 23;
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
    case 6: return RGB(100, 100, 100);    // window frame
    case 7: return RGB(0, 0, 0);          // menu text
    case 4: return RGB(240, 240, 240);    // menu
    case 21: return RGB(105, 105, 105);   // 3-D dark shadow
    case 22: return RGB(227, 227, 227);   // 3-D light
    default: return RGB(240, 240, 240);
    }
}

gfx::Color SystemMetrics::toColor(COLORREF color) {
    return {GetRValue(color), GetGValue(color), GetBValue(color), 255};
}

}  // namespace platform::user
