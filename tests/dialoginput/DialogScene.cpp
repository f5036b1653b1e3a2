// DialogScene: the session's windows found by their ids, titles and classes; aims at their parts from
// the same geometry the platform hit-tests with.
#include "tests/dialoginput/DialogScene.h"

#include <algorithm>

#include "demo/res/resource.h"
#include "platform/user/PopupMenuLayout.h"
#include "platform/user/ScrollBarGeometry.h"
#include "platform/user/WindowManager.h"

using platform::gfx::Point;
using platform::gfx::Rect;
using platform::user::WindowManager;

namespace {

WindowManager& manager() { return WindowManager::instance(); }

std::string number(int n) { return std::to_string(n); }

// -8 .. 7 from four bits, 0 from 0: an input that runs out aims right at the part.
int nibbleOffset(int bits) { return ((bits ^ 8) & 15) - 8; }

// The rectangle starts zeroed, so a call that writes nothing yields an empty one at the screen's
// origin.
Rect screenRect(HWND hwnd) {
    RECT rc{};
    GetWindowRect(hwnd, &rc);
    return {rc.left, rc.top, rc.right, rc.bottom};
}

// Halves round down, so a span of 17 from 100 has its centre at 108. An empty rectangle gives its
// top left corner.
Point centre(const Rect& r) { return {r.left + r.width() / 2, r.top + r.height() / 2}; }

Point clientToScreen(HWND hwnd, int x, int y) {
    POINT p{x, y};
    ClientToScreen(hwnd, &p);
    return {p.x, p.y};
}

// A non-client part of a window (relative to its outer top-left) on the screen.
Rect partOnScreen(HWND hwnd, const Rect& part) {
    const Rect outer = screenRect(hwnd);
    return part.offset(outer.left, outer.top);
}

// A handle the window manager does not know gets a frame of zero size, which spares the callers a
// check of their own.
platform::user::NonClientFrame frameOf(HWND hwnd) {
    const platform::user::Window* w = manager().find(hwnd);
    return w ? manager().frameOf(*w) : platform::user::NonClientFrame({0, 0}, 0, false, {});
}

Aim headerItem(InputBytes& in, HWND header, const char* list) {
    const int count = static_cast<int>(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0));
    // The range runs one past the last item, so an input can also name an item that does not
    // exist; the header's whole client area then stands in for it.
    const int index = in.below(count + 1);
    RECT rc{};
    if (!SendMessageW(header, HDM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&rc)))
        GetClientRect(header, &rc);
    const int x = rc.left + in.across(std::clamp(static_cast<int>(rc.right - rc.left), 0, 2000));
    return {clientToScreen(header, x, (rc.top + rc.bottom) / 2), std::string(list) + " header item " + number(index)};
}

Aim divider(InputBytes& in, HWND header, const char* list) {
    const int count = static_cast<int>(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0));
    const int index = in.below(count + 1);
    RECT rc{};
    // The result is not checked: for the index past the end, a call that writes nothing leaves
    // rc.right at 0, and the aim is the header's left edge. The height comes from the client area,
    // so it does not depend on the item.
    SendMessageW(header, HDM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&rc));
    RECT client{};
    GetClientRect(header, &client);
    return {clientToScreen(header, rc.right, client.bottom / 2), std::string(list) + " divider " + number(index)};
}

Aim row(InputBytes& in, HWND list, const char* name, bool checkBox) {
    const int rows = static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
    const int index = in.below(rows + 1);
    RECT rc{};
    // LVM_GETITEMRECT reads the wanted portion of the row from rc.left on the way in, so this must
    // be set before the message is sent.
    rc.left = LVIR_BOUNDS;
    if (!SendMessageW(list, LVM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&rc)))
        GetClientRect(list, &rc);
    RECT client{};
    GetClientRect(list, &client);
    // A check box aim sits a fixed 8 pixels in from the row's left edge and takes no position
    // byte, which is why DialogInputScript::checkBox writes one field fewer than row().
    const int x = checkBox ? rc.left + 8 : rc.left + in.across(std::clamp(static_cast<int>(client.right), 0, 2000));
    return {clientToScreen(list, x, (rc.top + rc.bottom) / 2),
            std::string(name) + (checkBox ? " check box of row " : " row ") + number(index)};
}

// The arrows, the track either side of the thumb, and the thumb.
Aim scrollBarPart(InputBytes& in, HWND list, const char* name, bool vertical) {
    // The part is read before it is known whether the list has this bar, so both cases use up the
    // same bytes.
    const int part = in.below(5);
    static const char* const kParts[] = {"arrow up/left", "track before", "thumb", "track after", "arrow down/right"};
    const std::string what = std::string(name) + (vertical ? " vertical bar " : " horizontal bar ") + kParts[part];
    const platform::user::NonClientFrame frame = frameOf(list);
    const Rect bar = vertical ? frame.vscroll() : frame.hscroll();
    const platform::user::ScrollBarState* state = manager().scrollBar(list, vertical ? SB_VERT : SB_HORZ);
    if (bar.isEmpty() || !state) {
        // No bar: where it would be, along the list's right or bottom edge.
        const Rect outer = screenRect(list);
        // The part number spreads the aim along the edge in quarters: on a list 200 high with its
        // top at 100, part 2 lands at 200 and part 4 at 300.
        return {vertical ? Point{outer.right - 8, outer.top + outer.height() * part / 4}
                         : Point{outer.left + outer.width() * part / 4, outer.bottom - 8},
                what + " (none)"};
    }
    const platform::user::ScrollBarGeometry geometry(bar, vertical, *state);
    const Rect& track = geometry.track();
    // With no thumb the whole track takes its place. The stretches before and after it then have
    // no length, and their centres fall on the two ends of the track.
    const Rect& thumb = geometry.thumb().isEmpty() ? track : geometry.thumb();
    Rect target;
    switch (part) {
    case 0: target = geometry.upArrow(); break;
    case 1:
        // The track up to the thumb. On a vertical track from 17 to 183 with the thumb from 50 to
        // 90, this spans 17 to 50 with its centre at 33; case 3 spans 90 to 183 with its centre at
        // 136.
        target = vertical ? Rect{track.left, track.top, track.right, thumb.top}
                          : Rect{track.left, track.top, thumb.left, track.bottom};
        break;
    case 2: target = thumb; break;
    case 3:
        target = vertical ? Rect{track.left, thumb.bottom, track.right, track.bottom}
                          : Rect{thumb.right, track.top, track.right, track.bottom};
        break;
    default: target = geometry.downArrow(); break;
    }
    // The bar's parts are relative to the window's outer corner, so they are moved to the screen
    // before use.
    return {centre(partOnScreen(list, target)), what};
}

Aim anywhereIn(InputBytes& in, HWND hwnd, const std::string& what) {
    const Rect r = screenRect(hwnd);
    const int x = in.across(std::clamp(r.width(), 0, 4000));
    const int y = in.across(std::clamp(r.height(), 0, 4000));
    // The text gives the position before decodeAim adds its offset; that offset is appended
    // separately.
    return {{r.left + x, r.top + y}, what + " at " + number(x) + ", " + number(y)};
}

// The caption band, its icon and buttons, and the eight zones of the sizing frame.
Aim captionPart(InputBytes& in, HWND dialog, const char* name, int kind) {
    // Kinds 0 and 1 read nothing from the input; a button aim reads one byte to choose among
    // three.
    const platform::user::NonClientFrame frame = frameOf(dialog);
    switch (kind) {
    case 0: return {centre(partOnScreen(dialog, frame.text())), std::string(name) + " caption"};
    case 1: return {centre(partOnScreen(dialog, frame.sysMenu())), std::string(name) + " caption icon"};
    default: break;
    }
    // The order must match kNames and DialogInputScript::CaptionButton, whose values are used as
    // this index.
    static const int kButtons[] = {HTCLOSE, HTMAXBUTTON, HTMINBUTTON};
    static const char* const kNames[] = {" close button", " maximise button", " minimise button"};
    const int button = in.below(3);
    return {centre(partOnScreen(dialog, frame.button(kButtons[button]))), std::string(name) + kNames[button]};
}

Aim framePart(InputBytes& in, HWND dialog, const char* name) {
    const Rect r = screenRect(dialog);
    const platform::user::NonClientFrame frame = frameOf(dialog);
    // Half the frame's thickness puts the aim in the middle of the border: 4 gives 2, and a
    // thickness of 0 gives 0.
    const int fx = std::max(1, frame.frameX()) / 2;
    const int fy = std::max(1, frame.frameY()) / 2;
    const int midX = r.left + r.width() / 2;
    const int midY = r.top + r.height() / 2;
    static const char* const kZones[] = {"left",     "right",     "top",         "bottom",
                                         "top left", "top right", "bottom left", "bottom right"};
    const int zone = in.below(8);
    // Listed in the order of kZones. The right and bottom edges are exclusive, hence the extra 1:
    // with the right edge at 500 and an inset of 2, the aim is at 497.
    const Point points[] = {{r.left + fx, midY},
                            {r.right - 1 - fx, midY},
                            {midX, r.top + fy},
                            {midX, r.bottom - 1 - fy},
                            {r.left + fx, r.top + fy},
                            {r.right - 1 - fx, r.top + fy},
                            {r.left + fx, r.bottom - 1 - fy},
                            {r.right - 1 - fx, r.bottom - 1 - fy}};
    return {points[zone], std::string(name) + " frame " + kZones[zone]};
}

Aim menuItem(InputBytes& in, const DialogScene& scene) {
    const platform::user::Window* popup = manager().find(scene.menu);
    // The items are taken from the system menu of the popup's owner. FALSE asks for the menu as it
    // is; TRUE would reset it to the default.
    const HMENU menu = popup ? GetSystemMenu(popup->owner, FALSE) : nullptr;
    const platform::user::Menu* record = menu ? manager().menus().find(menu) : nullptr;
    // With no menu to aim at, the caption icon is used instead, where a click can open one.
    if (!record) return captionPart(in, scene.dialog, "dialog", 1);
    const int count = static_cast<int>(record->items.size());
    const int index = in.below(count + 1);
    const Rect rect = screenRect(scene.menu);
    // One index past the last item means a point outside the popup, 10 pixels to its right. It
    // must be handled before the layout is asked for an item that does not exist.
    if (index == count) return {{rect.right + 10, rect.top + 10}, "beside the menu"};
    const platform::user::PopupMenuLayout layout(record->items, platform::gfx::Font{});
    return {centre(layout.itemRect(static_cast<std::size_t>(index)).offset(rect.left, rect.top)),
            "menu item " + number(index)};
}

}  // namespace

// The windows are looked up afresh on each call, because menus and the About box come and go
// between steps; a scene should not be kept past its step.
DialogScene DialogScene::of(HWND dialog) {
    DialogScene scene;
    scene.dialog = dialog;
    scene.plain = GetDlgItem(dialog, IDC_LIST_PLAIN);
    scene.fill = GetDlgItem(dialog, IDC_LIST_FILL);
    scene.plainHeader = reinterpret_cast<HWND>(SendMessageW(scene.plain, LVM_GETHEADER, 0, 0));
    scene.fillHeader = reinterpret_cast<HWND>(SendMessageW(scene.fill, LVM_GETHEADER, 0, 0));
    manager().forEachTopLevel([&](const platform::user::Window& w) {
        WCHAR className[16] = {};
        GetClassNameW(w.handle, className, 16);
        // If several windows match, the menu keeps the last one visited, while the About box below
        // keeps the first.
        if (std::u16string_view(className) == POPUPMENU_CLASS && IsWindowVisible(w.handle)) scene.menu = w.handle;
        if (w.text == u"About Pelliton" && !scene.about) scene.about = w.handle;
    });
    return scene;
}

int DialogScene::aboutBoxCount() {
    int count = 0;
    // Adds 1 for each match, hidden windows included. The session needs this count because a scene
    // holds a single About box and would not show a second.
    manager().forEachTopLevel([&](const platform::user::Window& w) { count += w.text == u"About Pelliton"; });
    return count;
}

Aim decodeAim(InputBytes& in, const DialogScene& scene) {
    const int kind = in.below(16);
    // This byte is read for every kind, even those that ignore it, which matches the fixed kind
    // and side bytes that aim() in DialogInputScript.cpp writes.
    const bool fillSide = in.byte() & 1;
    const HWND list = fillSide ? scene.fill : scene.plain;
    const HWND header = fillSide ? scene.fillHeader : scene.plainHeader;
    const char* listName = fillSide ? "fill" : "plain";
    const bool inAbout = fillSide && scene.about;  // the same bit picks the About box when it is open
    const HWND dialog = inAbout ? scene.about : scene.dialog;
    const char* dialogName = inAbout ? "About box" : "dialog";
    Aim aim;
    switch (kind) {
    case 0: aim = headerItem(in, header, listName); break;
    case 1:
    case 2: aim = divider(in, header, listName); break;
    case 3: aim = row(in, list, listName, false); break;
    case 4: aim = row(in, list, listName, true); break;
    case 5: aim = scrollBarPart(in, list, listName, true); break;
    case 6: aim = scrollBarPart(in, list, listName, false); break;
    case 7: aim = anywhereIn(in, list, std::string(listName) + " list"); break;
    case 8: aim = captionPart(in, dialog, dialogName, 0); break;
    case 9: aim = captionPart(in, dialog, dialogName, 1); break;
    case 10: aim = captionPart(in, dialog, dialogName, 2); break;
    case 11: aim = framePart(in, dialog, dialogName); break;
    case 12: aim = anywhereIn(in, dialog, dialogName); break;
    case 13:
        // The OK button can be aimed at only while the About box is open; otherwise the kind
        // serves as another menu item.
        if (HWND ok = scene.about ? GetDlgItem(scene.about, IDOK) : nullptr) {
            aim = {centre(screenRect(ok)), "About box OK button"};
            break;
        }
        [[fallthrough]];
    case 14: aim = menuItem(in, scene); break;
    default: {
        // Kind 15 ignores the windows and covers the screen from 0, 0 to 1020, 765, in steps of 4
        // and 3 pixels.
        const int x = in.byte() * 4;
        const int y = in.byte() * 3;
        aim = {{x, y}, "screen at " + number(x) + ", " + number(y)};
        break;
    }
    }
    // A few pixels either way: the edges of the zones are where the faults hide.
    const std::uint8_t off = in.byte();
    // The low four bits move the aim sideways and the high four up or down: 0x2D holds 13 and 2,
    // which give -3 and +2.
    const int dx = nibbleOffset(off & 15);
    const int dy = nibbleOffset(off >> 4);
    aim.screen = {aim.screen.x + dx, aim.screen.y + dy};
    // Both numbers are shown with their signs when either is not zero, as in " -3+2" or " +0-1".
    if (dx || dy) aim.what += " " + std::string(dx >= 0 ? "+" : "") + number(dx) + (dy >= 0 ? "+" : "") + number(dy);
    return aim;
}
