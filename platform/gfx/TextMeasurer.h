// Widths of one-line texts in one font, equal to pango's layout of each, for measuring many texts fast.
#pragma once

#include <array>
#include <memory>
#include <string_view>

#include "platform/gfx/AdvanceTable.h"
#include "platform/gfx/Canvas.h"

namespace platform::gfx {

class TextEngine;

// A text in one script (Latin, Greek, Cyrillic, or none) that the font's own face shapes plainly
// is summed from the glyph widths the font's advance tables have learnt, in a few instructions a
// character; anything else (ligatures, marks, other scripts, right-to-left text, emoji, tabs, a
// glyph the face lacks) is measured as measureText measures it. Either way the width is what a
// pango layout of the text measures.
class TextMeasurer {
public:
    TextMeasurer(TextEngine& engine, Font font, PangoContext* context, const PangoFontDescription* description);
    ~TextMeasurer();
    TextMeasurer(const TextMeasurer&) = delete;
    TextMeasurer& operator=(const TextMeasurer&) = delete;

    const Font& font() const { return m_font; }
    // The width in pixels, as measureText(font(), text).width.
    int width(std::u16string_view text) {
        const int summed = summedWidth(text);
        return summed >= 0 ? summed : laidOutWidth(text);
    }
    // The width summed from the advance tables; -1 when the text has to be laid out.
    int summedWidth(std::u16string_view text);

private:
    static constexpr std::size_t kScripts = 4;  // Common, Latin, Greek, Cyrillic

    // The script the text's characters run in, or None when a table cannot serve it.
    RunScript scriptOf(std::u16string_view text) const;
    AdvanceTable& table(RunScript script);
    int laidOutWidth(std::u16string_view text);

    TextEngine& m_engine;
    Font m_font;
    PangoContext* m_context;
    const PangoFontDescription* m_description;
    const std::array<RunScript, kRunSlots>& m_scripts;
    std::array<std::unique_ptr<AdvanceTable>, kScripts> m_tables;
};

// The shared measurer of a font, valid as long as the process's text set-up.
TextMeasurer& textMeasurer(const Font& font);

}  // namespace platform::gfx
