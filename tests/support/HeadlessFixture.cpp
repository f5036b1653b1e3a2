// The headless fixture: isolation between tests and input helpers that go through the real loop.
#include "tests/support/HeadlessFixture.h"

#include <memory>

#include "platform/user/WindowManager.h"

using platform::host::HeadlessHost;
using platform::user::WindowManager;

// Gives the shared window manager a new host for each test and turns injected events into
// dispatched messages. SetUp must run before the input helpers, because m_host is null until then.
// The pointer helpers convert client points to screen points, hand one event to the host and pump
// before the next, so that the window has reacted to a press before the release arrives.
std::unique_ptr<HeadlessHost> HeadlessTest::createHost() {
    return std::make_unique<HeadlessHost>(screenAt(displayDpi()), displayDpi());
}

void HeadlessTest::SetUp() {
    auto host = createHost();
    // The plain pointer is taken before the move, since the manager owns the host afterwards and
    // the local one is empty.
    m_host = host.get();
    WindowManager& manager = WindowManager::instance();
    manager.setHost(std::move(host));
    manager.reset();
    if (displayDpi() != 96) return;
    // Fixed figures, whatever a machine would say.
    manager.setSystemMetric(SM_CXCURSOR, 32);
    manager.setSystemMetric(SM_CYCURSOR, 32);
    manager.setSystemMetric(SM_CXVSCROLL, 17);
    manager.setSystemMetric(SM_CYHSCROLL, 17);
}

void HeadlessTest::TearDown() { WindowManager::instance().reset(); }

void HeadlessTest::pump() { WindowManager::instance().processPendingMessages(); }

platform::gfx::Point HeadlessTest::toScreen(HWND hwnd, int x, int y) const {
    POINT p{x, y};
    ClientToScreen(hwnd, &p);
    return {p.x, p.y};
}

void HeadlessTest::moveTo(HWND hwnd, int x, int y) {
    m_host->mouseMove(toScreen(hwnd, x, y));
    pump();
}

void HeadlessTest::click(HWND hwnd, int x, int y) {
    moveTo(hwnd, x, y);
    m_host->mouseDown();
    pump();
    m_host->mouseUp();
    pump();
}

// The second press comes at the same spot, and the helper lets no host time pass in between.
void HeadlessTest::doubleClick(HWND hwnd, int x, int y) {
    click(hwnd, x, y);
    m_host->mouseDown();
    pump();
    m_host->mouseUp();
    pump();
}

void HeadlessTest::drag(HWND hwnd, int fromX, int fromY, int toX, int toY, int steps) {
    moveTo(hwnd, fromX, fromY);
    m_host->mouseDown();
    pump();
    if (steps < 1) steps = 1;
    for (int i = 1; i <= steps; ++i) {
        // Multiplying before dividing leaves the rounding to the end: 0 to 10 in 4 steps gives 2,
        // 5, 7, 10, so the last move lands on the target.
        const int x = fromX + (toX - fromX) * i / steps;
        const int y = fromY + (toY - fromY) * i / steps;
        moveTo(hwnd, x, y);
    }
    m_host->mouseUp();
    pump();
}

void HeadlessTest::key(unsigned vk, unsigned modifiers) {
    m_host->keyDown(vk, modifiers);
    pump();
    m_host->keyUp(vk, modifiers);
    pump();
}

void HeadlessTest::letTimePass(unsigned ms) {
    for (unsigned i = 0; i < ms; ++i) {
        m_host->advanceTime(1);
        pump();
    }
}
