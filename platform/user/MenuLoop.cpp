// The popup menu's modal loop: the owner's notifications, keys, the mouse, idle time and the way out.
#include "platform/user/MenuLoop.h"

#include "platform/user/Mnemonics.h"
#include "platform/user/WindowManager.h"

namespace platform::user {

namespace {

// Runs a popup menu as a nested message loop and hands back the chosen command. The static entry
// point builds a loop object on the stack, registers it as the active one, then opens the popup,
// takes messages until a flag ends the loop, and closes. Key and mouse handlers both go through
// the same highlight and choice steps, which fill in the result and raise the done flag. Every
// message sent to the owner can run foreign code, so the owner, popup and capture are checked
// again afterwards.
bool isKeyMessage(UINT message) { return message >= WM_KEYFIRST && message <= WM_KEYLAST; }

bool isMouseMessage(UINT message) {
    return (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST) || (message >= WM_NCMOUSEMOVE && message <= 0x00A9);
}

enum class MouseAction { Move, Press, Release, Other };

struct MouseEventKind {
    MouseAction action = MouseAction::Other;
    host::MouseButton button = host::MouseButton::Left;
};

// Sorts messages by action and button. A double-click counts as a press, so quick second clicks
// still work on the menu. Anything unlisted, such as the wheel, becomes Other, which the loop
// takes and drops.
MouseEventKind mouseKind(UINT message) {
    using host::MouseButton;
    switch (message) {
    case WM_MOUSEMOVE:
    case WM_NCMOUSEMOVE: return {MouseAction::Move};
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK: return {MouseAction::Press, MouseButton::Left};
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
    case WM_NCRBUTTONDOWN:
    case WM_NCRBUTTONDBLCLK: return {MouseAction::Press, MouseButton::Right};
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK: return {MouseAction::Press, MouseButton::Middle};
    case WM_LBUTTONUP:
    case WM_NCLBUTTONUP: return {MouseAction::Release, MouseButton::Left};
    case WM_RBUTTONUP:
    case WM_NCRBUTTONUP: return {MouseAction::Release, MouseButton::Right};
    case WM_MBUTTONUP: return {MouseAction::Release, MouseButton::Middle};
    default: return {};
    }
}

bool isButtonDown(int vk) { return (manager().input().keyState(vk) & 0x8000) != 0; }

// Marks the one loop that may run, for as long as it runs.
class ActiveLoopScope {
public:
    // Registration ends in the destructor, so every way out of the loop clears it. Writing null
    // back is enough because track() refuses to start while another loop is active.
    explicit ActiveLoopScope(MenuLoop* loop) { manager().menus().setActiveLoop(loop); }
    ~ActiveLoopScope() { manager().menus().setActiveLoop(nullptr); }
    ActiveLoopScope(const ActiveLoopScope&) = delete;
    ActiveLoopScope& operator=(const ActiveLoopScope&) = delete;
};

}  // namespace

TrackResult MenuLoop::track(const TrackRequest& request) {
    if (manager().menus().activeLoop() || !manager().menus().find(request.menu) || !manager().find(request.owner))
        return {};
    MenuLoop loop(request);
    // Declared after the loop, so it is destroyed first and the table never points at a dead loop.
    const ActiveLoopScope scope(&loop);
    return loop.run();
}

bool MenuLoop::endActive() {
    MenuLoop* loop = manager().menus().activeLoop();
    if (!loop) return false;
    // This only sets the done flag. The loop unwinds after the caller, typically a window
    // procedure it dispatched to, has returned.
    loop->cancel();
    return true;
}

// The result counts as run even if the popup then fails to open; the command stays 0.
MenuLoop::MenuLoop(const TrackRequest& request) : m_request(request) { m_result.ran = true; }

// TPM_NONOTIFY silences only what goes through here. The enter-loop, exit-loop and idle messages
// are sent directly and reach the owner regardless.
void MenuLoop::notify(UINT message, WPARAM wParam, LPARAM lParam) const {
    if (!(m_request.flags & TPM_NONOTIFY)) manager().send(m_request.owner, message, wParam, lParam);
}

TrackResult MenuLoop::run() {
    const HWND focusBefore = manager().input().focus();
    const WPARAM shortcutMenu = m_request.systemMenu ? FALSE : TRUE;
    manager().send(m_request.owner, WM_ENTERMENULOOP, shortcutMenu, 0);
    if (open()) {
        // Validity is tested before each message because the previous one may have destroyed the
        // owner or moved the capture.
        while (!m_done && stillValid()) {
            MSG msg;
            if (!manager().peek(msg, nullptr, 0, 0, true, true)) {
                idle();
            } else if (msg.message == WM_QUIT) {
                manager().postQuit(static_cast<int>(msg.wParam));  // for the loop that waits for it
                break;
            } else if (isKeyMessage(msg.message)) {
                handleKey(msg);
            } else if (isMouseMessage(msg.message)) {
                handleMouse(msg);
            } else {
                manager().dispatch(msg);
            }
        }
    }
    close();
    // The window that had the focus may have been destroyed while the menu was up, so it is looked
    // up before it gets the focus back.
    if (focusBefore && manager().find(focusBefore) && manager().input().focus() != focusBefore)
        manager().input().setFocus(focusBefore);
    if (manager().find(m_request.owner)) {
        // Flags of 0xFFFF with a null menu are the Win32 signal that the menu has closed. It comes
        // before the exit message.
        notify(WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
        manager().send(m_request.owner, WM_EXITMENULOOP, shortcutMenu, 0);
    }
    return m_result;
}

bool MenuLoop::open() {
    const HMENU menu = m_request.menu;
    notify(WM_INITMENU, reinterpret_cast<WPARAM>(menu), 0);
    notify(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu), MAKELPARAM(0, m_request.systemMenu ? TRUE : FALSE));
    // The owner may have changed the items, or done away with the menu or itself.
    const Menu* record = manager().menus().find(menu);
    if (!record || !manager().find(m_request.owner)) return false;
    m_popup.emplace(menu, record->items);
    if (!m_popup->open(m_request.owner, m_request.at, m_request.flags)) return false;
    manager().input().setCapture(m_popup->window());
    manager().input().setCursor(StockObjects::stockCursor(32512));
    // A button still down from the press that opened the menu counts as held, so press, drag and
    // release on an item chooses it in one gesture.
    m_buttonHeld = isButtonDown(VK_LBUTTON) || isButtonDown(VK_RBUTTON);
    m_openedAt = manager().messageTime();
    m_pointer = manager().input().cursorPos();
    if (m_request.fromKeyboard) moveHot(1);
    return true;
}

void MenuLoop::close() {
    if (!m_popup) return;
    // Capture that has already passed to another window is left alone.
    if (m_popup->isOpen() && manager().input().capture() == m_popup->window()) manager().input().releaseCapture();
    m_popup->close();
}

// Losing the capture to any other window ends the menu, just as losing the popup or owner does.
bool MenuLoop::stillValid() const {
    return m_popup && m_popup->isOpen() && manager().find(m_request.owner) &&
           manager().input().capture() == m_popup->window();
}

void MenuLoop::idle() {
    manager().send(m_request.owner, WM_ENTERIDLE, MSGF_MENU, reinterpret_cast<LPARAM>(m_popup->window()));
    // The owner's idle handler may have ended the menu or posted messages. Both are checked before
    // waiting, and the peek leaves any message in place for run() to take.
    if (m_done || !stillValid()) return;
    MSG msg;
    if (manager().peek(msg, nullptr, 0, 0, false, true)) return;
    // A host that can bring no more input (a headless session run dry) ends the menu.
    if (!manager().waitForMessage()) cancel();
}

void MenuLoop::handleKey(const MSG& msg) {
    const auto vk = static_cast<unsigned>(msg.wParam);
    const bool down = msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN;
    const bool up = msg.message == WM_KEYUP || msg.message == WM_SYSKEYUP;
    if (up) {
        // Alt pressed and released alone closes the menu; the Alt that opened it does not count.
        if (vk == VK_MENU && m_altPressed) cancel();
        return;
    }
    if (msg.message == WM_CHAR || msg.message == WM_SYSCHAR) {
        // Characters that came without a key press of their own (an input method's); the keys' own
        // characters are taken with the key press, for no key is translated here.
        chooseMnemonic(static_cast<char32_t>(msg.wParam));
        return;
    }
    if (!down) return;
    if (vk == VK_MENU) {
        m_altPressed = true;
        return;
    }
    // Any other key breaks the lone Alt press, so releasing Alt after Alt plus a letter does not
    // close the menu.
    m_altPressed = false;
    // Bit 30 is set when the key was already down. Without this test, the auto-repeat of a held
    // Alt+Space would close the menu it had just opened.
    const bool repeated = (msg.lParam & (LPARAM(1) << 30)) != 0;
    switch (vk) {
    case VK_UP: moveHot(-1); return;
    case VK_DOWN: moveHot(1); return;
    case VK_ESCAPE: cancel(); return;
    case VK_RETURN:
        // Enter with nothing highlighted leaves the menu open.
        if (m_popup->hot() >= 0) choose(m_popup->hot(), false, {});
        return;
    case VK_SPACE:
        if (msg.message == WM_SYSKEYDOWN && !repeated) cancel();  // Alt+Space again
        return;
    default: break;
    }
    // The character the key typed, as the layout has it ('ü' on a German keyboard).
    chooseMnemonic(manager().input().typedKeys().mnemonicOf(msg, manager().input().heldModifiers()));
}

void MenuLoop::handleMouse(const MSG& msg) {
    // The message's screen point is used, so client and non-client messages are handled alike.
    const gfx::Point at{msg.pt.x, msg.pt.y};
    const bool inside = m_popup->screenRect().contains(at);
    const int index = m_popup->itemAtScreen(at);
    const bool onChoice = index >= 0 && m_popup->items()[static_cast<std::size_t>(index)].isSelectable();
    const MouseEventKind kind = mouseKind(msg.message);
    const bool moved = at != m_pointer;
    m_pointer = at;
    switch (kind.action) {
    case MouseAction::Move:
        // A pointer that stays put leaves the item the keys chose.
        if (inside && moved) setHot(onChoice ? index : -1);
        return;
    case MouseAction::Press:
        if (!inside) {
            // A press outside closes the menu and goes nowhere else, nor does its release.
            manager().input().swallowRelease(kind.button);
            cancel();
            if (kind.button == host::MouseButton::Left && isSecondClickOnIcon(msg)) {
                m_result.command = SC_CLOSE;  // a double-click on the caption icon closes the window
                m_result.byMouse = true;
                m_result.point = at;
            }
            return;
        }
        m_buttonHeld = true;
        setHot(onChoice ? index : -1);
        return;
    case MouseAction::Release: {
        // A release counts only after a press. Letting go over the caption icon that opened the
        // menu chooses nothing and clears the flag, so the menu stays open for a fresh click.
        const bool held = m_buttonHeld;
        m_buttonHeld = false;
        if (held && onChoice) choose(index, true, at);
        return;
    }
    case MouseAction::Other: return;
    }
}

bool MenuLoop::isSecondClickOnIcon(const MSG& msg) const {
    // The unsigned difference survives the clock wrapping: opened at 0xFFFFFF00 and pressed at
    // 0x40 gives 0x140, or 320 ms.
    if (!m_request.systemMenu || msg.time - m_openedAt >= GetDoubleClickTime()) return false;
    const LPARAM at = MAKELPARAM(msg.pt.x, msg.pt.y);
    return manager().send(m_request.owner, WM_NCHITTEST, 0, at) == HTSYSMENU;
}

void MenuLoop::setHot(int index) {
    // An unchanged highlight returns early, so the owner gets no repeated WM_MENUSELECT. Clearing
    // the highlight sends none either.
    if (index == m_popup->hot()) return;
    m_popup->setHot(index);
    if (index < 0) return;
    const MenuItem& item = m_popup->items()[static_cast<std::size_t>(index)];
    const UINT flags = (item.flags & 0xFFFF) | MF_HILITE | (m_request.systemMenu ? MF_SYSMENU : 0);
    // WM_MENUSELECT identifies a popup item by its position and other items by their command.
    const auto id = item.isPopup() ? static_cast<UINT>(index) : static_cast<UINT>(item.id);
    notify(WM_MENUSELECT, MAKEWPARAM(id, flags), reinterpret_cast<LPARAM>(m_request.menu));
}

void MenuLoop::moveHot(int step) {
    const auto& items = m_popup->items();
    const int count = static_cast<int>(items.size());
    if (count == 0) return;
    // With no highlight the search starts just outside the list: -1 going down reaches item 0, and
    // count going up reaches the last item.
    const int start = m_popup->hot() >= 0 ? m_popup->hot() : step > 0 ? -1 : count;
    for (int k = 1; k <= count; ++k) {
        // Adding count before the second remainder keeps the index from going negative. From item
        // 0 of 5 with step -1, the remainder is -1, which becomes 4. If nothing is selectable, the
        // highlight stays as it was.
        const int i = ((start + step * k) % count + count) % count;
        if (items[static_cast<std::size_t>(i)].isSelectable()) {
            setHot(i);
            return;
        }
    }
}

void MenuLoop::chooseMnemonic(char32_t typed) {
    const char32_t key = mnemonicKey(typed);
    // Zero must stop here, since items without a mnemonic also yield 0 and would all match.
    if (!key) return;
    const auto& items = m_popup->items();
    const int count = static_cast<int>(items.size());
    int matches = 0;
    int next = -1;  // the first match after the highlighted item, wrapping
    const int start = m_popup->hot();
    // The search runs through the whole list even after a match, because a single match is chosen
    // at once while several only move the highlight. With matches at 1 and 3 of 4 items and 1
    // highlighted, the order is 2, 3, 0, 1, so 3 is highlighted next.
    for (int k = 1; k <= count; ++k) {
        const int i = ((start + k) % count + count) % count;
        const MenuItem& item = items[static_cast<std::size_t>(i)];
        if (!item.isSelectable() || mnemonicOf(splitItemText(item.text).label) != key) continue;
        if (matches++ == 0) next = i;
    }
    if (matches == 1) choose(next, false, {});
    else if (matches > 1) setHot(next);  // several items share the letter: go to the next of them
}

void MenuLoop::choose(int index, bool byMouse, gfx::Point point) {
    const MenuItem& item = m_popup->items()[static_cast<std::size_t>(index)];
    if (!item.isSelectable() || item.isPopup()) return;  // submenus do not open from popups here
    // Highlighting first lets the owner hear WM_MENUSELECT for the item before the loop ends, even
    // when a mnemonic chose it directly.
    setHot(index);
    m_result.command = static_cast<UINT>(item.id);
    m_result.byMouse = byMouse;
    m_result.point = point;
    m_done = true;
}

}  // namespace platform::user
