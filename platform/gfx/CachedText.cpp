// Shaped text with per-run coverage masks. A mask reproduces pango's drawing exactly because each run
// is still composited on its own, in order, through the same solid-source-in-coverage operation that
// cairo uses for glyphs; only text that could break that equivalence is left to pango.
#include "platform/gfx/CachedText.h"

#include <cairo.h>
#include <pango/pangocairo.h>
#include <pixman.h>

#include <algorithm>
#include <cstring>

#include "platform/gfx/DirectTarget.h"
#include "platform/gfx/Geometry.h"

namespace platform::gfx {

namespace {

// Blank pixels kept around a run's ink, so that antialiasing at the glyph edges stays inside the mask.
constexpr int kMaskMargin = 3;

// Glyphs the mask cannot stand for: pango draws missing glyphs as boxes by other means, and colour
// glyphs carry their own colours rather than coverage.
bool maskable(const PangoGlyphItem& run) {
    if (run.y_offset != 0 || run.start_x_offset != 0 || run.end_x_offset != 0) return false;
    for (int i = 0; i < run.glyphs->num_glyphs; ++i) {
        const PangoGlyphInfo& glyph = run.glyphs->glyphs[i];
        if ((glyph.glyph & PANGO_GLYPH_UNKNOWN_FLAG) || glyph.attr.is_color) return false;
    }
    return true;
}

// The smallest rectangle holding every covered pixel of an A8 mask; empty when nothing is covered.
Rect coveredBounds(cairo_surface_t* mask) {
    cairo_surface_flush(mask);
    const unsigned char* data = cairo_image_surface_get_data(mask);
    const int stride = cairo_image_surface_get_stride(mask);
    const int width = cairo_image_surface_get_width(mask);
    const int height = cairo_image_surface_get_height(mask);
    Rect bounds{width, height, 0, 0};
    for (int y = 0; y < height; ++y) {
        const unsigned char* row = data + static_cast<std::ptrdiff_t>(y) * stride;
        for (int x = 0; x < width; ++x) {
            if (row[x] == 0) continue;
            bounds.left = std::min(bounds.left, x);
            bounds.right = std::max(bounds.right, x + 1);
            bounds.top = std::min(bounds.top, y);
            bounds.bottom = std::max(bounds.bottom, y + 1);
        }
    }
    return bounds.isEmpty() ? Rect{} : bounds;
}

// The covered part of a mask as a mask of its own: uncovered pixels leave the canvas as it is,
// so compositing fewer of them changes nothing but the time taken.
cairo_surface_t* cropped(cairo_surface_t* mask, const Rect& area) {
    cairo_surface_t* result = cairo_image_surface_create(CAIRO_FORMAT_A8, area.width(), area.height());
    const unsigned char* from = cairo_image_surface_get_data(mask);
    const int fromStride = cairo_image_surface_get_stride(mask);
    unsigned char* to = cairo_image_surface_get_data(result);
    const int toStride = cairo_image_surface_get_stride(result);
    if (!to) return result;
    for (int y = 0; y < area.height(); ++y)
        std::memcpy(to + static_cast<std::ptrdiff_t>(y) * toStride,
                    from + static_cast<std::ptrdiff_t>(area.top + y) * fromStride + area.left,
                    static_cast<std::size_t>(area.width()));
    cairo_surface_mark_dirty(result);
    return result;
}

}  // namespace

CachedText::CachedText(PangoLayout* layout) : m_layout(layout) {}

CachedText::~CachedText() {
    releaseMasks();
    g_object_unref(m_layout);
}

void CachedText::releaseMasks() {
    for (Composited& pair : m_composited)
        for (pixman_image_t* run : pair.runs) pixman_image_unref(run);
    m_composited.clear();
    for (RunMask& run : m_masks) {
        if (run.pixels) pixman_image_unref(run.pixels);
        cairo_surface_destroy(run.mask);
    }
    m_masks.clear();
}

bool CachedText::masksReady() {
    if (m_state == Masks::NotBuilt) m_state = buildMasks() ? Masks::Built : Masks::Unsuitable;
    return m_state == Masks::Built;
}

void CachedText::draw(cairo_t* cr, int x, int y) {
    if (!masksReady()) {
        cairo_move_to(cr, x, y);
        pango_cairo_show_layout(cr, m_layout);
        return;
    }
    for (const RunMask& run : m_masks) cairo_mask_surface(cr, run.mask, x + run.left, y + run.top);
}

// cairo's general compositing costs a few times the pixel work of a short text; for an opaque colour
// over plain pixels it comes down to one pixman operation per run.
namespace {

pixman_color_t pixmanColor(Color color) {
    const auto wide = [](std::uint8_t channel) { return static_cast<uint16_t>(channel * 257); };
    return {wide(color.r), wide(color.g), wide(color.b), 0xffff};
}

}  // namespace

// The same blend, once, over a buffer of the background colour: what the canvas would hold afterwards.
const CachedText::Composited& CachedText::composited(Color ink, Color background) {
    for (const Composited& pair : m_composited)
        if (pair.ink == ink && pair.background == background) return pair;
    constexpr std::size_t kKeptPairs = 2;  // text and selected text, typically
    if (m_composited.size() >= kKeptPairs) {
        for (pixman_image_t* run : m_composited.front().runs) pixman_image_unref(run);
        m_composited.erase(m_composited.begin());
    }
    const pixman_color_t inkColor = pixmanColor(ink);
    pixman_image_t* source = pixman_image_create_solid_fill(&inkColor);
    const uint32_t fill = 0xff000000u | (uint32_t{background.r} << 16) | (uint32_t{background.g} << 8) | background.b;
    Composited pair{ink, background, {}};
    for (const RunMask& run : m_masks) {
        const int width = pixman_image_get_width(run.pixels);
        const int height = pixman_image_get_height(run.pixels);
        pixman_image_t* image = pixman_image_create_bits(PIXMAN_a8r8g8b8, width, height, nullptr, 0);
        pixman_fill(pixman_image_get_data(image), pixman_image_get_stride(image) / 4, 32, 0, 0, width, height, fill);
        pixman_image_composite32(PIXMAN_OP_OVER, source, run.pixels, image, 0, 0, 0, 0, 0, 0, width, height);
        pair.runs.push_back(image);
    }
    pixman_image_unref(source);
    m_composited.push_back(std::move(pair));
    return m_composited.back();
}

// cairo's general compositing costs a few times the pixel work of a short text; for an opaque colour
// over plain pixels it comes down to one pixman operation per run, and to a copy over a known colour.
bool CachedText::drawDirectly(const DirectTarget& target, int x, int y, Color color, const Rect& textClip,
                              const std::optional<Color>& background) {
    if (color.a != 255 || !masksReady()) return false;
    const Point offset = target.offset();
    const Rect clip = target.clip().intersected(textClip.offset(offset.x, offset.y));
    if (clip.isEmpty()) return true;  // nothing of it can show
    const bool copy = background && background->a == 255;
    const Composited* pair = copy ? &composited(color, *background) : nullptr;
    const pixman_color_t ink = pixmanColor(color);
    pixman_image_t* source = copy ? nullptr : pixman_image_create_solid_fill(&ink);
    target.beginWrite();
    for (std::size_t i = 0; i < m_masks.size(); ++i) {
        const RunMask& run = m_masks[i];
        const Rect placed =
            Rect::fromPointSize({x + run.left + offset.x, y + run.top + offset.y},
                                {pixman_image_get_width(run.pixels), pixman_image_get_height(run.pixels)});
        const Rect area = placed.intersected(clip);
        if (area.isEmpty()) continue;
        const int fromX = area.left - placed.left;
        const int fromY = area.top - placed.top;
        if (pair) {
            target.copyOpaque(pair->runs[i], {fromX, fromY}, area);
        } else {
            pixman_image_composite32(PIXMAN_OP_OVER, source, run.pixels, target.pixels(), 0, 0, fromX, fromY, area.left,
                                     area.top, area.width(), area.height());
        }
    }
    target.endWrite();
    if (source) pixman_image_unref(source);
    return true;
}

bool CachedText::buildMasks() {
    const char* text = pango_layout_get_text(m_layout);
    PangoLayoutIter* iter = pango_layout_get_iter(m_layout);
    bool ok = true;
    do {
        PangoLayoutRun* run = pango_layout_iter_get_run_readonly(iter);
        if (!run) continue;  // the end of the line
        PangoRectangle logical{};
        pango_layout_iter_get_run_extents(iter, nullptr, &logical);
        const int baseline = pango_layout_iter_get_baseline(iter);
        // Whole-pixel run origins keep every glyph on the same pixel grid in the mask as on the canvas.
        if (!maskable(*run) || logical.x % PANGO_SCALE != 0 || baseline % PANGO_SCALE != 0) {
            ok = false;
            break;
        }
        PangoRectangle ink{};
        pango_glyph_string_extents(run->glyphs, run->item->analysis.font, &ink, nullptr);
        if (ink.width <= 0 || ink.height <= 0) continue;  // nothing visible to draw
        const int left = PANGO_PIXELS_FLOOR(ink.x) - kMaskMargin;
        const int top = PANGO_PIXELS_FLOOR(ink.y) - kMaskMargin;
        const int right = PANGO_PIXELS_CEIL(ink.x + ink.width) + kMaskMargin;
        const int bottom = PANGO_PIXELS_CEIL(ink.y + ink.height) + kMaskMargin;

        cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, right - left, bottom - top);
        cairo_t* mcr = cairo_create(mask);
        // Coverage adds up within a run, as cairo's own glyph mask does where glyphs overlap.
        cairo_set_operator(mcr, CAIRO_OPERATOR_ADD);
        cairo_move_to(mcr, -left, -top);
        pango_cairo_show_glyph_item(mcr, text, run);
        const bool drawn = cairo_status(mcr) == CAIRO_STATUS_SUCCESS;
        cairo_destroy(mcr);
        const Rect covered = drawn ? coveredBounds(mask) : Rect{};
        const Rect whole{0, 0, right - left, bottom - top};
        // Ink on the outermost ring may have been cut off by the mask's edge: leave such text to pango.
        const bool inside = covered.isEmpty() || (covered.left > 0 && covered.top > 0 && covered.right < whole.right &&
                                                  covered.bottom < whole.bottom);
        if (!drawn || !inside) {
            cairo_surface_destroy(mask);
            ok = false;
            break;
        }
        if (!covered.isEmpty()) {
            cairo_surface_t* kept = cropped(mask, covered);
            pixman_image_t* pixels = pixman_image_create_bits(
                PIXMAN_a8, covered.width(), covered.height(),
                reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(kept)), cairo_image_surface_get_stride(kept));
            m_masks.push_back({kept, pixels, logical.x / PANGO_SCALE + left + covered.left,
                               baseline / PANGO_SCALE + top + covered.top});
            if (!pixels) {
                ok = false;
                break;
            }
        }
        cairo_surface_destroy(mask);
    } while (pango_layout_iter_next_run(iter));
    pango_layout_iter_free(iter);
    if (!ok) releaseMasks();
    return ok;
}

}  // namespace platform::gfx
