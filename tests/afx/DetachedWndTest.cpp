// An object whose window a handler destroyed while the object's own handler still runs.
#include <gtest/gtest.h>

#include "platform/afx/Afx.h"
#include "tests/afx/OriginalWindow.h"
#include "tests/support/HeadlessFixture.h"

namespace {

constexpr UINT WM_TEST_DESTROY_THEN_ACT = WM_USER + 20;

// Destroys its own window, then goes on with what a handler usually does after a notification.
class CSelfDestroyingWnd : public CWnd {
public:
    UINT_PTR m_nTimer = 1;
    BOOL m_bPosted = TRUE;

protected:
    afx_msg LRESULT OnDestroyThenAct(WPARAM, LPARAM)
    {
        ::DestroyWindow(m_hWnd);
        Invalidate();
        InvalidateRect(nullptr);
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
        m_bPosted = PostMessage(WM_NULL);
        m_nTimer = SetTimer(7, 10, nullptr);
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CSelfDestroyingWnd, CWnd)
    ON_MESSAGE(WM_TEST_DESTROY_THEN_ACT, &CSelfDestroyingWnd::OnDestroyThenAct)
END_MESSAGE_MAP()

class DetachedWnd : public HeadlessTest {};

// The detached object's handle is null, which the window functions read as every top-level window
// (or the thread): its refresh repainted every window, and its post and timer went to the thread.
TEST_F(DetachedWnd, RequestsAfterTheWindowWentReachedEveryWindow)
{
    const HWND other = afxtest::createOriginalWindow();
    const HWND own = afxtest::createOriginalWindow();
    CSelfDestroyingWnd wnd;
    ASSERT_TRUE(wnd.SubclassWindow(own));
    pump();
    ValidateRect(other, nullptr);

    SendMessageW(own, WM_TEST_DESTROY_THEN_ACT, 0, 0);
    EXPECT_EQ(wnd.m_hWnd, nullptr) << "the object let go of its window";
    EXPECT_FALSE(IsWindow(own));
    EXPECT_FALSE(GetUpdateRect(other, nullptr, FALSE)) << "the other window was invalidated";
    EXPECT_FALSE(wnd.m_bPosted);
    EXPECT_EQ(wnd.m_nTimer, 0u);
    MSG msg;
    EXPECT_FALSE(PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE));
    DestroyWindow(other);
}

}  // namespace
