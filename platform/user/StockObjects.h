// Handles of cursors, icons, brushes and fonts: stock shapes and colours encoded in the handle value,
// icons made from images and fonts made from their descriptions kept in tables.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "platform/gfx/Canvas.h"
#include "platform/gfx/Icon.h"
#include "platform/gfx/Image.h"
#include "platform/host/Host.h"
#include "platform/user/DisplayScale.h"
#include "platform/user/HandleTable.h"
#include "platform/win32/Win32.h"

namespace platform::user {

class StockObjects {
public:
    StockObjects();

    // The scale fonts and the stock icon are made at; a change remakes them at the new one on their
    // next use.
    void setScale(const DisplayScale& scale);

    // LoadCursorW(NULL, IDC_*): null for an unknown id.
    static HCURSOR stockCursor(WORD id);
    // The common controls' own cursor for moving a divider between columns, beside the IDC_ ones.
    static constexpr WORD kColumnResizeCursor = 32760;
    static std::optional<host::CursorShape> cursorShape(HCURSOR cursor);

    // LoadIconW(NULL, IDI_APPLICATION) and icons built from images (e.g. from resources).
    HICON stockIcon(WORD id);
    HICON addIcon(gfx::Image image);
    // An icon whose every image is kept, so that drawing it at another size takes the image made for
    // that size; `primary` is the image chosen for the size it was loaded for.
    HICON addIcon(gfx::Image primary, gfx::Icon images);
    bool destroyIcon(HICON icon);
    const gfx::Image* iconImage(HICON icon) const;
    // The icon's image best fit to draw at `size`: of the same size, else the smallest larger one.
    const gfx::Image* iconImage(HICON icon, gfx::Size size) const;
    // Icons loaded from resources are shared: one handle per resource name.
    HICON resourceIcon(const std::u16string& key) const;
    void rememberResourceIcon(const std::u16string& key, HICON icon) { m_resourceIcons[key] = icon; }

    // Brushes: (HBRUSH)(COLOR_* + 1), GetSysColorBrush and CreateSolidBrush all resolve to a colour.
    static HBRUSH sysColorBrush(int index);
    static HBRUSH solidBrush(COLORREF color);
    static std::optional<gfx::Color> brushColor(HBRUSH brush);

    // Fonts: what text is drawn with, and the description a program gave (GetObjectW hands it back).
    HFONT addFont(const gfx::Font& font, const LOGFONTW& description);
    // CreateFontIndirectW: the font a description asks for, resolved once here so that drawing with
    // the handle later costs a table look-up only.
    HFONT createFont(const LOGFONTW& description);
    // GetStockObject(DEFAULT_GUI_FONT or SYSTEM_FONT): shared, made on first use, never freed.
    HFONT stockFont(int id);
    bool isStockFont(HFONT font) const;
    // A handle of the fonts' kind, live or stale: what DeleteObject must not take for a brush.
    static bool isFontHandle(const void* handle);
    // Frees a created font; a stock font is left alone and reported freed.
    bool destroyFont(HFONT font);
    const gfx::Font* font(HFONT font) const;
    const LOGFONTW* fontDescription(HFONT font) const;

private:
    struct Icon {
        gfx::Image image;
        gfx::Icon images;  // every image of the group it came from; empty for a single image
    };
    struct FontObject {
        gfx::Font font;
        LOGFONTW description;
    };
    HandleTable<Icon> m_icons;
    HandleTable<FontObject> m_fonts;
    HFONT m_defaultGuiFont = nullptr;
    HFONT m_systemFont = nullptr;
    DisplayScale m_scale;
    HICON m_applicationIcon = nullptr;
    std::map<std::u16string, HICON> m_resourceIcons;
};

}  // namespace platform::user
