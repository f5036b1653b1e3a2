// The header under injected mouse input: divider drags, the cursor, double-clicks, lost capture.
#include "tests/header/HeaderFixture.h"

namespace header_test {
namespace {

using platform::host::CursorShape;

class HeaderMouse : public HeaderTest {
protected:
    void SetUp() override {
        HeaderTest::SetUp();
        insertItems({100, 100, 80});  // edges at 100, 200, 280
    }
    int y() const { return height() / 2; }
    void press(int x) {
        moveTo(m_header, x, y());
        host().mouseDown();
        pump();
    }
    void release() {
        host().mouseUp();
        pump();
    }
    std::vector<int> trackedWidths(UINT code) const {
        std::vector<int> result;
        for (const Event& event : m_log.events) {
            if (event.code == code) result.push_back(event.cxy);
        }
        return result;
    }
    // The log from the end of the drag on, as text.
    std::string traceFromEnd() const {
        std::string text;
        bool seen = false;
        for (const Event& event : m_log.events) {
            seen = seen || event.code == HDN_ENDTRACKW;
            if (!seen) continue;
            if (!text.empty()) text += ", ";
            text += describe(event);
        }
        return text;
    }
};

TEST_F(HeaderMouse, ADividerDragSendsBeginThenChangingAndChangedPerMoveThenEndThenTheFinalChange) {
    drag(m_header, 101, y(), 131, y(), 3);
    ASSERT_GE(m_log.events.size(), 4u);
    EXPECT_EQ(describe(m_log.events.front()), "begin 0 w100");
    // After the end, the final width once more as an ordinary change (unmoved: no layout call).
    EXPECT_EQ(traceFromEnd(), "end 0 w130, changing 0 w130, changed 0 w130");
    const std::vector<Event> duringDrag(m_log.events.begin(), m_log.events.end() - 3);
    // Between begin and end: changing, layout, changed for every move, all for item 0.
    std::vector<int> changing;
    std::vector<int> changed;
    for (const Event& event : duringDrag) {
        if (event.code == HDN_ITEMCHANGINGW) changing.push_back(event.cxy);
        if (event.code == HDN_ITEMCHANGEDW) changed.push_back(event.cxy);
    }
    // The pointer moves to 111, 121 and 131 after a press at 101 on an edge at 100.
    EXPECT_EQ(changing, (std::vector<int>{110, 120, 130})) << trace();
    EXPECT_EQ(changed, changing);
    for (size_t i = 1; i < duringDrag.size(); ++i) {
        const Event& event = duringDrag[i];
        ASSERT_NE(event.code, static_cast<UINT>(HDN_BEGINTRACKW));
        ASSERT_NE(event.code, static_cast<UINT>(HDN_ENDTRACKW));
        if (event.code == HDN_ITEMCHANGEDW) {
            EXPECT_EQ(duringDrag[i - 1].code, 0u) << "the observer runs before changed";
            EXPECT_EQ(duringDrag[i - 2].code, static_cast<UINT>(HDN_ITEMCHANGINGW));
        }
        if (event.code != 0) {
            EXPECT_EQ(event.item, 0);
        }
    }
    EXPECT_EQ(width(0), 130);
    EXPECT_EQ(width(1), 100);
    EXPECT_EQ(itemRect(1).left, 130);
    EXPECT_EQ(GetCapture(), nullptr) << "the release gives the capture back";
}

TEST_F(HeaderMouse, EachMoveComputesTheWidthFromThePressSoItNeverDrifts) {
    press(203);  // the second divider, 3 pixels right of the edge
    moveTo(m_header, 213, y());
    moveTo(m_header, 190, y());
    moveTo(m_header, 213, y());
    moveTo(m_header, 40, y());  // far past the item's left edge
    release();
    EXPECT_EQ(trace(),
              "begin 1 w100, changing 1 w110, layout, changed 1 w110, changing 1 w87, layout, changed 1 w87, "
              "changing 1 w110, layout, changed 1 w110, changing 1 w0, layout, changed 1 w0, end 1 w0, "
              "changing 1 w0, changed 1 w0");
    EXPECT_EQ(width(1), 0);
}

TEST_F(HeaderMouse, AMoveToTheSamePlaceStillSendsChangingAndChanged) {
    press(100);
    moveTo(m_header, 101, y());
    moveTo(m_header, 100, y());
    release();
    EXPECT_EQ(trackedWidths(HDN_ITEMCHANGINGW), (std::vector<int>{101, 100, 100})) << "the last after the end";
    EXPECT_EQ(trackedWidths(HDN_ITEMCHANGEDW), (std::vector<int>{101, 100, 100}));
}

TEST_F(HeaderMouse, ARefusedBeginTrackChangesNothingAndSendsNothingMore) {
    answerWith([](HWND, const NMHEADERW& record) -> LRESULT { return record.hdr.code == HDN_BEGINTRACKW; });
    drag(m_header, 200, y(), 240, y(), 4);
    EXPECT_EQ(trace(), "begin 1 w100");
    EXPECT_EQ(width(1), 100);
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(HeaderMouse, ARefusedChangingSkipsThatStepOnly) {
    answerWith([](HWND, const NMHEADERW& record) -> LRESULT {
        return record.hdr.code == HDN_ITEMCHANGINGW && record.pitem->cxy == 110;
    });
    press(100);
    moveTo(m_header, 110, y());
    moveTo(m_header, 120, y());
    release();
    EXPECT_EQ(trace(),
              "begin 0 w100, changing 0 w110, changing 0 w120, layout, changed 0 w120, end 0 w120, "
              "changing 0 w120, changed 0 w120");
}

// A parent that refuses every change while tracking, and takes widths only outside a drag.
TEST_F(HeaderMouse, AParentThatIgnoresTrackingGetsTheFinalWidthAfterTheEnd) {
    bool tracking = false;
    answerWith([&](HWND, const NMHEADERW& record) -> LRESULT {
        if (record.hdr.code == HDN_BEGINTRACKW) tracking = true;
        if (record.hdr.code == HDN_ENDTRACKW) tracking = false;
        return tracking && record.hdr.code == HDN_ITEMCHANGINGW;
    });
    drag(m_header, 200, y(), 160, y(), 2);
    EXPECT_EQ(trace(),
              "begin 1 w100, changing 1 w80, changing 1 w60, end 1 w60, changing 1 w60, layout, changed 1 w60");
    EXPECT_EQ(width(1), 60);
    EXPECT_EQ(itemRect(2).left, 160);
}

TEST_F(HeaderMouse, TheFinalWidthIsTakenFromWhereTheButtonIsReleased) {
    press(100);
    moveTo(m_header, 120, y());
    clearLog();
    SendMessageW(m_header, WM_LBUTTONUP, 0, MAKELPARAM(125, y()));
    EXPECT_EQ(trace(), "end 0 w125, changing 0 w125, layout, changed 0 w125");
    EXPECT_EQ(width(0), 125);
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(HeaderMouse, RegressionHeaderDestroyedAtTheEndOfADragSendsNoFinalChange) {
    answerWith([](HWND header, const NMHEADERW& record) -> LRESULT {
        if (record.hdr.code == HDN_ENDTRACKW) DestroyWindow(header);
        return 0;
    });
    drag(m_header, 100, y(), 120, y(), 1);
    EXPECT_EQ(traceFromEnd(), "end 0 w120");
    EXPECT_FALSE(IsWindow(m_header));
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(HeaderMouse, ACollapsedItemIsDraggedOpenFromItsDivider) {
    setWidth(1, 0);  // edges 100, 100, 180
    clearLog();
    drag(m_header, 100, y(), 130, y(), 1);
    EXPECT_EQ(width(0), 100);
    EXPECT_EQ(width(1), 30);
}

TEST_F(HeaderMouse, TheCursorIsColumnResizeInsideADividerZoneAndArrowElsewhere) {
    struct Case {
        int x;
        CursorShape expected;
    };
    const Case cases[] = {{50, CursorShape::Arrow},         {94, CursorShape::Arrow},
                          {95, CursorShape::ColumnResize},  {99, CursorShape::ColumnResize},
                          {104, CursorShape::ColumnResize}, {105, CursorShape::Arrow},
                          {197, CursorShape::ColumnResize}, {150, CursorShape::Arrow},
                          {277, CursorShape::ColumnResize}, {290, CursorShape::Arrow}};
    for (const Case& c : cases) {
        moveTo(m_header, c.x, y());
        EXPECT_EQ(host().cursor(), c.expected) << "x " << c.x;
    }
}

TEST_F(HeaderMouse, TheCursorStaysColumnResizeWhileADragLeavesTheZone) {
    press(100);
    moveTo(m_header, 160, y());
    EXPECT_EQ(host().cursor(), CursorShape::ColumnResize);
    release();
    moveTo(m_header, 60, y());
    EXPECT_EQ(host().cursor(), CursorShape::Arrow);
}

TEST_F(HeaderMouse, ADoubleClickAtADividerSendsDividerDblClickAndDoesNotTrack) {
    doubleClick(m_header, 201, y());
    std::vector<std::string> notes;
    for (const Event& event : m_log.events) notes.push_back(describe(event));
    // The first press of the pair begins and ends a drag without moving, and its release applies
    // the unchanged width once; the second press is the double-click.
    ASSERT_EQ(std::count(notes.begin(), notes.end(), "divdblclick 1"), 1) << trace();
    EXPECT_EQ(trackedWidths(HDN_ITEMCHANGINGW), std::vector<int>{100}) << trace();
    EXPECT_EQ(notes.back(), "divdblclick 1") << "nothing follows: the second press does not track";
    moveTo(m_header, 230, y());
    EXPECT_EQ(notes.size(), m_log.events.size());
    EXPECT_EQ(width(1), 100);
}

TEST_F(HeaderMouse, ALostCaptureEndsTheDrag) {
    press(100);
    moveTo(m_header, 120, y());
    SetCapture(m_parent);  // someone else takes the mouse
    pump();
    EXPECT_EQ(traceFromEnd(), "end 0 w120, changing 0 w120, changed 0 w120") << "the last move's width";
    const size_t before = m_log.events.size();
    moveTo(m_header, 150, y());
    release();
    EXPECT_EQ(m_log.events.size(), before) << "back to idle: " << trace();
    EXPECT_EQ(width(0), 120);
    ReleaseCapture();
}

TEST_F(HeaderMouse, CancelModeEndsTheDragAndReleasesTheCapture) {
    press(200);
    moveTo(m_header, 190, y());
    SendMessageW(m_header, WM_CANCELMODE, 0, 0);
    EXPECT_EQ(traceFromEnd(), "end 1 w90, changing 1 w90, changed 1 w90");
    EXPECT_EQ(GetCapture(), nullptr);
    const size_t before = m_log.events.size();
    moveTo(m_header, 150, y());
    release();
    EXPECT_EQ(m_log.events.size(), before) << "back to idle: " << trace();
}

TEST_F(HeaderMouse, AClickOnAnItemSendsItemClickOnRelease) {
    click(m_header, 150, y());
    EXPECT_EQ(trace(), "click 1");
    press(150);
    moveTo(m_header, 250, y());  // released over another item: no click
    release();
    EXPECT_EQ(trace(), "click 1");
}

TEST_F(HeaderMouse, RegressionItemDeletedDuringADragEndsItWithoutAWidth) {
    press(200);
    moveTo(m_header, 210, y());
    SendMessageW(m_header, HDM_DELETEITEM, 1, 0);
    EXPECT_EQ(describe(m_log.events.back()), "end 1");
    EXPECT_EQ(GetCapture(), nullptr);
    moveTo(m_header, 230, y());
    release();
    EXPECT_EQ(describe(m_log.events.back()), "end 1");
    EXPECT_EQ(width(1), 80);
}

// Any item coming or going ends a drag, the dragged item kept: with the item after it deleted, the
// dragged one had become the last, and the column-fill control, which refuses drags of the last
// divider at their start, let the drag leave the last column short of the edge.
TEST_F(HeaderMouse, RegressionItemsAddedOrRemovedDuringADragEndIt) {
    const struct {
        const char* name;
        UINT message;
        WPARAM index;
        const char* end;  // the dragged item's end, at its new index
        std::vector<int> widths;  // the dragged item 10 wider, and no wider after the change
    } cases[] = {
        {"the item after it deleted", HDM_DELETEITEM, 2, "end 1", {100, 110}},
        {"an item before it deleted", HDM_DELETEITEM, 0, "end 0", {110, 80}},
        {"an item inserted before it", HDM_INSERTITEMW, 0, "end 2", {50, 100, 110, 80}},
        {"an item inserted after it", HDM_INSERTITEMW, 3, "end 1", {100, 110, 80, 50}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        while (SendMessageW(m_header, HDM_GETITEMCOUNT, 0, 0) > 0) SendMessageW(m_header, HDM_DELETEITEM, 0, 0);
        insertItems({100, 100, 80});
        m_log.events.clear();
        host().advanceTime(1000);  // a press of its own, not a double-click with the last case's
        press(200);  // divider 1
        moveTo(m_header, 210, y());
        HDITEMW item{};
        item.mask = HDI_WIDTH;
        item.cxy = 50;
        SendMessageW(m_header, c.message, c.index, c.message == HDM_INSERTITEMW ? reinterpret_cast<LPARAM>(&item) : 0);
        EXPECT_EQ(describe(m_log.events.back()), c.end);
        EXPECT_EQ(GetCapture(), nullptr);
        moveTo(m_header, 240, y());
        release();
        EXPECT_EQ(describe(m_log.events.back()), c.end) << "no change after the end";
        std::vector<int> widths;
        for (int i = 0; i < static_cast<int>(c.widths.size()); ++i) widths.push_back(width(i));
        EXPECT_EQ(widths, c.widths);
    }
}

}  // namespace
}  // namespace header_test

namespace header_test {
namespace {

WNDPROC g_headerProc = nullptr;  // the header's own procedure, behind the test's subclass

// As a header subclass that hides the resize cursor: WM_SETCURSOR is swallowed everywhere.
LRESULT CALLBACK swallowSetCursor(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_SETCURSOR) return TRUE;
    return CallWindowProcW(g_headerProc, hwnd, message, wParam, lParam);
}

TEST_F(HeaderMouse, ASubclassThatSwallowsSetCursorKeepsTheLastCursorButDragsStillWork) {
    moveTo(m_header, 50, y());
    ASSERT_EQ(host().cursor(), CursorShape::Arrow);
    g_headerProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(m_header, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&swallowSetCursor)));
    moveTo(m_header, 100, y());
    EXPECT_EQ(host().cursor(), CursorShape::Arrow) << "the header chose no cursor of its own";
    drag(m_header, 100, y(), 120, y(), 2);
    EXPECT_EQ(width(0), 120);
    SetWindowLongPtrW(m_header, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_headerProc));
}

}  // namespace
}  // namespace header_test
