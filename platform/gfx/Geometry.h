// Small geometry value types shared by the platform layers. Right and bottom are exclusive.
#pragma once

#include <algorithm>
#include <climits>

namespace platform::gfx {

// A sum of coordinates stops at an int's edge instead of wrapping: a caller may place a window
// there, and everything derived from its place must still be defined.
constexpr int saturatingAdd(int a, int b) {
    return static_cast<int>(
        std::clamp(static_cast<long long>(a) + b, static_cast<long long>(INT_MIN), static_cast<long long>(INT_MAX)));
}
constexpr int saturatingSubtract(int a, int b) {
    return static_cast<int>(
        std::clamp(static_cast<long long>(a) - b, static_cast<long long>(INT_MIN), static_cast<long long>(INT_MAX)));
}

struct Point {
    int x = 0;
    int y = 0;

    friend bool operator==(Point, Point) = default;
    Point offset(int dx, int dy) const { return {saturatingAdd(x, dx), saturatingAdd(y, dy)}; }
    // The point in coordinates whose origin lies at `origin`.
    Point relativeTo(Point origin) const { return {saturatingSubtract(x, origin.x), saturatingSubtract(y, origin.y)}; }
};

struct Size {
    int width = 0;
    int height = 0;

    friend bool operator==(Size, Size) = default;
    // Negative extents count as empty too, as Rect::size() yields them for an inverted rectangle.
    bool isEmpty() const { return width <= 0 || height <= 0; }
};

struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    static Rect fromPointSize(Point origin, Size size) {
        return {origin.x, origin.y, saturatingAdd(origin.x, size.width), saturatingAdd(origin.y, size.height)};
    }

    friend bool operator==(const Rect&, const Rect&) = default;
    int width() const { return right - left; }
    int height() const { return bottom - top; }
    Point topLeft() const { return {left, top}; }
    Size size() const { return {width(), height()}; }
    bool isEmpty() const { return right <= left || bottom <= top; }
    bool contains(Point p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
    Rect offset(int dx, int dy) const {
        return {saturatingAdd(left, dx), saturatingAdd(top, dy), saturatingAdd(right, dx), saturatingAdd(bottom, dy)};
    }
    // The rectangle in coordinates whose origin lies at `origin`.
    Rect relativeTo(Point origin) const {
        return {saturatingSubtract(left, origin.x), saturatingSubtract(top, origin.y),
                saturatingSubtract(right, origin.x), saturatingSubtract(bottom, origin.y)};
    }
    Rect inflated(int dx, int dy) const { return {left - dx, top - dy, right + dx, bottom + dy}; }

    // An empty result is normalised to all zeros so that empty rectangles compare equal.
    Rect intersected(const Rect& other) const {
        // For disjoint spans the larger left passes the smaller right: 0 to 10 with 20 to 30 gives
        // 20 to 10, hence empty.
        Rect r{std::max(left, other.left), std::max(top, other.top), std::min(right, other.right),
               std::min(bottom, other.bottom)};
        return r.isEmpty() ? Rect{} : r;
    }
    Rect united(const Rect& other) const {
        // An empty operand is skipped so that its coordinates do not stretch the result: a default
        // Rect joined with 50 to 60 would otherwise reach back to 0.
        if (isEmpty()) return other;
        if (other.isEmpty()) return *this;
        return {std::min(left, other.left), std::min(top, other.top), std::max(right, other.right),
                std::max(bottom, other.bottom)};
    }
};

}  // namespace platform::gfx
