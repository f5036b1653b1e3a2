// Reads what a window shows, in its client coordinates, for checks on chosen pixels.
#pragma once

#include "platform/gfx/Image.h"
#include "platform/user/WindowManager.h"
#include "platform/win32/Win32.h"

namespace listview_test {

// Answers questions about a window's pixels as they were at the last refresh(), which the
// constructor runs once. Later painting stays invisible until refresh() is called again or a new
// probe is made. The picture starts at the window's outer corner, so at() shifts client
// coordinates by the stored border offset: with a one-pixel border, client (0, 0) reads picture
// pixel (1, 1).
class PixelProbe {
public:
    explicit PixelProbe(HWND hwnd) : m_hwnd(hwnd) { refresh(); }

    void refresh() {
        m_pixels = platform::user::WindowManager::instance().windowPixels(m_hwnd);
        RECT outer{};
        GetWindowRect(m_hwnd, &outer);
        POINT client{0, 0};
        ClientToScreen(m_hwnd, &client);
        m_dx = client.x - outer.left;
        m_dy = client.y - outer.top;
    }

    platform::gfx::Color at(int x, int y) const { return m_pixels.pixel(x + m_dx, y + m_dy); }

    // The three channels must sum to less than 384, so mid-grey (128, 128, 128) is just not ink;
    // alpha plays no part.
    static bool isInk(platform::gfx::Color c) { return c.r + c.g + c.b < 3 * 128; }

    // Any dark (text) pixel in columns [left, right) of a row's band.
    bool inkInRow(int left, int right, const RECT& row) const { return inkIn(left, row.top, right, row.bottom); }
    bool inkIn(int left, int top, int right, int bottom) const { return inkCount(left, top, right, bottom) > 0; }
    int inkCount(int left, int top, int right, int bottom) const {
        int count = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
                if (isInk(at(x, y))) ++count;
        return count;
    }

private:
    HWND m_hwnd;
    platform::gfx::Image m_pixels;
    int m_dx = 0;
    int m_dy = 0;
};

inline platform::gfx::Color systemColorOf(int index) {
    const COLORREF c = GetSysColor(index);
    return {GetRValue(c), GetGValue(c), GetBValue(c), 255};
}

}  // namespace listview_test
