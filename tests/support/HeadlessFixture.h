// The gtest fixture for tests on the headless host: a fresh host and window manager per test,
// fixed metrics, and helpers that inject input at client coordinates and pump the message loop.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "platform/gfx/Geometry.h"
#include "platform/host/HeadlessHost.h"
#include "platform/win32/Win32.h"

class HeadlessTest : public ::testing::Test {
protected:
    void SetUp() override;
    // Resets the window manager: every window left is destroyed the ordinary way while the fixture's
    // members still exist, so procedures that reach them (and controls that free per-window state)
    // still work. Locals of the test body are gone by then: windows whose procedures reach them must
    // be destroyed before the body ends, or forgotten by a derived fixture's TearDown first.
    void TearDown() override;

    // The host each test starts with; a fixture may give a derived one.
    virtual std::unique_ptr<platform::host::HeadlessHost> createHost();
    // The display scale the host stands for. At 96 dpi the fixture fixes the cursor and scroll-bar
    // sizes; at another the platform's own scaled figures stay, as they are what is tested there.
    virtual int displayDpi() const { return 96; }
    // The screen of a display at that scale: 1024 x 768 at 96 dpi, as many more pixels as it is finer.
    static platform::gfx::Size screenAt(int dpi) { return {1024 * dpi / 96, 768 * dpi / 96}; }

    platform::host::HeadlessHost& host() { return *m_host; }
    // Runs posted messages, injected input and paints until idle, then presents.
    void pump();
    // Client coordinates of a window to screen coordinates.
    platform::gfx::Point toScreen(HWND hwnd, int x, int y) const;

    // Each helper injects its events and pumps after each of them.
    void moveTo(HWND hwnd, int x, int y);
    void click(HWND hwnd, int x, int y);
    void doubleClick(HWND hwnd, int x, int y);
    void drag(HWND hwnd, int fromX, int fromY, int toX, int toY, int steps);
    void key(unsigned vk, unsigned modifiers = 0);
    // Lets time pass on the host's clock a millisecond at a time, pumping after each, as a running loop
    // would: timers come due at their very millisecond.
    void letTimePass(unsigned ms);

private:
    platform::host::HeadlessHost* m_host = nullptr;
};
