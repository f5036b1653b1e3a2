// Timers on the headless clock: when WM_TIMER comes, replacing and killing, callbacks, thread timers,
// misuse, missed periods, and where WM_TIMER stands among posted messages, input and WM_PAINT.
#include <functional>
#include <optional>
#include <vector>

#include "platform/user/WindowManager.h"
#include "tests/support/HeadlessFixture.h"
#include "tests/user/TestWindow.h"

namespace {

// Checks timers against a clock that moves only when a test advances it. The fixture's window
// handler turns each WM_TIMER it sees into a Fire stamped relative to start, while recordingProc
// logs callback timers in a list kept in a static. Tests set timers, advance the host clock, pump
// or peek messages, then compare the two logs. A test that moves start midway must clear fires as
// well, or stamps from two origins would be mixed.
struct Fire {
    unsigned at;  // milliseconds after the start
    UINT_PTR id;
    friend bool operator==(const Fire&, const Fire&) = default;
};

std::ostream& operator<<(std::ostream& out, const Fire& fire) {
    return out << "{" << fire.at << "ms id " << fire.id << "}";
}

struct ProcCall {
    HWND hwnd;
    UINT message;
    UINT_PTR id;
    DWORD time;
};

// A timer procedure is a plain function with no context argument, so it cannot reach the fixture.
// The list is static for that reason and outlives a test, which is why SetUp clears it.
std::vector<ProcCall>& procCalls() {
    static std::vector<ProcCall> calls;
    return calls;
}

void recordingProc(HWND hwnd, UINT message, UINT_PTR id, DWORD time) {
    procCalls().push_back({hwnd, message, id, time});
}

// Being called is the failure itself, so tests that hand this procedure out need not count its
// calls.
void otherProc(HWND, UINT, UINT_PTR, DWORD) { ADD_FAILURE() << "a procedure that belongs to no timer was called"; }

class TimerTest : public testwin::WindowTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        procCalls().clear();
        testwin::registerClass(u"TimerTest");
        window = testwin::create(u"TimerTest", WS_OVERLAPPED | WS_VISIBLE, 50, 50, 200, 150, nullptr, 0,
                                 [this](HWND, UINT m, WPARAM w, LPARAM) -> std::optional<LRESULT> {
                                     // wParam carries the timer's id. start is read when the
                                     // message arrives, not when the handler is made, so a test
                                     // may reset it. The subtraction is unsigned and stays right
                                     // if the tick count wraps.
                                     if (m == WM_TIMER) fires.push_back({host().now() - start, w});
                                     return std::nullopt;
                                 });
        // Messages from creating and first painting the window are drained before the origin is
        // taken, so later queue checks see only what the test itself caused.
        pump();
        start = host().now();
    }
    unsigned elapsed() { return host().now() - start; }
    // Every message the loop hands out, taken one by one with PeekMessageW and dispatched.
    std::vector<UINT> drainQueue() {
        std::vector<UINT> taken;
        MSG msg;
        // Dispatching inside the loop is what ends it: a WM_PAINT stays pending until the window
        // procedure validates the area, so peeking alone would return it again and again.
        // TranslateMessage is not called, so a key press yields no WM_CHAR.
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            taken.push_back(msg.message);
            DispatchMessageW(&msg);
        }
        return taken;
    }

    HWND window = nullptr;
    DWORD start = 0;
    std::vector<Fire> fires;
};

// Each case acts at chosen moments while 320 ms pass; the WM_TIMER messages are what the window sees.
TEST_F(TimerTest, TimersComeDueAtTheirPeriod) {
    struct Step {
        unsigned at;
        std::function<void(HWND)> act;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        std::vector<Fire> expected;
    };
    // Both helpers return a closure that holds its arguments by value, since it runs long after
    // the helper has returned.
    const auto set = [](UINT_PTR id, UINT elapse) { return [=](HWND h) { SetTimer(h, id, elapse, nullptr); }; };
    const auto kill = [](UINT_PTR id) { return [=](HWND h) { KillTimer(h, id); }; };
    const Case cases[] = {
        {"due after the elapse, then again each period", {{0, set(7, 100)}}, {{100, 7}, {200, 7}, {300, 7}}},
        {"a period below the minimum is raised to 10 ms", {{0, set(1, 1)}, {35, kill(1)}}, {{10, 1}, {20, 1}, {30, 1}}},
        {"a period of 0 is raised to 10 ms too", {{0, set(1, 0)}, {25, kill(1)}}, {{10, 1}, {20, 1}}},
        {"setting it again replaces the period and restarts it",
         {{0, set(1, 100)}, {70, set(1, 50)}, {230, kill(1)}},
         {{120, 1}, {170, 1}, {220, 1}}},
        {"killed, it fires no more", {{0, set(1, 100)}, {150, kill(1)}}, {{100, 1}}},
        {"two ids run side by side",
         {{0, set(1, 100)}, {0, set(2, 150)}},
         {{100, 1}, {150, 2}, {200, 1}, {300, 1}, {300, 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fires.clear();
        start = host().now();
        // A step at t acts before the clock goes from t to t + 1. In the replacing case the timer
        // set at 0 would be due at 100, but setting it at 70 with 50 gives 120, 170 and 220, and
        // the kill at 230 comes before 270.
        for (unsigned t = 0; t <= 320; ++t) {
            for (const Step& step : c.steps)
                if (step.at == t) step.act(window);
            // The clock must go one millisecond at a time. A larger jump would stamp fires late
            // and fold several missed periods into one message.
            host().advanceTime(1);
            pump();
        }
        EXPECT_EQ(fires, c.expected);
        // A case may leave its timers running, and they would fire into the next one. Killing an
        // id that is already gone only returns FALSE.
        KillTimer(window, 1);
        KillTimer(window, 2);
        KillTimer(window, 7);
    }
}

TEST_F(TimerTest, LongestPeriodIsTheMaximum) {
    EXPECT_NE(SetTimer(window, 1, 0xFFFFFFFFu, nullptr), 0u);
    // Stopping one millisecond short shows that the oversized period was cut to the maximum and
    // not to something smaller; the single millisecond after it shows that it was not left longer.
    host().advanceTime(USER_TIMER_MAXIMUM - 1);
    pump();
    EXPECT_TRUE(fires.empty());
    host().advanceTime(1);
    pump();
    EXPECT_EQ(fires.size(), 1u);
}

TEST_F(TimerTest, CallbackTimerCallsItsProcedureInsteadOfTheWindow) {
    EXPECT_EQ(SetTimer(window, 5, 30, &recordingProc), 5u);
    letTimePass(30);
    ASSERT_EQ(procCalls().size(), 1u);
    EXPECT_EQ(procCalls()[0].hwnd, window);
    EXPECT_EQ(procCalls()[0].message, static_cast<UINT>(WM_TIMER));
    EXPECT_EQ(procCalls()[0].id, 5u);
    EXPECT_EQ(procCalls()[0].time, host().now());
    EXPECT_TRUE(fires.empty()) << "the window procedure sees no WM_TIMER of a callback timer";

    // The message carries the procedure; a message loop that only looks does not restart the timer.
    letTimePass(29);
    // The callback ran 30 ms after setting, and 29 + 1 ms make the next period. The last
    // millisecond passes without pumping, so the message is still there for the peeks below.
    host().advanceTime(1);
    MSG msg;
    ASSERT_TRUE(PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_TIMER));
    EXPECT_EQ(msg.lParam, reinterpret_cast<LPARAM>(&recordingProc));
    // The earlier look left the message in place, so the same one can still be taken without
    // moving the clock.
    ASSERT_TRUE(PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_TIMER));
    EXPECT_FALSE(PeekMessageW(&msg, nullptr, WM_TIMER, WM_TIMER, PM_REMOVE)) << "taken, it waits a period again";
}

TEST_F(TimerTest, ThreadTimersGetIdsOfTheirOwn) {
    const UINT_PTR first = SetTimer(nullptr, 0, 20, &recordingProc);
    const UINT_PTR second = SetTimer(nullptr, 0, 20, &recordingProc);
    ASSERT_NE(first, 0u);
    ASSERT_NE(second, 0u);
    EXPECT_NE(first, second);
    // The replaced timer starts over with 40 ms, so at 20 ms only second is due. At 40 ms both
    // are, which brings the count from 1 to 3.
    EXPECT_EQ(SetTimer(nullptr, first, 40, &recordingProc), first) << "an id in use is replaced";
    // This extra timer is never killed, but the test lets only 60 ms pass in all, so its 1000 ms
    // period cannot disturb the counts.
    EXPECT_NE(SetTimer(nullptr, 12345, 1000, &recordingProc), 12345u) << "an id not in use is not taken";
    letTimePass(20);
    ASSERT_EQ(procCalls().size(), 1u);
    EXPECT_EQ(procCalls()[0].hwnd, nullptr);
    EXPECT_EQ(procCalls()[0].id, second);
    letTimePass(20);
    EXPECT_EQ(procCalls().size(), 3u) << "both at 40 ms";

    EXPECT_TRUE(KillTimer(nullptr, first));
    EXPECT_TRUE(KillTimer(nullptr, second));
    EXPECT_FALSE(KillTimer(nullptr, second));

    // Without a procedure the loop hands the message out with no window; dispatching it does nothing.
    const UINT_PTR plain = SetTimer(nullptr, 0, 10, nullptr);
    host().advanceTime(10);
    MSG msg;
    ASSERT_TRUE(PeekMessageW(&msg, nullptr, WM_TIMER, WM_TIMER, PM_REMOVE));
    EXPECT_EQ(msg.hwnd, nullptr);
    EXPECT_EQ(msg.wParam, plain);
    EXPECT_EQ(DispatchMessageW(&msg), 0);
    // The plain timer is made due again first; otherwise the empty peek would prove nothing about
    // the window filter.
    host().advanceTime(10);
    EXPECT_FALSE(PeekMessageW(&msg, window, 0, 0, PM_REMOVE)) << "a window filter leaves thread timers out";
}

TEST_F(TimerTest, DestroyedWindowsTimersAreGoneAndStaleHandlesAreRefused) {
    HWND doomed = testwin::create(u"TimerTest", WS_OVERLAPPED, 0, 0, 50, 50);
    ASSERT_NE(SetTimer(doomed, 1, 10, nullptr), 0u);
    ASSERT_NE(SetTimer(doomed, 2, 10, &otherProc), 0u);
    DestroyWindow(doomed);
    // Ten periods of both timers go by, so one that survived the window would show up as a message
    // or as a call of otherProc.
    host().advanceTime(100);
    MSG msg;
    EXPECT_FALSE(PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(SetTimer(doomed, 1, 10, nullptr), 0u);
    EXPECT_FALSE(KillTimer(doomed, 1));
    EXPECT_FALSE(KillTimer(window, 99)) << "no such timer";

    // A WM_TIMER made up by hand calls no procedure that is not a live timer's own.
    SetTimer(window, 3, 1000, &recordingProc);
    // Id 3 is live but belongs to recordingProc, while the message posted below names the right
    // procedure with an id that was never set. Id and procedure must match together, and neither
    // message falls back to the window's handler.
    const MSG forged{window, WM_TIMER, 3, reinterpret_cast<LPARAM>(&otherProc), 0, {}};
    DispatchMessageW(&forged);
    PostMessageW(window, WM_TIMER, 4, reinterpret_cast<LPARAM>(&recordingProc));
    pump();
    EXPECT_TRUE(procCalls().empty());
    EXPECT_TRUE(fires.empty());
}

TEST_F(TimerTest, ManyMissedPeriodsGiveOneMessage) {
    SetTimer(window, 1, 10, nullptr);
    host().advanceTime(1000);  // a hundred periods while the program was busy
    pump();
    EXPECT_EQ(fires, (std::vector<Fire>{{1000, 1}}));
    // The timer fired at 1000, so 9 ms reach 1009, one short of the next period.
    letTimePass(9);
    EXPECT_EQ(fires.size(), 1u);
    letTimePass(1);
    EXPECT_EQ(fires, (std::vector<Fire>{{1000, 1}, {1010, 1}})) << "the next period counts from the message";
}

TEST_F(TimerTest, PostedMessagesAndInputComeBeforeTheTimerAndTheTimerBeforePaint) {
    SetTimer(window, 1, 10, nullptr);
    // The timer is due before anything else is queued, so its place in the list comes from
    // priority and not from arrival. Two periods have passed, yet one WM_TIMER is expected.
    host().advanceTime(20);
    InvalidateRect(window, nullptr, TRUE);
    PostMessageW(window, WM_APP, 0, 0);
    host().mouseMove(toScreen(window, 20, 20));  // waiting at the host, not yet converted
    host().keyDown('A');
    EXPECT_EQ(drainQueue(), (std::vector<UINT>{WM_APP, WM_MOUSEMOVE, WM_KEYDOWN, WM_TIMER, WM_PAINT}));
}

// GetMessageW sleeps in the host until the next timer is due; the headless host cannot sleep, so the
// loop ends as with nothing to do, having asked for the right wait.
TEST_F(TimerTest, GetMessageWaitsUntilTheNextTimer) {
    MSG msg;
    EXPECT_FALSE(GetMessageW(&msg, nullptr, 0, 0));
    EXPECT_EQ(host().lastWaitTimeout(), std::nullopt) << "no timer: an endless wait";
    SetTimer(window, 1, 100, nullptr);
    SetTimer(window, 2, 250, nullptr);
    host().advanceTime(30);
    EXPECT_FALSE(GetMessageW(&msg, nullptr, 0, 0));
    // The nearer timer decides: 100 - 30 = 70, not 250 - 30 = 220.
    EXPECT_EQ(host().lastWaitTimeout(), 70u);
    EXPECT_EQ(elapsed(), 30u) << "the headless clock moves only when the test moves it";
    EXPECT_FALSE(GetMessageW(&msg, nullptr, WM_PAINT, WM_PAINT));
    EXPECT_EQ(host().lastWaitTimeout(), std::nullopt) << "timers outside the filter's range wake nothing";
    // 30 + 70 = 100 ms, so timer 1 is due and timer 2 is not.
    host().advanceTime(70);
    EXPECT_TRUE(GetMessageW(&msg, nullptr, 0, 0));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_TIMER));
    EXPECT_EQ(msg.wParam, 1u);
    EXPECT_EQ(msg.time, host().now());
}

}  // namespace
