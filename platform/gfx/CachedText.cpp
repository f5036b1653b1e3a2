// Shaped text with per-run coverage masks. A mask reproduces pango's drawing exactly because each run
// is still composited on its own, in order, through the same solid-source-in-coverage operation that
// cairo uses for glyphs; only text that could break that equivalence is left to pango.
#include "platform/gfx/CachedText.h"

#include <cairo.h>
#include <pango/pangocairo.h>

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

// True when nothing was drawn on the outermost ring of the mask, i.e. the margin held all the ink.
bool borderIsBlank(cairo_surface_t* mask) {
    cairo_surface_flush(mask);
    const unsigned char* data = cairo_image_surface_get_data(mask);
    const int stride = cairo_image_surface_get_stride(mask);
    const int width = cairo_image_surface_get_width(mask);
    const int height = cairo_image_surface_get_height(mask);
    for (int y = 0; y < height; ++y) {
        const unsigned char* row = data + static_cast<std::ptrdiff_t>(y) * stride;
        if (y == 0 || y == height - 1) {
            for (int x = 0; x < width; ++x)
                if (row[x] != 0) return false;
        } else if (row[0] != 0 || row[width - 1] != 0) {
            return false;
        }
    }
    return true;
}

}  // namespace

CachedText::CachedText(PangoLayout* layout) : m_layout(layout) {}

CachedText::~CachedText() {
    releaseMasks();
    g_object_unref(m_layout);
}

void CachedText::releaseMasks() {
    for (RunMask& run : m_masks) cairo_surface_destroy(run.mask);
    m_masks.clear();
}

void CachedText::draw(cairo_t* cr, int x, int y) {
    if (m_state == Masks::NotBuilt) m_state = buildMasks() ? Masks::Built : Masks::Unsuitable;
    if (m_state == Masks::Unsuitable) {
        cairo_move_to(cr, x, y);
        pango_cairo_show_layout(cr, m_layout);
        return;
    }
    for (const RunMask& run : m_masks) cairo_mask_surface(cr, run.mask, x + run.left, y + run.top);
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
        m_masks.push_back({mask, logical.x / PANGO_SCALE + left, baseline / PANGO_SCALE + top});
        if (!drawn || !borderIsBlank(mask)) {
            ok = false;
            break;
        }
    } while (pango_layout_iter_next_run(iter));
    pango_layout_iter_free(iter);
    if (!ok) releaseMasks();
    return ok;
}

}  // namespace platform::gfx
