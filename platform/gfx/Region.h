// An area of whole pixels kept as a list of disjoint, non-empty rectangles: update areas and clips.
#pragma once

#include <span>
#include <vector>

#include "platform/gfx/Geometry.h"

namespace platform::gfx {

class Region {
public:
    Region() = default;
    Region(const Rect& rect);  // NOLINT(google-explicit-constructor): a rectangle is a region

    // Equal when they cover the same pixels, however they are cut into rectangles.
    friend bool operator==(const Region& a, const Region& b);

    bool isEmpty() const { return m_rects.empty(); }
    // One rectangle or none: what a caller that handles only one rectangle can take as it is.
    bool isRectangle() const { return m_rects.size() <= 1; }
    std::span<const Rect> rects() const { return m_rects; }
    Rect bounds() const;
    bool contains(Point p) const;
    bool intersects(const Rect& rect) const;
    long long area() const;

    Region& unite(const Region& other);
    Region& subtract(const Region& other);
    Region& intersect(const Region& other);
    Region& exclusiveOr(const Region& other);
    Region& offset(int dx, int dy);

    Region united(const Region& other) const { return Region(*this).unite(other); }
    Region subtracted(const Region& other) const { return Region(*this).subtract(other); }
    Region intersected(const Region& other) const { return Region(*this).intersect(other); }
    Region offsetBy(int dx, int dy) const { return Region(*this).offset(dx, dy); }

private:
    void subtractRect(const Rect& cut);
    void coalesce();

    std::vector<Rect> m_rects;
};

}  // namespace platform::gfx
