// Handles of cursors, icons, brushes and fonts: stock shapes and colours encoded in the handle value,
// icons made from images and fonts made from their descriptions kept in tables.
#pragma once

#include <map>
#include <string>
#include <optional>

#include "platform/gfx/Canvas.h"
#include "platform/gfx/Image.h"
#include "platform/host/Host.h"
#include "platform/user/HandleTable.h"
#include "platform/win32/Win32.h"

namespace platform::user {

class StockObjects {
public:
    StockObjects();

    // LoadCursorW(NULL, IDC_*): null for an unknown id.
    static HCURSOR stockCursor(WORD id);
    static std::optional<host::CursorShape> cursorShape(HCURSOR cursor);

    // LoadIconW(NULL, IDI_APPLICATION) and icons built from images (e.g. from resources).
    HICON stockIcon(WORD id);
    HICON addIcon(gfx::Image image);
    bool destroyIcon(HICON icon);
    const gfx::Image* iconImage(HICON icon) const;
    // Icons loaded from resources are shared: one handle per resource name.
    HICON resourceIcon(const std::u16string& key) const;
    void rememberResourceIcon(const std::u16string& key, HICON icon) { m_resourceIcons[key] = icon; }

    // Brushes: (HBRUSH)(COLOR_* + 1), GetSysColorBrush and CreateSolidBrush all resolve to a colour.
    static HBRUSH sysColorBrush(int index);
    static HBRUSH solidBrush(COLORREF color);
    static std::optional<gfx::Color> brushColor(HBRUSH brush);

    // Fonts: what text is drawn with, and the description a program gave (GetObjectW hands it back).
    HFONT addFont(const gfx::Font& font, const LOGFONTW& description);
    bool destroyFont(HFONT font);
    const gfx::Font* font(HFONT font) const;
    const LOGFONTW* fontDescription(HFONT font) const;

private:
    struct Icon {
        gfx::Image image;
    };
    struct FontObject {
        gfx::Font font;
        LOGFONTW description;
    };
    HandleTable<Icon> m_icons;
    HandleTable<FontObject> m_fonts;
    HICON m_applicationIcon = nullptr;
    std::map<std::u16string, HICON> m_resourceIcons;
};

}  // namespace platform::user
