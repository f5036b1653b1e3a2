// The picture is laid out on a 16-unit grid and each edge is rounded to whole pixels, so that every
// size stays sharp: a framed list, a header band, two narrow columns holding text bars, and a last
// column, highlighted, that reaches the frame. Large sizes add rounded corners and a soft shadow.
#include "tools/icon/IconPainter.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace tools::icon {

namespace {

struct Colour {
    double r, g, b;
};

constexpr Colour kFrame{0.18, 0.23, 0.30};
constexpr Colour kBody{1.0, 1.0, 1.0};
constexpr Colour kHeaderTop{0.86, 0.90, 0.96};
constexpr Colour kHeaderBottom{0.74, 0.80, 0.89};
constexpr Colour kDivider{0.55, 0.61, 0.70};
constexpr Colour kText{0.35, 0.38, 0.44};
constexpr Colour kFill{0.96, 0.62, 0.18};
constexpr Colour kFillHeader{0.85, 0.45, 0.08};
constexpr Colour kFillText{1.0, 0.93, 0.80};

class Grid {
public:
    explicit Grid(int size) : m_size(size) {}
    // A grid line's position in pixels.
    double at(double unit) const { return std::round(unit * m_size / 16.0); }
    // Lines are a pixel wide up to 32 pixels and grow with the icon beyond.
    double stroke() const { return std::max(1.0, std::round(m_size / 24.0)); }
    int size() const { return m_size; }

private:
    int m_size;
};

void setColour(cairo_t* cr, Colour c) { cairo_set_source_rgb(cr, c.r, c.g, c.b); }

void fillBox(cairo_t* cr, const Grid& g, double left, double top, double right, double bottom, Colour c) {
    setColour(cr, c);
    cairo_rectangle(cr, g.at(left), g.at(top), g.at(right) - g.at(left), g.at(bottom) - g.at(top));
    cairo_fill(cr);
}

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double radius) {
    if (radius <= 0) {
        cairo_rectangle(cr, x, y, w, h);
        return;
    }
    const double pi = 3.14159265358979323846;
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - radius, y + radius, radius, -pi / 2, 0);
    cairo_arc(cr, x + w - radius, y + h - radius, radius, 0, pi / 2);
    cairo_arc(cr, x + radius, y + h - radius, radius, pi / 2, pi);
    cairo_arc(cr, x + radius, y + radius, radius, pi, 3 * pi / 2);
    cairo_close_path(cr);
}

constexpr double kLeft = 0.5, kTop = 1.5, kRight = 15.5, kBottom = 14.5;  // the frame's outer edges
constexpr double kHeaderEnd = 4.5;
constexpr double kColumns[] = {kLeft, 5.0, 9.0, kRight};  // column edges; the last column fills to the frame

void paintShadow(cairo_t* cr, const Grid& g, double radius) {
    const double offset = g.size() / 32.0;
    for (int ring = 3; ring >= 1; --ring) {
        cairo_set_source_rgba(cr, 0, 0, 0, 0.07);
        const double grow = ring * g.size() / 96.0;
        roundedRect(cr, g.at(kLeft) - grow + offset, g.at(kTop) - grow + 2 * offset,
                    g.at(kRight) - g.at(kLeft) + 2 * grow, g.at(kBottom) - g.at(kTop) + 2 * grow, radius + grow);
        cairo_fill(cr);
    }
}

void paintHeader(cairo_t* cr, const Grid& g) {
    cairo_pattern_t* gradient = cairo_pattern_create_linear(0, g.at(kTop), 0, g.at(kHeaderEnd));
    cairo_pattern_add_color_stop_rgb(gradient, 0, kHeaderTop.r, kHeaderTop.g, kHeaderTop.b);
    cairo_pattern_add_color_stop_rgb(gradient, 1, kHeaderBottom.r, kHeaderBottom.g, kHeaderBottom.b);
    cairo_set_source(cr, gradient);
    cairo_rectangle(cr, g.at(kLeft), g.at(kTop), g.at(kColumns[2]) - g.at(kLeft), g.at(kHeaderEnd) - g.at(kTop));
    cairo_fill(cr);
    cairo_pattern_destroy(gradient);
    fillBox(cr, g, kColumns[2], kTop, kRight, kHeaderEnd, kFillHeader);
}

void paintRows(cairo_t* cr, const Grid& g) {
    const double rowTops[] = {6.0, 9.0, 12.0};
    const double barHeight = std::max(1.0, g.at(1.0));
    for (double top : rowTops) {
        for (int column = 0; column < 2; ++column) {
            const double left = kColumns[column] + (column == 0 ? 1.5 : 1.0);
            const double right = kColumns[column + 1] - 1.0;
            setColour(cr, kText);
            cairo_rectangle(cr, g.at(left), g.at(top), g.at(right) - g.at(left), barHeight);
            cairo_fill(cr);
        }
        setColour(cr, kFillText);
        const double left = kColumns[2] + 1.0;
        cairo_rectangle(cr, g.at(left), g.at(top), g.at(13.0) - g.at(left), barHeight);
        cairo_fill(cr);
    }
}

// The first column's divider runs through the header only; the last column's left edge runs the
// full height in the frame's colour, so the filling column reads as one block even at 16 pixels.
void paintDividers(cairo_t* cr, const Grid& g) {
    const double width = g.stroke();
    setColour(cr, kDivider);
    cairo_rectangle(cr, g.at(kColumns[1]), g.at(kTop), width, g.at(kHeaderEnd) - g.at(kTop));
    cairo_rectangle(cr, g.at(kLeft), g.at(kHeaderEnd) - width, g.at(kRight) - g.at(kLeft), width);
    cairo_fill(cr);
    setColour(cr, kFrame);
    cairo_rectangle(cr, g.at(kColumns[2]), g.at(kTop), width, g.at(kBottom) - g.at(kTop));
    cairo_fill(cr);
}

}  // namespace

cairo_surface_t* IconPainter::paintSurface(int size) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
    cairo_t* cr = cairo_create(surface);
    const Grid g(size);
    const double radius = size >= 48 ? size / 16.0 : 0.0;
    cairo_set_antialias(cr, size >= 48 ? CAIRO_ANTIALIAS_GOOD : CAIRO_ANTIALIAS_NONE);
    if (size >= 48) paintShadow(cr, g, radius);

    // The frame, then everything inside it clipped to the frame's inner edge.
    const double x = g.at(kLeft), y = g.at(kTop), w = g.at(kRight) - x, h = g.at(kBottom) - y;
    setColour(cr, kFrame);
    roundedRect(cr, x, y, w, h, radius);
    cairo_fill(cr);
    const double inset = g.stroke();
    roundedRect(cr, x + inset, y + inset, w - 2 * inset, h - 2 * inset, std::max(0.0, radius - inset));
    cairo_clip(cr);
    setColour(cr, kBody);
    cairo_paint(cr);
    fillBox(cr, g, kColumns[2], kHeaderEnd, kRight, kBottom, kFill);
    paintHeader(cr, g);
    paintRows(cr, g);
    paintDividers(cr, g);

    cairo_destroy(cr);
    cairo_surface_flush(surface);
    return surface;
}

Picture IconPainter::paint(int size) {
    cairo_surface_t* surface = paintSurface(size);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    Picture picture{size, std::vector<Rgba>(static_cast<std::size_t>(size) * size)};
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            std::uint32_t argb = 0;
            std::memcpy(&argb, data + y * stride + x * 4, 4);
            const std::uint32_t a = argb >> 24;
            const auto straight = [a](std::uint32_t premultiplied) {
                return static_cast<std::uint8_t>(
                    a == 0 ? 0 : std::min<std::uint32_t>(255, (premultiplied * 255 + a / 2) / a));
            };
            picture.pixels[static_cast<std::size_t>(y) * size + x] = {
                straight((argb >> 16) & 0xFF), straight((argb >> 8) & 0xFF), straight(argb & 0xFF),
                static_cast<std::uint8_t>(a)};
        }
    }
    cairo_surface_destroy(surface);
    return picture;
}

}  // namespace tools::icon
