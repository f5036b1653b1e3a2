// Test fixture: a top-level window holding report-view lists 300 px wide, plain or column-fill.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "control/SpanfillCtrl.h"
#include "platform/win32/Win32.h"
#include "tests/support/HeadlessFixture.h"

// Opens the control's protected state to the tests' reads; they reach its states through messages.
class SpanfillProbe : public CSpanfillCtrl {
public:
    using CSpanfillCtrl::m_bTracking;
    using CSpanfillCtrl::m_header;
    using CSpanfillCtrl::m_nTrackWidth;
};

class HeaderProbe : public CNonExtendableHeaderCtrl {
public:
    using CNonExtendableHeaderCtrl::m_bOverLastDivider;
};

constexpr int kListId = 1001;

// The frame's framework object, as the dialog holding a list is one: it hands each list's own
// notifications back to the list (so LVN_DELETEITEM reaches the control) and counts the
// LVN_DELETEITEM that come to its own map, which happens only when the list does not take them.
class CFrameProbe : public CWnd {
public:
    int m_nDeleteItemSeen = 0;

protected:
    afx_msg void OnLvnDeleteitem(NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()
};

// The geometry every test starts from.
constexpr int kClientWidth = 300;
constexpr int kClientHeight = 200;
constexpr int kColumnWidth = 100;
constexpr int kRowCount = 5;

class ColumnListTest : public HeadlessTest {
public:
    static HWND headerOf(HWND list);
    static int headerHeight(HWND list);
    static std::vector<int> columnWidths(HWND list);
    static int totalWidth(HWND list);
    static int clientWidth(HWND list);
    static int paintCount(HWND hwnd);
    // Brings a column-fill list into a drag of column 0 last seen at trackWidth, as its header
    // would: an accepted HDN_BEGINTRACK, followed by HDN_ENDTRACK unless the drag is to go on.
    static void trackColumnZero(HWND list, int trackWidth, bool stillTracking);

protected:
    void SetUp() override;
    // Destroys the frame and its lists the ordinary way, so every window's own clean-up runs.
    void TearDown() override;

    // A list view child (WS_BORDER, LVS_REPORT, LVS_SHOWSELALWAYS) with a 300 px client, its
    // columns 100 px wide and the last one filled, and a few rows of text.
    HWND createList(int columnCount = 3, int rowCount = kRowCount);

    HWND frame() const { return m_frame; }
    CFrameProbe& frameObject() { return m_frameObject; }

    // Drags a divider of the list's header one pointer step at a time, calling onStep after every
    // move with the pointer's header x.
    template <typename OnStep>
    void dragDivider(HWND list, int fromX, const std::vector<int>& toXs, OnStep onStep);

    // Invalidates the list and repaints it: passes only if drawing is enabled.
    void expectDrawingEnabled(HWND list);

private:
    HWND m_frame = nullptr;
    CFrameProbe m_frameObject;
    int m_nextX = 10;
};

template <typename OnStep>
void ColumnListTest::dragDivider(HWND list, int fromX, const std::vector<int>& toXs, OnStep onStep)
{
    const HWND header = headerOf(list);
    const int y = headerHeight(list) / 2;
    moveTo(header, fromX, y);
    host().mouseDown();
    pump();
    for (int x : toXs) {
        moveTo(header, x, y);
        onStep(x);
    }
    host().mouseUp();
    pump();
}
