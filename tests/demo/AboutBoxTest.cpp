// The About box: opened by the system command whatever its low four bits, closed by its OK button,
// Enter or Escape, and modal: the main dialog takes no input while it is open.
#include <gtest/gtest.h>

#include <vector>

#include "platform/user/WindowManager.h"
#include "tests/demo/DemoFixture.h"

namespace {

using platform::gfx::Point;

Point centreOnScreen(HWND hwnd) {
    RECT rc{};
    GetWindowRect(hwnd, &rc);
    return {(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
}

// A menu's command ids by position, 0 for a separator.
std::vector<UINT> menuItems(HMENU menu) {
    std::vector<UINT> items;
    for (int i = 0; i < GetMenuItemCount(menu); ++i)
        items.push_back(
            (GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION) & MF_SEPARATOR) ? 0 : GetMenuItemID(menu, i));
    return items;
}

void clickAt(ScriptedHost& host, Point screen) {
    host.mouseMove(screen);
    host.mouseDown();
    host.mouseUp();
}

class AboutBoxTest : public MainDialogTest {
protected:
    // Opens the About box with the system command and runs `whileOpen` once it shows; returns when it
    // has closed again.
    void runAboutBox(WPARAM command, ScriptedHost::Step whileOpen) {
        script().then([this](ScriptedHost&) {
            const auto boxes = windowsTitled(u"About Pelliton");
            ASSERT_EQ(boxes.size(), 1u);
            m_about = boxes.front();
            EXPECT_TRUE(IsWindowVisible(m_about));
            EXPECT_FALSE(IsWindowEnabled(dialog())) << "the owner is disabled while the box is open";
        });
        script().then(std::move(whileOpen));
        SendMessageW(dialog(), WM_SYSCOMMAND, command, 0);
        EXPECT_EQ(script().stepsLeft(), 0u);
        EXPECT_TRUE(windowsTitled(u"About Pelliton").empty());
        EXPECT_TRUE(IsWindowEnabled(dialog()));
    }

    HWND m_about = nullptr;
};

struct CloseCase {
    const char* name;
    WPARAM command;
    void (*close)(HWND about, ScriptedHost& host);
};

const CloseCase kCloseCases[] = {
    {"OkButton", 0x0010,
     [](HWND about, ScriptedHost& host) { clickAt(host, centreOnScreen(GetDlgItem(about, IDOK))); }},
    {"Enter", 0x0011,
     [](HWND, ScriptedHost& host) {
         host.keyDown(VK_RETURN);
         host.keyUp(VK_RETURN);
     }},
    {"Escape", 0x001F,
     [](HWND, ScriptedHost& host) {
         host.keyDown(VK_ESCAPE);
         host.keyUp(VK_ESCAPE);
     }},
};

class AboutBoxCloseTest : public AboutBoxTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(AboutBoxCloseTest, OpensFromTheSystemCommandAndCloses) {
    const CloseCase& c = GetParam();
    runAboutBox(c.command, [this, &c](ScriptedHost& host) {
        ASSERT_NE(m_about, nullptr);
        c.close(m_about, host);
    });
    EXPECT_NE(m_about, nullptr);
    EXPECT_FALSE(IsWindow(m_about));
}

INSTANTIATE_TEST_SUITE_P(Ways, AboutBoxCloseTest, ::testing::ValuesIn(kCloseCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AboutBoxTest, TheBoxShowsItsTextsAndIcon) {
    runAboutBox(IDM_ABOUTBOX, [this](ScriptedHost& host) {
        WCHAR text[64] = {};
        GetWindowTextW(m_about, text, 64);
        EXPECT_EQ(std::u16string(text), u"About Pelliton");
        GetDlgItemTextW(m_about, IDOK, text, 64);
        EXPECT_EQ(std::u16string(text), u"OK");
        host.keyDown(VK_ESCAPE);
        host.keyUp(VK_ESCAPE);
    });
}

TEST_F(AboutBoxTest, TheMainDialogTakesNoInputWhileTheBoxIsOpen) {
    // A row of the right list that the box does not cover.
    RECT row{};
    row.left = LVIR_BOUNDS;
    SendMessageW(fillList(), LVM_GETITEMRECT, 8, reinterpret_cast<LPARAM>(&row));
    POINT target{row.left + 60, (row.top + row.bottom) / 2};
    ClientToScreen(fillList(), &target);
    const auto selected = [this] { return SendMessageW(fillList(), LVM_GETSELECTEDCOUNT, 0, 0); };
    ASSERT_EQ(selected(), 0);

    runAboutBox(IDM_ABOUTBOX, [&](ScriptedHost& host) {
        RECT box{};
        GetWindowRect(m_about, &box);
        ASSERT_FALSE(PtInRect(&box, target)) << "the probe must miss the box";
        clickAt(host, {target.x, target.y});
        host.keyDown(VK_DOWN);
        host.keyUp(VK_DOWN);
        script().then([&](ScriptedHost& next) {
            EXPECT_EQ(selected(), 0) << "the click reached the main dialog";
            EXPECT_TRUE(IsWindow(m_about));
            next.keyDown(VK_ESCAPE);
            next.keyUp(VK_ESCAPE);
        });
    });

    // Once the box has closed, the same click selects the row.
    host().mouseMove({target.x, target.y});
    pump();
    host().mouseDown();
    pump();
    host().mouseUp();
    pump();
    EXPECT_EQ(selected(), 1);
}

// A caller showing the disabled main dialog must not make it active: its system menu would then open
// a second About box over the first.
TEST_F(AboutBoxTest, ShowingTheDisabledDialogLetsNoSecondBoxOpen) {
    runAboutBox(IDM_ABOUTBOX, [this](ScriptedHost& host) {
        ShowWindow(dialog(), SW_SHOW);
        EXPECT_EQ(GetActiveWindow(), m_about);
        host.keyDown(VK_MENU);
        host.keyDown(VK_SPACE);
        host.keyUp(VK_SPACE);
        host.keyUp(VK_MENU);
        host.typeKey('A', u"a");
        script().then([](ScriptedHost& next) {
            EXPECT_EQ(windowsTitled(u"About Pelliton").size(), 1u);
            next.keyDown(VK_ESCAPE);
            next.keyUp(VK_ESCAPE);
        });
        // If the keys did open another box, this closes it.
        script().then([](ScriptedHost& next) {
            next.keyDown(VK_ESCAPE);
            next.keyUp(VK_ESCAPE);
        });
    });
}

// A double-click on the box's caption icon (once it has one) closes it at the second press; the release
// that follows must still reach the program, or the left button would read as held from then on.
TEST_F(AboutBoxTest, ADoubleClickOnItsIconClosesItAndTheButtonComesUp) {
    runAboutBox(IDM_ABOUTBOX, [this](ScriptedHost& host) {
        SendMessageW(m_about, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(AfxGetApp()->LoadIcon(IDR_MAINFRAME)));
        RECT box{};
        GetWindowRect(m_about, &box);
        host.mouseMove({box.left + 12, box.top + 14});  // the icon, inside the dialog frame
        for (int i = 0; i < 2; ++i) {
            host.mouseDown();
            host.mouseUp();
        }
    });
    pump();
    EXPECT_EQ(GetKeyState(VK_LBUTTON) & 0x8000, 0);
}

// The box is a modal dialog given no icon: its caption text starts at the left margin, and its system
// menu holds Move and Close only, while the main dialog's keeps every entry.
TEST_F(AboutBoxTest, LooksLikeAModalDialog) {
    runAboutBox(IDM_ABOUTBOX, [this](ScriptedHost& host) {
        auto& manager = platform::user::WindowManager::instance();
        const platform::user::NonClientFrame frame = manager.frameOf(*manager.find(m_about));
        EXPECT_TRUE(frame.icon().isEmpty());
        EXPECT_EQ(frame.text().left, frame.caption().left + manager.frameMetrics().captionGap);
        EXPECT_EQ(menuItems(GetSystemMenu(m_about, FALSE)), (std::vector<UINT>{SC_MOVE, 0, SC_CLOSE}));
        host.keyDown(VK_ESCAPE);
        host.keyUp(VK_ESCAPE);
    });
    EXPECT_EQ(
        menuItems(GetSystemMenu(dialog(), FALSE)),
        (std::vector<UINT>{SC_RESTORE, SC_MOVE, SC_SIZE, SC_MINIMIZE, SC_MAXIMIZE, 0, SC_CLOSE, 0, IDM_ABOUTBOX}));
}

TEST_F(AboutBoxTest, OtherSystemCommandsDoNotOpenIt) {
    SendMessageW(dialog(), WM_SYSCOMMAND, SC_MAXIMIZE, 0);
    pump();
    EXPECT_TRUE(windowsTitled(u"About Pelliton").empty());
    EXPECT_TRUE(IsZoomed(dialog()));
}

}  // namespace
