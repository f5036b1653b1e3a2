// The failure policy: a handler's exception is reported once and the loop goes on; the spy reads no
// record through a posted lParam; a broken invariant aborts where invariants are checked.
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/user/Failure.h"
#include "platform/user/MessageSpy.h"
#include "tests/support/HeadlessFixture.h"
#include "tests/user/TestWindow.h"

namespace {

constexpr UINT kOuter = WM_USER;
// WM_USER is 0x0400, so this is 0x0401, the number the report is searched for below.
constexpr UINT kThrowing = WM_USER + 1;
constexpr UINT kAfter = WM_USER + 2;

// Searching on from at + 1 also counts overlapping matches. The tests need a count rather than a
// plain find, because a report printed twice must fail.
int occurrences(const std::string& text, const std::string& part) {
    int count = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

// Uses %p so that the text can be compared with the handle as it appears in the report; the two
// formats have to agree.
std::string pointerText(HWND hwnd) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%p", static_cast<const void*>(hwnd));
    return buffer;
}

class FailureTest : public HeadlessTest {
protected:
    // The class must be registered before either window is created. `inner` is a child of `top`,
    // and each test gets a new pair without handlers.
    void SetUp() override {
        HeadlessTest::SetUp();
        testwin::registerClass(u"FailureTest");
        top = testwin::create(u"FailureTest", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 100, 100);
        inner = testwin::create(u"FailureTest", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, top, 1);
    }
    HWND top = nullptr;
    HWND inner = nullptr;
};

struct ThrowCase {
    const char* name;
    // A plain function pointer is enough, as the lambdas in the table capture nothing.
    void (*raise)();
    const char* reported;  // what the report says of the exception
};

TEST_F(FailureTest, AHandlersExceptionIsReportedOnceAndTheLoopGoesOn) {
    const ThrowCase cases[] = {
        {"a standard exception", [] { throw std::runtime_error("the disk is on fire"); }, "the disk is on fire"},
        {"anything else", [] { throw 42; }, "an exception of unknown type"},
    };
    for (const ThrowCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts at -1 so that the 0 expected later can only have come from SendMessageW
        // returning.
        LRESULT innerResult = -1;
        bool outerFinished = false;
        bool afterHandled = false;
        // The handlers capture this iteration's locals by reference, so each case installs both
        // again before it pumps.
        testwin::setHandler(inner, [&](HWND, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
            if (m == kThrowing) c.raise();
            return std::nullopt;
        });
        // The exception is raised one level down, inside a message that a posted one sent.
        testwin::setHandler(top, [&](HWND, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
            if (m == kOuter) {
                innerResult = SendMessageW(inner, kThrowing, 0, 0);
                outerFinished = true;
                return 1;
            }
            if (m == kAfter) afterHandled = true;
            return std::nullopt;
        });
        // Both messages are queued before the loop runs, so kAfter is already waiting when the
        // exception is raised and is handled only if the loop survives it.
        PostMessageW(top, kOuter, 0, 0);
        PostMessageW(top, kAfter, 0, 0);
        testing::internal::CaptureStderr();
        pump();
        const std::string report = testing::internal::GetCapturedStderr();

        // The throwing send yields 0 and control returns to the outer handler, which finishes: the
        // exception is stopped at the inner dispatch and does not unwind through the sender.
        EXPECT_EQ(innerResult, 0);
        EXPECT_TRUE(outerFinished);
        EXPECT_TRUE(afterHandled);
        EXPECT_EQ(occurrences(report, "raised an exception"), 1) << report;
        EXPECT_EQ(occurrences(report, c.reported), 1) << report;
        // The report must name the message and window that threw, 0x0401 and `inner`, not the
        // outer 0x0400 sent to `top`.
        EXPECT_NE(report.find("0x0401"), std::string::npos) << report;
        EXPECT_NE(report.find(pointerText(inner)), std::string::npos) << report;
    }
}

TEST_F(FailureTest, AHandlerThatRaisesNothingIsNotReported) {
    testing::internal::CaptureStderr();
    // The same message as above, but no handler is set on this new window, so nothing throws.
    SendMessageW(inner, kThrowing, 0, 0);
    pump();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

// A posted WM_NOTIFY's lParam may point at nothing by the time it is dispatched: the spy must not
// read through it. A sent one with a real record is snapshotted.
TEST_F(FailureTest, TheSpyReadsOnlyASentNotificationsRecord) {
    platform::user::MessageSpy spy;
    PostMessageW(inner, WM_NOTIFY, 0, static_cast<LPARAM>(0x10));
    // Dispatches the posted message before the send below, which fixes the order of the two
    // records checked by index.
    pump();
    // The record lives on the stack, which is enough for a send because it returns only after the
    // message is handled.
    NMHDR header{inner, 7, static_cast<UINT>(LVN_DELETEITEM)};
    SendMessageW(inner, WM_NOTIFY, 7, reinterpret_cast<LPARAM>(&header));

    std::vector<platform::user::SpyRecord> notes;
    for (const auto& r : spy.records())
        if (r.message == WM_NOTIFY) notes.push_back(r);
    ASSERT_EQ(notes.size(), 2u);
    EXPECT_TRUE(notes[0].posted);
    // Zero code and id show that the address 0x10 was not followed.
    EXPECT_EQ(notes[0].notifyCode, 0u);
    EXPECT_EQ(notes[0].notifyId, 0u);
    EXPECT_FALSE(notes[1].posted);
    EXPECT_EQ(notes[1].notifyCode, static_cast<UINT>(LVN_DELETEITEM));
    EXPECT_EQ(notes[1].notifyId, 7u);
}

TEST(InvariantTest, ABrokenInvariantAbortsNamingItWhereInvariantsAreChecked) {
#if defined(PELLITON_CHECK_INVARIANTS)
    // The threadsafe style runs the death test in a freshly started process instead of continuing
    // from a fork.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const int two = 2;
    // The pattern is a regular expression matched against the child's stderr, hence the escaped
    // plus, parentheses and dot. It expects the condition's source text, so renaming `two` means
    // changing it too.
    EXPECT_DEATH(PELLITON_ASSERT(two + 2 == 5), "invariant broken: two \\+ 2 == 5 \\(.*FailureTest\\.cpp:[0-9]+\\)");
#else
    int evaluated = 0;
    // The increment would leave 1 if the condition ran. Conditions given to this macro must not
    // have side effects the program relies on.
    PELLITON_ASSERT(++evaluated == 5);
    EXPECT_EQ(evaluated, 0) << "a release build evaluates no invariant";
#endif
}

}  // namespace
