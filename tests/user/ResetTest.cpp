// Reset and a new host destroy the windows the ordinary way, even when procedures misbehave meanwhile.
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/host/HeadlessHost.h"
#include "platform/user/WindowManager.h"
#include "tests/support/HeadlessFixture.h"
#include "tests/user/TestWindow.h"

using platform::host::HeadlessHost;
using platform::user::WindowManager;

namespace {

// Builds windows that record their own destruction, then tears them down by a reset, a change of
// host or DestroyWindow and checks what was recorded. Windows come from make, which notes each
// handle in `made` and has the procedure append WM_DESTROY and WM_NCDESTROY to `log`. The tests
// read counts and order from `log`, and expectNothingLeft walks `made`. An action passed to make
// runs in the middle of the teardown and may call back into the fixture, so both lists can grow
// while windows are being destroyed.
class ResetTest : public testwin::WindowTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        testwin::registerClass(u"ResetTest");
    }

public:  // the case tables' actions reach these through a reference
    // A window whose destruction messages go to the log; `onDestroy` runs inside its WM_DESTROY.
    HWND make(DWORD style, HWND parent = nullptr, std::function<void(HWND)> onDestroy = {}) {
        // The procedure holds its own copy of onDestroy, so a later change to lastOnDestroy does
        // not affect windows that already exist.
        HWND hwnd = testwin::create(u"ResetTest", style, 10, 10, 120, 80, parent, 1,
                                    [this, onDestroy](HWND h, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
                                        // Logged before the action runs, so a throwing action
                                        // still leaves its WM_DESTROY entry, and whatever the
                                        // action destroys is logged after it.
                                        if (m == WM_DESTROY || m == WM_NCDESTROY) log.push_back({h, m});
                                        if (m == WM_DESTROY && onDestroy) onDestroy(h);
                                        return std::nullopt;
                                    });
        made.push_back(hwnd);
        return hwnd;
    }
    int count(HWND hwnd, UINT message) const {
        int n = 0;
        for (const auto& [h, m] : log) n += (h == hwnd && m == message) ? 1 : 0;
        return n;
    }
    // A message that never came yields log.size(), which is greater than any real index. As the
    // right side of a "less than" check that would pass, so the order checks need the counts of 1
    // checked beside them.
    std::size_t indexOf(HWND hwnd, UINT message) const {
        for (std::size_t i = 0; i < log.size(); ++i)
            if (log[i].first == hwnd && log[i].second == message) return i;
        return log.size();
    }
    // Covers windows made during the teardown too, since make adds them to the same list. The null
    // window filter lets PeekMessageW pick up messages for any window, thread messages and a
    // pending WM_QUIT.
    void expectNothingLeft() {
        for (HWND hwnd : made) EXPECT_FALSE(IsWindow(hwnd));
        MSG msg;
        EXPECT_FALSE(PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE));
        EXPECT_EQ(GetCapture(), nullptr);
        EXPECT_EQ(GetFocus(), nullptr);
        EXPECT_EQ(GetActiveWindow(), nullptr);
    }
    std::vector<std::pair<HWND, UINT>> log;
    std::vector<HWND> made;
    HWND other = nullptr;  // a plain window beside the misbehaving one
    // Has to be a member: an action that makes another window passes this on, so the replacement
    // misbehaves in the same way.
    std::function<void(HWND)> lastOnDestroy;  // what the misbehaving window does, for the windows it makes
};

TEST_F(ResetTest, EveryWindowGetsDestroyThenNcDestroyOnceOwnedAndChildrenFirst) {
    HWND main = make(WS_OVERLAPPED | WS_VISIBLE);
    HWND child = make(WS_CHILD | WS_VISIBLE, main);
    HWND owned = make(WS_POPUP | WS_VISIBLE, main);
    HWND hidden = make(WS_OVERLAPPED);
    // Focus, capture, a posted message and a pending quit are all set up here, so that
    // expectNothingLeft has something to find if the reset leaves any of them behind.
    SetFocus(child);
    SetCapture(child);
    PostMessageW(main, WM_APP, 0, 0);
    PostQuitMessage(3);
    ASSERT_FALSE(host().surfaces().empty());

    WindowManager::instance().reset();

    for (HWND hwnd : {main, child, owned, hidden}) {
        SCOPED_TRACE(testing::Message() << "window " << hwnd);
        EXPECT_EQ(count(hwnd, WM_DESTROY), 1);
        EXPECT_EQ(count(hwnd, WM_NCDESTROY), 1);
        EXPECT_LT(indexOf(hwnd, WM_DESTROY), indexOf(hwnd, WM_NCDESTROY));
    }
    // The owned window is finished before its owner even gets WM_DESTROY. A child goes later: the
    // parent gets WM_DESTROY first, and the child's WM_NCDESTROY only has to come before the
    // parent's.
    EXPECT_LT(indexOf(owned, WM_NCDESTROY), indexOf(main, WM_DESTROY));
    EXPECT_LT(indexOf(child, WM_NCDESTROY), indexOf(main, WM_NCDESTROY));
    EXPECT_TRUE(host().surfaces().empty());
    expectNothingLeft();
}

TEST_F(ResetTest, NewHostDestroysTheWindowsWhileTheirHostStillHoldsTheSurfaces) {
    // Kept only to compare addresses inside the action, which runs while setHost is still
    // destroying the windows.
    const platform::host::Host* old = &host();
    std::vector<bool> surfaceStillThere;
    HWND main = make(WS_OVERLAPPED | WS_VISIBLE, nullptr, [&](HWND) {
        surfaceStillThere.push_back(&WindowManager::instance().host() == old && !host().surfaces().empty());
    });
    make(WS_CHILD | WS_VISIBLE, main);
    WindowManager::instance().setHost(std::make_unique<HeadlessHost>());  // the fixture's host is gone now
    // Exactly one entry, because only the main window was given an action; the child has none.
    EXPECT_EQ(surfaceStillThere, std::vector<bool>{true});
    EXPECT_EQ(count(made[0], WM_NCDESTROY), 1);
    EXPECT_EQ(count(made[1], WM_NCDESTROY), 1);
    expectNothingLeft();
}

TEST_F(ResetTest, MisbehavingDestructionStillLeavesNothingAlive) {
    struct Case {
        const char* name;
        std::function<void(ResetTest&, HWND)> onDestroy;
    };
    // The first action would go on for ever by itself, as each new window makes another when
    // destroyed, so reset has to bring the chain to an end.
    const Case cases[] = {
        {"makes a new top-level window every time",
         [](ResetTest& t, HWND) { t.make(WS_OVERLAPPED | WS_VISIBLE, nullptr, t.lastOnDestroy); }},
        {"throws", [](ResetTest&, HWND) { throw std::runtime_error("destroy"); }},
        {"destroys the other window", [](ResetTest& t, HWND) { EXPECT_TRUE(DestroyWindow(t.other)); }},
        {"resets again", [](ResetTest&, HWND) { WindowManager::instance().reset(); }},
        {"posts, captures and takes the focus",
         [](ResetTest&, HWND h) {
             // A message posted to no window belongs to the thread, so destroying windows does not
             // discard it; the one posted to h covers the other kind.
             PostMessageW(nullptr, WM_APP, 0, 0);
             PostMessageW(h, WM_APP, 0, 0);
             SetCapture(h);
             SetFocus(h);
             PostQuitMessage(1);
         }},
        {"adds a child to itself", [](ResetTest& t, HWND h) { t.make(WS_CHILD | WS_VISIBLE, h); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case, so that the counts below cover this case's windows alone.
        log.clear();
        made.clear();
        // Holds a reference to the current case, so it is emptied again at the end of the round.
        lastOnDestroy = [this, &c](HWND h) { c.onDestroy(*this, h); };
        other = make(WS_OVERLAPPED | WS_VISIBLE);
        HWND misbehaving = make(WS_OVERLAPPED | WS_VISIBLE, nullptr, lastOnDestroy);  // on top: destroyed first
        WindowManager::instance().reset();
        EXPECT_EQ(count(misbehaving, WM_NCDESTROY), 1);
        EXPECT_EQ(count(other, WM_NCDESTROY), 1);
        expectNothingLeft();
        // The manager works as before.
        testwin::registerClass(u"ResetTest");
        HWND fresh = make(WS_OVERLAPPED | WS_VISIBLE);
        EXPECT_TRUE(DestroyWindow(fresh));
        EXPECT_EQ(count(fresh, WM_NCDESTROY), 1);
        lastOnDestroy = {};
    }
}

TEST_F(ResetTest, ResetFromInsideAnOrdinaryDestroyWindowLeavesNothingAlive) {
    HWND main = make(WS_OVERLAPPED | WS_VISIBLE, nullptr, [](HWND) { WindowManager::instance().reset(); });
    make(WS_CHILD | WS_VISIBLE, main);
    other = make(WS_OVERLAPPED | WS_VISIBLE);
    // The reset runs inside this call, from main's WM_DESTROY, and the call must still report
    // success. Nothing else destroys `other`, so its WM_NCDESTROY shows that the nested reset did
    // its work.
    EXPECT_TRUE(DestroyWindow(main));
    EXPECT_EQ(count(other, WM_NCDESTROY), 1);
    expectNothingLeft();
    testwin::registerClass(u"ResetTest");
    EXPECT_TRUE(IsWindow(make(WS_OVERLAPPED)));
}

}  // namespace
