// A message-map handler that throws: the exception is reported once on standard error, with its
// message, the message number and the window, the message's result is 0, and the loop goes on.
#include <gtest/gtest.h>

#include <cstdio>
#include <stdexcept>
#include <string>

#include "platform/afx/Afx.h"
#include "tests/support/HeadlessFixture.h"

namespace {

constexpr UINT WM_TEST_THROW = WM_USER + 10;
constexpr UINT WM_TEST_RELAY = WM_USER + 11;
constexpr UINT WM_TEST_AFTER = WM_USER + 12;

class CThrowingWnd : public CWnd {
public:
    CWnd* m_pRelayTo = nullptr;
    LRESULT m_relayed = -1;
    bool m_afterSeen = false;

protected:
    afx_msg LRESULT OnThrow(WPARAM, LPARAM) { throw std::length_error("the list is too long"); }
    // Sends the throwing message on from inside its own handler: the exception passes no level but
    // the one that raised it.
    afx_msg LRESULT OnRelay(WPARAM, LPARAM)
    {
        m_relayed = m_pRelayTo->SendMessage(WM_TEST_THROW);
        return 7;
    }
    afx_msg LRESULT OnAfter(WPARAM, LPARAM)
    {
        m_afterSeen = true;
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CThrowingWnd, CWnd)
    ON_MESSAGE(WM_TEST_THROW, &CThrowingWnd::OnThrow)
    ON_MESSAGE(WM_TEST_RELAY, &CThrowingWnd::OnRelay)
    ON_MESSAGE(WM_TEST_AFTER, &CThrowingWnd::OnAfter)
END_MESSAGE_MAP()

int occurrences(const std::string& text, const std::string& part)
{
    int count = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

class HandlerExceptions : public HeadlessTest {
protected:
    void SetUp() override
    {
        HeadlessTest::SetUp();
        for (CThrowingWnd* pWnd : {&m_outer, &m_inner})
            ASSERT_TRUE(pWnd->CreateEx(0, AfxRegisterWndClass(0), u"Throwing", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 100,
                                       100, nullptr, nullptr));
        m_outer.m_pRelayTo = &m_inner;
    }
    void TearDown() override
    {
        m_outer.DestroyWindow();
        m_inner.DestroyWindow();
        HeadlessTest::TearDown();
    }
    CThrowingWnd m_outer;
    CThrowingWnd m_inner;
};

TEST_F(HandlerExceptions, AreReportedOnceWhereTheyAreRaisedAndTheLoopGoesOn)
{
    m_outer.PostMessage(WM_TEST_RELAY);
    m_outer.PostMessage(WM_TEST_AFTER);
    testing::internal::CaptureStderr();
    pump();
    const std::string report = testing::internal::GetCapturedStderr();

    EXPECT_EQ(m_outer.m_relayed, 0) << "the throwing message's result";
    EXPECT_TRUE(m_outer.m_afterSeen) << "the loop went on";
    EXPECT_EQ(occurrences(report, "raised an exception"), 1) << report;
    EXPECT_EQ(occurrences(report, "the list is too long"), 1) << report;
    char expected[64];
    std::snprintf(expected, sizeof expected, "message 0x%04X to window %p", WM_TEST_THROW,
                  static_cast<const void*>(m_inner.GetSafeHwnd()));
    EXPECT_NE(report.find(expected), std::string::npos) << report;
}

}  // namespace
