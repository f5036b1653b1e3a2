// The pixel widths pango gives one font's plain glyphs in runs of one script, learnt from small layouts.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/gfx/PlainGlyphs.h"

typedef struct _PangoContext PangoContext;
typedef struct _PangoLayout PangoLayout;
typedef struct _PangoFontDescription PangoFontDescription;
typedef struct _PangoFont PangoFont;
typedef struct _PangoLanguage PangoLanguage;

namespace platform::gfx {

// What a character brings to the run it is in: the runs these tables serve hold characters of one
// script (or of none) that sit in the font's own face, left to right, one glyph each.
enum class RunScript : std::uint8_t { None, Space, Common, Latin, Greek, Cyrillic };

// The UTF-16 units a table serves sit in slots: Latin, Greek and Cyrillic with the punctuation
// and symbols of their blocks, then the dashes, quotes, bullets and leaders of General Punctuation.
inline constexpr char16_t kRunBlocksEnd = 0x0530;
inline constexpr char16_t kRunPunctuationFirst = 0x2010;
inline constexpr char16_t kRunPunctuationLast = 0x2027;
inline constexpr std::size_t kRunSlots = kRunBlocksEnd + (kRunPunctuationLast - kRunPunctuationFirst + 1);

inline int runSlot(char16_t c) {
    if (c < kRunBlocksEnd) return c;
    if (c >= kRunPunctuationFirst && c <= kRunPunctuationLast) return kRunBlocksEnd + (c - kRunPunctuationFirst);
    return -1;
}

// The run script of every slot; None for whatever a table cannot serve (marks, controls, format
// characters, emoji, other scripts). Units outside the slots are None too.
const std::array<RunScript, kRunSlots>& runScripts();
RunScript runScript(char16_t c);

// In such a run pango gives every glyph a width rounded to whole pixels that depends on the glyph
// and the next one alone, once PlainGlyphs has shown that the font's shaping rules allow no more.
// Each width is read from a layout of the pair behind a character of the script, the first time the
// pair is met, and checked there: one run in the font and the script, the font's own glyphs.
class AdvanceTable {
public:
    AdvanceTable(PangoContext* context, const PangoFontDescription* description, RunScript script);
    ~AdvanceTable();
    AdvanceTable(const AdvanceTable&) = delete;
    AdvanceTable& operator=(const AdvanceTable&) = delete;

    // The width in pixels of a text whose characters all belong to this table's script or to
    // none (spaces included, not only spaces), or -1 when it cannot be summed here.
    int width(std::u16string_view text) {
        if (!m_plain) return -1;
        int total = 0;
        int previous = -1;
        for (const char16_t c : text) {
            const int slot = runSlot(c);
            if (slot < 0) return -1;
            const std::uint16_t known = m_slots[static_cast<std::size_t>(slot)];
            const int current = known != 0 && known != kNotPlain ? known - 1 : index(c);
            if (current < 0) return -1;
            if (previous >= 0) {
                std::int16_t pair =
                    m_pairs[static_cast<std::size_t>(previous) * m_dimension + static_cast<std::size_t>(current)];
                if (pair == kUnknown) pair = pairWidth(previous, current);
                if (pair < 0) return -1;
                total += pair;
            }
            previous = current;
        }
        return previous < 0 ? 0 : total + m_endWidths[static_cast<std::size_t>(previous)];
    }

private:
    static constexpr std::int16_t kUnknown = -1;
    static constexpr std::int16_t kRefused = -2;
    static constexpr std::size_t kMaxCharacters = 256;
    static constexpr std::uint16_t kNotPlain = 0xFFFF;

    bool start(PangoContext* context, const PangoFontDescription* description, RunScript script);
    int index(char16_t c);
    int learnCharacter(char16_t c);
    std::int16_t pairWidth(int first, int second);
    // The widths of the glyphs after the prefix in a layout of prefix + text (one or two
    // characters); false when the layout is not one run of the prefix's glyph and these glyphs.
    bool layoutWidths(std::u16string_view text, std::array<std::uint32_t, 2> glyphs,
                      std::array<std::int16_t, 2>& widths);
    void growPairs();

    PangoLayout* m_layout = nullptr;
    PangoFont* m_font = nullptr;
    PangoLanguage* m_language = nullptr;
    int m_script = 0;
    char16_t m_prefix = 0;
    std::uint32_t m_prefixGlyph = 0;
    std::unique_ptr<PlainGlyphs> m_plain;

    std::vector<std::uint16_t> m_slots;  // per UTF-16 slot: 0 not seen, kNotPlain, or index + 1
    std::vector<char16_t> m_characters;  // by index
    std::vector<std::uint32_t> m_glyphs;  // by index
    std::vector<std::int16_t> m_endWidths;  // by index: the width of the glyph last in its run
    std::vector<std::int16_t> m_pairs;  // m_dimension x m_dimension, first glyph's width by pair
    std::size_t m_dimension = 0;
};

}  // namespace platform::gfx
