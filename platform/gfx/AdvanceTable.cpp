// Glyph widths by pair for one font and script, learnt from checked two-character layouts.
#include "platform/gfx/AdvanceTable.h"

#include <glib.h>
#include <hb-ot.h>
#include <hb.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <limits>
#include <string>

namespace platform::gfx {

namespace {

// Slots below kRunBlocksEnd are the character codes themselves, and those from there on count up
// from kRunPunctuationFirst. This has to stay the inverse of runSlot, because runScripts is filled
// by slot here and read back through runSlot.
char16_t characterAt(std::size_t slot) {
    return static_cast<char16_t>(slot < kRunBlocksEnd ? slot : kRunPunctuationFirst + (slot - kRunBlocksEnd));
}

RunScript classify(char16_t c) {
    // Characters that may start an emoji presentation are left to the layout.
    if (c == 0x00A9 || c == 0x00AE) return RunScript::None;
    // The general category is tested before the script because spaces, controls and many marks
    // have a shared script that would not tell them apart from ordinary punctuation.
    switch (g_unichar_type(c)) {
    case G_UNICODE_CONTROL:
    case G_UNICODE_FORMAT:
    case G_UNICODE_UNASSIGNED:
    case G_UNICODE_PRIVATE_USE:
    case G_UNICODE_SURROGATE:
    case G_UNICODE_NON_SPACING_MARK:
    case G_UNICODE_SPACING_MARK:
    case G_UNICODE_ENCLOSING_MARK:
    case G_UNICODE_LINE_SEPARATOR:
    case G_UNICODE_PARAGRAPH_SEPARATOR: return RunScript::None;
    case G_UNICODE_SPACE_SEPARATOR: return RunScript::Space;
    default: break;
    }
    switch (g_unichar_get_script(c)) {
    case G_UNICODE_SCRIPT_COMMON: return RunScript::Common;
    case G_UNICODE_SCRIPT_LATIN: return RunScript::Latin;
    case G_UNICODE_SCRIPT_GREEK: return RunScript::Greek;
    case G_UNICODE_SCRIPT_CYRILLIC: return RunScript::Cyrillic;
    default: return RunScript::None;
    }
}

// A letter of the script that comes first in every layout a width is read from, so that the
// characters after it run in that script even when they have none of their own.
char16_t prefixFor(RunScript script) {
    switch (script) {
    case RunScript::Latin: return u'a';
    case RunScript::Greek: return u'\u03BF';
    case RunScript::Cyrillic: return u'\u043E';
    default: return u'0';
    }
}

// Encodes each UTF-16 unit by itself, so it suits characters that take a single unit. Six bytes is
// the most g_unichar_to_utf8 writes.
std::string utf8(std::u16string_view text) {
    std::string result;
    for (const char16_t c : text) {
        char bytes[6];
        result.append(bytes, static_cast<std::size_t>(g_unichar_to_utf8(c, bytes)));
    }
    return result;
}

// The glyphs of every character that a table may serve.
std::vector<std::uint32_t> candidateGlyphs(hb_font_t* font) {
    std::vector<std::uint32_t> glyphs;
    for (std::size_t slot = 0; slot < kRunSlots; ++slot) {
        const char16_t c = characterAt(slot);
        hb_codepoint_t glyph = 0;
        // Characters the font has no glyph for are left out, so they never count as plain
        // candidates.
        if (runScript(c) != RunScript::None && hb_font_get_nominal_glyph(font, c, &glyph)) glyphs.push_back(glyph);
    }
    return glyphs;
}

// Returns null when the text came out as several lines or runs, for instance because part of it
// fell back to another font. The run belongs to the layout and is gone once the layout's text
// changes.
PangoLayoutRun* onlyRun(PangoLayout* layout) {
    if (pango_layout_get_line_count(layout) != 1) return nullptr;
    PangoLayoutLine* line = pango_layout_get_line_readonly(layout, 0);
    if (!line || !line->runs || line->runs->next) return nullptr;
    return static_cast<PangoLayoutRun*>(line->runs->data);
}

}  // namespace

const std::array<RunScript, kRunSlots>& runScripts() {
    // Classified once, on first use, and then shared by all tables.
    static const std::array<RunScript, kRunSlots> scripts = [] {
        std::array<RunScript, kRunSlots> result{};
        for (std::size_t slot = 0; slot < kRunSlots; ++slot) result[slot] = classify(characterAt(slot));
        return result;
    }();
    return scripts;
}

RunScript runScript(char16_t c) {
    const int slot = runSlot(c);
    return slot < 0 ? RunScript::None : runScripts()[static_cast<std::size_t>(slot)];
}

AdvanceTable::AdvanceTable(PangoContext* context, const PangoFontDescription* description, RunScript script) {
    // A failed start leaves m_plain null even if it had already been built; what start had taken
    // by then is still released by the destructor.
    if (!start(context, description, script)) m_plain.reset();
}

AdvanceTable::~AdvanceTable() {
    if (m_font) g_object_unref(m_font);
    if (m_layout) g_object_unref(m_layout);
}

// The font, script and language of a run come from a layout of the prefix alone; the plan that
// pango shapes such runs with gives the plain glyphs.
bool AdvanceTable::start(PangoContext* context, const PangoFontDescription* description, RunScript script) {
    m_layout = pango_layout_new(context);
    pango_layout_set_single_paragraph_mode(m_layout, TRUE);
    pango_layout_set_font_description(m_layout, description);
    m_prefix = prefixFor(script);
    const std::string prefix = utf8(std::u16string_view(&m_prefix, 1));
    pango_layout_set_text(m_layout, prefix.data(), static_cast<int>(prefix.size()));
    PangoLayoutRun* run = onlyRun(m_layout);
    if (!run || !run->item->analysis.font || run->item->analysis.level != 0 || run->glyphs->num_glyphs != 1)
        return false;
    // The table needs its own reference, because the run that holds the font is dropped when
    // layoutWidths sets another text.
    m_font = PANGO_FONT(g_object_ref(run->item->analysis.font));
    m_language = run->item->analysis.language;
    m_script = run->item->analysis.script;

    hb_font_t* font = pango_font_get_hb_font(m_font);
    if (!font) return false;
    hb_segment_properties_t properties = HB_SEGMENT_PROPERTIES_DEFAULT;
    properties.direction = HB_DIRECTION_LTR;
    properties.script =
        hb_script_from_iso15924_tag(g_unicode_script_to_iso15924(static_cast<GUnicodeScript>(m_script)));
    properties.language = hb_language_from_string(pango_language_to_string(m_language), -1);
    hb_feature_t features[32];
    // Pango adds features from this count on, so it has to start at zero.
    guint featureCount = 0;
    pango_font_get_features(m_font, features, G_N_ELEMENTS(features), &featureCount);
    unsigned coordinateCount = 0;
    const int* coordinates = hb_font_get_var_coords_normalized(font, &coordinateCount);
    hb_shape_plan_t* plan = hb_shape_plan_create_cached2(hb_font_get_face(font), &properties, features, featureCount,
                                                         coordinates, coordinateCount, nullptr);
    m_plain = std::make_unique<PlainGlyphs>(hb_font_get_face(font), plan, candidateGlyphs(font));
    hb_shape_plan_destroy(plan);

    m_slots.assign(kRunSlots, 0);
    hb_codepoint_t glyph = 0;
    m_prefixGlyph = run->glyphs->glyphs[0].glyph;
    // The prefix must itself be plain and come out of the layout as its nominal glyph. Otherwise
    // the start of each later layout would already be shaped in a way the table can't account for.
    return hb_font_get_nominal_glyph(font, m_prefix, &glyph) && m_plain->plain(glyph) && m_prefixGlyph == glyph;
}

// A slot holds 0 for a character not yet tried, kNotPlain for a refused one, and otherwise its
// index plus one: the first character learnt stores 1 and gets index 0. A result of -1 means the
// table can't serve the character.
int AdvanceTable::index(char16_t c) {
    const int slot = runSlot(c);
    if (slot < 0) return -1;
    const std::uint16_t known = m_slots[static_cast<std::size_t>(slot)];
    if (known == kNotPlain) return -1;
    if (known != 0) return known - 1;
    return learnCharacter(c);
}

int AdvanceTable::learnCharacter(char16_t c) {
    // A full table refuses without marking the slot; characters learnt earlier keep working.
    if (m_characters.size() >= kMaxCharacters) return -1;
    std::uint16_t& slot = m_slots[static_cast<std::size_t>(runSlot(c))];
    hb_codepoint_t glyph = 0;
    std::array<std::int16_t, 2> widths{};
    // The cheap glyph tests run first, so a layout is made only for characters that pass them. The
    // second expected glyph is unused for a single character.
    if (!hb_font_get_nominal_glyph(pango_font_get_hb_font(m_font), c, &glyph) || !m_plain->plain(glyph) ||
        !layoutWidths(std::u16string_view(&c, 1), {glyph, 0}, widths)) {
        slot = kNotPlain;
        return -1;
    }
    // The three vectors run in parallel under one index, and the slot takes the size after the
    // push, which is that index plus one.
    m_characters.push_back(c);
    m_glyphs.push_back(glyph);
    m_endWidths.push_back(widths[0]);
    slot = static_cast<std::uint16_t>(m_characters.size());
    // The pair matrix must have a row and column for the new index before pairWidth is asked about
    // it.
    if (m_characters.size() > m_dimension) growPairs();
    return static_cast<int>(m_characters.size()) - 1;
}

// Gives the advance of the first character when the second follows, so kerning between them is
// included. The matrix is row-major: with a dimension of 16, the pair (2, 5) is entry 37. Each
// pair is laid out at most once, then answered from the matrix.
std::int16_t AdvanceTable::pairWidth(int first, int second) {
    std::int16_t& width = m_pairs[static_cast<std::size_t>(first) * m_dimension + static_cast<std::size_t>(second)];
    if (width != kUnknown) return width;
    const auto a = static_cast<std::size_t>(first);
    const auto b = static_cast<std::size_t>(second);
    // Refusal is stored first, so every failure below is remembered and the pair isn't laid out
    // again.
    width = kRefused;
    if (m_plain->forbiddenPair(m_glyphs[a], m_glyphs[b])) return width;
    const char16_t pair[] = {m_characters[a], m_characters[b]};
    std::array<std::int16_t, 2> widths{};
    // The second glyph ends the run here: its width must be the one it has there alone.
    if (layoutWidths(std::u16string_view(pair, 2), {m_glyphs[a], m_glyphs[b]}, widths) && widths[1] == m_endWidths[b])
        width = widths[0];
    return width;
}

// Lays out the prefix and one or two characters, and accepts the widths only if the result matches
// what adding up single glyphs would give. The caller's widths may be partly written when it
// returns false.
bool AdvanceTable::layoutWidths(std::u16string_view text, std::array<std::uint32_t, 2> glyphs,
                                std::array<std::int16_t, 2>& widths) {
    std::u16string laidOut(1, m_prefix);
    laidOut.append(text);
    const std::string bytes = utf8(laidOut);
    pango_layout_set_text(m_layout, bytes.data(), static_cast<int>(bytes.size()));
    PangoLayoutRun* run = onlyRun(m_layout);
    if (!run) return false;
    const PangoAnalysis& analysis = run->item->analysis;
    // The run must have the font, language and script found in start, and one glyph per character,
    // which rules out ligatures and decomposed characters.
    if (analysis.font != m_font || analysis.language != m_language || analysis.script != m_script ||
        analysis.level != 0 || run->glyphs->num_glyphs != static_cast<int>(laidOut.size()))
        return false;
    int sum = 0;
    for (std::size_t i = 0; i < laidOut.size(); ++i) {
        const PangoGlyphInfo& info = run->glyphs->glyphs[i];
        const int units = info.geometry.width;
        // Only whole, non-negative pixel widths that fit 16 bits are kept. With PANGO_SCALE at
        // 1024, 7168 units are stored as 7, while 7200 are refused.
        if (units % PANGO_SCALE != 0 || units < 0 || units / PANGO_SCALE > std::numeric_limits<std::int16_t>::max())
            return false;
        sum += units;
        // The prefix counts towards the sum but its width is not handed back.
        if (i == 0) {
            if (info.glyph != m_prefixGlyph) return false;
            continue;
        }
        if (info.glyph != glyphs[i - 1]) return false;
        widths[i - 1] = static_cast<std::int16_t>(units / PANGO_SCALE);
    }
    PangoRectangle logical{};
    pango_layout_get_extents(m_layout, nullptr, &logical);
    // The line has to start at zero and be exactly as wide as its glyphs together, or summed
    // widths would drift from the real layout.
    return logical.x == 0 && logical.width == sum;
}

// Doubles the matrix, starting at 16. The row length changes with it, so rows are copied one by
// one: going from 16 to 32, row 1 moves from entry 16 to entry 32. New entries are kUnknown, and
// m_dimension changes last because the copy still needs the old one.
void AdvanceTable::growPairs() {
    const std::size_t dimension = std::max<std::size_t>(16, m_dimension * 2);
    std::vector<std::int16_t> pairs(dimension * dimension, kUnknown);
    for (std::size_t a = 0; a < m_dimension; ++a)
        std::copy_n(m_pairs.begin() + static_cast<std::ptrdiff_t>(a * m_dimension), m_dimension,
                    pairs.begin() + static_cast<std::ptrdiff_t>(a * dimension));
    m_pairs = std::move(pairs);
    m_dimension = dimension;
}

}  // namespace platform::gfx
