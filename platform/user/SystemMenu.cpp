// The standard system-menu items, the rules that enable them, and opening the menu for a window.
#include "platform/user/SystemMenu.h"

#include "platform/user/MenuLoop.h"
#include "platform/user/WindowManager.h"

namespace platform::user {

namespace {

struct StandardItem {
    UINT id;
    const char16_t* text;  // null: a separator
};

// The order here is the order in the menu, since makeStandard appends the entries one by one.
constexpr StandardItem kStandardItems[] = {
    {SC_RESTORE, u"&Restore"},   {SC_MOVE, u"&Move"}, {SC_SIZE, u"&Size"},           {SC_MINIMIZE, u"Mi&nimize"},
    {SC_MAXIMIZE, u"Ma&ximize"}, {0, nullptr},        {SC_CLOSE, u"&Close\tAlt+F4"},
};

// The frame thickness that the window's style gives it.
gfx::Size frameThickness(const Window& w) {
    // The order of the tests matters. WS_CAPTION contains both WS_BORDER and WS_DLGFRAME, so a
    // captioned window without a sizing frame must get the dialog thickness before the plain
    // border is considered. At 96 dpi without overrides the results are 4, 3, 1 or 0 pixels.
    if (w.style & WS_THICKFRAME) return {manager().systemMetric(SM_CXFRAME), manager().systemMetric(SM_CYFRAME)};
    if ((w.style & WS_DLGFRAME) || (w.exStyle & WS_EX_DLGMODALFRAME))
        return {manager().systemMetric(SM_CXDLGFRAME), manager().systemMetric(SM_CYDLGFRAME)};
    if (w.style & WS_BORDER) return {manager().systemMetric(SM_CXBORDER), manager().systemMetric(SM_CYBORDER)};
    return {0, 0};
}

// A window that can be neither sized, minimised nor maximised (a modal box) has no use for the items
// that change its size: its menu holds Move and Close only, rather than four items greyed for good.
bool offersItem(UINT id, DWORD style) {
    const bool sizes = (style & (WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX)) != 0;
    return sizes || id == 0 || id == SC_MOVE || id == SC_CLOSE;
}

}  // namespace

HMENU SystemMenu::makeStandard(DWORD style) {
    MenuTable& menus = manager().menus();
    const HMENU menu = menus.create(true);
    for (const StandardItem& item : kStandardItems) {
        if (!offersItem(item.id, style)) continue;
        if (item.text) menus.append(menu, MF_STRING, item.id, item.text);
        else menus.append(menu, MF_SEPARATOR, 0, nullptr);
    }
    return menu;
}

HMENU SystemMenu::get(HWND hwnd, bool revert) {
    const Window* w = manager().find(hwnd);
    if (!w) return nullptr;
    MenuTable& menus = manager().menus();
    if (revert) {
        if (HMENU copy = menus.systemMenuOf(hwnd)) menus.destroy(copy);
        menus.setSystemMenu(hwnd, nullptr);
        return nullptr;
    }
    if (!(w->style & WS_SYSMENU)) return nullptr;
    HMENU copy = menus.systemMenuOf(hwnd);
    if (!copy) {
        copy = makeStandard(w->style);
        menus.setSystemMenu(hwnd, copy);
        updateStates(hwnd, copy);
    }
    return copy;
}

void SystemMenu::updateStates(HWND hwnd, HMENU menu) {
    const Window* w = manager().find(hwnd);
    if (!w) return;
    const bool minimized = w->showState == ShowState::Minimized;
    const bool maximized = w->showState == ShowState::Maximized;
    const bool normal = !minimized && !maximized;
    const bool noClose = w->windowClass && (w->windowClass->style & CS_NOCLOSE);
    // For a maximised window with both boxes, Restore, Minimize and Close are enabled, while Move,
    // Size and Maximize are grayed. When minimised, Maximize takes the place of Minimize.
    const struct {
        UINT id;
        bool enabled;
    } rules[] = {
        {SC_RESTORE, !normal},
        {SC_MOVE, normal},
        {SC_SIZE, normal && (w->style & WS_THICKFRAME) != 0},
        {SC_MINIMIZE, (w->style & WS_MINIMIZEBOX) != 0 && !minimized},
        {SC_MAXIMIZE, (w->style & WS_MAXIMIZEBOX) != 0 && !maximized},
        {SC_CLOSE, !noClose},
    };
    for (const auto& rule : rules) {
        auto at = manager().menus().locate(menu, rule.id, MF_BYCOMMAND);
        // The program may have deleted items from its copy, so a missing one is skipped.
        if (!at) continue;
        UINT& flags = at->item().flags;
        // Only the two state bits change, in place. Disabling leaves MF_GRAYED alone set,
        // whichever of the two was there before.
        flags = rule.enabled ? flags & ~(MF_GRAYED | MF_DISABLED) : (flags & ~MF_DISABLED) | MF_GRAYED;
    }
}

gfx::Point SystemMenu::underIcon(const Window& window) {
    const gfx::Rect outer = manager().windowRectOnScreen(window);
    const gfx::Size frame = frameThickness(window);
    // WS_CAPTION is two bits, so the whole mask is compared; a window with just a border or a
    // dialog frame has no caption band.
    const bool captioned = (window.style & WS_CAPTION) == WS_CAPTION;
    const int caption = captioned ? manager().systemMetric(SM_CYCAPTION) : 0;
    // With a sizing frame and a caption at 96 dpi, an outer corner at (100, 50) gives (104, 77): 4
    // for the frame, then 23 for the caption.
    return {outer.left + frame.width, outer.top + frame.height + caption};
}

void SystemMenu::open(HWND hwnd, gfx::Point at, bool fromKeyboard) {
    const HMENU menu = get(hwnd, false);
    if (!menu) return;
    // The window may have been minimised, restored or restyled since the copy was made or last
    // shown.
    updateStates(hwnd, menu);
    TrackRequest request;
    request.menu = menu;
    request.owner = hwnd;
    request.at = at;
    request.flags = TPM_LEFTALIGN | TPM_TOPALIGN | TPM_LEFTBUTTON;
    request.systemMenu = true;
    request.fromKeyboard = fromKeyboard;
    const TrackResult result = MenuLoop::track(request);
    // No command means the menu was dismissed. The window is looked up again because it may have
    // been destroyed while the menu was running.
    if (!result.command || !manager().find(hwnd)) return;
    // A choice made by keyboard has no mouse position, so it is sent with 0.
    const LPARAM point = result.byMouse ? MAKELPARAM(result.point.x, result.point.y) : 0;
    manager().send(hwnd, WM_SYSCOMMAND, result.command, point);
}

void SystemMenu::openFromKeyboard(HWND hwnd) {
    if (const Window* w = manager().find(hwnd)) open(hwnd, underIcon(*w), true);
}

void SystemMenu::openFromMouse(HWND hwnd) {
    if (const Window* w = manager().find(hwnd)) open(hwnd, underIcon(*w), false);
}

void SystemMenu::openFromContextMenu(HWND hwnd, LPARAM lParam) {
    // (-1, -1) comes from the keyboard: that asks for the window's own context menu, if any.
    if (static_cast<DWORD>(lParam) == 0xFFFFFFFF) return;
    // The window itself decides what lies under the point, so one that answers WM_NCHITTEST in its
    // own way also controls where this menu opens.
    const LRESULT hit = manager().send(hwnd, WM_NCHITTEST, 0, lParam);
    if (hit != HTCAPTION && hit != HTSYSMENU) return;
    // These macros sign-extend each half, which keeps negative screen coordinates intact.
    open(hwnd, {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}, false);
}

}  // namespace platform::user
