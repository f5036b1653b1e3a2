// The C edge for fonts as drawing objects: stock fonts, CreateFontW, SelectObject and measurement.
#include <algorithm>
#include <string_view>

#include "platform/gfx/Canvas.h"
#include "platform/user/DeviceContext.h"
#include "platform/user/DialogUnits.h"
#include "platform/user/WindowManager.h"

using platform::user::DeviceContext;
using platform::user::manager;
using platform::user::WindowManager;
namespace gfx = platform::gfx;

namespace {

// Creates fonts, selects them into device contexts and measures text with the selected one. A DC
// handle first passes through liveDC, which refuses a context without a canvas. SelectObject keeps
// two things in step: the handle stored in the context and the resolved font set on its canvas.
// Text extents come from the canvas font alone, while GetTextMetricsW also reads the LOGFONTW
// behind the handle, so changing one without the other would make the figures disagree.
DeviceContext* liveDC(HDC hdc) {
    DeviceContext* dc = manager().painter().find(hdc);
    return dc && dc->canvas ? dc : nullptr;
}

// The stored handle may name a font that has since been deleted, or none was ever selected; in
// both cases the stock SYSTEM_FONT stands in.
HFONT selectedFont(const DeviceContext& dc) {
    return dc.font && manager().stock().font(dc.font) ? dc.font : manager().stock().stockFont(SYSTEM_FONT);
}

}  // namespace

HGDIOBJ GetStockObject(int i) { return manager().stock().stockFont(i); }

HFONT CreateFontW(int cHeight, int cWidth, int cEscapement, int cOrientation, int cWeight, DWORD bItalic,
                  DWORD bUnderline, DWORD bStrikeOut, DWORD iCharSet, DWORD iOutPrecision, DWORD iClipPrecision,
                  DWORD iQuality, DWORD iPitchAndFamily, LPCWSTR pszFaceName) {
    LOGFONTW description{};
    description.lfHeight = cHeight;
    description.lfWidth = cWidth;
    description.lfEscapement = cEscapement;
    description.lfOrientation = cOrientation;
    description.lfWeight = cWeight;
    // The flags arrive as DWORDs and are reduced to 0 or 1. A plain cast to BYTE would turn 256
    // into 0 and lose the flag.
    description.lfItalic = bItalic ? 1 : 0;
    description.lfUnderline = bUnderline ? 1 : 0;
    description.lfStrikeOut = bStrikeOut ? 1 : 0;
    description.lfCharSet = static_cast<BYTE>(iCharSet);
    description.lfOutPrecision = static_cast<BYTE>(iOutPrecision);
    description.lfClipPrecision = static_cast<BYTE>(iClipPrecision);
    description.lfQuality = static_cast<BYTE>(iQuality);
    description.lfPitchAndFamily = static_cast<BYTE>(iPitchAndFamily);
    if (pszFaceName) {
        const std::u16string_view face(pszFaceName);
        // At most LF_FACESIZE - 1 units, 31 of 32, are copied. The description began zeroed, so
        // the name keeps its NUL even when it is cut.
        std::copy_n(face.begin(), std::min<std::size_t>(face.size(), LF_FACESIZE - 1), description.lfFaceName);
    }
    return CreateFontIndirectW(&description);
}

HGDIOBJ SelectObject(HDC hdc, HGDIOBJ h) {
    DeviceContext* dc = liveDC(hdc);
    const auto font = static_cast<HFONT>(h);
    const gfx::Font* resolved = manager().stock().font(font);
    // Both handles are checked before anything changes, so a failed call leaves the selection as
    // it was. A handle that is not a live font ends here too.
    if (!dc || !resolved) return nullptr;
    // This must be read before the new handle is stored: the caller needs it to restore the old
    // font.
    const HFONT previous = selectedFont(*dc);
    dc->font = font;
    dc->canvas->setFont(*resolved);
    return previous;
}

BOOL GetTextExtentPoint32W(HDC hdc, LPCWSTR lpString, int c, SIZE* psizl) {
    DeviceContext* dc = liveDC(hdc);
    // A null string is accepted when the count is 0, and is then measured as empty text.
    if (!dc || !psizl || c < 0 || (c > 0 && !lpString)) return FALSE;
    const std::u16string_view text =
        c > 0 ? std::u16string_view(lpString, static_cast<std::size_t>(c)) : std::u16string_view{};
    const gfx::Size size = gfx::measureText(dc->canvas->font(), text);
    *psizl = SIZE{size.width, size.height};
    return TRUE;
}

BOOL GetTextMetricsW(HDC hdc, LPTEXTMETRICW lptm) {
    DeviceContext* dc = liveDC(hdc);
    if (!dc || !lptm) return FALSE;
    const gfx::Font& font = dc->canvas->font();
    const gfx::FontMetrics figures = gfx::fontMetrics(font);
    const LOGFONTW* description = manager().stock().fontDescription(selectedFont(*dc));
    TEXTMETRICW metrics{};
    metrics.tmHeight = figures.lineHeight;
    metrics.tmAscent = figures.ascent;
    metrics.tmDescent = figures.descent;
    // The part of the line height beyond the em: a line of 16 with an em of 13 has 3.
    metrics.tmInternalLeading = figures.lineHeight - figures.em;
    metrics.tmExternalLeading = 0;
    metrics.tmAveCharWidth = platform::user::baseUnitsOf(font).x;
    metrics.tmMaxCharWidth = figures.maxCharWidth;
    // A weight of 0 in a LOGFONTW means no preference, so the font's own bold flag decides between
    // 700 and 400.
    metrics.tmWeight = description && description->lfWeight ? description->lfWeight : (font.bold ? FW_BOLD : FW_NORMAL);
    metrics.tmDigitizedAspectX = 96;
    metrics.tmDigitizedAspectY = 96;
    metrics.tmFirstChar = u' ';
    metrics.tmLastChar = u'\xFFFC';
    metrics.tmDefaultChar = u'\xFFFD';
    metrics.tmBreakChar = u' ';
    metrics.tmItalic = font.italic ? 1 : 0;
    metrics.tmUnderlined = description ? description->lfUnderline : 0;
    metrics.tmStruckOut = description ? description->lfStrikeOut : 0;
    metrics.tmPitchAndFamily = description ? description->lfPitchAndFamily : 0;
    metrics.tmCharSet = description ? description->lfCharSet : DEFAULT_CHARSET;
    *lptm = metrics;
    return TRUE;
}
