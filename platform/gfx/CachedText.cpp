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
    if (m_layout) g_object_unref(m_layout);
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
    if (m_state == Masks::NotBuilt) m_state = m_layout && buildMasks() ? Masks::Built : Masks::Unsuitable;
    return m_state == Masks::Built;
}

void CachedText::draw(cairo_t* cr, int x, int y) {
    if (!masksReady() && m_layout) {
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
    pixman_image_t* source = nullptr;  // made only for a run that is blended
    target.beginWrite();
    for (std::size_t i = 0; i < m_masks.size(); ++i) {
        const RunMask& run = m_masks[i];
        const Rect placed = Rect::fromPointSize({x + run.left + offset.x, y + run.top + offset.y}, run.size);
        const Rect area = placed.intersected(clip);
        if (area.isEmpty()) continue;
        const int fromX = area.left - placed.left;
        const int fromY = area.top - placed.top;
        // A copy stands for the blend only over the plain background: not where an earlier run's ink
        // lies, as next to an ellipsis that follows a letter closely.
        const auto overlapsEarlier = [&] {
            for (std::size_t k = 0; k < i; ++k) {
                const Rect earlier = Rect::fromPointSize(
                    {x + m_masks[k].left + offset.x, y + m_masks[k].top + offset.y}, m_masks[k].size);
                if (!earlier.intersected(area).isEmpty()) return true;
            }
            return false;
        };
        if (pair && (i == 0 || !overlapsEarlier())) {
            target.copyOpaque(pair->runs[i], {fromX, fromY}, area);
        } else {
            if (!source) source = pixman_image_create_solid_fill(&ink);
            pixman_image_composite32(PIXMAN_OP_OVER, source, run.pixels, target.pixels(), 0, 0, fromX, fromY, area.left,
                                     area.top, area.width(), area.height());
        }
    }
    target.endWrite();
    if (source) pixman_image_unref(source);
    return true;
}

// Each run at its place on the line: the same glyphs through the same path as pango's own drawing.
bool CachedText::buildMasks() {
    Line runs;
    if (!line(runs)) return false;
    const char* text = pango_layout_get_text(m_layout);
    m_baseline = runs.baseline / PANGO_SCALE;
    int x = runs.x;
    for (std::size_t i = 0; i < runs.runs.size(); ++i) {
        PangoGlyphItem* run = runs.runs[i];
        const std::size_t first = m_masks.size();
        if (!rasterise(text, run, m_masks)) {
            releaseMasks();
            return false;
        }
        for (std::size_t k = first; k < m_masks.size(); ++k) {
            m_masks[k].left += x / PANGO_SCALE;
            m_masks[k].top += m_baseline;
            m_masks[k].run = static_cast<int>(i);
        }
        x += pango_glyph_string_get_width(run->glyphs);
    }
    return true;
}

// One line with whole-pixel run origins and baseline, as masks stand for it.
bool CachedText::line(Line& result) const {
    if (!m_layout || pango_layout_get_line_count(m_layout) != 1) return false;
    PangoLayoutIter* iter = pango_layout_get_iter(m_layout);
    PangoRectangle logical{};
    pango_layout_iter_get_line_extents(iter, nullptr, &logical);
    pango_layout_iter_free(iter);
    result.x = logical.x;
    result.baseline = pango_layout_get_baseline(m_layout);
    if (result.baseline % PANGO_SCALE != 0) return false;
    int x = result.x;
    for (GSList* l = pango_layout_get_line_readonly(m_layout, 0)->runs; l; l = l->next) {
        auto* run = static_cast<PangoGlyphItem*>(l->data);
        if (!maskable(*run) || x % PANGO_SCALE != 0) return false;
        result.runs.push_back(run);
        x += pango_glyph_string_get_width(run->glyphs);
    }
    return true;
}

bool CachedText::rasterise(const char* text, PangoGlyphItem* run, std::vector<RunMask>& masks) {
    PangoRectangle ink{};
    pango_glyph_string_extents(run->glyphs, run->item->analysis.font, &ink, nullptr);
    if (ink.width <= 0 || ink.height <= 0) return true;  // nothing visible to draw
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
        return false;
    }
    bool ok = true;
    if (!covered.isEmpty()) {
        cairo_surface_t* kept = cropped(mask, covered);
        pixman_image_t* pixels = pixman_image_create_bits(
            PIXMAN_a8, covered.width(), covered.height(),
            reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(kept)), cairo_image_surface_get_stride(kept));
        masks.push_back({kept, pixels, left + covered.left, top + covered.top, 0, covered.size()});
        ok = pixels != nullptr;
    }
    cairo_surface_destroy(mask);
    return ok;
}

void CachedText::addShared(const RunMask& mask, int dx, int dy) {
    cairo_surface_reference(mask.mask);
    pixman_image_ref(mask.pixels);
    m_masks.push_back({mask.mask, mask.pixels, mask.left + dx, mask.top + dy, mask.run, mask.size});
}

// Pango ellipsises the end of a line without shaping it again: it keeps the glyphs before a gap that
// grows backwards from the end, span by span between cursor positions (a span also takes the zero-width
// clusters before it), until what is left plus the ellipsis fits, and it draws the ellipsis where the
// gap starts. That choice is made here on the same clusters and the same cursor positions, so the glyphs
// kept are pango's and their masks serve again. Only a line all left to right is cut so; with bidi
// text the gap and the runs' order follow reordering rules that are left to pango.
std::shared_ptr<CachedText> CachedText::ellipsised(int maxWidth, const EllipsisSource& ellipsis) {
    const CutPlan* plan = cutPlan();
    if (maxWidth <= 0 || !plan) return nullptr;
    const int goal = maxWidth * PANGO_SCALE;
    if (plan->width <= goal) return nullptr;  // pango would not ellipsise it: the caller draws it whole

    const std::vector<Cluster>& clusters = plan->clusters;
    std::size_t gap = clusters.size() - 1;
    while (!clusters[gap].boundary) --gap;
    const CachedText* dots = ellipsis(clusters[gap].wide);
    while (dots && clusters[gap].x + dots->m_ellipsisWidth > goal) {
        std::size_t start = gap;
        do {
            if (start == 0) break;
            --start;
        } while (!clusters[start].boundary || clusters[start].width == 0);
        if (start == gap) break;
        gap = start;
        dots = ellipsis(clusters[gap].wide);
    }
    if (!dots) return nullptr;
    const Cluster& cut = clusters[gap];
    for (const auto& [place, kept] : m_cuts)
        if (place == std::pair{cut.run, cut.glyph}) return kept;
    std::shared_ptr<CachedText> result = cutAt(*plan, cut, *dots);
    if (!result) return nullptr;
    constexpr std::size_t kKeptCuts = 4;
    if (m_cuts.size() >= kKeptCuts) m_cuts.erase(m_cuts.begin());
    m_cuts.emplace_back(std::pair{cut.run, cut.glyph}, result);
    return result;
}

// The clusters of the whole line with what the gap rule reads of them, worked out once: every width
// the line is cut at walks the same ones.
const CachedText::CutPlan* CachedText::cutPlan() {
    if (m_planTried) return m_plan.get();
    m_planTried = true;
    auto plan = std::make_unique<CutPlan>();
    if (!masksReady() || !line(plan->line) || plan->line.x != 0) return nullptr;
    const char* text = pango_layout_get_text(m_layout);
    int attrCount = 0;
    const PangoLogAttr* attrs = pango_layout_get_log_attrs_readonly(m_layout, &attrCount);
    int x = 0;
    int charOffset = 0;
    int lineAscent = 0;
    for (std::size_t i = 0; i < plan->line.runs.size(); ++i) {
        PangoGlyphItem* run = plan->line.runs[i];
        if (run->item->analysis.level != 0) return nullptr;  // right-to-left or embedded: pango's own
        plan->runX.push_back(x);
        plan->ascents.push_back(ascentOf(run));
        lineAscent = std::max(lineAscent, plan->ascents.back());
        PangoGlyphItemIter iter;
        for (gboolean more = pango_glyph_item_iter_init_start(&iter, run, text); more;
             more = pango_glyph_item_iter_next_cluster(&iter)) {
            int width = 0;
            for (int g = iter.start_glyph; g < iter.end_glyph; ++g) width += run->glyphs->glyphs[g].geometry.width;
            const int at = charOffset + iter.start_char;
            if (at >= attrCount) return nullptr;
            const bool boundary = (i == 0 && iter.start_char == 0) || attrs[at].is_cursor_position;
            const bool wide = g_unichar_iswide(g_utf8_get_char(text + iter.start_index));
            plan->clusters.push_back({static_cast<int>(i), iter.start_glyph, x, width, boundary, wide});
            x += width;
        }
        charOffset += run->item->num_chars;
    }
    // The baseline must come out as pango's for the whole line, or the cut lines' would not either.
    if (plan->clusters.empty() || lineAscent != plan->line.baseline) return nullptr;
    plan->width = x;
    m_plan = std::move(plan);
    return m_plan.get();
}

bool CachedText::prepareAsEllipsis() {
    PangoGlyphItem* run = ellipsisRun();
    if (!run || !masksReady()) return false;
    m_ellipsisWidth = pango_glyph_string_get_width(run->glyphs);
    m_ellipsisAscent = ascentOf(run);
    return true;
}

CachedText* CachedText::ellipsisedAt(int maxWidth) const {
    for (const auto& [width, text] : m_byWidth)
        if (width == maxWidth) return text.get();
    return nullptr;
}

CachedText& CachedText::keepEllipsised(int maxWidth, std::shared_ptr<CachedText> text) {
    constexpr std::size_t kKeptWidths = 4;
    if (m_byWidth.size() >= kKeptWidths) m_byWidth.erase(m_byWidth.begin());
    m_byWidth.emplace_back(maxWidth, std::move(text));
    return *m_byWidth.back().second;
}

PangoGlyphItem* CachedText::ellipsisRun() const {
    if (!m_layout || pango_layout_get_line_count(m_layout) != 1) return nullptr;
    PangoLayoutLine* first = pango_layout_get_line_readonly(m_layout, 0);
    if (!first->runs || first->runs->next) return nullptr;
    auto* run = static_cast<PangoGlyphItem*>(first->runs->data);
    return (run->item->analysis.flags & PANGO_ANALYSIS_FLAG_IS_ELLIPSIS) ? run : nullptr;
}

// A run's logical ascent: pango puts a line's baseline below the highest among its runs, and never
// above the line's top.
int CachedText::ascentOf(PangoGlyphItem* run) {
    PangoRectangle logical{};
    pango_glyph_string_extents(run->glyphs, run->item->analysis.font, nullptr, &logical);
    return std::max(0, -logical.y);
}

// The runs before the cut whole, the cut run's glyphs before the gap, then the ellipsis, on the baseline
// that pango's line takes from the runs it keeps. A part of a run has the run's ascent: every glyph of
// a face has the face's.
std::shared_ptr<CachedText> CachedText::cutAt(const CutPlan& plan, const Cluster& cut, const CachedText& ellipsis) {
    const int run = cut.run;
    int lineAscent = ellipsis.m_ellipsisAscent;
    for (int i = 0; i < run; ++i) lineAscent = std::max(lineAscent, plan.ascents[static_cast<std::size_t>(i)]);
    if (cut.glyph > 0) lineAscent = std::max(lineAscent, plan.ascents[static_cast<std::size_t>(run)]);
    if (lineAscent % PANGO_SCALE != 0 || cut.x % PANGO_SCALE != 0) return nullptr;
    std::shared_ptr<CachedText> result(new CachedText());
    result->m_state = Masks::Built;
    result->m_baseline = lineAscent / PANGO_SCALE;
    const int shift = result->m_baseline - m_baseline;
    for (const RunMask& mask : m_masks)
        if (mask.run < run) result->addShared(mask, 0, shift);
    if (cut.glyph > 0) {
        // Split where the first glyph left out starts, in bytes from the start of the run's text.
        const char* text = pango_layout_get_text(m_layout);
        PangoGlyphItem* rest = pango_glyph_item_copy(plan.line.runs[static_cast<std::size_t>(run)]);
        PangoGlyphItem* partial = pango_glyph_item_split(rest, text, rest->glyphs->log_clusters[cut.glyph]);
        pango_glyph_item_free(rest);
        if (!partial) return nullptr;
        const std::size_t first = result->m_masks.size();
        const bool drawn = rasterise(text, partial, result->m_masks);
        pango_glyph_item_free(partial);
        if (!drawn) return nullptr;
        for (std::size_t k = first; k < result->m_masks.size(); ++k) {
            result->m_masks[k].left += plan.runX[static_cast<std::size_t>(run)] / PANGO_SCALE;
            result->m_masks[k].top += result->m_baseline;
            result->m_masks[k].run = run;
        }
    }
    for (const RunMask& mask : ellipsis.m_masks)
        result->addShared(mask, cut.x / PANGO_SCALE, result->m_baseline - ellipsis.m_baseline);
    return result;
}

}  // namespace platform::gfx
