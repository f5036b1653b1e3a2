// Region operations on disjoint rectangles; after each one, neighbours that form a rectangle are merged
// and the list is sorted top to bottom, left to right, so that equal areas usually list alike.
#include "platform/gfx/Region.h"

#include <algorithm>

namespace platform::gfx {

namespace {

bool meets(const Rect& a, const Rect& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

bool within(const Rect& inner, const Rect& outer) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

// Two rectangles side by side with the same rows, or one above the other with the same columns.
bool mergeable(const Rect& a, const Rect& b) {
    if (a.top == b.top && a.bottom == b.bottom) return a.right == b.left || b.right == a.left;
    if (a.left == b.left && a.right == b.right) return a.bottom == b.top || b.bottom == a.top;
    return false;
}

Rect merged(const Rect& a, const Rect& b) {
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

}  // namespace

Region::Region(const Rect& rect) {
    if (!rect.isEmpty()) m_rects.push_back(rect);
}

bool operator==(const Region& a, const Region& b) {
    const long long area = a.area();
    return area == b.area() && a.intersected(b).area() == area;
}

Rect Region::bounds() const {
    Rect result;
    for (const Rect& r : m_rects) result = result.united(r);
    return result;
}

bool Region::contains(Point p) const {
    return std::any_of(m_rects.begin(), m_rects.end(), [p](const Rect& r) { return r.contains(p); });
}

bool Region::intersects(const Rect& rect) const {
    if (rect.isEmpty()) return false;
    return std::any_of(m_rects.begin(), m_rects.end(), [&rect](const Rect& r) { return meets(r, rect); });
}

long long Region::area() const {
    long long total = 0;
    for (const Rect& r : m_rects) total += static_cast<long long>(r.width()) * r.height();
    return total;
}

Region& Region::unite(const Region& other) {
    // The common cases of an invalidation: the first area, or one that covers all there was.
    if (other.isEmpty()) return *this;
    if (isEmpty() || (other.isRectangle() && within(bounds(), other.m_rects.front()))) {
        m_rects = other.m_rects;
        return *this;
    }
    for (const Rect& add : other.m_rects) {
        // What the new rectangle swallows goes; what it only overlaps cuts it into the pieces still missing.
        std::erase_if(m_rects, [&add](const Rect& r) { return within(r, add); });
        Region missing(add);
        for (const Rect& r : m_rects)
            if (meets(r, add)) missing.subtractRect(r);
        m_rects.insert(m_rects.end(), missing.m_rects.begin(), missing.m_rects.end());
    }
    coalesce();
    return *this;
}

Region& Region::subtract(const Region& other) {
    for (const Rect& cut : other.m_rects) subtractRect(cut);
    coalesce();
    return *this;
}

Region& Region::intersect(const Region& other) {
    if (isEmpty() || (other.isRectangle() && !other.isEmpty() && within(bounds(), other.m_rects.front()))) return *this;
    std::vector<Rect> result;
    for (const Rect& a : m_rects)
        for (const Rect& b : other.m_rects)
            if (meets(a, b)) result.push_back(a.intersected(b));
    m_rects = std::move(result);
    coalesce();
    return *this;
}

Region& Region::exclusiveOr(const Region& other) {
    Region onlyOther = other.subtracted(*this);
    subtract(other);
    m_rects.insert(m_rects.end(), onlyOther.m_rects.begin(), onlyOther.m_rects.end());
    coalesce();
    return *this;
}

Region& Region::offset(int dx, int dy) {
    for (Rect& r : m_rects) r = r.offset(dx, dy);
    return *this;
}

// Each rectangle the cut meets leaves up to four pieces: the full-width bands above and below the cut,
// and the parts left and right of it between them.
void Region::subtractRect(const Rect& cut) {
    if (cut.isEmpty()) return;
    std::vector<Rect> result;
    result.reserve(m_rects.size() + 4);
    for (const Rect& r : m_rects) {
        if (!meets(r, cut)) {
            result.push_back(r);
            continue;
        }
        const int top = std::max(r.top, cut.top);
        const int bottom = std::min(r.bottom, cut.bottom);
        if (cut.top > r.top) result.push_back({r.left, r.top, r.right, cut.top});
        if (cut.left > r.left) result.push_back({r.left, top, cut.left, bottom});
        if (cut.right < r.right) result.push_back({cut.right, top, r.right, bottom});
        if (cut.bottom < r.bottom) result.push_back({r.left, cut.bottom, r.right, r.bottom});
    }
    m_rects = std::move(result);
}

void Region::coalesce() {
    bool changed = true;
    while (changed) {
        changed = false;
        for (std::size_t i = 0; i < m_rects.size() && !changed; ++i)
            for (std::size_t j = i + 1; j < m_rects.size(); ++j)
                if (mergeable(m_rects[i], m_rects[j])) {
                    m_rects[i] = merged(m_rects[i], m_rects[j]);
                    m_rects.erase(m_rects.begin() + static_cast<std::ptrdiff_t>(j));
                    changed = true;
                    break;
                }
    }
    std::sort(m_rects.begin(), m_rects.end(),
              [](const Rect& a, const Rect& b) { return a.top != b.top ? a.top < b.top : a.left < b.left; });
}

}  // namespace platform::gfx
