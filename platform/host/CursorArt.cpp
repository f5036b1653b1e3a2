// The cursor shapes as regions of a 32-unit design square, sampled four by four per pixel.
#include "platform/host/CursorArt.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <initializer_list>

namespace platform::host {

namespace {

// Shapes, hotspots and outline widths are all given in this square, with y growing downwards; only
// drawCursor() turns them into pixels.
constexpr double kDesign = 32.0;
constexpr int kSamples = 4;  // per pixel and axis

struct DesignPoint {
    double x = 0;
    double y = 0;
};
using Polygon = std::vector<DesignPoint>;
using Region = std::function<bool(double x, double y)>;

// Even-odd test: a ray towards greater x flips the result at each edge it crosses. Comparing both
// ends with the same strict > counts a vertex shared by two edges consistently and skips
// horizontal edges, so the division never sees b.y equal to a.y. An empty polygon contains
// nothing, as the loop never runs.
bool insidePolygon(const Polygon& polygon, double x, double y) {
    bool inside = false;
    for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        const DesignPoint& a = polygon[i];
        const DesignPoint& b = polygon[j];
        if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside;
}

// The polygon shrunk towards a point: the white body inside a black outline of about `edge` units.
Polygon shrunk(const Polygon& polygon, DesignPoint centre, double edge) {
    // The farthest vertex moves in by exactly `edge` and nearer ones proportionally less:
    // kDoubleArrow about (16, 16) has reach 15, so 1.6 gives a factor of 13.4 / 15 and the tip
    // goes from x = 1 to 2.6. A reach not above `edge` collapses the polygon onto the centre,
    // which also avoids dividing by zero.
    double reach = 0;
    for (const DesignPoint& p : polygon) reach = std::max(reach, std::hypot(p.x - centre.x, p.y - centre.y));
    const double factor = reach > edge ? (reach - edge) / reach : 0;
    Polygon result;
    for (const DesignPoint& p : polygon)
        result.push_back({centre.x + (p.x - centre.x) * factor, centre.y + (p.y - centre.y) * factor});
    return result;
}

// Turns about the middle of the square, clockwise on screen for positive degrees because y points
// down: at 45 the left tip (1, 16) lands near (5.4, 5.4), the upper left.
Polygon turned(const Polygon& polygon, double degrees) {
    const double a = degrees * 3.14159265358979323846 / 180.0;
    Polygon result;
    for (const DesignPoint& p : polygon) {
        const double x = p.x - 16, y = p.y - 16;
        result.push_back({16 + x * std::cos(a) - y * std::sin(a), 16 + x * std::sin(a) + y * std::cos(a)});
    }
    return result;
}

// The closure owns the polygons. Each is tested separately, so an overlap stays filled instead of
// cancelling out.
Region anyOf(std::vector<Polygon> polygons) {
    return [polygons = std::move(polygons)](double x, double y) {
        return std::any_of(polygons.begin(), polygons.end(), [&](const Polygon& p) { return insidePolygon(p, x, y); });
    };
}

// What is drawn: black where `black` holds, white over it where `white` holds.
struct Shape {
    // Where both regions hold, drawCursor() counts the sample as white, so `black` may cover the
    // whole figure, body included.
    Region black;
    Region white;
    DesignPoint hotspot;
};

const Polygon kArrow{{0, 0}, {0, 23}, {5.5, 17.5}, {9.5, 26.5}, {13.5, 24.8}, {9.6, 16}, {17, 16}};
// Separate from kArrow rather than derived by shrunk(), so a change to one outline has to be
// matched in the other.
const Polygon kArrowBody{{1.4, 3.4}, {1.4, 19.7}, {6, 15.2}, {10.2, 24.6}, {11.7, 24}, {7.5, 14.6}, {13.7, 14.6}};
const Polygon kDoubleArrow{{1, 16}, {8, 9}, {8, 14}, {24, 14}, {24, 9}, {31, 16}, {24, 23}, {24, 18}, {8, 18}, {8, 23}};
const Polygon kHourglass{{8, 2}, {24, 2}, {24, 6}, {18, 16}, {24, 26}, {24, 30}, {8, 30}, {8, 26}, {14, 16}, {8, 6}};
const Polygon kHand{{11, 2},  {15, 2},  {15, 12}, {24, 13}, {26, 16}, {26, 24},
                    {22, 30}, {13, 30}, {6, 22},  {6, 17},  {9, 17},  {11, 20}};

Polygon box(double left, double top, double right, double bottom) {
    return {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
}

Shape outlined(std::vector<Polygon> outer, DesignPoint hotspot) {
    std::vector<Polygon> bodies;
    // The bodies have to be made before `outer` is moved from below. As white wins everywhere, the
    // bodies of crossing polygons join without a black line between them.
    for (const Polygon& p : outer) bodies.push_back(shrunk(p, {16, 16}, 1.6));
    return {anyOf(std::move(outer)), anyOf(std::move(bodies)), hotspot};
}

Shape shapeOf(CursorShape shape) {
    const auto nothing = [](double, double) { return false; };
    switch (shape) {
    case CursorShape::Arrow: return {anyOf({kArrow}), anyOf({kArrowBody}), {0, 0}};
    case CursorShape::IBeam:
        return {anyOf({box(15, 4, 17, 28), box(11, 3, 21, 5), box(11, 27, 21, 29)}), nothing, {16, 16}};
    case CursorShape::Cross: return {anyOf({box(15, 2, 17, 30), box(2, 15, 30, 17)}), nothing, {16, 16}};
    case CursorShape::Wait: return outlined({kHourglass}, {16, 16});
    case CursorShape::SizeWE: return outlined({kDoubleArrow}, {16, 16});
    case CursorShape::SizeNS: return outlined({turned(kDoubleArrow, 90)}, {16, 16});
    case CursorShape::SizeNWSE: return outlined({turned(kDoubleArrow, 45)}, {16, 16});
    case CursorShape::SizeNESW: return outlined({turned(kDoubleArrow, -45)}, {16, 16});
    case CursorShape::SizeAll: return outlined({kDoubleArrow, turned(kDoubleArrow, 90)}, {16, 16});
    case CursorShape::ColumnResize: return outlined({kDoubleArrow, box(13.5, 4, 18.5, 28)}, {16, 16});
    case CursorShape::Hand: {
        Shape hand = outlined({kHand}, {13, 2});
        // Only the body is replaced, now shrunk about a point lower in the palm; the black region
        // and hotspot stay.
        hand.white = anyOf({shrunk(kHand, {16, 19}, 1.6)});
        return hand;
    }
    case CursorShape::No:
        return {[](double x, double y) {
                    const double r = std::hypot(x - 16, y - 16);
                    // The band around x + y = 32 runs from lower left to upper right, and r < 12
                    // ends it within the ring.
                    const bool slash = std::abs((x - 16) + (y - 16)) < 2.2 && r < 12;
                    return (r < 12.5 && r > 8.5) || slash;
                },
                nothing,
                {16, 16}};
    }
    // A value outside the cases gives a fully transparent image.
    return {nothing, nothing, {0, 0}};
}

}  // namespace

CursorArt drawCursor(CursorShape shape, int size) {
    size = std::max(1, size);
    const Shape art = shapeOf(shape);
    CursorArt result;
    result.size = {size, size};
    // Truncates to a whole pixel: the hand's (13, 2) at size 24 is (9.75, 1.5) and becomes (9, 1).
    result.hotspot = {static_cast<int>(art.hotspot.x * size / kDesign),
                      static_cast<int>(art.hotspot.y * size / kDesign)};
    result.argb.reserve(static_cast<std::size_t>(size) * size);
    const double unit = kDesign / size / kSamples;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            int black = 0, white = 0;
            for (int sy = 0; sy < kSamples; ++sy)
                for (int sx = 0; sx < kSamples; ++sx) {
                    // The 0.5 samples the middle of each subcell: at size 16 a unit is 0.5, so
                    // pixel 1 starts sampling at 2.25.
                    const double dx = (x * kSamples + sx + 0.5) * unit;
                    const double dy = (y * kSamples + sy + 0.5) * unit;
                    if (art.white(dx, dy)) ++white;
                    else if (art.black(dx, dy)) ++black;
                }
            const int covered = black + white;
            const std::uint32_t alpha = static_cast<std::uint32_t>(covered * 255 / (kSamples * kSamples));
            // Averaged over covered samples only, so the colour is not premultiplied by alpha: 4
            // white and 8 black give alpha 191 and grey 85. An uncovered pixel skips the division
            // and is 0.
            const std::uint32_t grey = covered ? static_cast<std::uint32_t>(white * 255 / covered) : 0;
            result.argb.push_back((alpha << 24) | (grey << 16) | (grey << 8) | grey);
        }
    return result;
}

}  // namespace platform::host
