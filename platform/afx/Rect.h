// CRect: a rectangle, as a value over RECT; right and bottom are exclusive.
#pragma once

#include <algorithm>

#include "platform/afx/Point.h"

// Adds geometry to RECT without adding data, so a CRect can be used as a RECT. Moves go through
// OffsetRect and symmetric growth or shrinking through InflateRect, both in place. The binary
// operators work on a fresh CRect and return it. Edges are stored as given: a rectangle with
// reversed edges counts as empty and contains no point until NormalizeRect has swapped them.
class CRect : public RECT {
public:
    constexpr CRect() noexcept : RECT{0, 0, 0, 0} {}
    constexpr CRect(int l, int t, int r, int b) noexcept : RECT{l, t, r, b} {}
    constexpr CRect(const RECT& srcRect) noexcept : RECT(srcRect) {}
    // A null pointer gives the all-zero rectangle; UnionRect relies on this to treat a null
    // operand as empty.
    constexpr explicit CRect(LPCRECT lpSrcRect) noexcept : RECT(lpSrcRect ? *lpSrcRect : RECT{0, 0, 0, 0}) {}
    constexpr CRect(POINT point, SIZE size) noexcept : RECT{point.x, point.y, point.x + size.cx, point.y + size.cy} {}
    constexpr CRect(POINT topLeft, POINT bottomRight) noexcept
        : RECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y}
    {
    }

    constexpr int Width() const noexcept { return right - left; }
    constexpr int Height() const noexcept { return bottom - top; }
    constexpr CSize Size() const noexcept { return CSize(Width(), Height()); }
    constexpr CPoint TopLeft() const noexcept { return CPoint(left, top); }
    constexpr CPoint BottomRight() const noexcept { return CPoint(right, bottom); }
    // Integer division drops the half: edges 0 and 5 have their centre at 2.
    constexpr CPoint CenterPoint() const noexcept { return CPoint((left + right) / 2, (top + bottom) / 2); }

    constexpr operator LPRECT() noexcept { return this; }
    constexpr operator LPCRECT() const noexcept { return this; }

    // Empty when it has no area: no width or no height.
    constexpr BOOL IsRectEmpty() const noexcept { return Width() <= 0 || Height() <= 0; }
    // Stricter than IsRectEmpty: {5, 5, 5, 9} is empty but not null, because its edges are not all
    // zero.
    constexpr BOOL IsRectNull() const noexcept { return left == 0 && top == 0 && right == 0 && bottom == 0; }
    constexpr BOOL PtInRect(POINT point) const noexcept
    {
        // The right and bottom edges lie outside, so rectangles that share an edge never both
        // claim a point on it: x = 10 is outside {0, 0, 10, 10} but inside {10, 0, 20, 10}.
        return point.x >= left && point.x < right && point.y >= top && point.y < bottom;
    }

    constexpr void SetRect(int x1, int y1, int x2, int y2) noexcept { *this = CRect(x1, y1, x2, y2); }
    constexpr void SetRectEmpty() noexcept { *this = CRect(); }
    // A null source leaves the rectangle unchanged, unlike the pointer constructor, which zeroes
    // it.
    constexpr void CopyRect(LPCRECT lpSrcRect) noexcept
    {
        if (lpSrcRect)
            *this = CRect(*lpSrcRect);
    }
    constexpr BOOL EqualRect(LPCRECT lpRect) const noexcept { return lpRect && *this == *lpRect; }

    // Each side moves outwards, so the width grows by twice x: {10, 10, 20, 20} inflated by (2, 3)
    // becomes {8, 7, 22, 23}. Negative amounts shrink it, which is how DeflateRect works.
    constexpr void InflateRect(int x, int y) noexcept
    {
        left -= x;
        top -= y;
        right += x;
        bottom += y;
    }
    constexpr void InflateRect(SIZE size) noexcept { InflateRect(size.cx, size.cy); }
    constexpr void InflateRect(int l, int t, int r, int b) noexcept
    {
        left -= l;
        top -= t;
        right += r;
        bottom += b;
    }
    constexpr void DeflateRect(int x, int y) noexcept { InflateRect(-x, -y); }
    constexpr void DeflateRect(SIZE size) noexcept { InflateRect(-size.cx, -size.cy); }
    constexpr void DeflateRect(int l, int t, int r, int b) noexcept { InflateRect(-l, -t, -r, -b); }
    constexpr void OffsetRect(int x, int y) noexcept
    {
        left += x;
        top += y;
        right += x;
        bottom += y;
    }
    constexpr void OffsetRect(POINT point) noexcept { OffsetRect(point.x, point.y); }
    constexpr void OffsetRect(SIZE size) noexcept { OffsetRect(size.cx, size.cy); }
    // Moves the top left corner to (x, y) and keeps the size: {10, 10, 30, 20} moved to (0, 5) is
    // offset by (-10, -5) and becomes {0, 5, 20, 15}.
    constexpr void MoveToXY(int x, int y) noexcept { OffsetRect(x - left, y - top); }
    constexpr void NormalizeRect() noexcept
    {
        if (left > right)
            std::swap(left, right);
        if (top > bottom)
            std::swap(top, bottom);
    }

    // The overlap of both; empty (all zero) and FALSE when they do not overlap.
    constexpr BOOL IntersectRect(LPCRECT lpRect1, LPCRECT lpRect2) noexcept
    {
        if (!lpRect1 || !lpRect2) {
            SetRectEmpty();
            return FALSE;
        }
        // The inner edges win: {0, 0, 10, 10} and {5, 5, 20, 20} give {5, 5, 10, 10}. Operands
        // that only touch give zero width or height and count as not overlapping. Building the
        // result apart from this object lets an operand be the object itself.
        CRect result(std::max(lpRect1->left, lpRect2->left), std::max(lpRect1->top, lpRect2->top),
                     std::min(lpRect1->right, lpRect2->right), std::min(lpRect1->bottom, lpRect2->bottom));
        if (result.IsRectEmpty()) {
            SetRectEmpty();
            return FALSE;
        }
        *this = result;
        return TRUE;
    }
    // The smallest rectangle holding both; an empty operand does not count.
    constexpr BOOL UnionRect(LPCRECT lpRect1, LPCRECT lpRect2) noexcept
    {
        // Copies, so that either pointer may refer to this object, which is overwritten below.
        const CRect a(lpRect1), b(lpRect2);
        if (a.IsRectEmpty()) {
            *this = b.IsRectEmpty() ? CRect() : b;
            // FALSE only when both operands are empty, in which case the result is all zero.
            return !IsRectEmpty();
        }
        if (b.IsRectEmpty()) {
            *this = a;
            return TRUE;
        }
        *this = CRect(std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                      std::max(a.bottom, b.bottom));
        return TRUE;
    }

    constexpr bool operator==(const RECT& rect) const noexcept
    {
        return left == rect.left && top == rect.top && right == rect.right && bottom == rect.bottom;
    }
    constexpr bool operator!=(const RECT& rect) const noexcept { return !(*this == rect); }
    constexpr void operator+=(POINT point) noexcept { OffsetRect(point); }
    constexpr void operator-=(POINT point) noexcept { OffsetRect(-point.x, -point.y); }
    constexpr CRect operator+(POINT point) const noexcept
    {
        CRect r(*this);
        r.OffsetRect(point);
        return r;
    }
    constexpr CRect operator-(POINT point) const noexcept
    {
        CRect r(*this);
        r.OffsetRect(-point.x, -point.y);
        return r;
    }
    constexpr CRect operator&(const RECT& rect) const noexcept
    {
        CRect r;
        r.IntersectRect(this, &rect);
        return r;
    }
    constexpr CRect operator|(const RECT& rect) const noexcept
    {
        CRect r;
        r.UnionRect(this, &rect);
        return r;
    }
};
