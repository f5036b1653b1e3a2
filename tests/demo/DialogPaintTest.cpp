// The dialog clips its children (WS_CLIPCHILDREN): its own repaint leaves the lists alone, and a resize
// paints every window once.
#include <gtest/gtest.h>

#include <map>

#include "platform/user/MessageSpy.h"
#include "platform/user/WindowManager.h"
#include "tests/demo/DemoFixture.h"

namespace {

using platform::gfx::Image;
using platform::user::MessageSpy;
using platform::user::WindowManager;

HWND headerOf(HWND list) { return reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0)); }

std::map<HWND, int> paintsPerWindow(const MessageSpy& spy) {
    std::map<HWND, int> paints;
    for (const auto& r : spy.records())
        if (r.message == WM_PAINT) ++paints[r.hwnd];
    return paints;
}

bool samePixels(const Image& a, const Image& b) {
    if (a.size() != b.size()) return false;
    for (int y = 0; y < a.size().height; ++y)
        for (int x = 0; x < a.size().width; ++x)
            if (a.pixel(x, y) != b.pixel(x, y)) return false;
    return true;
}

class DialogPaintTest : public MainDialogTest {
protected:
    std::vector<HWND> listsAndHeaders() const {
        return {plainList(), headerOf(plainList()), fillList(), headerOf(fillList())};
    }
};

TEST_F(DialogPaintTest, RepaintingTheDialogSendsItsListsNoPaintAndLeavesTheirPixels) {
    std::vector<Image> before;
    for (HWND hwnd : listsAndHeaders()) before.push_back(WindowManager::instance().windowPixels(hwnd));
    MessageSpy spy;
    InvalidateRect(dialog(), nullptr, TRUE);
    UpdateWindow(dialog());
    pump();
    std::map<HWND, int> paints = paintsPerWindow(spy);
    EXPECT_EQ(paints[dialog()], 1);
    const std::vector<HWND> windows = listsAndHeaders();
    for (std::size_t i = 0; i < windows.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(paints[windows[i]], 0);
        EXPECT_TRUE(samePixels(WindowManager::instance().windowPixels(windows[i]), before[i]));
    }
}

// The column-fill list repaints inside its own WM_SIZE; the dialog's paint after it no longer makes it
// (and its header) paint a second time.
TEST_F(DialogPaintTest, AResizeStepPaintsEachWindowOnce) {
    setClientSize(dialog(), 600, 400);
    pump();
    MessageSpy spy;
    setClientSize(dialog(), 620, 410);
    pump();
    std::map<HWND, int> paints = paintsPerWindow(spy);
    EXPECT_EQ(paints[dialog()], 1);
    for (HWND hwnd : listsAndHeaders()) EXPECT_EQ(paints[hwnd], 1) << "window " << hwnd;
}

}  // namespace
