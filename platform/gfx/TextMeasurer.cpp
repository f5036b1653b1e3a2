// The per-font measurer: the run script of a text, its advance table, and the layout behind them.
#include "platform/gfx/TextMeasurer.h"

#include <utility>

#include "platform/gfx/TextEngine.h"

namespace platform::gfx {

TextMeasurer::TextMeasurer(TextEngine& engine, Font font, PangoContext* context,
                           const PangoFontDescription* description)
    : m_engine(engine),
      m_font(std::move(font)),
      m_context(context),
      m_description(description),
      m_scripts(runScripts()) {}

TextMeasurer::~TextMeasurer() = default;

int TextMeasurer::summedWidth(std::u16string_view text) {
    if (text.empty()) return 0;
    const RunScript script = scriptOf(text);
    return script == RunScript::None ? -1 : table(script).width(text);
}

int TextMeasurer::laidOutWidth(std::u16string_view text) { return m_engine.measure(m_font, text).width; }

// Characters of no script join the run of the others. Spaces take their font from the characters
// around them, so a text of spaces alone is left to the layout.
RunScript TextMeasurer::scriptOf(std::u16string_view text) const {
    RunScript script = RunScript::Common;
    bool visible = false;
    for (const char16_t c : text) {
        const int slot = runSlot(c);
        if (slot < 0) return RunScript::None;
        const RunScript own = m_scripts[static_cast<std::size_t>(slot)];
        switch (own) {
        case RunScript::None: return RunScript::None;
        case RunScript::Space: break;
        case RunScript::Common: visible = true; break;
        default:
            visible = true;
            if (script == RunScript::Common) script = own;
            else if (script != own) return RunScript::None;
        }
    }
    return visible ? script : RunScript::None;
}

AdvanceTable& TextMeasurer::table(RunScript script) {
    const auto slot = static_cast<std::size_t>(script) - static_cast<std::size_t>(RunScript::Common);
    std::unique_ptr<AdvanceTable>& table = m_tables[slot];
    if (!table) table = std::make_unique<AdvanceTable>(m_context, m_description, script);
    return *table;
}

TextMeasurer& textMeasurer(const Font& font) { return TextEngine::shared().measurer(font); }

}  // namespace platform::gfx
