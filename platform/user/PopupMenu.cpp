// The menu window: placing it on the screen, its procedure, and drawing the items with the dialog's
// look (mnemonic underlines, separators, greyed items, right-aligned accelerators, the highlight).
#include "platform/user/PopupMenu.h"

#include <algorithm>

#include "platform/user/DeviceContext.h"
#include "platform/user/FontResolution.h"
#include "platform/user/Mnemonics.h"
#include "platform/user/SystemMetrics.h"
#include "platform/user/WindowManager.h"

namespace platform::user {

namespace {

// Shows a popup menu as a window that draws its own items. Opening computes a place on the screen
// and creates the window with the object's pointer as creation parameter; the window procedure
// keeps that pointer in the window's extra bytes and uses it to route painting back to the object.
// Layout coordinates double as client coordinates, so hit testing, invalidation and painting all
// work from the same item rectangles. Changing the highlight only invalidates rows; the colours
// are chosen when WM_PAINT arrives.
gfx::Color systemColor(int index) { return SystemMetrics::toColor(SystemMetrics::sysColor(index)); }

// The glyphs are drawn for 96 dpi; `unit` pixels stand for each of their pixels at the scale.
void drawCheckMark(gfx::Canvas& canvas, gfx::Point centre, gfx::Color color, int unit) {
    const int u = unit;
    for (int thick = 0; thick < 2 * u; ++thick)
        for (int across = 0; across < u; ++across) {
            const int x = centre.x + across;
            const int y = centre.y + thick;
            canvas.line({x - 4 * u, y - u}, {x - u, y + 2 * u}, color);
            canvas.line({x - u, y + 2 * u}, {x + 4 * u, y - 3 * u}, color);
        }
}

// Built from vertical lines that shorten towards the right. With unit 1 the first is at tip.x - 4
// and spans tip.y - 3 to tip.y + 3; the last, at tip.x - 1, has shrunk to the point tip.y.
void drawSubmenuArrow(gfx::Canvas& canvas, gfx::Point tip, gfx::Color color, int unit) {
    for (int i = 0; i < 4 * unit; ++i)
        canvas.line({tip.x - 4 * unit + i, tip.y - 3 * unit + i}, {tip.x - 4 * unit + i, tip.y + 3 * unit - i}, color);
}

}  // namespace

// The layout is computed from m_items and m_font, so both must stay declared before m_layout in
// the class.
PopupMenu::PopupMenu(HMENU menu, std::vector<MenuItem> items)
    : m_menu(menu),
      m_items(std::move(items)),
      m_font(defaultFont(manager().scale())),
      m_layout(m_items, m_font, manager().scale()) {}

// The window holds a raw pointer to this object, so it must be gone before the members are.
PopupMenu::~PopupMenu() { close(); }

void PopupMenu::registerClass() {
    if (manager().classes().find(POPUPMENU_CLASS)) return;
    WindowClass windowClass;
    windowClass.name = POPUPMENU_CLASS;
    windowClass.style = CS_SAVEBITS;
    windowClass.procedure = &PopupMenu::procedure;
    windowClass.windowExtraBytes = sizeof(LONG_PTR);  // the PopupMenu that the window shows
    windowClass.cursor = StockObjects::stockCursor(32512);
    manager().classes().add(std::move(windowClass));
}

gfx::Rect PopupMenu::placement(gfx::Point at, gfx::Size size, UINT flags, gfx::Size screen) {
    int x = at.x;
    if (flags & TPM_RIGHTALIGN) x -= size.width;
    else if (flags & TPM_CENTERALIGN) x -= size.width / 2;
    int y = at.y;
    if (flags & TPM_BOTTOMALIGN) y -= size.height;
    else if (flags & TPM_VCENTERALIGN) y -= size.height / 2;
    // Past the right or bottom edge a menu that starts at the point opens on its other side if it fits
    // there; any other is pushed back against the edge.
    if (x + size.width > screen.width) {
        // Only an unshifted menu flips. On a screen 800 wide, a menu of 200 at x = 700 would end
        // at 900, so it opens at 500. At x = 150 on a screen 300 wide, flipping would give -50, so
        // it is pushed back to 100.
        const bool flips = x == at.x && at.x - size.width >= 0;
        x = flips ? at.x - size.width : screen.width - size.width;
    }
    if (y + size.height > screen.height) {
        const bool flips = y == at.y && at.y - size.height >= 0;
        y = flips ? at.y - size.height : screen.height - size.height;
    }
    // A menu larger than the screen came out negative above; its top-left corner stays visible and
    // the far side is cut off.
    x = std::max(0, x);
    y = std::max(0, y);
    return gfx::Rect::fromPointSize({x, y}, size);
}

bool PopupMenu::open(HWND owner, gfx::Point at, UINT flags) {
    registerClass();
    const gfx::Rect place = placement(at, m_layout.size(), flags, manager().host().screenSize());
    CreateParams params;
    params.exStyle = WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE;
    params.className = POPUPMENU_CLASS;
    params.windowName = u"";
    params.style = WS_POPUP | WS_CLIPSIBLINGS;
    params.x = place.left;
    params.y = place.top;
    params.width = place.width();
    params.height = place.height();
    // Owned by the top-level window, even for a menu that a child tracks, so that it goes with it.
    Window* ownerWindow = manager().find(owner);
    params.parent = ownerWindow ? manager().root(*ownerWindow).handle : owner;
    // Reaches the procedure as lpCreateParams in WM_NCCREATE, before create() returns and m_window
    // is set.
    params.param = this;
    m_window = manager().create(params);
    if (!m_window) return false;
    manager().showWindow(m_window, SW_SHOWNA);
    // Looks the window up again, since a window destroyed while being shown does not count as
    // opened.
    return isOpen();
}

void PopupMenu::close() {
    // The member is cleared before destroying, so WM_NCDESTROY finds nothing to reset and a nested
    // or repeated close() does nothing.
    const HWND window = m_window;
    m_window = nullptr;
    if (window && manager().find(window)) manager().destroy(window);
}

// The handle alone is not enough: the window can be destroyed from elsewhere, for instance along
// with its owner.
bool PopupMenu::isOpen() const { return m_window && manager().find(m_window); }

gfx::Rect PopupMenu::screenRect() const {
    const Window* w = manager().find(m_window);
    return w ? w->rect : gfx::Rect{};
}

int PopupMenu::itemAtScreen(gfx::Point screen) const {
    const gfx::Rect rect = screenRect();
    if (!rect.contains(screen)) return -1;
    return m_layout.itemAt({screen.x - rect.left, screen.y - rect.top});
}

// An index out of range means no highlight. Moving from row 2 to row 5 invalidates just those two;
// -1 is ignored by invalidateItem.
void PopupMenu::setHot(int index) {
    if (index < -1 || index >= static_cast<int>(m_items.size())) index = -1;
    if (index == m_hot) return;
    invalidateItem(m_hot);
    m_hot = index;
    invalidateItem(m_hot);
}

void PopupMenu::invalidateItem(int index) const {
    Window* w = manager().find(m_window);
    if (!w || index < 0) return;
    const gfx::Rect rect = m_layout.itemRect(static_cast<std::size_t>(index));
    manager().painter().invalidate(*w, &rect, false);
}

LRESULT CALLBACK PopupMenu::procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // Null until WM_NCCREATE has stored the pointer and again after WM_NCDESTROY, so each use
    // below checks it.
    auto* self = reinterpret_cast<PopupMenu*>(manager().windowLong(hwnd, 0, true));
    switch (message) {
    case WM_NCCREATE:
        if (const auto* cs = reinterpret_cast<const CREATESTRUCTW*>(lParam))
            manager().setWindowLong(hwnd, 0, reinterpret_cast<LONG_PTR>(cs->lpCreateParams), true);
        return TRUE;
    case WM_MOUSEACTIVATE: return MA_NOACTIVATE;
    case WM_ERASEBKGND: return 1;  // the paint covers every pixel
    case WM_PAINT: {
        PAINTSTRUCT paint{};
        const HDC dc = manager().painter().beginPaint(hwnd, paint);
        if (gfx::Canvas* canvas = dc ? canvasFromDC(dc) : nullptr; canvas && self) self->paint(*canvas);
        // Runs even when nothing was drawn, to keep beginPaint and endPaint paired.
        manager().painter().endPaint(hwnd, paint);
        return 0;
    }
    case WM_NCDESTROY:
        // Messages arriving after this must not reach the object; the local copy still serves the
        // next line.
        manager().setWindowLong(hwnd, 0, 0, true);
        if (self && self->m_window == hwnd) self->m_window = nullptr;
        return 0;
    default: return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

void PopupMenu::paint(gfx::Canvas& canvas) const {
    const gfx::Rect all = gfx::Rect::fromPointSize({0, 0}, m_layout.size());
    canvas.setFont(m_font);
    canvas.fillRect(all, systemColor(COLOR_MENU));
    canvas.frameRect(all, systemColor(COLOR_BTNSHADOW));
    for (std::size_t i = 0; i < m_items.size(); ++i) paintItem(canvas, i);
}

void PopupMenu::paintItem(gfx::Canvas& canvas, std::size_t index) const {
    const MenuItem& item = m_items[index];
    const gfx::Rect rect = m_layout.itemRect(index);
    if (item.isSeparator()) {
        const int y = rect.top + rect.height() / 2;
        canvas.line({rect.left + 1, y}, {rect.right - 2, y}, systemColor(COLOR_BTNSHADOW));
        canvas.line({rect.left + 1, y + 1}, {rect.right - 2, y + 1}, systemColor(COLOR_BTNHIGHLIGHT));
        return;
    }
    const bool hot = static_cast<int>(index) == m_hot;
    const gfx::Color background = systemColor(hot ? COLOR_HIGHLIGHT : COLOR_MENU);
    if (hot) canvas.fillRect(rect, background);
    // Disabled wins over highlighted: a greyed item under the highlight keeps grey text on the
    // highlight background.
    const gfx::Color ink = systemColor(!item.isEnabled() ? COLOR_GRAYTEXT : hot ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT);
    const int middle = rect.top + rect.height() / 2;
    const int unit = manager().scale().pixels(1);
    if (item.flags & MF_CHECKED) drawCheckMark(canvas, {rect.left + m_layout.checkColumn() / 2, middle}, ink, unit);
    if (item.isPopup()) drawSubmenuArrow(canvas, {rect.right - 6 * unit, middle}, ink, unit);

    const MenuItemText text = splitItemText(item.text);
    const std::u16string label = withoutPrefixes(text.label);
    gfx::TextStyle style;
    style.ellipsis = false;
    style.color = ink;
    style.background = background;
    // Label and accelerator share this rectangle, one from its left edge and the other aligned to
    // its right.
    const gfx::Rect textRect{m_layout.labelLeft(), rect.top, m_layout.acceleratorRight(), rect.bottom};
    canvas.drawText(textRect, label, style);
    if (!text.accelerator.empty()) {
        style.align = gfx::HAlign::Right;
        canvas.drawText(textRect, text.accelerator, style);
    }
    // Searched in the text that still has its prefixes, but used as an index into the stripped
    // label.
    const std::size_t marked = mnemonicIndex(text.label);
    if (marked == std::u16string::npos || marked >= label.size()) return;
    // The underline sits just below the baseline of the vertically centred line of text.
    const int lineHeight = gfx::lineHeight(m_font);
    // For a row at top 40, height 22 and line height 16, this gives 40 + 3 + 16 - 2 = 57.
    const int underline = rect.top + (rect.height() - lineHeight) / 2 + lineHeight - 2;
    // The marked character's extent is the difference of two prefix widths: for "Exit" with index
    // 1, from the end of "E" to the end of "Ex".
    const int from = textRect.left + gfx::measureText(m_font, std::u16string_view(label).substr(0, marked)).width;
    const int to = textRect.left + gfx::measureText(m_font, std::u16string_view(label).substr(0, marked + 1)).width;
    if (to > from) canvas.line({from, underline}, {to - 1, underline}, ink);
}

}  // namespace platform::user
