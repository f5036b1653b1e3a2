// CPoint: a position, as a value over POINT.
#pragma once

#include "platform/afx/Size.h"

// Adds arithmetic and comparison to POINT without adding data, so a CPoint can stand wherever a
// POINT is expected. The compound operators all end in Offset(int, int), which changes the point
// in place. The binary operators build a new value and leave both operands as they were.
class CPoint : public POINT {
public:
    constexpr CPoint() noexcept : POINT{0, 0} {}
    constexpr CPoint(int initX, int initY) noexcept : POINT{initX, initY} {}
    // Implicit, so a plain POINT converts by itself; the SIZE and LPARAM forms are explicit and
    // have to be asked for.
    constexpr CPoint(POINT initPt) noexcept : POINT(initPt) {}
    constexpr explicit CPoint(SIZE initSize) noexcept : POINT{initSize.cx, initSize.cy} {}
    // The signed coordinates packed into a mouse message's lParam.
    constexpr explicit CPoint(LPARAM dwPoint) noexcept : POINT{GET_X_LPARAM(dwPoint), GET_Y_LPARAM(dwPoint)} {}

    constexpr void Offset(int xOffset, int yOffset) noexcept
    {
        x += xOffset;
        y += yOffset;
    }
    constexpr void Offset(POINT point) noexcept { Offset(point.x, point.y); }
    constexpr void Offset(SIZE size) noexcept { Offset(size.cx, size.cy); }
    constexpr void SetPoint(int X, int Y) noexcept
    {
        x = X;
        y = Y;
    }

    constexpr bool operator==(POINT point) const noexcept { return x == point.x && y == point.y; }
    constexpr bool operator!=(POINT point) const noexcept { return !(*this == point); }
    constexpr void operator+=(SIZE size) noexcept { Offset(size); }
    constexpr void operator-=(SIZE size) noexcept { Offset(-size.cx, -size.cy); }
    constexpr void operator+=(POINT point) noexcept { Offset(point); }
    constexpr void operator-=(POINT point) noexcept { Offset(-point.x, -point.y); }
    constexpr CPoint operator+(SIZE size) const noexcept { return CPoint(x + size.cx, y + size.cy); }
    constexpr CPoint operator-(SIZE size) const noexcept { return CPoint(x - size.cx, y - size.cy); }
    constexpr CPoint operator+(POINT point) const noexcept { return CPoint(x + point.x, y + point.y); }
    // Two positions differ by a distance, so this gives a CSize: (7, 9) - (2, 3) is (5, 6).
    constexpr CSize operator-(POINT point) const noexcept { return CSize(x - point.x, y - point.y); }
    constexpr CPoint operator-() const noexcept { return CPoint(-x, -y); }
};
