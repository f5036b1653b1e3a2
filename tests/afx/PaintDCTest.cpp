// CPaintDC: painting through the device context of one WM_PAINT, from BeginPaint to EndPaint.
#include <gtest/gtest.h>

#include "platform/afx/Afx.h"
#include "platform/user/WindowManager.h"
#include "tests/support/HeadlessFixture.h"

namespace {

// Paints a real window through CPaintDC and checks the handle, the pixels and the number of
// paints. The handler fills the client area with the highlight colour, and the tests drive it
// first through the message pump and then through UpdateWindow.
class CPaintedWnd : public CWnd {
public:
    int m_paints = 0;
    bool m_hadDC = false;

protected:
    afx_msg void OnPaint()
    {
        ++m_paints;
        CPaintDC dc(this);
        // Read while dc is alive; its destructor ends the paint when the handler returns.
        m_hadDC = dc.GetSafeHdc() != nullptr;
        CRect client;
        GetClientRect(&client);
        dc.FillRect(&client, GetSysColorBrush(COLOR_HIGHLIGHT));
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CPaintedWnd, CWnd)
    ON_WM_PAINT()
END_MESSAGE_MAP()

using PaintContext = HeadlessTest;

TEST_F(PaintContext, APaintHandlerDrawsThroughItAndValidatesTheWindow)
{
    CPaintedWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, AfxRegisterWndClass(0), u"Painted", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 80, 60, nullptr,
                             nullptr));
    pump();
    ASSERT_GE(wnd.m_paints, 1);
    EXPECT_TRUE(wnd.m_hadDC);
    const int paintsBefore = wnd.m_paints;
    // A window left invalid would be painted again here and raise the count.
    pump();
    EXPECT_EQ(wnd.m_paints, paintsBefore) << "EndPaint left nothing to paint";

    const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
    // (40, 30) is the middle of the 80 by 60 window, well away from its edges.
    const auto pixel = platform::user::WindowManager::instance().windowPixels(wnd.m_hWnd).pixel(40, 30);
    EXPECT_EQ(pixel.r, GetRValue(highlight));
    EXPECT_EQ(pixel.g, GetGValue(highlight));
    EXPECT_EQ(pixel.b, GetBValue(highlight));

    wnd.Invalidate(FALSE);
    // Paints before returning, so no pump is needed.
    wnd.UpdateWindow();
    EXPECT_EQ(wnd.m_paints, paintsBefore + 1) << "one synchronous paint per invalidation";
}

TEST_F(PaintContext, AContextForNoWindowHoldsNothing)
{
    CPaintDC dc(nullptr);
    EXPECT_EQ(dc.GetSafeHdc(), nullptr);
}

}  // namespace
