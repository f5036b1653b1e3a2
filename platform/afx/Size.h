// CSize: a width and a height, as a value over SIZE.
#pragma once

#include "platform/win32/Win32.h"

// Adds arithmetic and comparison to SIZE without adding data, so a CSize can be used as a SIZE.
// The compound operators change it in place and return nothing, so they cannot be chained; the
// others return a new value. Negative extents are kept as they are.
class CSize : public SIZE {
public:
    constexpr CSize() noexcept : SIZE{0, 0} {}
    constexpr CSize(int initCX, int initCY) noexcept : SIZE{initCX, initCY} {}
    constexpr CSize(SIZE initSize) noexcept : SIZE(initSize) {}

    constexpr bool operator==(SIZE size) const noexcept { return cx == size.cx && cy == size.cy; }
    constexpr bool operator!=(SIZE size) const noexcept { return !(*this == size); }
    constexpr void operator+=(SIZE size) noexcept
    {
        cx += size.cx;
        cy += size.cy;
    }
    constexpr void operator-=(SIZE size) noexcept
    {
        cx -= size.cx;
        cy -= size.cy;
    }
    constexpr CSize operator+(SIZE size) const noexcept { return CSize(cx + size.cx, cy + size.cy); }
    constexpr CSize operator-(SIZE size) const noexcept { return CSize(cx - size.cx, cy - size.cy); }
    constexpr CSize operator-() const noexcept { return CSize(-cx, -cy); }
};
