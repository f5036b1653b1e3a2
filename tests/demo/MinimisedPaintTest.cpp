// A minimised main dialog paints its icon: the icon's background is erased through the paint's own
// device context first; a dialog in its normal state paints as any dialog does.
#include <gtest/gtest.h>

#include "platform/user/MessageSpy.h"
#include "tests/demo/DemoFixture.h"

namespace {

using platform::user::MessageSpy;

// Checks how the main dialog paints when minimised and when normal, by recording its window
// messages and folding them into a small summary. Each test starts the spy, forces a redraw, pumps
// the queue and then judges the summary's counts and flags.
struct PaintTrace {
    int paints = 0;
    int iconErases = 0;
    bool eraseCarriedADC = true;
    bool eraseInsidePaint = true;
};

PaintTrace tracePaint(HWND dialog, const MessageSpy& spy) {
    PaintTrace trace;
    // Minus one means that no WM_PAINT has been seen yet, so an erase that comes before the first
    // paint cannot count as inside it.
    int paintDepth = -1;
    for (const auto& r : spy.records()) {
        if (r.hwnd != dialog) continue;
        if (r.message == WM_PAINT) {
            ++trace.paints;
            paintDepth = r.depth;
        }
        if (r.message == WM_ICONERASEBKGND) {
            ++trace.iconErases;
            trace.eraseCarriedADC = trace.eraseCarriedADC && r.wParam != 0;
            // With the paint at depth 0, an erase at depth 1 passes and one at 0 does not. A
            // single failing erase keeps the flag false.
            trace.eraseInsidePaint = trace.eraseInsidePaint && paintDepth >= 0 && r.depth > paintDepth;
        }
    }
    return trace;
}

TEST_F(MainDialogTest, AMinimisedDialogErasesItsIconBackgroundInItsPaint) {
    ShowWindow(dialog(), SW_MINIMIZE);
    pump();
    ASSERT_TRUE(IsIconic(dialog()));

    MessageSpy spy;
    RedrawWindow(dialog(), nullptr, nullptr, RDW_INTERNALPAINT | RDW_UPDATENOW);
    pump();

    const PaintTrace trace = tracePaint(dialog(), spy);
    EXPECT_EQ(trace.paints, 1);
    EXPECT_EQ(trace.iconErases, 1);
    EXPECT_TRUE(trace.eraseCarriedADC);
    EXPECT_TRUE(trace.eraseInsidePaint);
}

TEST_F(MainDialogTest, ARestoredDialogPaintsWithoutTheIcon) {
    MessageSpy spy;
    RedrawWindow(dialog(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    pump();
    const PaintTrace trace = tracePaint(dialog(), spy);
    EXPECT_GE(trace.paints, 1);
    EXPECT_EQ(trace.iconErases, 0);
}

}  // namespace
