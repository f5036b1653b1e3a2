// System metrics at the display's scale and the light system palette; tests may override single metrics.
#pragma once

#include <map>

#include "platform/gfx/Canvas.h"
#include "platform/user/DisplayScale.h"
#include "platform/win32/Win32.h"

namespace platform::user {

class SystemMetrics {
public:
    // The value at the scale, or the override; screenWidth/screenHeight stand for SM_CXSCREEN/SM_CYSCREEN.
    int get(int index, int screenWidth, int screenHeight, const DisplayScale& scale = {}) const;
    void set(int index, int value) { m_overrides[index] = value; }
    void clearOverrides() { m_overrides.clear(); }

    static COLORREF sysColor(int index);
    static gfx::Color toColor(COLORREF color);

private:
    static int atBaseDpi(int index);

    std::map<int, int> m_overrides;
};

}  // namespace platform::user
