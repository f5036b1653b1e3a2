// Stock cursors, the procedural application icon, icon images and brush colours.
#include "platform/user/StockObjects.h"

#include <algorithm>
#include <memory>
#include <string_view>

#include "platform/user/ControlServices.h"
#include "platform/user/FontResolution.h"

#include "platform/user/HandleTags.h"
#include "platform/user/SystemMetrics.h"

namespace platform::user {

namespace {

// Packs a kind and a small value into the handle itself, so nothing is allocated or freed. The
// value must fit below kTagShift, or it would alter the tag.
std::uintptr_t tagged(std::uint64_t tag, std::uint64_t value) {
    return static_cast<std::uintptr_t>((tag << kTagShift) | value);
}

bool hasTag(const void* handle, std::uint64_t tag) {
    return (reinterpret_cast<std::uintptr_t>(handle) >> kTagShift) == tag;
}

// Means something only once hasTag has confirmed the kind of handle.
std::uint64_t payload(const void* handle) {
    return reinterpret_cast<std::uintptr_t>(handle) & ((1ull << kTagShift) - 1);
}

// A framed window with a title bar: drawn, not loaded, so that no file is needed. Designed on 32 x 32
// pixels and drawn at the icon size of the scale.
gfx::Image drawApplicationIcon(const DisplayScale& scale) {
    const int size = scale.pixels(32);
    // Edges are scaled, not widths, so edges that coincide in the design still coincide at any
    // scale. At double size {2, 4, 30, 9} becomes {4, 8, 60, 18}.
    const auto at = [&](const gfx::Rect& r) {
        return gfx::Rect{scale.pixels(r.left), scale.pixels(r.top), scale.pixels(r.right), scale.pixels(r.bottom)};
    };
    gfx::Image image({size, size});
    image.fill({0, 0, 0, 0});
    gfx::Canvas canvas(image);
    canvas.fillRect(at({2, 4, 30, 28}), {255, 255, 255});
    canvas.fillRect(at({2, 4, 30, 9}), {0, 84, 166});
    // Drawn after the body and the title bar, which would otherwise cover its edges.
    canvas.frameRect(at({2, 4, 30, 28}), {40, 40, 40}, scale.pixels(1));
    canvas.fillRect(at({6, 13, 26, 15}), {120, 120, 120});
    canvas.fillRect(at({6, 18, 22, 20}), {120, 120, 120});
    return image;
}

}  // namespace

// Separate tags let a handle's kind be read from its value, as isFontHandle does.
StockObjects::StockObjects() : m_icons(kIconTag), m_fonts(kFontTag) {}

// An unchanged scale returns early, so the cached handles remain the current ones.
void StockObjects::setScale(const DisplayScale& scale) {
    if (scale == m_scale) return;
    m_scale = scale;
    // Made anew at the new scale on their next use; the handles given out before stay valid.
    m_defaultGuiFont = nullptr;
    m_systemFont = nullptr;
    m_applicationIcon = nullptr;
}

// Builds the handle first and lets cursorShape judge it, so the switch there is the one list of
// valid ids. A cursor added to that switch is accepted here too.
HCURSOR StockObjects::stockCursor(WORD id) {
    const auto cursor = reinterpret_cast<HCURSOR>(tagged(kCursorTag, id));
    return cursorShape(cursor) ? cursor : nullptr;
}

HCURSOR columnResizeCursor() { return StockObjects::stockCursor(StockObjects::kColumnResizeCursor); }

// The tag is checked before the payload, since another kind of handle could carry the same number.
std::optional<host::CursorShape> StockObjects::cursorShape(HCURSOR cursor) {
    using host::CursorShape;
    if (!hasTag(cursor, kCursorTag)) return std::nullopt;
    switch (payload(cursor)) {
    case 32512: return CursorShape::Arrow;
    case 32513: return CursorShape::IBeam;
    case 32514: return CursorShape::Wait;
    case 32515: return CursorShape::Cross;
    case 32642: return CursorShape::SizeNWSE;
    case 32643: return CursorShape::SizeNESW;
    case 32644: return CursorShape::SizeWE;
    case 32645: return CursorShape::SizeNS;
    case 32646: return CursorShape::SizeAll;
    case 32648: return CursorShape::No;
    case 32649: return CursorShape::Hand;
    case kColumnResizeCursor: return CursorShape::ColumnResize;
    default: return std::nullopt;
    }
}

HICON StockObjects::stockIcon(WORD id) {
    if (id != 32512) return nullptr;
    // Drawn on the first request and again after setScale has dropped the handle. Requests in
    // between share one icon.
    if (!iconImage(m_applicationIcon)) m_applicationIcon = addIcon(drawApplicationIcon(m_scale));
    return m_applicationIcon;
}

// The table owns the image until destroyIcon removes it. A null image gets no handle.
HICON StockObjects::addIcon(gfx::Image image) {
    if (image.isNull()) return nullptr;
    return reinterpret_cast<HICON>(m_icons.insert(std::make_unique<Icon>(Icon{std::move(image), {}})));
}

// `primary` answers lookups without a size, while `images` serves those that ask for one.
HICON StockObjects::addIcon(gfx::Image primary, gfx::Icon images) {
    if (primary.isNull()) return nullptr;
    return reinterpret_cast<HICON>(m_icons.insert(std::make_unique<Icon>(Icon{std::move(primary), std::move(images)})));
}

// A primary image of exactly the requested size wins, and it also serves when there is no set to
// choose from. The pointer leads into the table's object, so it must not be kept past destroyIcon.
const gfx::Image* StockObjects::iconImage(HICON icon, gfx::Size size) const {
    const Icon* found = m_icons.find(reinterpret_cast<std::uintptr_t>(icon));
    if (!found) return nullptr;
    if (found->image.size() == size || found->images.isEmpty()) return &found->image;
    return found->images.bestFor(size);
}

bool StockObjects::destroyIcon(HICON icon) {
    // Without the second test a null handle would equal a stock icon not yet drawn and count as
    // destroyed.
    if (icon == m_applicationIcon && icon) return true;  // shared, never freed
    // Icons kept by resource key are shared as well: destroying one reports success and leaves it
    // in place, so other holders of the handle can go on using it.
    for (const auto& [key, shared] : m_resourceIcons)
        if (shared == icon && iconImage(icon)) return true;
    return m_icons.remove(reinterpret_cast<std::uintptr_t>(icon)) != nullptr;
}

const gfx::Image* StockObjects::iconImage(HICON icon) const {
    const Icon* found = m_icons.find(reinterpret_cast<std::uintptr_t>(icon));
    return found ? &found->image : nullptr;
}

// A key whose icon is no longer in the table counts as not found.
HICON StockObjects::resourceIcon(const std::u16string& key) const {
    auto it = m_resourceIcons.find(key);
    return it != m_resourceIcons.end() && iconImage(it->second) ? it->second : nullptr;
}

// The handle carries the index, not the colour, so brushColor looks the colour up anew on each
// call.
HBRUSH StockObjects::sysColorBrush(int index) {
    if (index < 0 || index > 30) return nullptr;
    return reinterpret_cast<HBRUSH>(tagged(kSysBrushTag, static_cast<std::uint64_t>(index)));
}

// The mask keeps the three colour bytes and drops the top one. Equal colours give equal handles,
// and there is nothing to free.
HBRUSH StockObjects::solidBrush(COLORREF color) {
    return reinterpret_cast<HBRUSH>(tagged(kSolidBrushTag, color & 0xFFFFFF));
}

std::optional<gfx::Color> StockObjects::brushColor(HBRUSH brush) {
    const auto value = reinterpret_cast<std::uintptr_t>(brush);
    // A system colour index plus one may stand in for a brush handle, the one being added because
    // 0 is the null brush. The value 6 therefore means index 5.
    if (value >= 1 && value <= 31) return SystemMetrics::toColor(SystemMetrics::sysColor(static_cast<int>(value - 1)));
    if (hasTag(brush, kSysBrushTag))
        return SystemMetrics::toColor(SystemMetrics::sysColor(static_cast<int>(payload(brush))));
    if (hasTag(brush, kSolidBrushTag)) return SystemMetrics::toColor(static_cast<COLORREF>(payload(brush)));
    return std::nullopt;
}

// Keeps the description beside the resolved font, so fontDescription can return what was asked for
// and not what was found.
HFONT StockObjects::addFont(const gfx::Font& font, const LOGFONTW& description) {
    return reinterpret_cast<HFONT>(m_fonts.insert(std::make_unique<FontObject>(FontObject{font, description})));
}

HFONT StockObjects::createFont(const LOGFONTW& description) {
    LOGFONTW kept = description;
    // The caller's face name may fill the whole array. Ending it here, in a copy, bounds it before
    // fontFromDescription reads it.
    kept.lfFaceName[LF_FACESIZE - 1] = 0;
    // Resolved at the scale of this moment; a later setScale does not change fonts already
    // created.
    return addFont(fontFromDescription(kept, m_scale), kept);
}

// Only two ids have a slot, and any other gives null. The font is made on first use and kept in
// its slot.
HFONT StockObjects::stockFont(int id) {
    HFONT* slot = id == DEFAULT_GUI_FONT ? &m_defaultGuiFont : id == SYSTEM_FONT ? &m_systemFont : nullptr;
    if (!slot) return nullptr;
    // Asks the table instead of testing for null, so an empty slot and a handle without a font are
    // both filled anew.
    if (!font(*slot)) {
        // The dialog font for controls; the face canvases start with for device contexts.
        const std::u16string_view face = id == DEFAULT_GUI_FONT ? u"MS Shell Dlg" : u"DejaVu Sans";
        // Zeroed first, because the face is copied below without a terminator and relies on the
        // zeros behind it.
        LOGFONTW description{};
        description.lfHeight = defaultFontHeight(m_scale);
        description.lfWeight = FW_NORMAL;
        description.lfCharSet = DEFAULT_CHARSET;
        std::copy(face.begin(), face.end(), description.lfFaceName);
        *slot = createFont(description);
    }
    return *slot;
}

// Null is ruled out first, as it would equal a slot not yet filled.
bool StockObjects::isStockFont(HFONT handle) const {
    return handle && (handle == m_defaultGuiFont || handle == m_systemFont) && font(handle);
}

// Looks at the tag alone, so the handle of a destroyed font still counts; font() tells whether it
// exists.
bool StockObjects::isFontHandle(const void* handle) { return hasTag(handle, kFontTag); }

// A stock font stays in place and success is reported, since its handle is shared. For other
// handles the result says whether there was a font to remove.
bool StockObjects::destroyFont(HFONT font) {
    if (isStockFont(font)) return true;
    return m_fonts.remove(reinterpret_cast<std::uintptr_t>(font)) != nullptr;
}

// The pointer leads into the table's object and ends with destroyFont. An unknown handle gives
// null.
const gfx::Font* StockObjects::font(HFONT font) const {
    const FontObject* found = m_fonts.find(reinterpret_cast<std::uintptr_t>(font));
    return found ? &found->font : nullptr;
}

const LOGFONTW* StockObjects::fontDescription(HFONT font) const {
    const FontObject* found = m_fonts.find(reinterpret_cast<std::uintptr_t>(font));
    return found ? &found->description : nullptr;
}

}  // namespace platform::user
