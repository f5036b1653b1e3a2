// The system menu and popup menus driven as a user drives them: Alt+Space, the caption icon and a
// right-click on the caption open it; keys, mnemonics and the mouse choose; the command comes after.
#include <algorithm>
#include <vector>

#include "platform/user/MessageSpy.h"
#include "platform/user/PopupMenu.h"
#include "platform/user/PopupMenuLayout.h"
#include "tests/user/MenuFixture.h"

namespace {

using menutest::kAboutCommand;
using menutest::kDialogStyle;
using platform::gfx::Color;
using platform::gfx::Point;
using platform::gfx::Rect;
using platform::host::MouseButton;
using platform::user::MessageSpy;
using platform::user::PopupMenuLayout;
using platform::user::WindowManager;

// Item positions of the system menu with the About item appended.
enum SystemItem { kRestore, kMove, kSize, kMinimize, kMaximize, kSeparator1, kClose, kSeparator2, kAbout };

bool isInk(Color c) { return c.r + c.g + c.b < 3 * 128; }
bool isHighlight(Color c) {
    const COLORREF h = GetSysColor(COLOR_HIGHLIGHT);
    return c.r == GetRValue(h) && c.g == GetGValue(h) && c.b == GetBValue(h);
}

class PopupMenuTest : public menutest::MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        appendAbout(top);
    }

    // Item rectangles of the system menu as its window lays them out, on the screen.
    Rect itemOnScreen(int position) const {
        const auto* menu = WindowManager::instance().menus().find(GetSystemMenu(top, FALSE));
        const PopupMenuLayout layout(menu->items, platform::gfx::Font{});
        const Rect r = layout.itemRect(static_cast<std::size_t>(position));
        const Rect m = menuRect();
        return r.offset(m.left, m.top);
    }
    Point centre(const Rect& r) const { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

    // What the menu's presented frame shows in one item's band.
    struct Band {
        int ink = 0;
        int highlight = 0;
    };
    Band band(int position) {
        const auto* frame = host().surfacePixels(menuSurface());
        Band result;
        if (!frame) return result;
        const Rect r = itemOnScreen(position).offset(-menuRect().left, -menuRect().top);
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) {
                const Color c = frame->pixel(x, y);
                if (isInk(c)) ++result.ink;
                if (isHighlight(c)) ++result.highlight;
            }
        return result;
    }

    void expectClosedAndRestored() {
        EXPECT_FALSE(IsWindow(menuWindow));
        EXPECT_EQ(GetCapture(), nullptr);
        if (IsWindow(top)) {
            EXPECT_EQ(GetFocus(), child);
            EXPECT_EQ(GetActiveWindow(), top);
        }
    }

    std::vector<WPARAM> commandIds() const {
        std::vector<WPARAM> ids;
        for (const auto& c : commands) ids.push_back(c.wParam);
        return ids;
    }
};

TEST_F(PopupMenuTest, AltSpaceOpensANewSurfaceUnderTheCaptionIconShowingTheItems) {
    const auto surfacesBefore = host().surfaces().size();
    std::size_t surfacesAtInit = 0;
    onInitMenuPopup = [&](HMENU) { surfacesAtInit = host().surfaces().size(); };
    bool checked = false;
    whileOpen([&] {
        checked = true;
        EXPECT_EQ(host().surfaces().size(), surfacesBefore + 1);
        EXPECT_EQ(host().surfaces().back(), menuSurface());  // above the others
        EXPECT_EQ(host().surfaceRect(menuSurface()).topLeft(), underIcon(top));
        EXPECT_EQ(GetActiveWindow(), top);  // the menu does not take activation
        // Opened from the keyboard, the first item that can be chosen is highlighted.
        EXPECT_GT(band(kMove).highlight, 0);
        for (int item : {kRestore, kSize, kMinimize, kMaximize, kClose, kAbout}) {
            SCOPED_TRACE(item);
            EXPECT_EQ(band(item).highlight, 0);
            EXPECT_GT(band(item).ink, 0);  // greyed Restore too: grey is darker than half
        }
        EXPECT_EQ(band(kSeparator1).ink, 0);
    });
    altSpace();
    EXPECT_TRUE(checked);
    EXPECT_EQ(surfacesAtInit, surfacesBefore);  // the owner prepares the menu before it shows
    EXPECT_TRUE(commands.empty());  // nothing chosen: the host ran out of input
    EXPECT_EQ(host().surfaces().size(), surfacesBefore);
    EXPECT_EQ(loopMessages, (std::vector<UINT>{WM_ENTERMENULOOP, WM_INITMENU, WM_INITMENUPOPUP, WM_EXITMENULOOP}));
    expectClosedAndRestored();
}

TEST_F(PopupMenuTest, ArrowsSkipSeparatorsAndGreyedItemsAndWrap) {
    SetWindowLongW(top, GWL_STYLE, GetWindowLongW(top, GWL_STYLE) & ~WS_MAXIMIZEBOX);  // Maximize greyed
    whileOpen([&] {
        for (unsigned vk : {VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_UP, VK_UP}) tap(vk);
    });
    whileOpen([&] { tap(VK_RETURN); });
    altSpace();
    EXPECT_EQ(selections(), (std::vector<UINT>{SC_MOVE, SC_SIZE, SC_MINIMIZE, SC_CLOSE, kAboutCommand, SC_MOVE,
                                               kAboutCommand, SC_CLOSE}));
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].wParam, static_cast<WPARAM>(SC_CLOSE));
    EXPECT_FALSE(IsWindow(top));  // Close closes, through the default handling of SC_CLOSE
}

TEST_F(PopupMenuTest, EnterOnTheAppendedItemSendsItsExactCommandAfterTheMenuHasClosed) {
    MessageSpy spy;
    whileOpen([&] {
        tap(VK_UP);  // from Move, round to About
        tap(VK_RETURN);
    });
    altSpace();
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].wParam, static_cast<WPARAM>(kAboutCommand));
    EXPECT_EQ(commands[0].lParam, 0);
    EXPECT_FALSE(commands[0].menuWindowAlive);
    EXPECT_EQ(loopMessages.back(), static_cast<UINT>(WM_SYSCOMMAND));
    EXPECT_EQ(loopMessages[loopMessages.size() - 2], static_cast<UINT>(WM_EXITMENULOOP));
    // Sent, not posted, to the window itself.
    const auto it = std::find_if(spy.records().begin(), spy.records().end(),
                                 [](const auto& r) { return r.message == WM_SYSCOMMAND && r.wParam == kAboutCommand; });
    ASSERT_NE(it, spy.records().end());
    EXPECT_EQ(it->hwnd, top);
    EXPECT_FALSE(it->posted);
    expectClosedAndRestored();
}

// Keys that close the menu without a command.
TEST_F(PopupMenuTest, EscapeAltAloneAndAltSpaceAgainCloseWithoutACommand) {
    const struct {
        const char* name;
        std::function<void()> keys;
    } cases[] = {
        {"Escape", [this] { tap(VK_ESCAPE); }},
        {"Alt alone", [this] { tap(VK_MENU); }},
        {"Alt+Space",
         [this] {
             host().keyDown(VK_MENU);
             tap(VK_SPACE);
             host().keyUp(VK_MENU);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        commands.clear();
        int idlesAtClose = -1;
        whileOpen([&] { c.keys(); });
        whileOpen([&] { idlesAtClose = idles; });  // must never run: the menu is closed by then
        altSpace();
        EXPECT_EQ(idlesAtClose, -1);
        steps.clear();
        EXPECT_TRUE(commands.empty());
        expectClosedAndRestored();
    }
}

// The focus moved away while the menu was open, as a host's focus change may move it: the menu
// loop gives it back to the window that had it.
TEST_F(PopupMenuTest, TheFocusGoesBackToTheWindowThatHadItWhenTheMenuCloses) {
    whileOpen([&] {
        SetFocus(top);
        tap(VK_ESCAPE);
    });
    altSpace();
    EXPECT_TRUE(commands.empty());
    expectClosedAndRestored();
}

TEST_F(PopupMenuTest, AMnemonicChoosesItsItemOrMovesAmongItemsThatShareIt) {
    // Minimize by its letter, which is not its first.
    whileOpen([&] { tap('N'); });
    altSpace();
    EXPECT_EQ(commandIds(), (std::vector<WPARAM>{SC_MINIMIZE}));
    EXPECT_TRUE(IsIconic(top));

    ShowWindow(top, SW_RESTORE);
    SetFocus(child);
    pump();
    commands.clear();
    selected.clear();
    AppendMenuW(GetSystemMenu(top, FALSE), MF_STRING, 0x20, u"&Move along");
    whileOpen([&] {
        tap('M');  // two items answer to M: the highlight goes from Move to the other one
        tap('M');  // and back
        tap('M');
        tap(VK_RETURN);
    });
    altSpace();
    EXPECT_EQ(selections(), (std::vector<UINT>{SC_MOVE, 0x20, SC_MOVE, 0x20}));
    EXPECT_EQ(commandIds(), (std::vector<WPARAM>{0x20}));
    expectClosedAndRestored();
}

TEST_F(PopupMenuTest, AMnemonicAnswersToTheLetterTypedWhateverItsScript) {
    constexpr UINT kUeber = 0x30;
    AppendMenuW(GetSystemMenu(top, FALSE), MF_STRING, kUeber, u"&\u00DCber Pelliton");
    host().setKeyCharacter(VK_OEM_1, U'\u00FC');  // a German layout's ü key
    const struct {
        const char* name;
        std::function<void()> typing;
    } ways[] = {
        {"its text", [&] { host().typeKey(VK_OEM_4, u"\u00FC"); }},
        {"its text in upper case", [&] { host().typeKey(VK_OEM_4, u"\u00DC", platform::host::ModShift); }},
        {"the layout's letter on a key that brings no text", [&] { tap(VK_OEM_1); }},
        {"an input method's text, with no key", [&] { host().text(u"\u00FC"); }},
    };
    for (const auto& way : ways) {
        commands.clear();
        whileOpen(way.typing);
        altSpace();
        EXPECT_EQ(commandIds(), (std::vector<WPARAM>{kUeber})) << way.name;
        expectClosedAndRestored();
    }
    whileOpen([&] { tap(VK_OEM_4); });  // no text and nothing on the key: no choice; Escape closes
    whileOpen([&] { tap(VK_ESCAPE); });
    commands.clear();
    altSpace();
    EXPECT_TRUE(commandIds().empty());
}

TEST_F(PopupMenuTest, AClickOnAnItemChoosesItWithThePointInLParam) {
    Point at;
    whileOpen([&] {
        at = centre(itemOnScreen(kAbout));
        host().mouseMove(centre(itemOnScreen(kRestore)));  // greyed: no highlight
        host().mouseMove(at);
    });
    whileOpen([&] {
        EXPECT_GT(band(kAbout).highlight, 0);
        EXPECT_EQ(band(kMove).highlight, 0);  // the pointer took the highlight from the keyboard's item
        host().mouseDown();
    });
    whileOpen([&] {
        // A press in the menu activates nothing and leaves the focus where it was.
        EXPECT_EQ(GetActiveWindow(), top);
        EXPECT_EQ(GetFocus(), child);
        host().mouseUp();
    });
    altSpace();
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].wParam, static_cast<WPARAM>(kAboutCommand));
    EXPECT_EQ(commands[0].lParam, MAKELPARAM(at.x, at.y));
    EXPECT_TRUE(childMouse.empty());
    expectClosedAndRestored();
}

TEST_F(PopupMenuTest, AClickOnAGreyedItemOrASeparatorChoosesNothing) {
    whileOpen([&] {
        host().mouseMove(centre(itemOnScreen(kRestore)));
        host().mouseDown();
        host().mouseUp();
        host().mouseMove(centre(itemOnScreen(kSeparator1)));
        host().mouseDown();
        host().mouseUp();
    });
    whileOpen([&] { tap(VK_ESCAPE); });
    altSpace();
    EXPECT_TRUE(commands.empty());
    EXPECT_EQ(idles, 2);  // still open after the clicks
}

TEST_F(PopupMenuTest, AClickOutsideClosesItAndDoesNotReachTheWindowBelow) {
    whileOpen([&] {
        EXPECT_FALSE(menuRect().contains(toScreen(child, 50, 50)));
        host().mouseMove(toScreen(child, 50, 50));
        host().mouseDown();
        host().mouseUp();
    });
    altSpace();
    EXPECT_TRUE(commands.empty());
    EXPECT_TRUE(childMouse.empty());
    expectClosedAndRestored();
    // The next click is the child's again.
    click(child, 50, 50);
    EXPECT_EQ(childMouse, (std::vector<UINT>{WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP}));
}

TEST_F(PopupMenuTest, APressOnTheCaptionIconOpensItUnderTheIconAndAReleaseOnAnItemChoosesIt) {
    Rect opened;
    whileOpen([&] {
        opened = menuRect();
        host().mouseMove(centre(itemOnScreen(kMinimize)));
        host().mouseUp();  // the press that opened the menu ends on Minimize
    });
    const Rect outer = outerRect(top);
    host().mouseMove({outer.left + 8, outer.top + 10});
    host().mouseDown();
    pump();
    EXPECT_EQ(opened.topLeft(), underIcon(top));
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].wParam, static_cast<WPARAM>(SC_MINIMIZE));
    EXPECT_TRUE(IsIconic(top));
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(PopupMenuTest, AReleaseOnTheIconKeepsTheMenuOpenForAClickAfterwards) {
    whileOpen([&] { host().mouseUp(); });  // released where it was pressed, on the icon
    whileOpen([&] {
        host().mouseMove(centre(itemOnScreen(kAbout)));
        host().mouseDown();
        host().mouseUp();
    });
    const Rect outer = outerRect(top);
    host().mouseMove({outer.left + 8, outer.top + 10});
    host().mouseDown();
    pump();
    EXPECT_EQ(commandIds(), (std::vector<WPARAM>{kAboutCommand}));
    expectClosedAndRestored();
}

TEST_F(PopupMenuTest, ADoubleClickOnTheCaptionIconClosesTheWindow) {
    const Rect outer = outerRect(top);
    const Point icon{outer.left + 8, outer.top + 10};
    whileOpen([&] {
        host().mouseUp();
        host().mouseDown();  // the second press of a double-click, while the menu is open
        host().mouseUp();
    });
    host().mouseMove(icon);
    host().mouseDown();
    pump();
    EXPECT_EQ(commandIds(), (std::vector<WPARAM>{SC_CLOSE}));
    EXPECT_FALSE(IsWindow(top));

    // Two presses further apart than a double-click: the second only closes the menu.
    createTop(kDialogStyle);
    commands.clear();
    whileOpen([&] {
        host().mouseUp();
        host().advanceTime(GetDoubleClickTime());
        host().mouseDown();
        host().mouseUp();
    });
    host().mouseMove(icon);
    host().mouseDown();
    pump();
    EXPECT_TRUE(commands.empty());
    EXPECT_TRUE(IsWindow(top));
}

TEST_F(PopupMenuTest, ARightClickOnTheCaptionOpensItAtThePointer) {
    const Rect outer = outerRect(top);
    const Point at{outer.left + 200, outer.top + 12};
    Rect opened;
    whileOpen([&] {
        opened = menuRect();
        tap(VK_ESCAPE);
    });
    host().mouseMove(at);
    host().mouseDown(MouseButton::Right);
    host().mouseUp(MouseButton::Right);
    pump();
    EXPECT_EQ(opened.topLeft(), at);
    EXPECT_EQ(selections(), std::vector<UINT>{});  // opened by the mouse: nothing highlighted
    expectClosedAndRestored();
}

// Regression: the window system reports the pointer as the menu appears under it, at the same place;
// taken for a move, that report undid the item that Up had just chosen, and Enter chose nothing.
TEST_F(PopupMenuTest, APointerThatStaysPutKeepsTheItemTheKeysChose) {
    appendAbout(top);
    const Rect outer = outerRect(top);
    const Point at{outer.left + 200, outer.top + 12};
    whileOpen([&] {
        tap(VK_UP);  // from no item, round to the last: About
        host().mouseMove(at);
        tap(VK_RETURN);
    });
    host().mouseMove(at);
    host().mouseDown(MouseButton::Right);
    host().mouseUp(MouseButton::Right);
    pump();
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].wParam, static_cast<WPARAM>(kAboutCommand));
}

TEST_F(PopupMenuTest, RequestsThatAreNotForTheSystemMenuOpenNothing) {
    // A child passes WM_CONTEXTMENU up; over the client area the top-level window has no menu to show.
    const Point at = toScreen(child, 20, 20);
    SendMessageW(child, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(child), MAKELPARAM(at.x, at.y));
    SendMessageW(top, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(top), MAKELPARAM(-1, -1));  // from the keyboard
    // Alt with a letter asks for a menu bar, which no window here has.
    SendMessageW(top, WM_SYSCOMMAND, SC_KEYMENU, u'f');
    EXPECT_EQ(idles, 0);
    EXPECT_TRUE(loopMessages.empty());
}

// Where a popup goes for its point and alignment flags on a 1024 x 768 screen, and where the screen's
// edges move it; a menu 100 wide and 50 high.
TEST(PopupMenuPlacement, AlignmentFlagsAndTheScreensEdges) {
    const struct {
        const char* name;
        Point at;
        UINT flags;
        Point topLeft;
    } cases[] = {
        {"left top", {300, 200}, TPM_LEFTALIGN | TPM_TOPALIGN, {300, 200}},
        {"centre", {300, 200}, TPM_CENTERALIGN, {250, 200}},
        {"right", {300, 200}, TPM_RIGHTALIGN, {200, 200}},
        {"vertical centre", {300, 200}, TPM_VCENTERALIGN, {300, 175}},
        {"bottom", {300, 200}, TPM_BOTTOMALIGN, {300, 150}},
        {"past the right edge: left of the point", {1000, 200}, 0, {900, 200}},
        {"past the bottom: above the point", {300, 740}, 0, {300, 690}},
        {"centred past the right edge: against it", {1000, 200}, TPM_CENTERALIGN, {924, 200}},
        {"right-aligned past the left edge: at 0", {40, 200}, TPM_RIGHTALIGN, {0, 200}},
        {"bottom-aligned past the top: at 0", {300, 20}, TPM_BOTTOMALIGN, {300, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Rect placed = platform::user::PopupMenu::placement(c.at, {100, 50}, c.flags, {1024, 768});
        EXPECT_EQ(placed.topLeft(), c.topLeft);
        EXPECT_EQ(placed.size(), (platform::gfx::Size{100, 50}));
    }
}

TEST_F(PopupMenuTest, TrackPopupMenuReturnsTheChosenCommandAndKeepsTheMenuOnTheScreen) {
    HMENU menu = CreatePopupMenu();
    AppendMenuW(menu, MF_STRING, 101, u"&First");
    AppendMenuW(menu, MF_STRING | MF_GRAYED, 102, u"&Second");
    AppendMenuW(menu, MF_STRING, 103, u"&Third");
    const auto screen = host().screenSize();
    Rect placed;
    whileOpen([&] {
        placed = menuRect();
        tap(VK_DOWN);
        tap(VK_DOWN);  // past the greyed one
        tap(VK_RETURN);
    });
    const BOOL chosen = TrackPopupMenu(menu, TPM_RETURNCMD, screen.width - 5, screen.height - 5, 0, top, nullptr);
    EXPECT_EQ(chosen, 103);
    EXPECT_EQ(placed.right, screen.width - 5);  // opened to the left of and above the point
    EXPECT_EQ(placed.bottom, screen.height - 5);
    pump();
    EXPECT_TRUE(commands.empty());
    EXPECT_EQ(loopMessages.front(), static_cast<UINT>(WM_ENTERMENULOOP));

    // Without TPM_RETURNCMD the owner gets WM_COMMAND, posted; TPM_NONOTIFY keeps everything quiet.
    MessageSpy spy;
    whileOpen([&] { tap('F'); });
    EXPECT_TRUE(TrackPopupMenu(menu, TPM_LEFTALIGN, 10, 10, 0, top, nullptr));
    whileOpen([&] { tap('T'); });
    loopMessages.clear();
    EXPECT_TRUE(TrackPopupMenu(menu, TPM_NONOTIFY, 10, 10, 0, top, nullptr));
    EXPECT_EQ(loopMessages, (std::vector<UINT>{WM_ENTERMENULOOP, WM_EXITMENULOOP}));
    pump();
    std::vector<WPARAM> commandsPosted;
    for (const auto& r : spy.records())
        if (r.message == WM_COMMAND && r.hwnd == top && r.posted) commandsPosted.push_back(r.wParam);
    EXPECT_EQ(commandsPosted, (std::vector<WPARAM>{MAKEWPARAM(101, 0)}));

    // A child may track a menu too; keys typed ahead reach the loop without its owner's idle time.
    tap(VK_DOWN);
    tap(VK_RETURN);
    EXPECT_EQ(TrackPopupMenu(menu, TPM_RETURNCMD, 10, 10, 0, child, nullptr), 101);
    DestroyMenu(menu);
}

TEST_F(PopupMenuTest, OnlyOneMenuAtATimeAndEndMenuClosesIt) {
    HMENU menu = CreatePopupMenu();
    AppendMenuW(menu, MF_STRING, 1, u"&One");
    BOOL nested = TRUE;
    BOOL ended = FALSE;
    whileOpen([&] {
        nested = TrackPopupMenu(menu, TPM_RETURNCMD, 0, 0, 0, top, nullptr);
        ended = EndMenu();
    });
    altSpace();
    EXPECT_FALSE(nested);
    EXPECT_TRUE(ended);
    EXPECT_EQ(idles, 1);
    EXPECT_FALSE(EndMenu());  // none open now
    expectClosedAndRestored();
    DestroyMenu(menu);
}

TEST_F(PopupMenuTest, TimersKeepTickingWhileTheMenuIsOpen) {
    SetTimer(top, 1, 50, nullptr);
    int ticksWhileOpen = -1;
    whileOpen([&] { host().advanceTime(60); });  // no input: the timer comes due
    whileOpen([&] {
        ticksWhileOpen = timerTicks;
        tap(VK_ESCAPE);
    });
    altSpace();
    EXPECT_EQ(ticksWhileOpen, 1);
    EXPECT_TRUE(commands.empty());
    KillTimer(top, 1);
}

TEST_F(PopupMenuTest, TheOwnerGoingAwayEndsTheMenu) {
    whileOpen([&] { PostMessageW(top, WM_CLOSE, 0, 0); });  // taken and dispatched by the menu loop
    altSpace();
    EXPECT_FALSE(IsWindow(top));
    EXPECT_FALSE(IsWindow(menuWindow));
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(idles, 1);
}

}  // namespace
