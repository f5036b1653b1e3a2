// A window's timer through the framework: SetTimer and KillTimer, and OnTimer from the message map.
#include <gtest/gtest.h>

#include <vector>

#include "platform/afx/Afx.h"
#include "tests/support/HeadlessFixture.h"

namespace {

// Records the id of each WM_TIMER that the message map brings to OnTimer. The fixture creates the
// window and empties the queue first, and the test then moves time on with letTimePass and
// compares the recorded ids.
class CTimedWnd : public CWnd {
public:
    std::vector<UINT_PTR> m_timers;

protected:
    afx_msg void OnTimer(UINT_PTR nIDEvent) { m_timers.push_back(nIDEvent); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTimedWnd, CWnd)
    ON_WM_TIMER()
END_MESSAGE_MAP()

class FrameworkTimers : public HeadlessTest {
protected:
    void SetUp() override
    {
        HeadlessTest::SetUp();
        ASSERT_TRUE(m_wnd.CreateEx(0, AfxRegisterWndClass(0), u"Timers", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 300, 200,
                                   nullptr, nullptr));
        pump();
    }

    CTimedWnd m_wnd;
};

TEST_F(FrameworkTimers, OnTimerRunsEachPeriodUntilTheTimerIsKilled)
{
    EXPECT_EQ(m_wnd.SetTimer(9, 100, nullptr), 9u);
    // With a period of 100, nothing is due at 99. The next step reaches 200, so the periods ending
    // at 100 and 200 give two entries.
    letTimePass(99);
    EXPECT_TRUE(m_wnd.m_timers.empty());
    letTimePass(101);
    EXPECT_EQ(m_wnd.m_timers, (std::vector<UINT_PTR>{9, 9}));
    EXPECT_TRUE(m_wnd.KillTimer(9));
    EXPECT_FALSE(m_wnd.KillTimer(9));
    letTimePass(300);
    EXPECT_EQ(m_wnd.m_timers.size(), 2u);
}

}  // namespace
