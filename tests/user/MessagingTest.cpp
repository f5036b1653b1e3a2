// Message traffic: nesting of sent messages, order of posted ones, subclassing, the loop's ends.
#include <vector>

#include "platform/user/MessageSpy.h"
#include "platform/user/WindowManager.h"
#include "tests/support/HeadlessFixture.h"
#include "tests/user/TestWindow.h"

using platform::user::MessageSpy;
using platform::user::SpyRecord;

namespace {

// Drives the window manager through its Win32-style calls and checks what a window's handler saw,
// in which order, and with what results. A typical test creates a window whose lambda handler logs
// messages into local variables, then sends, posts or injects something and compares the log.
// Where the handler's view is not enough, a MessageSpy supplies its own records with depth, posted
// flag and notification fields, cut down by the fixture's filter. Sent messages have run by the
// time the call returns, while posted ones wait until the test pumps or runs a loop itself.
constexpr UINT kOuter = WM_APP + 1;
constexpr UINT kInner = WM_APP + 2;
constexpr UINT kPosted = WM_APP + 3;

class MessagingTest : public testwin::WindowTest {
protected:
    // The class has to be registered before a test creates its first window, since nearly all of
    // them are made from "MsgTest".
    void SetUp() override {
        HeadlessTest::SetUp();
        testwin::registerClass(u"MsgTest");
    }
    // Keeps the spy's own order, whatever the order of the list, so trace[0] is the earliest
    // match. Filtering lets a test assert an exact count without caring about other messages
    // recorded meanwhile. A value listed twice would return its records twice.
    std::vector<SpyRecord> only(const MessageSpy& spy, std::initializer_list<UINT> messages) const {
        std::vector<SpyRecord> result;
        for (const auto& r : spy.records())
            for (UINT m : messages)
                if (r.message == m) result.push_back(r);
        return result;
    }
};

TEST_F(MessagingTest, MessageSentInsideHandlerArrivesNestedBeforeOuterReturns) {
    std::vector<UINT> order;
    HWND hwnd = testwin::create(u"MsgTest", WS_OVERLAPPED, 0, 0, 100, 100, nullptr, 0,
                                [&](HWND h, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
                                    if (m == kOuter) {
                                        order.push_back(kOuter);
                                        // The inner handler runs to its end within this call, so
                                        // kInner is logged before the next line logs the 42 it
                                        // returned. Had the message merely been queued, 42 could
                                        // not follow kInner here.
                                        const LRESULT inner = SendMessageW(h, kInner, 0, 0);
                                        order.push_back(static_cast<UINT>(inner));
                                        return 7;
                                    }
                                    if (m == kInner) {
                                        order.push_back(kInner);
                                        return 42;
                                    }
                                    return std::nullopt;
                                });
    ASSERT_TRUE(hwnd);
    MessageSpy spy;
    EXPECT_EQ(SendMessageW(hwnd, kOuter, 0, 0), 7);
    EXPECT_EQ(order, (std::vector<UINT>{kOuter, kInner, 42}));
    const auto trace = only(spy, {kOuter, kInner});
    ASSERT_EQ(trace.size(), 2u);
    EXPECT_EQ(trace[0].depth, 0);
    // Depth counts the sends still in progress: the outer message comes from the test itself at 0,
    // the inner one from within its handler at 1.
    EXPECT_EQ(trace[1].depth, 1);
    EXPECT_FALSE(trace[1].posted);
}

TEST_F(MessagingTest, PostedMessageIsHandledOnlyAfterTheCurrentOneFinished) {
    std::vector<std::pair<UINT, bool>> order;  // message, whether the outer handler was still running
    bool insideOuter = false;
    HWND hwnd = testwin::create(u"MsgTest", WS_OVERLAPPED, 0, 0, 100, 100, nullptr, 0,
                                [&](HWND h, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
                                    if (m == kOuter) {
                                        insideOuter = true;
                                        // The flag is raised before posting and lowered just
                                        // before returning, so a kPosted handled too early would
                                        // be logged with true.
                                        PostMessageW(h, kPosted, 0, 0);
                                        order.push_back({kOuter, insideOuter});
                                        insideOuter = false;
                                        return 0;
                                    }
                                    if (m == kPosted) order.push_back({kPosted, insideOuter});
                                    return std::nullopt;
                                });
    MessageSpy spy;
    SendMessageW(hwnd, kOuter, 0, 0);
    // One entry before pumping shows that returning from SendMessageW does not drain the queue;
    // the second appears only after pump().
    ASSERT_EQ(order.size(), 1u);
    pump();
    ASSERT_EQ(order.size(), 2u);
    EXPECT_EQ(order[1], (std::pair<UINT, bool>{kPosted, false}));
    const auto trace = only(spy, {kPosted});
    ASSERT_EQ(trace.size(), 1u);
    EXPECT_TRUE(trace[0].posted);
    // The message loop delivers it with no other send in progress, so its depth is 0 although it
    // was posted from inside a handler.
    EXPECT_EQ(trace[0].depth, 0);
}

// The subclass sees each message first; CallWindowProcW hands the same message to the original.
TEST_F(MessagingTest, SubclassRunsBeforeOriginalAndCallWindowProcReachesIt) {
    // Both variables are static because the subclass must convert to a plain WNDPROC, which a
    // lambda with captures cannot do. Statics keep their contents if the test is repeated in one
    // process, hence the clear() below.
    static std::vector<std::pair<char, UINT>> calls;
    static WNDPROC original = nullptr;
    calls.clear();
    HWND hwnd = testwin::create(u"MsgTest", WS_OVERLAPPED, 0, 0, 100, 100, nullptr, 0,
                                [&](HWND, UINT m, WPARAM w, LPARAM) -> std::optional<LRESULT> {
                                    if (m == kOuter) {
                                        calls.push_back({'o', static_cast<UINT>(w)});
                                        return 5;
                                    }
                                    return std::nullopt;
                                });
    WNDPROC subclass = [](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
        if (m == kOuter) {
            calls.push_back({'s', static_cast<UINT>(w)});
            // Adding 1 shows that the result travels back through the subclass: the handler
            // returns 5 and the sender gets 6.
            return CallWindowProcW(original, h, m, w, l) + 1;
        }
        // All other messages are forwarded unchanged, so the window keeps its normal behaviour
        // while subclassed.
        return CallWindowProcW(original, h, m, w, l);
    };
    // The call returns the previous procedure, which the subclass needs for forwarding. It must be
    // stored before the next message is sent, as original is null until then.
    original = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(subclass)));
    ASSERT_EQ(original, &testwin::procedure);
    EXPECT_EQ(reinterpret_cast<WNDPROC>(GetWindowLongPtrW(hwnd, GWLP_WNDPROC)), subclass);
    EXPECT_EQ(SendMessageW(hwnd, kOuter, 9, 0), 6);
    EXPECT_EQ(calls, (std::vector<std::pair<char, UINT>>{{'s', 9}, {'o', 9}}));
}

TEST_F(MessagingTest, QuitEndsGetMessageAndAnEmptyHeadlessQueueEndsItToo) {
    HWND hwnd = testwin::create(u"MsgTest", WS_OVERLAPPED, 0, 0, 100, 100);
    PostMessageW(hwnd, kPosted, 0, 0);
    PostQuitMessage(3);
    MSG msg{};
    EXPECT_EQ(GetMessageW(&msg, nullptr, 0, 0), TRUE);  // posted messages come before the quit
    EXPECT_EQ(msg.message, kPosted);
    // WM_QUIT is the one message for which GetMessageW returns FALSE; the exit code 3 arrives in
    // wParam.
    EXPECT_EQ(GetMessageW(&msg, nullptr, 0, 0), FALSE);
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_QUIT));
    EXPECT_EQ(msg.wParam, 3u);
    // Nothing can ever arrive from a host that cannot wait: the loop ends instead of spinning.
    EXPECT_EQ(GetMessageW(&msg, nullptr, 0, 0), FALSE);
    // The quit was used up by the earlier call: peeking finds neither it nor anything else.
    EXPECT_EQ(PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE), FALSE);
}

TEST_F(MessagingTest, CreationMessagesCarryTheCreateStructAndChildId) {
    std::vector<UINT> order;
    int marker = 0;
    LPVOID seenParam = nullptr;
    HWND parent = testwin::create(u"MsgTest", WS_OVERLAPPED, 0, 0, 200, 200);
    // For a WS_CHILD window the number 77 is its control id, which GetDlgItem looks up in the
    // parent. The address of marker serves purely as a recognisable creation parameter.
    HWND child = testwin::create(
        u"MsgTest", WS_CHILD | WS_VISIBLE, 5, 6, 50, 40, parent, 77,
        [&](HWND, UINT m, WPARAM, LPARAM l) -> std::optional<LRESULT> {
            order.push_back(m);
            // For WM_CREATE, lParam points to a CREATESTRUCTW that is valid only during the
            // message, so the pointer inside is copied out at once.
            if (m == WM_CREATE) seenParam = reinterpret_cast<CREATESTRUCTW*>(l)->lpCreateParams;
            return std::nullopt;
        },
        &marker);
    ASSERT_TRUE(child);
    EXPECT_EQ(seenParam, &marker);
    EXPECT_EQ(GetDlgItem(parent, 77), child);
    EXPECT_EQ(GetDlgCtrlID(child), 77);
    EXPECT_EQ(GetParent(child), parent);
    const std::vector<UINT> expected{WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_SIZE, WM_MOVE, WM_SHOWWINDOW};
    // Guards the iterator arithmetic below, which would run past the end of a shorter log. Only
    // the beginning is compared, so further messages may follow the expected six.
    ASSERT_GE(order.size(), expected.size());
    EXPECT_EQ(std::vector<UINT>(order.begin(), order.begin() + expected.size()), expected);
}

TEST_F(MessagingTest, DestroyGoesParentDestroyChildrenThenParentNcDestroyAndHandlesGoStale) {
    std::vector<std::pair<char, UINT>> order;
    const auto recorder = [&](char who) {
        // The log is captured by reference and shared by both windows, while who is copied because
        // the parameter ends when recorder returns.
        return [&order, who](HWND, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
            if (m == WM_DESTROY || m == WM_NCDESTROY) order.push_back({who, m});
            return std::nullopt;
        };
    };
    HWND parent = testwin::create(u"MsgTest", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 200, 200, nullptr, 0, recorder('p'));
    HWND child = testwin::create(u"MsgTest", WS_CHILD | WS_VISIBLE, 0, 0, 50, 50, parent, 1, recorder('c'));
    // Focus and capture are put on the child so that destroying its parent has to clear both, as
    // checked at the end.
    SetFocus(child);
    SetCapture(child);
    ASSERT_TRUE(DestroyWindow(parent));
    // WM_DESTROY travels from parent to child, WM_NCDESTROY the other way: the parent's last
    // message comes after its child is completely gone.
    EXPECT_EQ(order, (std::vector<std::pair<char, UINT>>{
                         {'p', WM_DESTROY}, {'c', WM_DESTROY}, {'c', WM_NCDESTROY}, {'p', WM_NCDESTROY}}));
    EXPECT_FALSE(IsWindow(parent));
    EXPECT_FALSE(IsWindow(child));
    EXPECT_EQ(GetFocus(), nullptr);
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(MessagingTest, ClassNamesIgnoreCaseAndExtraBytesHoldDialogLongs) {
    // The 24 extra bytes hold three 8-byte values. DWLP_USER is at offset 16 and ends exactly at
    // 24, whereas a read at offset 20 would end at 28 and yields 0.
    testwin::registerClass(u"ExtraBytes", 0, nullptr, nullptr, 24);
    HWND hwnd = testwin::create(u"EXTRABYTES", WS_OVERLAPPED, 0, 0, 10, 10);
    ASSERT_TRUE(hwnd);
    // Setting returns the previous value, so 0 also shows that the extra bytes start out zeroed.
    EXPECT_EQ(SetWindowLongPtrW(hwnd, DWLP_USER, 1234), 0);
    EXPECT_EQ(GetWindowLongPtrW(hwnd, DWLP_USER), 1234);
    EXPECT_EQ(GetWindowLongPtrW(hwnd, 20), 0);  // past the end: refused
    // GWLP_USERDATA is a negative index with storage of its own, separate from the extra bytes.
    EXPECT_EQ(SetWindowLongPtrW(hwnd, GWLP_USERDATA, 99), 0);
    EXPECT_EQ(GetWindowLongPtrW(hwnd, GWLP_USERDATA), 99);
}

TEST_F(MessagingTest, SpySnapshotsHeaderNotificationsWhenTheyAreSent) {
    HWND hwnd = testwin::create(u"MsgTest", WS_OVERLAPPED, 0, 0, 100, 100, nullptr, 0,
                                [](HWND, UINT m, WPARAM, LPARAM l) -> std::optional<LRESULT> {
                                    // The test for a null lParam comes first because the last send
                                    // below passes 0.
                                    if (m == WM_NOTIFY && l && reinterpret_cast<NMHDR*>(l)->code == HDN_ITEMCHANGINGW) {
                                        auto* n = reinterpret_cast<NMHEADERW*>(l);
                                        if (n->pitem) n->pitem->cxy = 999;  // changed after the snapshot
                                    }
                                    return std::nullopt;
                                });
    MessageSpy spy;
    HDITEMW item{};
    item.mask = HDI_WIDTH;
    item.cxy = 120;
    NMHEADERW changing{{hwnd, 0, HDN_ITEMCHANGINGW}, 2, 0, &item};
    NMHEADERW noItem{{hwnd, 0, HDN_ENDTRACKW}, 1, 0, nullptr};
    // A plain NMHDR has no header fields behind it, so the spy must go by the code before reading
    // an NMHEADERW.
    NMHDR other{hwnd, 5, NM_CLICK};
    SendMessageW(hwnd, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&changing));
    SendMessageW(hwnd, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&noItem));
    SendMessageW(hwnd, WM_NOTIFY, 5, reinterpret_cast<LPARAM>(&other));
    SendMessageW(hwnd, WM_NOTIFY, 0, 0);  // a null record is recorded, not read
    const auto trace = only(spy, {WM_NOTIFY});
    ASSERT_EQ(trace.size(), 4u);
    EXPECT_EQ(trace[0].notifyCode, static_cast<UINT>(HDN_ITEMCHANGINGW));
    EXPECT_TRUE(trace[0].hasHeaderItem);
    EXPECT_EQ(trace[0].headerItem, 2);
    EXPECT_EQ(trace[0].headerMask, static_cast<UINT>(HDI_WIDTH));
    // The record says 120 although the handler has set item.cxy to 999 by now: the values are
    // copied before the handler runs, not read through the pointer later.
    EXPECT_EQ(trace[0].headerCxy, 120);
    EXPECT_FALSE(trace[1].hasHeaderItem);
    // The item index is recorded even when pitem is null; just the mask and width depend on the
    // item.
    EXPECT_EQ(trace[1].headerItem, 1);
    EXPECT_EQ(trace[2].notifyCode, static_cast<UINT>(NM_CLICK));
    EXPECT_EQ(trace[2].notifyId, 5u);
    EXPECT_FALSE(trace[2].hasHeaderItem);
    EXPECT_EQ(trace[3].notifyCode, 0u);
}

TEST_F(MessagingTest, ShowingASecondTopLevelWindowMovesActivationAndFocus) {
    std::vector<std::pair<char, WPARAM>> activations;
    const auto record = [&](char who) {
        return [&activations, who](HWND, UINT m, WPARAM w, LPARAM) -> std::optional<LRESULT> {
            // The low word holds the activation state; the high word, which tells whether the
            // window is minimised, is left out.
            if (m == WM_ACTIVATE) activations.push_back({who, LOWORD(w)});
            return std::nullopt;
        };
    };
    HWND first = testwin::create(u"MsgTest", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 100, 100, nullptr, 0, record('a'));
    EXPECT_EQ(GetActiveWindow(), first);
    EXPECT_EQ(GetFocus(), first);
    HWND second = testwin::create(u"MsgTest", WS_OVERLAPPED | WS_VISIBLE, 200, 0, 100, 100, nullptr, 0, record('b'));
    EXPECT_EQ(GetActiveWindow(), second);
    EXPECT_EQ(GetFocus(), second);
    // The old window hears of its deactivation before the new one is activated, so 'a' has two
    // entries and 'b' comes last.
    EXPECT_EQ(activations,
              (std::vector<std::pair<char, WPARAM>>{{'a', WA_ACTIVE}, {'a', WA_INACTIVE}, {'b', WA_ACTIVE}}));
}

TEST_F(MessagingTest, PeekMessageLoopDeliversInjectedInput) {
    int presses = 0;
    HWND hwnd = testwin::create(u"MsgTest", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 100, 100, nullptr, 0,
                                [&](HWND, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
                                    if (m == WM_LBUTTONDOWN) ++presses;
                                    return std::nullopt;
                                });
    // The pointer is moved first, so that the press lands at client point (10, 10) of this window.
    host().mouseMove(toScreen(hwnd, 10, 10));
    host().mouseDown();
    host().mouseUp();
    MSG msg;
    // PeekMessageW returns FALSE once the queue is empty, so the loop ends without needing a quit
    // message.
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    EXPECT_EQ(presses, 1);
    // The message time comes from the host's clock, so the two agree as long as that clock has not
    // advanced since the last message was taken.
    EXPECT_EQ(GetMessageTime(), host().now());
}

}  // namespace
