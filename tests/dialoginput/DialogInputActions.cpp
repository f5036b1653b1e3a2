// DialogInputActions: each kind of step as bytes choose it, with the values that tend to break things
// (0 and negative sizes, widths past 16 bits, auto-size codes, indexes one past the end).
#include "tests/dialoginput/DialogInputActions.h"

#include <algorithm>
#include <iterator>
#include <string_view>

#include "demo/res/resource.h"
#include "platform/user/WindowManager.h"
#include "tests/invariants/ListInvariants.h"

using platform::host::ModAlt;
using platform::host::MouseButton;
using platform::host::ShowState;

namespace {

// Turns a stream of bytes into steps against the running dialog: each step draws a kind, then its
// values, acts at once and returns a sentence that says what it did. Mouse, keyboard and
// window-system events go through the host, while list, column and some window changes are made by
// direct Win32 calls or posted messages. The bytes are read in a fixed order, so moving a read
// changes what a given input means. Buttons pressed in one step may stay down into later ones, and
// the flags for them are shared by the steps. The byte lookups run the value tables backwards.
constexpr int kMaxRows = 200;
constexpr int kMaxColumns = 10;
// Function keys have consecutive codes, so F10 is nine after F1.
constexpr unsigned kF10 = VK_F1 + 9;

std::string number(long long n) { return std::to_string(n); }

// Returns 0 when the window manager does not know the handle, for example once the window has been
// destroyed.
platform::host::SurfaceId surfaceOf(HWND hwnd) {
    const platform::user::Window* w = platform::user::WindowManager::instance().find(hwnd);
    return w ? w->surface : 0;
}

// The sizes where layouts change their minds, 0 and below, past 16 bits; other bytes give any size.
const int kSizes[] = {0,   -1,  -100, 1,   2,   5,   17,  18,  35,   60,   100,   150,
                      200, 240, 300,  320, 400, 480, 640, 800, 1024, 2000, 32767, 70000};
// Adding or removing a size shifts the bytes that stand for the computed sizes, since they start
// at four times this count.
constexpr int kSizeCount = static_cast<int>(std::size(kSizes));
constexpr int kSizeStep = 6;

// The table has 24 sizes, so bytes 0 to 95 run through it four times and the rest give multiples
// of 6. Byte 25 picks entry 1, which is -1; byte 100 gives (100 - 96) * 6 = 24; byte 255 gives
// 954.
int decodeSize(InputBytes& in) {
    const int pick = in.byte();
    return pick < 4 * kSizeCount ? kSizes[pick % kSizeCount] : (pick - 4 * kSizeCount) * kSizeStep;
}

const int kWidths[] = {0, 1, 5, 50, 100, 300, 1000, 32767, LVSCW_AUTOSIZE, LVSCW_AUTOSIZE_USEHEADER, -5, 70000};

int decodeWidth(InputBytes& in) { return kWidths[in.below(static_cast<int>(std::size(kWidths)))]; }

struct KeyStroke {
    // The name is both what keyByte looks up and what the step reports, so changing one breaks
    // callers that ask for the old text.
    const char* name;
    unsigned vk;
    unsigned held;  // modifier keys pressed around it: ModShift, ModControl, ModAlt
    const char16_t* text;  // what the host's text input makes of it, or null
};

// An entry's position is the number that selects it, so inserting or reordering entries changes
// what stored bytes mean. The last entry must stay last: key() knows the held-down stroke by its
// position, not by its name.
const KeyStroke kKeys[] = {
    {"Ctrl+NumPad+", VK_ADD, platform::host::ModControl, nullptr},
    {"NumPad+", VK_ADD, 0, u"+"},
    {"Up", VK_UP, 0, nullptr},
    {"Down", VK_DOWN, 0, nullptr},
    {"Left", VK_LEFT, 0, nullptr},
    {"Right", VK_RIGHT, 0, nullptr},
    {"Home", VK_HOME, 0, nullptr},
    {"End", VK_END, 0, nullptr},
    {"Page Up", VK_PRIOR, 0, nullptr},
    {"Page Down", VK_NEXT, 0, nullptr},
    {"Shift+Down", VK_DOWN, platform::host::ModShift, nullptr},
    {"Shift+End", VK_END, platform::host::ModShift, nullptr},
    {"Ctrl+Down", VK_DOWN, platform::host::ModControl, nullptr},
    {"Space", VK_SPACE, 0, u" "},
    {"Ctrl+Space", VK_SPACE, platform::host::ModControl, nullptr},
    {"Tab", VK_TAB, 0, nullptr},
    {"Shift+Tab", VK_TAB, platform::host::ModShift, nullptr},
    {"Enter", VK_RETURN, 0, nullptr},
    {"Escape", VK_ESCAPE, 0, nullptr},
    {"Alt+Space", VK_SPACE, ModAlt, nullptr},
    {"Alt", VK_MENU, 0, nullptr},
    {"F10", kF10, 0, nullptr},
    {"Shift+F10", kF10, platform::host::ModShift, nullptr},
    {"Alt+F4", VK_F4, ModAlt, nullptr},
    {"A", 'A', 0, u"a"},
    {"Alt+A", 'A', ModAlt, nullptr},
    {"C", 'C', 0, u"c"},
    {"M", 'M', 0, u"m"},
    {"N", 'N', 0, u"n"},
    {"R", 'R', 0, u"r"},
    {"S", 'S', 0, u"s"},
    {"X", 'X', 0, u"x"},
    {"Delete", VK_DELETE, 0, nullptr},
    {"Ctrl+NumPad+ held down", VK_ADD, platform::host::ModControl, nullptr},  // auto-repeated below
};

// Pairs of a modifier flag and the key that produces it. They are pressed in this order and
// released in reverse.
const unsigned kModifierKeys[][2] = {
    {platform::host::ModControl, VK_CONTROL}, {platform::host::ModShift, VK_SHIFT}, {ModAlt, VK_MENU}};

}  // namespace

// The inverse of decodeSize, with the table tried first. 300 is entry 14 and gives 14; 600 is not
// in the table and gives 96 + 600 / 6 = 196; 601 has no byte, nor has 960, which would need 256.
std::optional<std::uint8_t> DialogInputActions::sizeByte(int size) {
    for (int i = 0; i < kSizeCount; ++i)
        if (kSizes[i] == size) return static_cast<std::uint8_t>(i);
    const int pick = 4 * kSizeCount + size / kSizeStep;
    // The sign test matters: -6 would otherwise give 95, a byte that decodeSize takes from the
    // table.
    if (size >= 0 && size % kSizeStep == 0 && pick < 256) return static_cast<std::uint8_t>(pick);
    return std::nullopt;
}

// The index serves as the byte, which holds as long as `below` leaves a value under its limit
// unchanged. A width outside the table gives no value.
std::optional<std::uint8_t> DialogInputActions::widthByte(int width) {
    for (std::size_t i = 0; i < std::size(kWidths); ++i)
        if (kWidths[i] == width) return static_cast<std::uint8_t>(i);
    return std::nullopt;
}

// The match is exact, spaces and plus signs included, and the index found is the one key() draws.
std::optional<std::uint8_t> DialogInputActions::keyByte(std::string_view name) {
    for (std::size_t i = 0; i < std::size(kKeys); ++i)
        if (kKeys[i].name == name) return static_cast<std::uint8_t>(i);
    return std::nullopt;
}

std::string DialogInputActions::step(const DialogScene& scene) {
    // Cleared for every step, so the flag speaks only of the latest one; mouse() sets it again for
    // a plain move with no button held.
    m_hovered = false;
    // The mouse and the keyboard each own two of the kinds, which gives them a larger share of the
    // steps. The default takes whatever kind has no case of its own.
    switch (m_in.below(kStepKinds)) {
    case kMouse:
    case kMouseAgain: return mouse(scene);
    case kDrag: return drag(scene);
    case kKey:
    case kKeyAgain: return key();
    case kResize: return resize(scene);
    case kShowState: return showState(scene);
    case kRows: return rows(scene);
    case kColumns: return columns(scene);
    case kLoseCapture: return loseCapture(scene);
    case kTimePasses: return timePasses();
    case kClose: return close(scene);
    case kWheel: return wheel(scene);
    default: return aboutByCommand(scene);
    }
}

// Presses go through here so that the flags keep up with the host; calling the host directly would
// leave a held button unrecorded. A button other than the left is recorded as the right one.
void DialogInputActions::press(MouseButton button) {
    m_host.mouseDown(button);
    (button == MouseButton::Left ? m_leftDown : m_rightDown) = true;
}

void DialogInputActions::release(MouseButton button) {
    m_host.mouseUp(button);
    (button == MouseButton::Left ? m_leftDown : m_rightDown) = false;
}

// A bare key press and release: no text is sent, and a modifier has to be held by the caller, as
// the Alt+F4 case of close() does.
void DialogInputActions::tap(unsigned vk) {
    m_host.keyDown(vk);
    m_host.keyUp(vk);
}

std::string DialogInputActions::mouse(const DialogScene& scene) {
    const int kind = m_in.below(10);
    // The aim is decoded before the kind is looked at, so each kind of mouse step draws its bytes
    // in the same order.
    const Aim aim = decodeAim(m_in, scene);
    // Taken before this step presses or releases anything, since it describes the state in which
    // the move begins.
    const bool heldBefore = buttonHeld();
    switch (kind) {
    case 0:
    case 1:
        m_host.mouseMove(aim.screen);
        // Only a move with no button down counts as hovering; with one held it may be part of a
        // drag.
        m_hovered = !heldBefore;
        return "move to " + aim.what;
    case 2:
        m_host.mouseMove(aim.screen);
        press(MouseButton::Left);
        return "press at " + aim.what;
    case 3:
        m_host.mouseMove(aim.screen);
        // The release is sent even if the button was not down, so the program can meet a button-up
        // without its button-down.
        release(MouseButton::Left);
        return "release at " + aim.what;
    case 4:
        m_host.advanceTime(1000);  // a click of its own, not the second half of a double-click
        m_host.mouseMove(aim.screen);
        press(MouseButton::Left);
        release(MouseButton::Left);
        return "click on " + aim.what;
    case 5:
        // Time passes before the pair, so that its first click does not join an earlier one. None
        // is added between the two clicks, which is what makes them a double-click.
        m_host.advanceTime(1000);
        m_host.mouseMove(aim.screen);
        for (int i = 0; i < 2; ++i) {
            press(MouseButton::Left);
            release(MouseButton::Left);
        }
        return "double-click on " + aim.what;
    case 6:
        m_host.advanceTime(1000);
        m_host.mouseMove(aim.screen);
        press(MouseButton::Right);
        release(MouseButton::Right);
        return "right click on " + aim.what;
    case 7:
        m_host.mouseMove(aim.screen);
        // The right button stays down when the step ends, until a later step releases it.
        press(MouseButton::Right);
        return "right press at " + aim.what;
    case 8:
        m_host.mouseMove(aim.screen);
        release(MouseButton::Right);
        return "right release at " + aim.what;
    default:
        // Where the pointer is dragged: a step's moves as one, the button held meanwhile.
        m_host.mouseMove(aim.screen);
        return "move with " + std::string(heldBefore ? "a button held" : "no button") + " to " + aim.what;
    }
}

// Press on a part, move in a few steps by a distance, and let go (or keep holding).
std::string DialogInputActions::drag(const DialogScene& scene) {
    const Aim aim = decodeAim(m_in, scene);
    const int moves = 1 + m_in.below(4);
    const int dx = m_in.offset() * 2;
    const int dy = m_in.offset();
    // One outcome in eight keeps the button down after the drag, so later steps run with it held.
    const bool hold = m_in.below(8) == 7;
    const bool right = m_in.below(8) == 7;
    m_host.advanceTime(1000);
    m_host.mouseMove(aim.screen);
    press(right ? MouseButton::Right : MouseButton::Left);
    // Multiplying before dividing makes the last move land exactly on the full distance. A dx of
    // 10 in 4 moves goes to 2, 5, 7 and 10, each measured from the starting point and not from the
    // move before.
    for (int i = 1; i <= moves; ++i) m_host.mouseMove({aim.screen.x + dx * i / moves, aim.screen.y + dy * i / moves});
    if (!hold) release(right ? MouseButton::Right : MouseButton::Left);
    return std::string(right ? "right-drag " : "drag ") + aim.what + " by " + number(dx) + ", " + number(dy) + " in " +
           number(moves) + " moves" + (hold ? ", button held" : "");
}

std::string DialogInputActions::key() {
    // This must stay a reference into the table: the auto-repeat test below compares addresses,
    // and a copy would never match.
    const KeyStroke& k = kKeys[m_in.below(static_cast<int>(std::size(kKeys)))];
    for (const auto& [modifier, vk] : kModifierKeys)
        if (k.held & modifier) m_host.keyDown(vk);
    m_host.keyDown(k.vk);
    if (k.text) m_host.text(k.text);
    // A second key-down with no key-up between them is what a held key looks like to the program.
    if (&k == &std::end(kKeys)[-1]) m_host.keyDown(k.vk);  // the key's auto-repeat
    m_host.keyUp(k.vk);
    // Modifiers come up in the reverse of the order they went down, after the main key, so that
    // key's release still happens with them held.
    for (auto it = std::rbegin(kModifierKeys); it != std::rend(kModifierKeys); ++it)
        if (k.held & (*it)[0]) m_host.keyUp((*it)[1]);
    return std::string("key ") + k.name;
}

std::string DialogInputActions::resize(const DialogScene& scene) {
    const int way = m_in.below(4);
    // Width and height are drawn for each way of resizing; the last two ways then draw further
    // bytes of their own.
    const int width = decodeSize(m_in);
    const int height = decodeSize(m_in);
    const std::string size = number(width) + " x " + number(height);
    RECT rc{};
    // The host takes edges and not a size, so the present corner is needed: at 10, 10 a size of
    // 300 x 200 becomes 10, 10, 310, 210. A negative size puts the right or bottom edge before the
    // left or top one.
    GetWindowRect(scene.dialog, &rc);
    switch (way) {
    case 0:
        // The user drags the frame and the window system tells the program.
        m_host.resize(surfaceOf(scene.dialog), {rc.left, rc.top, rc.left + width, rc.top + height});
        return "the user sizes the dialog to " + size;
    case 1:
        SetWindowPos(scene.dialog, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER);
        return "SetWindowPos of the dialog to " + size;
    case 2: {
        const int x = m_in.offset() * 4;
        const int y = m_in.offset() * 4;
        MoveWindow(scene.dialog, x, y, width, height, TRUE);
        return "MoveWindow of the dialog to " + number(x) + ", " + number(y) + ", " + size;
    }
    default: {
        const bool fillSide = m_in.byte() & 1;
        SetWindowPos(fillSide ? scene.fill : scene.plain, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER);
        return std::string("SetWindowPos of the ") + (fillSide ? "fill" : "plain") + " list to " + size;
    }
    }
}

std::string DialogInputActions::showState(const DialogScene& scene) {
    // One draw covers three tables: 0 to 2 are changes made by the user through the host, 3 to 7
    // are ShowWindow calls and 8 to 10 are posted commands. A pick of 5 gives kShows[2], which is
    // SW_RESTORE.
    const int pick = m_in.below(11);
    // The byte comes first in the condition, so it is used up whether or not the About box is
    // open.
    const bool about = (m_in.byte() & 1) && scene.about;
    const HWND target = about ? scene.about : scene.dialog;
    const std::string whose = about ? " the About box" : " the dialog";
    static const ShowState kHostStates[] = {ShowState::Minimized, ShowState::Maximized, ShowState::Normal};
    static const char* const kHostNames[] = {"minimises", "maximises", "restores"};
    static const int kShows[] = {SW_MINIMIZE, SW_MAXIMIZE, SW_RESTORE, SW_HIDE, SW_SHOW};
    static const char* const kShowNames[] = {"SW_MINIMIZE", "SW_MAXIMIZE", "SW_RESTORE", "SW_HIDE", "SW_SHOW"};
    static const WPARAM kCommands[] = {SC_MINIMIZE, SC_MAXIMIZE, SC_RESTORE};
    static const char* const kCommandNames[] = {"SC_MINIMIZE", "SC_MAXIMIZE", "SC_RESTORE"};
    if (pick < 3) {
        m_host.changeShowState(surfaceOf(target), kHostStates[pick]);
        return std::string("the user ") + kHostNames[pick] + whose;
    }
    if (pick < 8) {
        ShowWindow(target, kShows[pick - 3]);
        return std::string(kShowNames[pick - 3]) + " for" + whose;
    }
    // Posted and not sent, so the command is handled when the program next takes messages, after
    // this step has returned.
    PostMessageW(target, WM_SYSCOMMAND, kCommands[pick - 8], 0);
    return std::string(kCommandNames[pick - 8]) + " posted to" + whose;
}

std::string DialogInputActions::rows(const DialogScene& scene) {
    const bool fillSide = m_in.byte() & 1;
    const HWND list = fillSide ? scene.fill : scene.plain;
    const std::string side = fillSide ? "fill list: " : "plain list: ";
    // Read before the change, so the indexes drawn below are relative to the list as it was.
    // Drawing from count + 1 values includes count itself, one past the last row, and gives 0 for
    // an empty list.
    const int count = static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
    const int columns = listColumnCount(list);
    const auto insert = [&](int at) {
        LVITEMW item{};
        item.mask = LVIF_TEXT;
        item.iItem = at;
        // Texts run from three to nine characters, so the rows differ in width. The buffer is a
        // local that must outlive the message sent with its pointer.
        std::u16string text = u"row" + std::u16string(static_cast<std::size_t>(at % 7), u'x');
        item.pszText = text.data();
        // The other cells use the index the control returns, because a request past the end need
        // not land at the row asked for. A failed insert returns -1 and the loop is skipped.
        const int row = static_cast<int>(SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)));
        for (int sub = 1; sub < columns && row >= 0; ++sub) {
            item.iSubItem = sub;
            std::u16string cell = u"cell";
            item.pszText = cell.data();
            SendMessageW(list, LVM_SETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
        }
    };
    switch (m_in.below(8)) {
    case 0: {
        // Near the limit fewer rows are added: with 195 present at most 5 fit. At the limit the
        // result is 0, and above it negative, so nothing is inserted and the report clamps it to
        // 0.
        const int added = std::min(1 + m_in.below(16), kMaxRows - count);
        for (int i = 0; i < added; ++i) insert(count + i);
        return side + "add " + number(std::max(added, 0)) + " rows";
    }
    case 1: {
        // Two more values than there are rows: count appends, and count + 1 asks for a place
        // beyond that.
        const int at = m_in.below(count + 2);
        if (count < kMaxRows) insert(at);
        return side + "insert a row at " + number(at);
    }
    case 2: {
        const int at = m_in.below(count + 1);
        SendMessageW(list, LVM_DELETEITEM, static_cast<WPARAM>(at), 0);
        return side + "delete row " + number(at);
    }
    case 3: SendMessageW(list, LVM_DELETEALLITEMS, 0, 0); return side + "delete all rows";
    case 4: {
        const int at = m_in.below(count + 1);
        const int sub = m_in.below(columns + 1);
        // The length runs from 0 to 255 * 4 = 1020 characters, so both an empty text and one far
        // wider than the column occur.
        std::u16string text(static_cast<std::size_t>(m_in.byte()) * 4, u'W');
        LVITEMW item{};
        item.iSubItem = sub;
        item.pszText = text.data();
        SendMessageW(list, LVM_SETITEMTEXTW, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(&item));
        return side + "text of " + number(text.size()) + " at row " + number(at) + ", column " + number(sub);
    }
    case 5: {
        const int at = m_in.below(count + 1);
        LVITEMW item{};
        // Both bits are in the mask, so a drawn state of 0 clears selection and focus, and 3 sets
        // the two together.
        item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
        item.state = static_cast<UINT>(m_in.below(4)) & item.stateMask;
        SendMessageW(list, LVM_SETITEMSTATE, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(&item));
        return side + "state " + number(item.state) + " for row " + number(at);
    }
    case 6: {
        const int at = m_in.below(count + 1);
        SendMessageW(list, LVM_ENSUREVISIBLE, static_cast<WPARAM>(at), FALSE);
        return side + "make row " + number(at) + " visible";
    }
    default: {
        const int dx = m_in.offset() * 8;
        const int dy = m_in.offset() * 2;
        // Widening through INT_PTR keeps the sign of dx, so a scroll to the left stays negative in
        // the unsigned WPARAM.
        SendMessageW(list, LVM_SCROLL, static_cast<WPARAM>(static_cast<INT_PTR>(dx)), dy);
        return side + "scroll by " + number(dx) + ", " + number(dy);
    }
    }
}

std::string DialogInputActions::columns(const DialogScene& scene) {
    const bool fillSide = m_in.byte() & 1;
    const HWND list = fillSide ? scene.fill : scene.plain;
    std::string done = fillSide ? "fill list: " : "plain list: ";
    const int count = listColumnCount(list);
    int changed = -1;  // the column whose change the caller must follow with a refill
    switch (m_in.below(4)) {
    case 0: {
        const int at = m_in.below(count + 2);
        const int width = decodeWidth(m_in);
        // The limit is tested after the position and width are drawn, but before the heading's
        // length is, so a refused insert uses up less input.
        if (count >= kMaxColumns) return done + "no insert: enough columns";
        std::u16string text = u"Column " + std::u16string(static_cast<std::size_t>(m_in.below(3)) * 10, u'M');
        LVCOLUMNW column{};
        column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
        column.fmt = LVCFMT_LEFT;
        column.cx = width;
        column.pszText = text.data();
        SendMessageW(list, LVM_INSERTCOLUMNW, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(&column));
        // The old count stands for a change in the set of columns. It is no valid index in the old
        // list, so it cannot be confused with one existing column.
        changed = count;
        done += "insert a column " + number(width) + " wide at " + number(at);
        break;
    }
    case 1: {
        const int at = m_in.below(count + 1);
        SendMessageW(list, LVM_DELETECOLUMN, static_cast<WPARAM>(at), 0);
        changed = count;
        done += "delete column " + number(at);
        break;
    }
    case 2: {
        const int at = m_in.below(count + 1);
        const int width = decodeWidth(m_in);
        // The message carries the width in its low 16 bits. 70000 therefore arrives as 70000 -
        // 65536 = 4464, though the report names 70000, and -1 arrives as 0xFFFF.
        SendMessageW(list, LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(at), MAKELPARAM(width & 0xffff, 0));
        changed = at;
        done += "width " + number(width) + " for column " + number(at);
        break;
    }
    default: {
        const int at = m_in.below(count + 1);
        const int width = decodeWidth(m_in);
        HDITEMW item{};
        item.mask = HDI_WIDTH;
        // The header item takes the width as a full int, so 70000 reaches it uncut, unlike the
        // list message above.
        item.cxy = width;
        SendMessageW(fillSide ? scene.fillHeader : scene.plainHeader, HDM_SETITEMW, static_cast<WPARAM>(at),
                     reinterpret_cast<LPARAM>(&item));
        changed = at;
        done += "header width " + number(width) + " for item " + number(at);
        break;
    }
    }
    // The control refills after a change of another column's width; a new set of columns, or a new
    // width of the last one, is the caller's to refill, as the control's users do.
    const int now = listColumnCount(list);
    // With three columns, a new width for column 2 meets changed >= now - 1 and triggers the
    // refill, while one for column 0 does not. Deleting a column leaves changed at the old count,
    // which also triggers it. An empty list is skipped, as its last index would be -1.
    if (fillSide && now > 0 && (changed == count || changed >= now - 1))
        SendMessageW(list, LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(now - 1), MAKELPARAM(LVSCW_AUTOSIZE_USEHEADER, 0));
    return done;
}

std::string DialogInputActions::loseCapture(const DialogScene& scene) {
    switch (m_in.below(5)) {
    case 0: ReleaseCapture(); return "the capture released";
    case 1:
        // Taking the capture for another window makes the present holder lose it, which differs
        // from its being released. The second call then leaves no window with it.
        SetCapture(scene.plain);
        ReleaseCapture();
        return "the capture taken by the plain list and released";
    case 2:
        // With no capture in this thread nothing is sent, yet the report reads the same.
        if (HWND capture = GetCapture()) SendMessageW(capture, WM_CANCELMODE, 0, 0);
        return "WM_CANCELMODE to the capture";
    case 3: m_host.activate(surfaceOf(scene.dialog), false); return "the user turns to another program";
    default: m_host.activate(surfaceOf(scene.dialog), true); return "the user turns back to the dialog";
    }
}

std::string DialogInputActions::timePasses() {
    static const unsigned kSpans[] = {1, 10, 100, 300, 501, 1000, 5000, 60000};
    const unsigned ms = kSpans[m_in.below(static_cast<int>(std::size(kSpans)))];
    m_host.advanceTime(ms);
    return number(ms) + " ms pass";
}

// The topmost thing that can be closed: an open menu, else the About box; the main dialog stays.
std::string DialogInputActions::close(const DialogScene& scene) {
    // Drawn before looking at what is open, so the step uses the same input even when there is
    // nothing to close.
    const int way = m_in.below(6);
    if (scene.menu) {
        // The six ways fold onto three: 0 and 3 press Escape, 1 and 4 press Alt, 2 and 5 click
        // outside.
        switch (way % 3) {
        case 0: tap(VK_ESCAPE); return "Escape closes the menu";
        case 1: tap(VK_MENU); return "Alt closes the menu";
        default: {
            RECT rc{};
            GetWindowRect(scene.menu, &rc);
            // Twenty pixels beyond the bottom right corner lies outside the menu's own rectangle.
            m_host.mouseMove({rc.right + 20, rc.bottom + 20});
            press(MouseButton::Left);
            release(MouseButton::Left);
            return "a click beside the menu";
        }
        }
    }
    if (!scene.about) return "nothing to close";
    switch (way) {
    case 0: tap(VK_ESCAPE); return "Escape closes the About box";
    case 1: tap(VK_RETURN); return "Enter closes the About box";
    case 2: {
        RECT rc{};
        // The button's rectangle is in screen coordinates, as the host's mouse needs, and its
        // centre is the average of the edges: 100 and 180 give 140.
        GetWindowRect(GetDlgItem(scene.about, IDOK), &rc);
        m_host.advanceTime(1000);
        m_host.mouseMove({(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2});
        press(MouseButton::Left);
        release(MouseButton::Left);
        return "a click on the About box's OK";
    }
    case 3: {
        const platform::user::Window* w = platform::user::WindowManager::instance().find(scene.about);
        if (!w) return "nothing to close";
        // The frame gives the button relative to the window, so it is shifted by the window's
        // corner before the pointer can be sent there.
        const platform::gfx::Rect button =
            platform::user::WindowManager::instance().frameOf(*w).closeButton().offset(w->rect.left, w->rect.top);
        m_host.advanceTime(1000);
        m_host.mouseMove({button.left + button.width() / 2, button.top + button.height() / 2});
        press(MouseButton::Left);
        release(MouseButton::Left);
        return "a click on the About box's close button";
    }
    case 4:
        // Alt has to stay down across the whole tap of F4, otherwise the program would see a plain
        // F4.
        m_host.keyDown(VK_MENU);
        tap(VK_F4);
        m_host.keyUp(VK_MENU);
        return "Alt+F4 closes the About box";
    default: m_host.close(surfaceOf(scene.about)); return "the window system closes the About box";
    }
}

std::string DialogInputActions::wheel(const DialogScene& scene) {
    // One wheel notch is 120, so the table holds one and three notches each way, a third of a
    // notch each way, and ten at once.
    static const int kDeltas[] = {120, -120, 360, -360, 40, -40, 1200};
    const int delta = kDeltas[m_in.below(static_cast<int>(std::size(kDeltas)))];
    const Aim aim = decodeAim(m_in, scene);
    // The pointer moves first, so the wheel turns over the chosen part and not where the last step
    // left it.
    m_host.mouseMove(aim.screen);
    m_host.wheel(delta);
    return "wheel " + number(delta) + " over " + aim.what;
}

// What the About entry of the system menu sends, posted so that the box's loop runs in the program's.
std::string DialogInputActions::aboutByCommand(const DialogScene& scene) {
    // With a box or menu already up the step posts nothing, so it does not ask for a second About
    // box on top of the first.
    if (scene.about || scene.menu) return "no About command: a box or menu is open";
    PostMessageW(scene.dialog, WM_SYSCOMMAND, IDM_ABOUTBOX, 0);
    return "IDM_ABOUTBOX posted";
}
