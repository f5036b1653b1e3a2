// A captioned top-level window for the menu tests, with a focused child right of where the menu opens,
// a caption band that answers the hit test as the frame will (icon and caption), and steps that run
// while a menu is open: each WM_ENTERIDLE of the menu loop takes the next step, which injects input
// for the loop to take.
#pragma once

#include <deque>
#include <functional>
#include <vector>

#include "platform/user/WindowManager.h"
#include "tests/support/HeadlessFixture.h"
#include "tests/user/TestWindow.h"

namespace menutest {

constexpr DWORD kDialogStyle =
    WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
constexpr UINT kAboutCommand = 0x0010;
constexpr int kBand = 27;  // the caption band from the outer top: frame and caption
constexpr int kIcon = 24;  // the caption icon from the outer left

struct Command {
    WPARAM wParam;
    LPARAM lParam;
    bool menuWindowAlive;  // the menu window still existed when the command came
};

class MenuTest : public testwin::WindowTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        testwin::registerClass(u"MenuTop");
        testwin::registerClass(u"MenuChild");
        createTop(kDialogStyle);
    }

    void createTop(DWORD style) {
        top = testwin::create(u"MenuTop", style, 100, 100, 400, 300, nullptr, 0,
                              [this](HWND hwnd, UINT m, WPARAM w, LPARAM l) { return onTop(hwnd, m, w, l); });
        child = testwin::create(u"MenuChild", WS_CHILD | WS_VISIBLE, 280, 40, 100, 100, top, 1,
                                [this](HWND, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
                                    if (m >= WM_MOUSEFIRST && m <= WM_MOUSELAST) childMouse.push_back(m);
                                    return std::nullopt;
                                });
        SetFocus(child);
        pump();
    }

    // Appends what the demo appends: a separator and the About item.
    void appendAbout(HWND hwnd) {
        HMENU menu = GetSystemMenu(hwnd, FALSE);
        AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
        AppendMenuW(menu, MF_STRING, kAboutCommand, u"&About Pelliton...");
    }

    void whileOpen(std::function<void()> step) { steps.push_back(std::move(step)); }

    // Alt+Space as a user types it; the menu loop runs inside the pump.
    void altSpace() {
        host().keyDown(VK_MENU);
        host().keyDown(VK_SPACE);
        host().keyUp(VK_SPACE);
        host().keyUp(VK_MENU);
        pump();
    }
    void tap(unsigned vk) {
        host().keyDown(vk);
        host().keyUp(vk);
    }

    platform::gfx::Rect outerRect(HWND hwnd) const {
        RECT r{};
        GetWindowRect(hwnd, &r);
        return {r.left, r.top, r.right, r.bottom};
    }
    // Where the menu opens from the keyboard and the caption icon: inside the frame, below the caption.
    platform::gfx::Point underIcon(HWND hwnd) const {
        const auto outer = outerRect(hwnd);
        return {outer.left + GetSystemMetrics(SM_CXFRAME),
                outer.top + GetSystemMetrics(SM_CYFRAME) + GetSystemMetrics(SM_CYCAPTION)};
    }
    platform::gfx::Rect menuRect() const { return outerRect(menuWindow); }
    platform::host::SurfaceId menuSurface() const {
        const auto* w = platform::user::WindowManager::instance().find(menuWindow);
        return w ? w->surface : 0;
    }
    std::vector<UINT> selections() const {
        std::vector<UINT> ids;
        for (WPARAM w : selected) ids.push_back(LOWORD(w));
        return ids;
    }

    HWND top = nullptr;
    HWND child = nullptr;
    HWND menuWindow = nullptr;  // as the last WM_ENTERIDLE told it
    int idles = 0;
    int timerTicks = 0;
    std::deque<std::function<void()>> steps;
    std::vector<Command> commands;
    std::vector<UINT> loopMessages;  // the owner's menu-loop traffic, in order
    std::vector<WPARAM> selected;  // WM_MENUSELECT of highlighted items
    std::vector<UINT> childMouse;
    std::function<void(HMENU)> onInitMenuPopup;

private:
    std::optional<LRESULT> onTop(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
        switch (message) {
        case WM_NCHITTEST: {
            const auto outer = outerRect(hwnd);
            const int x = GET_X_LPARAM(lParam) - outer.left;
            const int y = GET_Y_LPARAM(lParam) - outer.top;
            if (y >= 0 && y < kBand && x >= 0 && x < outer.width()) return x < kIcon ? HTSYSMENU : HTCAPTION;
            return std::nullopt;
        }
        case WM_NCLBUTTONDOWN:
            if (wParam == HTSYSMENU) SendMessageW(hwnd, WM_SYSCOMMAND, SC_MOUSEMENU, lParam);
            return 0;
        case WM_NCRBUTTONUP:
            if (wParam == HTCAPTION) SendMessageW(hwnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hwnd), lParam);
            return 0;
        case WM_ENTERIDLE:
            if (wParam == MSGF_MENU) {
                menuWindow = reinterpret_cast<HWND>(lParam);
                ++idles;
                if (!steps.empty()) {
                    auto step = std::move(steps.front());
                    steps.pop_front();
                    step();
                }
            }
            return 0;
        case WM_ENTERMENULOOP:
        case WM_INITMENU:
        case WM_EXITMENULOOP: loopMessages.push_back(message); return std::nullopt;
        case WM_INITMENUPOPUP:
            loopMessages.push_back(message);
            if (onInitMenuPopup) onInitMenuPopup(reinterpret_cast<HMENU>(wParam));
            return std::nullopt;
        case WM_TIMER: ++timerTicks; return 0;
        case WM_MENUSELECT:
            if (lParam) selected.push_back(wParam);
            return std::nullopt;
        case WM_SYSCOMMAND:
            if ((wParam & 0xFFF0) == SC_KEYMENU || (wParam & 0xFFF0) == SC_MOUSEMENU) return std::nullopt;
            loopMessages.push_back(message);
            commands.push_back({wParam, lParam, IsWindow(menuWindow) != FALSE});
            if (wParam == kAboutCommand) return 0;
            return std::nullopt;
        default: return std::nullopt;
        }
    }
};

}  // namespace menutest
