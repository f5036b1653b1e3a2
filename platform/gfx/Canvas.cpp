// The cairo-backed drawing context: integer-pixel fills and lines, clipped one-line text, images, layers.
#include "platform/gfx/Canvas.h"

#include <cairo.h>
#include <pango/pangocairo.h>
#include <pixman.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/gfx/DirectTarget.h"
#include "platform/gfx/Image.h"
#include "platform/gfx/Region.h"
#include "platform/gfx/TextEngine.h"

namespace platform::gfx {

struct Canvas::State {
    cairo_t* cr = nullptr;
    cairo_surface_t* placeholder = nullptr;  // drawn on instead of a null image
    Font font;
    std::vector<Font> savedFonts;
    // Layers in push order; an opaque layer has its own context over its own pixels, drawn on in place
    // of the outer context until it is popped.
    struct Layer {
        std::size_t depth = 0;  // savedFonts.size() once pushed
        cairo_t* outer = nullptr;  // null: a cairo group on the same context
        cairo_surface_t* pixels = nullptr;
        Point origin;  // user coordinates of the pixels' corner
    };
    std::vector<Layer> layers;
    // The target as plain pixels under the current clip and offset; read again after either changes,
    // except where the new one follows from the old: a save keeps it, its restore brings back the one
    // saved, and a rectangle clip narrows it.
    std::shared_ptr<DirectTarget> direct;
    bool directRead = false;
    std::vector<std::pair<std::shared_ptr<DirectTarget>, bool>> savedDirect;  // alongside savedFonts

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
    void pushSaved() {
        savedFonts.push_back(font);
        savedDirect.emplace_back(direct, directRead);
    }
    void popSaved() {
        font = savedFonts.back();
        savedFonts.pop_back();
        std::tie(direct, directRead) = savedDirect.back();
        savedDirect.pop_back();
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

const cairo_user_data_key_t kOwnedPixels{};

// An RGB24 surface over a malloc'd, uncleared buffer that the surface frees; null when it cannot be made.
cairo_surface_t* createUncleared(Size size) {
    const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, size.width);
    if (size.isEmpty() || stride <= 0) return nullptr;
    void* data = std::malloc(static_cast<std::size_t>(stride) * static_cast<std::size_t>(size.height));
    if (!data) return nullptr;
    cairo_surface_t* surface = cairo_image_surface_create_for_data(
        static_cast<unsigned char*>(data), CAIRO_FORMAT_ARGB32, size.width, size.height, stride);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS ||
        cairo_surface_set_user_data(surface, &kOwnedPixels, data, std::free) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        std::free(data);
        return nullptr;
    }
    return surface;
}

// An opaque layer back onto plain target pixels: a copy of its rows, where cairo would blend them one by
// one. Its corner sits at origin in user space.
bool copyOpaqueBack(cairo_t* outer, cairo_surface_t* layer, Point origin) {
    const std::unique_ptr<DirectTarget> target = DirectTarget::of(outer);
    if (!target) return false;
    const Size size{cairo_image_surface_get_width(layer), cairo_image_surface_get_height(layer)};
    const Point corner = origin.offset(target->offset().x, target->offset().y);
    const Rect area = Rect::fromPointSize(corner, size).intersected(target->clip());
    if (area.isEmpty()) return true;
    pixman_image_t* pixels = pixman_image_create_bits(PIXMAN_a8r8g8b8, size.width, size.height,
                                                      reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(layer)),
                                                      cairo_image_surface_get_stride(layer));
    if (!pixels) return false;
    target->beginWrite();
    target->copyOpaque(pixels, {area.left - corner.x, area.top - corner.y}, area);
    target->endWrite();
    pixman_image_unref(pixels);
    return true;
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
    while (!m_state->layers.empty()) {
        State::Layer& layer = m_state->layers.back();
        if (layer.outer) {
            cairo_destroy(m_state->cr);
            m_state->cr = layer.outer;
            cairo_surface_destroy(layer.pixels);
        }
        m_state->layers.pop_back();
    }
    cairo_surface_t* target = cairo_get_target(m_state->cr);
    cairo_destroy(m_state->cr);
    cairo_surface_flush(target);
    if (m_state->placeholder) cairo_surface_destroy(m_state->placeholder);
}

void Canvas::save() {
    cairo_save(m_state->cr);
    m_state->pushSaved();
}

void Canvas::restore() {
    if (m_state->savedFonts.empty()) return;  // unbalanced: cairo would enter an error state
    cairo_restore(m_state->cr);
    m_state->popSaved();
}

void Canvas::translate(int dx, int dy) {
    m_state->stateChanged();
    cairo_translate(m_state->cr, dx, dy);
}

void Canvas::clip(const Rect& rect) {
    if (!rect.isEmpty() && m_state->directRead && m_state->direct) m_state->direct = m_state->direct->clippedTo(rect);
    else m_state->stateChanged();
    cairo_new_path(m_state->cr);
    if (rect.isEmpty()) {
        cairo_rectangle(m_state->cr, 0, 0, 0, 0);
    } else {
        addRect(m_state->cr, rect);
    }
    cairo_clip(m_state->cr);
}

// Disjoint rectangles: their path under the winding rule is their union. A clip of more than one
// rectangle leaves the direct pixel paths to cairo, which clips through its own region code.
void Canvas::clip(const Region& region) {
    if (region.isRectangle()) {
        clip(region.isEmpty() ? Rect{} : region.rects().front());
        return;
    }
    m_state->stateChanged();
    cairo_new_path(m_state->cr);
    for (const Rect& rect : region.rects()) addRect(m_state->cr, rect);
    cairo_clip(m_state->cr);
}

Rect Canvas::clipBounds() const {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    cairo_clip_extents(m_state->cr, &x1, &y1, &x2, &y2);
    const Rect bounds{static_cast<int>(std::floor(x1)), static_cast<int>(std::floor(y1)),
                      static_cast<int>(std::ceil(x2)), static_cast<int>(std::ceil(y2))};
    return bounds.isEmpty() ? Rect{} : bounds;
}

Region Canvas::clipRegion() const {
    cairo_rectangle_list_t* list = cairo_copy_clip_rectangle_list(m_state->cr);
    Region region;
    if (list->status == CAIRO_STATUS_SUCCESS) {
        for (int i = 0; i < list->num_rectangles; ++i) {
            const cairo_rectangle_t& r = list->rectangles[i];
            region.unite(Rect{static_cast<int>(std::floor(r.x)), static_cast<int>(std::floor(r.y)),
                              static_cast<int>(std::ceil(r.x + r.width)), static_cast<int>(std::ceil(r.y + r.height))});
        }
    } else {
        region = clipBounds();
    }
    cairo_rectangle_list_destroy(list);
    return region;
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
    // The edges as rectangles that do not overlap, so that a translucent colour covers each pixel once.
    Rect edges[4];
    std::size_t count = 0;
    edges[count++] = {rect.left, rect.top, rect.right, rect.top + ty};
    if (rect.height() > 2 * ty) {
        edges[count++] = {rect.left, rect.top + ty, rect.left + tx, rect.bottom - ty};
        edges[count++] = {std::max(rect.left + tx, rect.right - tx), rect.top + ty, rect.right, rect.bottom - ty};
    }
    if (rect.height() > ty)
        edges[count++] = {rect.left, std::max(rect.top + ty, rect.bottom - ty), rect.right, rect.bottom};
    if (color.a == 255) {
        // Opaque whole-pixel edges are plain fills: the same pixels without cairo's path set-up.
        if (const DirectTarget* direct = m_state->directTarget()) {
            for (std::size_t i = 0; i < count; ++i)
                if (!edges[i].isEmpty()) direct->fill(edges[i], color);
            return;
        }
    }
    cairo_t* cr = m_state->cr;
    cairo_new_path(cr);
    for (std::size_t i = 0; i < count; ++i) addRect(cr, edges[i]);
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
    if (const DirectTarget* direct = m_state->directTarget();
        direct && line.drawDirectly(*direct, x, y, style.color, rect, style.background))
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
    m_state->layers.push_back({m_state->savedFonts.size() + 1, nullptr, nullptr, {}});
    m_state->pushSaved();
}

// An opaque layer's pixels are left as malloc gives them: the caller covers its clip with opaque colour
// before anything else, and only the clip is copied back, so clearing a list-sized buffer on every paint
// would be waste. Opaque drawing over opaque pixels keeps them opaque, so the layer can be copied back
// as it is.
void Canvas::pushOpaqueLayer() {
    m_state->stateChanged();
    cairo_t* outer = m_state->cr;
    cairo_matrix_t matrix;
    cairo_get_matrix(outer, &matrix);
    const Rect extents = clipBounds();
    cairo_surface_t* pixels = matrix.xx == 1 && matrix.yy == 1 && matrix.xy == 0 && matrix.yx == 0 && !extents.isEmpty()
                                  ? createUncleared(extents.size())
                                  : nullptr;
    if (!pixels) {
        cairo_push_group_with_content(outer, CAIRO_CONTENT_COLOR);
        m_state->layers.push_back({m_state->savedFonts.size() + 1, nullptr, nullptr, {}});
        m_state->pushSaved();
        return;
    }
    // User coordinates stay as they were: the pixels' corner is the clip's corner.
    cairo_surface_set_device_offset(pixels, -(extents.left + matrix.x0), -(extents.top + matrix.y0));
    cairo_t* inner = cairo_create(pixels);
    cairo_set_antialias(inner, cairo_get_antialias(outer));
    cairo_set_matrix(inner, &matrix);
    cairo_rectangle(inner, extents.left, extents.top, extents.width(), extents.height());
    cairo_clip(inner);
    m_state->cr = inner;
    m_state->layers.push_back({m_state->savedFonts.size() + 1, outer, pixels, extents.topLeft()});
    m_state->pushSaved();
}

void Canvas::popLayer() {
    if (m_state->savedFonts.empty()) return;
    m_state->stateChanged();
    const bool ownLayer = !m_state->layers.empty() && m_state->layers.back().depth == m_state->savedFonts.size();
    if (ownLayer && m_state->layers.back().outer) {
        const State::Layer layer = m_state->layers.back();
        cairo_destroy(m_state->cr);
        m_state->cr = layer.outer;
        cairo_surface_flush(layer.pixels);
        if (!copyOpaqueBack(m_state->cr, layer.pixels, layer.origin)) {
            // As a source the pixels are placed by their corner alone, not by the offset drawing used.
            cairo_surface_set_device_offset(layer.pixels, 0, 0);
            cairo_set_source_surface(m_state->cr, layer.pixels, layer.origin.x, layer.origin.y);
            cairo_paint(m_state->cr);
        }
        cairo_surface_destroy(layer.pixels);
    } else {
        cairo_pop_group_to_source(m_state->cr);
        cairo_paint(m_state->cr);
    }
    if (ownLayer) m_state->layers.pop_back();
    m_state->popSaved();
    m_state->stateChanged();  // read afresh after the layer's pixels went back
}

}  // namespace platform::gfx
