// The desktop's cursor theme: which theme and size the desktop asks for, and each cursor shape looked
// up in it by its standard name, then by the older names themes still use, through libXcursor's files.
// Where no theme has a shape, our own drawing of it stands in, at the matching size.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host/CursorArt.h"
#include "platform/host/Host.h"

namespace platform::host {

struct CursorThemeChoice {
    std::optional<std::string> theme;  // nothing: the default theme
    int size = 24;  // the nominal size in pixels to pick the theme's images by
};

// As toolkits read it: XCURSOR_THEME, else the Xcursor.theme resource; XCURSOR_SIZE, else Xcursor.size.
// A size given is meant for the desktop's own dpi (its Xft.dpi, else 96) and is scaled to `dpi`; without
// one the size is 24 at 96 dpi, scaled likewise. `resources` is the RESOURCE_MANAGER text, if any.
CursorThemeChoice cursorThemeChoice(const char* themeVariable, const char* sizeVariable,
                                    std::optional<std::string_view> resources, int dpi);

struct ThemeCursor {
    std::string name;  // the name the theme has it under; empty for one of our drawings
    std::vector<CursorArt> frames;  // one, or an animation's frames
    std::vector<std::uint32_t> delays;  // milliseconds each frame shows, one a frame
};

class ThemeCursors {
public:
    // `searchPath`: folders separated by colons, as in XCURSOR_PATH; null for libXcursor's own path
    // (XCURSOR_PATH, else the usual icon folders).
    explicit ThemeCursors(CursorThemeChoice choice, const char* searchPath = nullptr);

    // The names a theme may give a shape: the standard one first.
    static std::span<const char* const> names(CursorShape shape);

    // The theme's cursor, else ours drawn at the size that matches the theme's.
    ThemeCursor cursor(CursorShape shape) const;
    // The first of the shape's names found in the chosen theme or a theme it inherits, then in the
    // default theme: a theme that has only an older name keeps its own look. Nothing where none has it.
    std::optional<ThemeCursor> themed(CursorShape shape) const;
    // The size our drawings are made at: a third larger than the theme's nominal size, whose images
    // leave less room around the shape (32 pixels beside the usual 24).
    int drawnSize() const { return m_choice.size * 4 / 3; }

private:
    std::optional<std::string> findFile(const std::string& theme, std::string_view name, int depth) const;
    std::vector<std::string> inheritedThemes(const std::string& theme) const;

    CursorThemeChoice m_choice;
    std::vector<std::string> m_path;
};

}  // namespace platform::host
