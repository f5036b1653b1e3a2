// Width changes by request: CHANGING, the change, the observer, CHANGED, nested in the request.
#include "platform/user/MessageSpy.h"
#include "tests/header/HeaderFixture.h"

namespace header_test {
namespace {

using platform::user::MessageSpy;
using platform::user::SpyRecord;

// The right edges start at 100, 200 and 280, and the tests below work out their positions from
// these.
class HeaderWidth : public HeaderTest {
protected:
    void SetUp() override {
        HeaderTest::SetUp();
        insertItems({100, 100, 80});
    }
};

// The spy also records other messages, such as the request itself. Only WM_NOTIFY to the parent is
// kept, in the order recorded, so callers can check sequence and depth.
std::vector<SpyRecord> notificationsTo(const MessageSpy& spy, HWND parent) {
    std::vector<SpyRecord> result;
    for (const SpyRecord& record : spy.records()) {
        if (record.hwnd == parent && record.message == WM_NOTIFY) result.push_back(record);
    }
    return result;
}

TEST_F(HeaderWidth, SetItemSendsChangingThenChangedNestedInsideTheRequestEveryTime) {
    struct Case {
        const char* name;
        int requested;
        int stored;
    };
    // The cases run in order on one item, and the second relies on the first having stored 150.
    // Unlike the repaint, the notifications are sent even when the width stays the same.
    const Case cases[] = {{"wider", 150, 150},
                          {"same width again", 150, 150},
                          {"narrower", 40, 40},
                          {"negative becomes zero", -30, 0},
                          {"zero", 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clearLog();
        // A new spy for each case keeps the count of two notifications from including earlier
        // ones.
        MessageSpy spy;
        ASSERT_EQ(setWidth(0, c.requested), TRUE);
        EXPECT_EQ(width(0), c.stored);

        const std::vector<SpyRecord> sent = notificationsTo(spy, m_parent);
        ASSERT_EQ(sent.size(), 2u);
        EXPECT_EQ(sent[0].notifyCode, HDN_ITEMCHANGINGW);
        EXPECT_EQ(sent[1].notifyCode, HDN_ITEMCHANGEDW);
        for (const SpyRecord& record : sent) {
            EXPECT_EQ(record.depth, 1) << "sent from inside HDM_SETITEMW, before it returns";
            EXPECT_FALSE(record.posted);
            EXPECT_EQ(record.notifyId, 0u);
            EXPECT_TRUE(record.hasHeaderItem);
            EXPECT_EQ(record.headerItem, 0);
            EXPECT_EQ(record.headerMask, static_cast<UINT>(HDI_WIDTH));
            // Both records carry the width after clamping, so a request for -30 is announced as 0
            // even in CHANGING, before anything is stored.
            EXPECT_EQ(record.headerCxy, c.stored);
        }
        for (const Event& event : m_log.events) {
            // The sender and control id are checked only for entries that have a notification
            // code.
            if (event.code == 0) continue;
            EXPECT_EQ(event.from, m_header);
            EXPECT_EQ(event.id, 0u) << "the header's control id";
        }
    }
    EXPECT_EQ(width(1), 100) << "other items keep their widths";
    // The last case left item 0 at zero width, so item 1 starts at the very left.
    EXPECT_EQ(itemRect(1).left, 0);
}

TEST_F(HeaderWidth, TheObserverRunsBetweenTheChangeAndChanged) {
    setWidth(1, 130);
    // The observer comes after the width is stored and before the parent hears CHANGED, so layout
    // that depends on the header is up to date by then.
    EXPECT_EQ(trace(), "changing 1 w130, layout, changed 1 w130");
    EXPECT_EQ(itemRect(2).left, 230);
}

TEST_F(HeaderWidth, AParentThatRefusesChangingKeepsTheWidthAndGetsNoChanged) {
    // A nonzero answer to CHANGING refuses the change. The request then returns FALSE, and neither
    // the observer nor CHANGED follows.
    answerWith([](HWND, const NMHEADERW& record) -> LRESULT { return record.hdr.code == HDN_ITEMCHANGINGW; });
    EXPECT_EQ(setWidth(0, 150), FALSE);
    EXPECT_EQ(width(0), 100);
    EXPECT_EQ(itemRect(1).left, 100);
    EXPECT_EQ(trace(), "changing 0 w150");
}

TEST_F(HeaderWidth, AWidthRequestFromInsideChangingNestsItsOwnNotifications) {
    // As a list whose last column takes what the dragged one gains.
    answerWith([](HWND header, const NMHEADERW& record) -> LRESULT {
        // The check for item 0 ends the recursion: the nested request sends its own CHANGING for
        // item 2, which must not start another one.
        if (record.hdr.code == HDN_ITEMCHANGINGW && record.iItem == 0) {
            HDITEMW last{};
            last.mask = HDI_WIDTH;
            // Item 0 grows from 100 to 120, so the last item gives up 20 and goes from 80 to 60.
            last.cxy = 80 - (record.pitem->cxy - 100);
            SendMessageW(header, HDM_SETITEMW, 2, reinterpret_cast<LPARAM>(&last));
        }
        return 0;
    });
    MessageSpy spy;
    ASSERT_EQ(setWidth(0, 120), TRUE);
    // The nested change runs to its end, CHANGED included, before the outer width is stored. The
    // header must therefore cope with being entered again while it waits for the parent's answer.
    EXPECT_EQ(trace(), "changing 0 w120, changing 2 w60, layout, changed 2 w60, layout, changed 0 w120");
    std::vector<int> depths;
    for (const SpyRecord& record : notificationsTo(spy, m_parent)) depths.push_back(record.depth);
    EXPECT_EQ(depths, (std::vector<int>{1, 3, 3, 1}));  // the nested request itself is depth 2
    EXPECT_EQ(width(0), 120);
    EXPECT_EQ(width(2), 60);
    // 120 + 100 + 60 is still 280, so the right end has not moved.
    EXPECT_EQ(itemRect(2).right, 280);
}

TEST_F(HeaderWidth, RegressionItemDeletedDuringChangingIsNotWritten) {
    answerWith([](HWND header, const NMHEADERW& record) -> LRESULT {
        if (record.hdr.code == HDN_ITEMCHANGINGW) {
            // The higher index goes first, so that index 1 still names the same item for the
            // second removal.
            SendMessageW(header, HDM_DELETEITEM, 2, 0);
            SendMessageW(header, HDM_DELETEITEM, 1, 0);
        }
        return 0;
    });
    // Index 2 was valid when the request began but is gone when CHANGING returns, so the header
    // has to check it again before writing. The two layouts in the trace come from the removals,
    // and no CHANGED follows.
    EXPECT_EQ(setWidth(2, 500), FALSE);
    EXPECT_EQ(SendMessageW(m_header, HDM_GETITEMCOUNT, 0, 0), 1);
    EXPECT_EQ(width(0), 100);
    EXPECT_EQ(trace(), "changing 2 w500, layout, layout");
}

TEST_F(HeaderWidth, RegressionHeaderDestroyedDuringChangingDoesNotCrash) {
    answerWith([](HWND header, const NMHEADERW& record) -> LRESULT {
        // The window goes away while its own request is still running. After the notification the
        // header must find this out before it touches its items, and answer FALSE.
        if (record.hdr.code == HDN_ITEMCHANGINGW) DestroyWindow(header);
        return 0;
    });
    EXPECT_EQ(setWidth(0, 150), FALSE);
    EXPECT_FALSE(IsWindow(m_header));
    EXPECT_EQ(trace(), "changing 0 w150");
    // Messages left over from the destroyed window must also be handled without harm.
    pump();
}

}  // namespace
}  // namespace header_test
