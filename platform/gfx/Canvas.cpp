// The cairo-backed drawing context: integer-pixel fills and lines, clipped one-line text, images, layers.
#include "platform/gfx/Canvas.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "platform/gfx/DirectTarget.h"
#include "platform/gfx/Image.h"
#include "platform/gfx/TextEngine.h"

namespace platform::gfx {

struct Canvas::State {
    cairo_t* cr = nullptr;
    cairo_surface_t* placeholder = nullptr;  // drawn on instead of a null image
    Font font;
    std::vector<Font> savedFonts;
    // The target as plain pixels under the current clip and offset; read again after either changes.
    std::unique_ptr<DirectTarget> direct;
    bool directRead = false;

    DirectTarget* directTarget() {
        if (!directRead) {
            direct = DirectTarget::of(cr);
            directRead = true;
        }
        return direct.get();
    }
    void stateChanged() {
        direct.reset();
        directRead = false;
    }
};

namespace {

void setSource(cairo_t* cr, Color color) {
    cairo_set_source_rgba(cr, color.r / 255.0, color.g / 255.0, color.b / 255.0, color.a / 255.0);
}

void addRect(cairo_t* cr, const Rect& rect) {
    if (!rect.isEmpty()) cairo_rectangle(cr, rect.left, rect.top, rect.width(), rect.height());
}

// The pixels of a line from `from` towards `to`, the end point excluded, one per step of the longer axis.
void addLinePixels(cairo_t* cr, Point from, Point to) {
    const int dx = std::abs(to.x - from.x);
    const int dy = -std::abs(to.y - from.y);
    const int stepX = from.x < to.x ? 1 : -1;
    const int stepY = from.y < to.y ? 1 : -1;
    int error = dx + dy;
    Point p = from;
    while (p != to) {
        cairo_rectangle(cr, p.x, p.y, 1, 1);
        const int doubled = 2 * error;
        if (doubled >= dy) {
            error += dy;
            p.x += stepX;
        }
        if (doubled <= dx) {
            error += dx;
            p.y += stepY;
        }
    }
}

int alignedLeft(const Rect& rect, int textWidth, HAlign align) {
    switch (align) {
        case HAlign::Left: return rect.left;
        case HAlign::Center: return rect.left + (rect.width() - textWidth) / 2;
        case HAlign::Right: return rect.right - textWidth;
    }
    return rect.left;
}

}  // namespace

Canvas::Canvas(Image& target) : m_state(std::make_unique<State>()) {
    cairo_surface_t* surface = target.surface();
    if (!surface) surface = m_state->placeholder = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 0, 0);
    m_state->cr = cairo_create(surface);
    // Integer rectangles then cover whole pixels exactly; text keeps its own antialiasing.
    cairo_set_antialias(m_state->cr, CAIRO_ANTIALIAS_NONE);
}

Canvas::~Canvas() {
    m_state->stateChanged();
    cairo_surface_t* target = cairo_get_target(m_state->cr);
    cairo_destroy(m_state->cr);
    cairo_surface_flush(target);
    if (m_state->placeholder) cairo_surface_destroy(m_state->placeholder);
}

void Canvas::save() {
    m_state->stateChanged();
    cairo_save(m_state->cr);
    m_state->savedFonts.push_back(m_state->font);
}

void Canvas::restore() {
    if (m_state->savedFonts.empty()) return;  // unbalanced: cairo would enter an error state
    m_state->stateChanged();
    cairo_restore(m_state->cr);
    m_state->font = m_state->savedFonts.back();
    m_state->savedFonts.pop_back();
}

void Canvas::translate(int dx, int dy) {
    m_state->stateChanged();
    cairo_translate(m_state->cr, dx, dy);
}

void Canvas::clip(const Rect& rect) {
    m_state->stateChanged();
    cairo_new_path(m_state->cr);
    if (rect.isEmpty()) {
        cairo_rectangle(m_state->cr, 0, 0, 0, 0);
    } else {
        addRect(m_state->cr, rect);
    }
    cairo_clip(m_state->cr);
}

Rect Canvas::clipBounds() const {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    cairo_clip_extents(m_state->cr, &x1, &y1, &x2, &y2);
    const Rect bounds{static_cast<int>(std::floor(x1)), static_cast<int>(std::floor(y1)), static_cast<int>(std::ceil(x2)),
                      static_cast<int>(std::ceil(y2))};
    return bounds.isEmpty() ? Rect{} : bounds;
}

void Canvas::setFont(const Font& font) { m_state->font = font; }

const Font& Canvas::font() const { return m_state->font; }

void Canvas::fillRect(const Rect& rect, Color color) {
    if (rect.isEmpty()) return;
    if (color.a == 255) {
        if (const DirectTarget* direct = m_state->directTarget()) {
            direct->fill(rect, color);
            return;
        }
    }
    cairo_t* cr = m_state->cr;
    cairo_new_path(cr);
    addRect(cr, rect);
    setSource(cr, color);
    cairo_fill(cr);
}

void Canvas::fillRects(std::span<const Rect> rects, Color color) {
    cairo_t* cr = m_state->cr;
    cairo_new_path(cr);
    for (const Rect& rect : rects) addRect(cr, rect);
    setSource(cr, color);
    cairo_fill(cr);
}

void Canvas::frameRect(const Rect& rect, Color color, int thickness) {
    if (rect.isEmpty() || thickness <= 0) return;
    const int tx = std::min(thickness, rect.width());
    const int ty = std::min(thickness, rect.height());
    cairo_t* cr = m_state->cr;
    cairo_new_path(cr);
    addRect(cr, {rect.left, rect.top, rect.right, rect.top + ty});
    if (rect.height() > 2 * ty) {
        addRect(cr, {rect.left, rect.top + ty, rect.left + tx, rect.bottom - ty});
        addRect(cr, {std::max(rect.left + tx, rect.right - tx), rect.top + ty, rect.right, rect.bottom - ty});
    }
    if (rect.height() > ty) addRect(cr, {rect.left, std::max(rect.top + ty, rect.bottom - ty), rect.right, rect.bottom});
    setSource(cr, color);
    cairo_fill(cr);
}

void Canvas::line(Point from, Point to, Color color) {
    cairo_t* cr = m_state->cr;
    cairo_new_path(cr);
    if (from.y == to.y && from.x != to.x) {
        const int left = from.x < to.x ? from.x : to.x + 1;
        addRect(cr, {left, from.y, left + std::abs(to.x - from.x), from.y + 1});
    } else if (from.x == to.x && from.y != to.y) {
        const int top = from.y < to.y ? from.y : to.y + 1;
        addRect(cr, {from.x, top, from.x + 1, top + std::abs(to.y - from.y)});
    } else {
        addLinePixels(cr, from, to);
    }
    setSource(cr, color);
    cairo_fill(cr);
}

void Canvas::dottedFrame(const Rect& rect, Color color) {
    if (rect.isEmpty()) return;
    cairo_t* cr = m_state->cr;
    cairo_new_path(cr);
    // One checkerboard parity for the whole frame, so that the dots alternate along every edge.
    const auto dot = [&](int x, int y) {
        if (((x - rect.left) + (y - rect.top)) % 2 == 0) cairo_rectangle(cr, x, y, 1, 1);
    };
    for (int x = rect.left; x < rect.right; ++x) {
        dot(x, rect.top);
        if (rect.height() > 1) dot(x, rect.bottom - 1);
    }
    for (int y = rect.top + 1; y < rect.bottom - 1; ++y) {
        dot(rect.left, y);
        if (rect.width() > 1) dot(rect.right - 1, y);
    }
    setSource(cr, color);
    cairo_fill(cr);
}

void Canvas::drawText(const Rect& rect, std::u16string_view text, const TextStyle& style) {
    if (rect.isEmpty() || text.empty()) return;
    TextEngine& engine = TextEngine::shared();
    const Size natural = engine.measure(m_state->font, text);
    const bool fits = natural.width <= rect.width();
    const bool ellipsise = !fits && style.ellipsis;
    CachedText& line = engine.cachedText(m_state->font, text, ellipsise ? rect.width() : -1);

    const int x = fits ? alignedLeft(rect, natural.width, style.align) : rect.left;
    const int y = style.verticalCenter ? rect.top + (rect.height() - natural.height) / 2 : rect.top;

    cairo_t* cr = m_state->cr;
    if (const DirectTarget* direct = m_state->directTarget(); direct && line.drawDirectly(*direct, x, y, style.color, rect))
        return;
    cairo_save(cr);
    cairo_new_path(cr);
    addRect(cr, rect);
    cairo_clip(cr);
    setSource(cr, style.color);
    line.draw(cr, x, y);
    cairo_restore(cr);
}

void Canvas::drawImage(Point topLeft, const Image& image) {
    if (image.isNull()) return;
    cairo_t* cr = m_state->cr;
    cairo_new_path(cr);
    cairo_set_source_surface(cr, image.surface(), topLeft.x, topLeft.y);
    addRect(cr, Rect::fromPointSize(topLeft, image.size()));
    cairo_fill(cr);
}

void Canvas::drawImageScaled(const Rect& rect, const Image& image) {
    const Size size = image.size();
    if (image.isNull() || rect.isEmpty() || size.isEmpty()) return;
    if (rect.size() == size) {
        drawImage(rect.topLeft(), image);
        return;
    }
    cairo_t* cr = m_state->cr;
    cairo_save(cr);
    cairo_new_path(cr);
    addRect(cr, rect);
    cairo_clip(cr);
    cairo_translate(cr, rect.left, rect.top);
    cairo_scale(cr, static_cast<double>(rect.width()) / size.width, static_cast<double>(rect.height()) / size.height);
    cairo_set_source_surface(cr, image.surface(), 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    // Padding keeps the edge pixels opaque instead of blending them with the outside.
    cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
    cairo_paint(cr);
    cairo_restore(cr);
}

void Canvas::pushLayer() {
    m_state->stateChanged();
    cairo_push_group(m_state->cr);
    m_state->savedFonts.push_back(m_state->font);
}

void Canvas::pushOpaqueLayer() {
    m_state->stateChanged();
    cairo_push_group_with_content(m_state->cr, CAIRO_CONTENT_COLOR);
    m_state->savedFonts.push_back(m_state->font);
}

void Canvas::popLayer() {
    if (m_state->savedFonts.empty()) return;
    m_state->stateChanged();
    cairo_pop_group_to_source(m_state->cr);
    cairo_paint(m_state->cr);
    m_state->font = m_state->savedFonts.back();
    m_state->savedFonts.pop_back();
}

}  // namespace platform::gfx
