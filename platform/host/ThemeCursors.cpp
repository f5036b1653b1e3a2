// Reading the cursor theme's choice, finding a cursor's file along the themes' search path, and loading
// its images at the chosen size with libXcursor.
#include "platform/host/ThemeCursors.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include "platform/host/DesktopDpi.h"

#if defined(PELLITON_HOST_XCURSOR)
#include <X11/Xcursor/Xcursor.h>
// X.h names a query class CursorShape, which is our enum's name.
#undef CursorShape
#endif

namespace platform::host {

namespace {

// Finds the mouse cursor for a shape in the desktop's cursor theme and falls back to a drawn one.
// cursorThemeChoice settles theme and pixel size from the given variables, the X resources and the
// dpi; a ThemeCursors object holds that choice and the search folders. For each request, cursor()
// asks themed(), which tries the shape's names through findFile and the themes it inherits from,
// then loads the images. Nothing is cached here, so each request searches the folders and reads
// the files again.
constexpr int kClassicThemeSize = 24;  // what desktops set at 96 dpi
constexpr int kMaxThemeSize = 512;
constexpr int kMaxInheritance = 8;  // themes that inherit in a circle end here

// A carriage return is dropped at the end only, so files with Windows line ends read the same.
std::string_view trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// The value of a resource in RESOURCE_MANAGER's text ("name:\tvalue" a line); the last one wins.
std::optional<std::string_view> resourceValue(std::string_view resources, std::string_view name) {
    // The returned view points into `resources` and is valid only as long as that text is.
    std::optional<std::string_view> found;
    while (!resources.empty()) {
        const auto end = resources.find('\n');
        const std::string_view line = resources.substr(0, end);
        resources = end == std::string_view::npos ? std::string_view{} : resources.substr(end + 1);
        const auto colon = line.find(':');
        // The whole name has to match; resource patterns with wildcards are not interpreted.
        if (colon != std::string_view::npos && trimmed(line.substr(0, colon)) == name)
            found = trimmed(line.substr(colon + 1));
    }
    return found;
}

// A whole number of pixels from 1 to the largest size themes are made at; nothing otherwise.
std::optional<int> sizeIn(std::string_view text) {
    // strtol needs a terminating zero, which a string_view does not promise, hence the copy.
    const std::string digits(trimmed(text));
    if (digits.empty()) return std::nullopt;
    char* end = nullptr;
    const long value = std::strtol(digits.c_str(), &end, 10);
    // The number must use up the whole text, so "24px" gives nothing. Sizes above the limit are
    // refused rather than clamped, and an overflowing number comes back as a huge value and fails
    // the same test.
    if (end != digits.c_str() + digits.size() || value < 1 || value > kMaxThemeSize) return std::nullopt;
    return static_cast<int>(value);
}

std::vector<std::string> split(std::string_view text, std::string_view separators) {
    std::vector<std::string> parts;
    while (!text.empty()) {
        const auto end = text.find_first_of(separators);
        const std::string_view part = trimmed(text.substr(0, end));
        // Empty parts are dropped, so "a,,b" gives two. folders() relies on this when it looks at
        // a part's first character.
        if (!part.empty()) parts.emplace_back(part);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    }
    return parts;
}

// The search path's folders, with a leading "~" as the home folder.
std::vector<std::string> folders(std::string_view path) {
    std::vector<std::string> result;
    const char* home = std::getenv("HOME");
    for (std::string folder : split(path, ":")) {
        if (folder[0] == '~') {
            // Without HOME the entry cannot be resolved and is left out of the path.
            if (!home) continue;
            folder = home + folder.substr(1);
        }
        result.push_back(std::move(folder));
    }
    return result;
}

bool isFile(const std::string& path) {
    // With an error code the call does not throw; a missing or unreadable path simply counts as no
    // file.
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);  // a link to a file counts: themes are full of them
}

// Xcursor's pixels are premultiplied; ours are straight.
std::uint32_t straight(std::uint32_t argb) {
    // Half-transparent red is 0x80800000 premultiplied: alpha 128, red 128 * 255 / 128 = 255, so
    // 0x80FF0000. The minimum catches a colour value larger than its alpha, which would otherwise
    // spill into the next channel, and alpha 0 returns early to avoid dividing by it.
    const std::uint32_t a = argb >> 24;
    if (a == 0) return 0;
    const auto channel = [&](int shift) { return std::min<std::uint32_t>(255, ((argb >> shift) & 0xFF) * 255 / a); };
    return (a << 24) | (channel(16) << 16) | (channel(8) << 8) | channel(0);
}

}  // namespace

// The variables win over the resources. With neither naming a theme, `theme` stays unset and
// themed() looks only in "default".
CursorThemeChoice cursorThemeChoice(const char* themeVariable, const char* sizeVariable,
                                    std::optional<std::string_view> resources, int dpi) {
    CursorThemeChoice choice;
    const std::string_view text = resources.value_or(std::string_view{});
    if (themeVariable && *themeVariable) choice.theme = themeVariable;
    else if (const auto theme = resourceValue(text, "Xcursor.theme"); theme && !theme->empty())
        choice.theme = std::string(*theme);
    // A variable that does not hold a usable size counts as not set, so the resource gets its
    // turn.
    std::optional<int> size = sizeVariable ? sizeIn(sizeVariable) : std::nullopt;
    if (!size)
        if (const auto value = resourceValue(text, "Xcursor.size")) size = sizeIn(*value);
    // A configured size was chosen for the desktop's own dpi, whereas the built-in 24 belongs to
    // the classic one. A size of 48 on a desktop at 192 gives 48 * 96 / 192 = 24 for a dpi of 96;
    // scaling it from the classic dpi instead would count the desktop's scale twice.
    const int desktopDpi = size ? xftDpi(text).value_or(kClassicDpi) : kClassicDpi;
    const double scaled = static_cast<double>(size.value_or(kClassicThemeSize)) * dpi / desktopDpi;
    // Clamped after scaling, since a valid size can leave the range when multiplied by the dpi.
    choice.size = std::clamp(static_cast<int>(std::lround(scaled)), 1, kMaxThemeSize);
    return choice;
}

ThemeCursors::ThemeCursors(CursorThemeChoice choice, const char* searchPath) : m_choice(std::move(choice)) {
#if defined(PELLITON_HOST_XCURSOR)
    // Without a path from the caller, libXcursor's own is used. Without the library the path stays
    // empty.
    if (!searchPath) searchPath = XcursorLibraryPath();
#endif
    if (searchPath) m_path = folders(searchPath);
}

// The names are tried in order, the CSS-style one before the older X names. The arrays are static,
// so the span stays valid after the call.
std::span<const char* const> ThemeCursors::names(CursorShape shape) {
    static constexpr const char* arrow[] = {"default", "left_ptr"};
    static constexpr const char* iBeam[] = {"text", "xterm"};
    static constexpr const char* wait[] = {"wait", "watch"};
    static constexpr const char* cross[] = {"crosshair", "cross", "tcross"};
    static constexpr const char* sizeWE[] = {"ew-resize", "sb_h_double_arrow"};
    static constexpr const char* sizeNS[] = {"ns-resize", "sb_v_double_arrow"};
    static constexpr const char* sizeNWSE[] = {"nwse-resize", "bd_double_arrow", "size_fdiag"};
    static constexpr const char* sizeNESW[] = {"nesw-resize", "fd_double_arrow", "size_bdiag"};
    static constexpr const char* sizeAll[] = {"move", "fleur"};
    static constexpr const char* no[] = {"not-allowed", "crossed_circle"};
    static constexpr const char* hand[] = {"pointer", "hand2", "hand1"};
    // Themes without a column cursor fall back to the plain horizontal one.
    static constexpr const char* columnResize[] = {"col-resize", "ew-resize", "sb_h_double_arrow"};
    switch (shape) {
    case CursorShape::Arrow: return arrow;
    case CursorShape::IBeam: return iBeam;
    case CursorShape::Wait: return wait;
    case CursorShape::Cross: return cross;
    case CursorShape::SizeWE: return sizeWE;
    case CursorShape::SizeNS: return sizeNS;
    case CursorShape::SizeNWSE: return sizeNWSE;
    case CursorShape::SizeNESW: return sizeNESW;
    case CursorShape::SizeAll: return sizeAll;
    case CursorShape::No: return no;
    case CursorShape::Hand: return hand;
    case CursorShape::ColumnResize: return columnResize;
    }
    // A value outside the enum has no names, so no theme file is found and cursor() draws the
    // shape.
    return {};
}

ThemeCursor ThemeCursors::cursor(CursorShape shape) const {
    if (std::optional<ThemeCursor> fromTheme = themed(shape)) return std::move(*fromTheme);
    CursorArt art = drawCursor(shape, drawnSize());
    // A drawn cursor has an empty name and a single frame with delay 0, so callers get the same
    // structure either way.
    return ThemeCursor{{}, {std::move(art)}, {0}};
}

std::optional<ThemeCursor> ThemeCursors::themed(CursorShape shape) const {
#if defined(PELLITON_HOST_XCURSOR)
    std::vector<std::string> themes;
    if (m_choice.theme) themes.push_back(*m_choice.theme);
    // "default" comes last as the fallback, and is not searched twice when it is the chosen theme
    // already.
    if (!m_choice.theme || *m_choice.theme != "default") themes.emplace_back("default");
    for (const std::string& theme : themes)
        for (const char* name : names(shape)) {
            // The search goes through the parents before the next name is tried, so a parent's
            // "left_ptr" is found only after "default" has failed in the theme and all it inherits
            // from.
            const std::optional<std::string> file = findFile(theme, name, 0);
            if (!file) continue;
            // libXcursor picks the nearest size the file has, so the images may differ from the
            // size asked for. The pointer frees them on every way out of the loop.
            const std::unique_ptr<XcursorImages, void (*)(XcursorImages*)> images(
                XcursorFilenameLoadImages(file->c_str(), m_choice.size), XcursorImagesDestroy);
            // A file that cannot be loaded does not end the search; the next name or theme is
            // tried.
            if (!images || images->nimage < 1) continue;
            ThemeCursor cursor{name, {}, {}};
            for (int i = 0; i < images->nimage; ++i) {
                const XcursorImage& image = *images->images[i];
                CursorArt art;
                art.size = {static_cast<int>(image.width), static_cast<int>(image.height)};
                art.hotspot = {static_cast<int>(image.xhot), static_cast<int>(image.yhot)};
                // Widened before multiplying, so the product is not cut to the width of the
                // image's own fields.
                const std::size_t count = static_cast<std::size_t>(image.width) * image.height;
                art.argb.reserve(count);
                for (std::size_t p = 0; p < count; ++p) art.argb.push_back(straight(image.pixels[p]));
                cursor.frames.push_back(std::move(art));
                // Frames and delays are filled in step: delay i, in milliseconds, belongs to frame
                // i.
                cursor.delays.push_back(image.delay);
            }
            return cursor;
        }
#else
    (void)shape;
#endif
    return std::nullopt;
}

std::optional<std::string> ThemeCursors::findFile(const std::string& theme, std::string_view name, int depth) const {
    // A theme name must be a single folder name: one with a slash could lead out of the search
    // folders. Depth starts at 0, so the theme itself and up to eight generations of parents are
    // searched.
    if (theme.empty() || theme.find('/') != std::string::npos || depth > kMaxInheritance) return std::nullopt;
    // All folders are searched for the theme itself before any parent, so its own file wins even
    // from the last folder.
    for (const std::string& folder : m_path) {
        std::string file = folder + "/" + theme + "/cursors/" + std::string(name);
        if (isFile(file)) return file;
    }
    // Parents are followed depth first, in the order listed; a theme that names itself is skipped
    // at once instead of using up the depth.
    for (const std::string& parent : inheritedThemes(theme))
        if (parent != theme)
            if (std::optional<std::string> file = findFile(parent, name, depth + 1)) return file;
    return std::nullopt;
}

// The Inherits= line of the theme's index.theme, from the first folder that has one.
std::vector<std::string> ThemeCursors::inheritedThemes(const std::string& theme) const {
    for (const std::string& folder : m_path) {
        std::ifstream index(folder + "/" + theme + "/index.theme");
        // Only a folder without a readable index.theme passes the question on to the next one.
        if (!index) continue;
        std::string line;
        while (std::getline(index, line)) {
            const std::string_view text = trimmed(line);
            const auto equals = text.find('=');
            if (equals != std::string_view::npos && trimmed(text.substr(0, equals)) == "Inherits")
                return split(text.substr(equals + 1), ",;");
        }
        // The first index found settles it: with no Inherits line the theme has no parents,
        // whatever later folders say.
        return {};
    }
    return {};
}

}  // namespace platform::host
