// The one pango set-up that both measuring and drawing use, so that their figures agree exactly.
// Resolution, antialiasing and hinting are fixed here rather than taken from the machine.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/gfx/Canvas.h"
#include "platform/gfx/Geometry.h"
#include "platform/gfx/LayoutCache.h"
#include "platform/gfx/TextMeasurer.h"

typedef struct _PangoContext PangoContext;
typedef struct _PangoLayout PangoLayout;
typedef struct _PangoFontDescription PangoFontDescription;
typedef struct _PangoFontMap PangoFontMap;
typedef struct _PangoFont PangoFont;
typedef struct _PangoGlyphString PangoGlyphString;

namespace platform::gfx {

// UTF-16 to UTF-8; lone surrogates become U+FFFD and the text ends at the first NUL.
std::string toUtf8(std::u16string_view text);

class TextEngine {
public:
    // The process's text set-up, built on first use. It is a cache only: nothing observable
    // depends on when it was built.
    static TextEngine& shared();

    TextEngine();
    ~TextEngine();
    TextEngine(const TextEngine&) = delete;
    TextEngine& operator=(const TextEngine&) = delete;

    Size measure(const Font& font, std::u16string_view text);
    int lineHeight(const Font& font);
    const FontMetrics& metrics(const Font& font);

    // A layout holding text in one line; maxWidth > 0 ellipsises at the end beyond it, as pango does.
    // Valid until the next call on this engine.
    PangoLayout* layout(const Font& font, std::u16string_view text, int maxWidth);
    // The same line kept for drawing again, drawing what that layout draws; valid until the next call on
    // this engine. An ellipsised line is cut from the whole line's glyphs where that can be done exactly.
    CachedText& cachedText(const Font& font, std::u16string_view text, int maxWidth);
    // The font's measurer for many texts, kept as long as this engine.
    TextMeasurer& measurer(const Font& font);
    // The whole line, its size set; valid until the next call on this engine.
    CachedText& line(const Font& font, std::u16string_view text);
    // That line ellipsised at maxWidth; valid until the next call on this engine.
    CachedText& ellipsised(const Font& font, std::u16string_view text, CachedText& whole, int maxWidth);

private:
    struct FontEntry {
        Font font;
        PangoFontDescription* description = nullptr;
        PangoFont* face = nullptr;  // the face plain ASCII is shaped with, loaded on first use
        int lineHeight = -1;
        FontMetrics metrics;  // measured on first use: lineHeight 0 until then
        // The ellipsis after a narrow and after a wide character, laid out on first use.
        std::unique_ptr<CachedText> ellipsis[2];
        bool ellipsisTried[2] = {false, false};
    };
    struct MeasureKey {
        std::size_t font;
        std::u16string text;
        friend bool operator==(const MeasureKey&, const MeasureKey&) = default;
    };
    // A key by reference, so that a lookup that hits copies no text.
    struct MeasureKeyView {
        std::size_t font;
        std::u16string_view text;
    };
    struct MeasureKeyHash {
        using is_transparent = void;
        std::size_t operator()(const MeasureKey& key) const { return (*this)(MeasureKeyView{key.font, key.text}); }
        std::size_t operator()(const MeasureKeyView& key) const;
    };
    struct MeasureKeyEqual {
        using is_transparent = void;
        static MeasureKeyView view(const MeasureKey& key) { return {key.font, key.text}; }
        static const MeasureKeyView& view(const MeasureKeyView& key) { return key; }
        template <typename A, typename B>
        bool operator()(const A& a, const B& b) const {
            return view(a).font == view(b).font && view(a).text == view(b).text;
        }
    };

    std::size_t fontIndex(const Font& font);
    void setLayout(PangoLayout* layout, std::size_t font, std::u16string_view text, int maxWidth);
    PangoLayout* newLayout(std::size_t font, std::u16string_view text, int maxWidth);
    const CachedText* ellipsis(std::size_t font, bool wide);
    int measureWidth(std::size_t font, std::u16string_view text);
    int layoutWidth(std::size_t font, std::u16string_view text);
    // Printable ASCII in the font's own face, shaped without a layout; -1 when the text needs one.
    int shapedWidth(std::size_t font, std::u16string_view text);

    PangoFontMap* m_fontMap = nullptr;
    PangoContext* m_context = nullptr;
    PangoLayout* m_layout = nullptr;
    PangoGlyphString* m_glyphs = nullptr;
    std::vector<FontEntry> m_fonts;
    std::unordered_map<MeasureKey, int, MeasureKeyHash, MeasureKeyEqual> m_widths;
    LayoutCache m_layouts;
    std::vector<std::unique_ptr<TextMeasurer>> m_measurers;  // by font index, made on first use
};

}  // namespace platform::gfx
