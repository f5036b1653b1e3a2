// Caption and frame presses turned into system commands and the move and size loop.
#include "platform/user/NonClientMouse.h"

#include "platform/user/WindowManager.h"

namespace platform::user {

namespace {

// Relies on the eight edge and corner codes being consecutive.
bool isSizingEdge(int hit) { return hit >= HTLEFT && hit <= HTBOTTOMRIGHT; }

// HTLEFT..HTBOTTOMRIGHT and WMSZ_LEFT..WMSZ_BOTTOMRIGHT run in the same order.
WPARAM sizeEdge(int hit) { return static_cast<WPARAM>(hit - HTLEFT + WMSZ_LEFT); }

}  // namespace

bool NonClientMouse::leftDown(HWND hwnd, int hit, LPARAM screenPoint) {
    const Window* w = manager().find(hwnd);
    if (!w || w->isChild()) return false;
    if (hit == HTCAPTION) {
        // Sent as a command rather than begun here, so the window procedure can act on it or
        // refuse it. The low four bits are masked off again in sysCommandMoveSize.
        manager().send(hwnd, WM_SYSCOMMAND, SC_MOVE | HTCAPTION, screenPoint);
        return true;
    }
    if (isSizingEdge(hit)) {
        // The edge travels in the low four bits: HTRIGHT (11) becomes 11 - 10 + 1 = 2, WMSZ_RIGHT.
        manager().send(hwnd, WM_SYSCOMMAND, SC_SIZE | sizeEdge(hit), screenPoint);
        return true;
    }
    if (hit == HTMINBUTTON || hit == HTMAXBUTTON || hit == HTCLOSE) {
        // No command yet: the loop sends it if the release comes over the same button.
        manager().input().moveSize().beginButton(hwnd, hit);
        return true;
    }
    if (hit == HTSYSMENU) {
        manager().send(hwnd, WM_SYSCOMMAND, SC_MOUSEMENU, screenPoint);
        return true;
    }
    return false;
}

bool NonClientMouse::leftDoubleClick(HWND hwnd, int hit, LPARAM screenPoint) {
    const Window* w = manager().find(hwnd);
    if (!w || w->isChild()) return false;
    if (hit == HTCAPTION) {
        // Without a maximise box the double-click is taken but does nothing.
        if (!(w->style & WS_MAXIMIZEBOX)) return true;
        // Any state but normal is restored.
        const bool normal = w->showState == ShowState::Normal;
        manager().send(hwnd, WM_SYSCOMMAND, normal ? SC_MAXIMIZE : SC_RESTORE, screenPoint);
        return true;
    }
    if (hit == HTSYSMENU) {
        manager().send(hwnd, WM_SYSCOMMAND, SC_CLOSE, screenPoint);
        return true;
    }
    // A quick second press on a button or the frame is a press like the first.
    return leftDown(hwnd, hit, screenPoint);
}

bool NonClientMouse::rightUp(HWND hwnd, int hit, LPARAM screenPoint) {
    const Window* w = manager().find(hwnd);
    if (!w || w->isChild() || hit != HTCAPTION) return false;
    manager().send(hwnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hwnd), screenPoint);
    return true;
}

// Whatever is not SC_MOVE is treated as a size, so callers must pass only these two commands. An
// edge of 0 ends up at the bottom-right in beginSize.
void NonClientMouse::sysCommandMoveSize(HWND hwnd, WPARAM command) {
    MoveSizeLoop& loop = manager().input().moveSize();
    if ((command & 0xFFF0) == SC_MOVE) loop.beginMove(hwnd);
    else loop.beginSize(hwnd, static_cast<int>(command & 0x000F));
}

}  // namespace platform::user
