// The shared pango context and layout: fixed 96 dpi, fixed antialiasing and hinting, cached fonts and widths.
#include "platform/gfx/TextEngine.h"

#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <glib.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/gfx/FontAliases.h"

namespace platform::gfx {

namespace {

constexpr double kResolutionDpi = 96.0;
// The width cache is dropped wholesale when it grows past this; lists re-measure cheaply after.
constexpr std::size_t kMaxCachedWidths = 200000;
// Enough for every cell and header text of a few full windows of lists.
constexpr std::size_t kMaxCachedLayouts = 1024;

int ceilToPixels(int pangoUnits) { return (pangoUnits + PANGO_SCALE - 1) / PANGO_SCALE; }

bool isHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool isLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// Replaces unpaired surrogates so that the conversion cannot fail on text from outside.
std::u16string withPairedSurrogates(std::u16string_view text) {
    std::u16string result(text);
    for (std::size_t i = 0; i < result.size(); ++i) {
        if (isHighSurrogate(result[i]) && i + 1 < result.size() && isLowSurrogate(result[i + 1])) {
            ++i;
        } else if (isHighSurrogate(result[i]) || isLowSurrogate(result[i])) {
            result[i] = u'\uFFFD';
        }
    }
    return result;
}

std::string convert(std::u16string_view text, bool& ok) {
    glong written = 0;
    gchar* utf8 = g_utf16_to_utf8(reinterpret_cast<const gunichar2*>(text.data()), static_cast<glong>(text.size()),
                                  nullptr, &written, nullptr);
    ok = utf8 != nullptr;
    if (!ok) return {};
    std::string result(utf8, static_cast<std::size_t>(written));
    g_free(utf8);
    return result;
}

}  // namespace

std::string toUtf8(std::u16string_view text) {
    if (text.empty()) return {};
    bool ok = false;
    std::string result = convert(text, ok);
    if (ok) return result;
    return convert(withPairedSurrogates(text), ok);
}

std::size_t TextEngine::MeasureKeyHash::operator()(const MeasureKeyView& key) const {
    return std::hash<std::u16string_view>()(key.text) ^ (key.font * 0x9e3779b97f4a7c15ULL);
}

TextEngine& TextEngine::shared() {
    static TextEngine engine;
    return engine;
}

TextEngine::TextEngine() : m_layouts(kMaxCachedLayouts) {
    loadFontAliases();
    m_fontMap = pango_cairo_font_map_new();
    m_context = pango_font_map_create_context(m_fontMap);
    pango_cairo_context_set_resolution(m_context, kResolutionDpi);

    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_ON);
    cairo_font_options_set_subpixel_order(options, CAIRO_SUBPIXEL_ORDER_DEFAULT);
    pango_cairo_context_set_font_options(m_context, options);
    cairo_font_options_destroy(options);

    m_layout = pango_layout_new(m_context);
    pango_layout_set_single_paragraph_mode(m_layout, TRUE);
    m_glyphs = pango_glyph_string_new();
}

TextEngine::~TextEngine() {
    m_measurers.clear();
    for (FontEntry& entry : m_fonts) {
        pango_font_description_free(entry.description);
        if (entry.face) g_object_unref(entry.face);
    }
    pango_glyph_string_free(m_glyphs);
    g_object_unref(m_layout);
    g_object_unref(m_context);
    g_object_unref(m_fontMap);
}

std::size_t TextEngine::fontIndex(const Font& font) {
    for (std::size_t i = 0; i < m_fonts.size(); ++i) {
        if (m_fonts[i].font == font) return i;
    }
    PangoFontDescription* description = pango_font_description_new();
    pango_font_description_set_family(description, font.family.c_str());
    pango_font_description_set_size(description, static_cast<gint>(font.pointSize * PANGO_SCALE));
    pango_font_description_set_weight(description, font.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_style(description, font.italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    m_fonts.push_back({font, description, nullptr, -1, {}, {}, {false, false}});
    return m_fonts.size() - 1;
}

void TextEngine::setLayout(PangoLayout* layout, std::size_t font, std::u16string_view text, int maxWidth) {
    pango_layout_set_font_description(layout, m_fonts[font].description);
    const std::string utf8 = toUtf8(text);
    pango_layout_set_text(layout, utf8.data(), static_cast<int>(utf8.size()));
    pango_layout_set_width(layout, maxWidth > 0 ? maxWidth * PANGO_SCALE : -1);
    pango_layout_set_ellipsize(layout, maxWidth > 0 ? PANGO_ELLIPSIZE_END : PANGO_ELLIPSIZE_NONE);
}

int TextEngine::measureWidth(std::size_t font, std::u16string_view text) {
    if (text.empty()) return 0;
    if (auto found = m_widths.find(MeasureKeyView{font, text}); found != m_widths.end()) return found->second;
    MeasureKey key{font, std::u16string(text)};
    int width = shapedWidth(font, text);
    if (width < 0) width = layoutWidth(font, text);
    if (m_widths.size() >= kMaxCachedWidths) m_widths.clear();
    m_widths.emplace(std::move(key), width);
    return width;
}

int TextEngine::layoutWidth(std::size_t font, std::u16string_view text) {
    setLayout(m_layout, font, text, -1);
    PangoRectangle logical{};
    pango_layout_get_extents(m_layout, nullptr, &logical);
    return ceilToPixels(logical.x + logical.width);
}

// A layout itemises, picks fonts per run and breaks lines; text that the font's own face covers in one
// left-to-right Latin run needs none of that, and shaping it alone gives the layout's width in a third
// of the time. Anything else, or a glyph the face lacks, goes through the layout.
int TextEngine::shapedWidth(std::size_t font, std::u16string_view text) {
    std::string ascii;
    ascii.reserve(text.size());
    for (char16_t c : text) {
        if (c < 0x20 || c > 0x7E) return -1;
        ascii.push_back(static_cast<char>(c));
    }
    FontEntry& entry = m_fonts[font];
    if (!entry.face) entry.face = pango_context_load_font(m_context, entry.description);
    if (!entry.face) return -1;

    PangoAnalysis analysis{};
    analysis.font = entry.face;
    analysis.language = pango_context_get_language(m_context);
    analysis.script = PANGO_SCRIPT_LATIN;
    analysis.gravity = PANGO_GRAVITY_SOUTH;
    const int length = static_cast<int>(ascii.size());
    pango_shape_with_flags(ascii.data(), length, ascii.data(), length, &analysis, m_glyphs,
                           PANGO_SHAPE_ROUND_POSITIONS);
    for (int i = 0; i < m_glyphs->num_glyphs; ++i)
        if (m_glyphs->glyphs[i].glyph & PANGO_GLYPH_UNKNOWN_FLAG) return -1;
    return ceilToPixels(pango_glyph_string_get_width(m_glyphs));
}

Size TextEngine::measure(const Font& font, std::u16string_view text) {
    const std::size_t index = fontIndex(font);
    return {measureWidth(index, text), lineHeight(font)};
}

int TextEngine::lineHeight(const Font& font) {
    const std::size_t index = fontIndex(font);
    FontEntry& entry = m_fonts[index];
    if (entry.lineHeight < 0) {
        setLayout(m_layout, index, u"", -1);
        PangoRectangle logical{};
        pango_layout_get_extents(m_layout, nullptr, &logical);
        entry.lineHeight = ceilToPixels(logical.height);
    }
    return entry.lineHeight;
}

// The ascent is the face's, rounded as pango rounds the line; the descent is what the line leaves
// below it, so that the two always add up to the height that text is measured with.
const FontMetrics& TextEngine::metrics(const Font& font) {
    const std::size_t index = fontIndex(font);
    if (m_fonts[index].metrics.lineHeight > 0) return m_fonts[index].metrics;
    const int height = lineHeight(font);
    FontEntry& entry = m_fonts[index];
    if (!entry.face) entry.face = pango_context_load_font(m_context, entry.description);
    FontMetrics result;
    result.lineHeight = height;
    result.em = std::min(height, static_cast<int>(font.pointSize * kResolutionDpi / 72.0 + 0.5));
    if (entry.face) {
        PangoFontMetrics* faceMetrics = pango_font_get_metrics(entry.face, pango_context_get_language(m_context));
        result.ascent = std::clamp(ceilToPixels(pango_font_metrics_get_ascent(faceMetrics)), 0, height);
        pango_font_metrics_unref(faceMetrics);
        if (cairo_scaled_font_t* scaled = pango_cairo_font_get_scaled_font(PANGO_CAIRO_FONT(entry.face))) {
            cairo_font_extents_t extents{};
            cairo_scaled_font_extents(scaled, &extents);
            result.maxCharWidth = static_cast<int>(std::ceil(extents.max_x_advance));
        }
    }
    result.descent = height - result.ascent;
    entry.metrics = result;
    return entry.metrics;
}

// A fresh layout set up like the shared one, so a cached layout draws exactly what an uncached one would.
PangoLayout* TextEngine::newLayout(std::size_t font, std::u16string_view text, int maxWidth) {
    PangoLayout* fresh = pango_layout_new(m_context);
    pango_layout_set_single_paragraph_mode(fresh, TRUE);
    setLayout(fresh, font, text, maxWidth);
    return fresh;
}

// What pango draws after a cut: a one-character line ellipsised to one pixel keeps the ellipsis alone.
// Its shape depends on the font and on whether the first character left out is wide, nothing else.
const CachedText* TextEngine::ellipsis(std::size_t font, bool wide) {
    FontEntry& entry = m_fonts[font];
    const int variant = wide ? 1 : 0;
    if (!entry.ellipsisTried[variant]) {
        entry.ellipsisTried[variant] = true;
        auto probe = std::make_unique<CachedText>(newLayout(font, wide ? u"\u4e00" : u"x", 1));
        // Masks built, so that a cut can share them.
        if (probe->prepareAsEllipsis()) entry.ellipsis[variant] = std::move(probe);
    }
    return entry.ellipsis[variant].get();
}

CachedText& TextEngine::cachedText(const Font& font, std::u16string_view text, int maxWidth) {
    CachedText& whole = line(font, text);
    return maxWidth > 0 ? ellipsised(font, text, whole, maxWidth) : whole;
}

CachedText& TextEngine::line(const Font& font, std::u16string_view text) {
    const std::size_t index = fontIndex(font);
    if (CachedText* cached = m_layouts.find({index, text, -1})) return *cached;
    auto whole = std::make_shared<CachedText>(newLayout(index, text, -1));
    whole->setSize(measure(font, text));
    return m_layouts.insert({index, std::u16string(text), -1}, std::move(whole));
}

// Kept with the whole line, so that an eviction takes both; a width that cuts the line where another did
// shares that cut.
CachedText& TextEngine::ellipsised(const Font& font, std::u16string_view text, CachedText& whole, int maxWidth) {
    if (CachedText* kept = whole.ellipsisedAt(maxWidth)) return *kept;
    const std::size_t index = fontIndex(font);
    std::shared_ptr<CachedText> cut = whole.ellipsised(maxWidth, [&](bool wide) { return ellipsis(index, wide); });
    if (!cut) cut = std::make_shared<CachedText>(newLayout(index, text, maxWidth));
    return whole.keepEllipsised(maxWidth, std::move(cut));
}

TextMeasurer& TextEngine::measurer(const Font& font) {
    const std::size_t index = fontIndex(font);
    if (m_measurers.size() <= index) m_measurers.resize(index + 1);
    if (!m_measurers[index])
        m_measurers[index] = std::make_unique<TextMeasurer>(*this, font, m_context, m_fonts[index].description);
    return *m_measurers[index];
}

PangoLayout* TextEngine::layout(const Font& font, std::u16string_view text, int maxWidth) {
    setLayout(m_layout, fontIndex(font), text, maxWidth);
    return m_layout;
}

// clang says it builds with AddressSanitizer through __has_feature, g++ through __SANITIZE_ADDRESS__.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PELLITON_ADDRESS_SANITIZER
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(PELLITON_ADDRESS_SANITIZER)
// A fontconfig pattern holds its elements through an offset from itself, not a pointer, so the leak
// check at exit takes the elements of every pattern still alive then for lost memory: those of the
// configuration's <selectfont> rules, which fontconfig keeps until FcFini, and those that pango's
// matching and sorting threads, still running at exit, hold. No frame of those stacks but fontconfig's
// own first one shows without whole stacks, so the rule is the library; every program that lays out
// text would otherwise fail the check.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
#endif

Size measureText(const Font& font, std::u16string_view text) { return TextEngine::shared().measure(font, text); }

int lineHeight(const Font& font) { return TextEngine::shared().lineHeight(font); }

FontMetrics fontMetrics(const Font& font) { return TextEngine::shared().metrics(font); }

}  // namespace platform::gfx
