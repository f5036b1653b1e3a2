// What the list paints: selection by focus and style, check boxes, clipping per column, the empty
// area, and a screenshot of a small list for the documentation.
#include "platform/comctl/ListViewLayout.h"
#include "platform/gfx/Canvas.h"
#include "platform/gfx/Image.h"
#include "platform/user/WindowManager.h"
#include "tests/comctl/ListViewFixture.h"
#include "tests/comctl/PixelProbe.h"

#ifndef LISTVIEW_SCREENSHOT_PATH
#define LISTVIEW_SCREENSHOT_PATH "listview.png"
#endif

namespace listview_test {
namespace {

using platform::gfx::Color;
using platform::gfx::Image;

// Pixels at which two images of the same size differ.
int differingPixels(const Image& a, const Image& b) {
    if (a.size().width != b.size().width || a.size().height != b.size().height) return -1;
    int count = 0;
    for (int y = 0; y < a.size().height; ++y)
        for (int x = 0; x < a.size().width; ++x)
            if (a.pixel(x, y) != b.pixel(x, y)) ++count;
    return count;
}

class ListViewPaint : public ListViewTest {
public:
    void build(DWORD style, DWORD extended) {
        ASSERT_NE(createList(style), nullptr);
        send(LVM_SETEXTENDEDLISTVIEWSTYLE, 0, static_cast<LPARAM>(extended));
        addColumns({100, 100, 50});
        addRows(10);
        pump();
    }
    // A pixel of a row that no text reaches: in column 1, on the row's second line of pixels.
    Color rowBackground(int row) const { return PixelProbe(m_list).at(148, rowRect(row).top + 1); }
};

TEST_F(ListViewPaint, SelectionIsHighlightedWithFocusNeutralWithoutAndHiddenUnlessShownAlways) {
    struct Case {
        const char* name;
        DWORD style;
        bool focused;
        int expected;  // system colour of the selected row
    };
    const std::vector<Case> cases = {
        {"focused", kListStyle, true, COLOR_HIGHLIGHT},
        {"shown always, not focused", kListStyle, false, COLOR_BTNFACE},
        {"not shown without focus", kListStyle & ~static_cast<DWORD>(LVS_SHOWSELALWAYS), false, COLOR_WINDOW},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (m_list) DestroyWindow(m_list);
        build(c.style, LVS_EX_FULLROWSELECT | LVS_EX_DOUBLEBUFFER);
        setState(2, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        SetFocus(c.focused ? m_list : m_parent);
        pump();
        EXPECT_EQ(rowBackground(2), systemColorOf(c.expected));
        EXPECT_EQ(rowBackground(3), systemColorOf(COLOR_WINDOW));
    }
}

// What a user sees on turning to another program and back: the selection greys and lights up again.
TEST_F(ListViewPaint, SelectionGreysWhileTheWindowIsInactive) {
    build(kListStyle, LVS_EX_FULLROWSELECT | LVS_EX_DOUBLEBUFFER);
    setState(2, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    click(m_list, 150, rowMiddle(2));
    ASSERT_EQ(rowBackground(2), systemColorOf(COLOR_HIGHLIGHT));
    const platform::host::SurfaceId surface = host().surfaces().back();
    host().activate(surface, false);
    pump();
    EXPECT_EQ(rowBackground(2), systemColorOf(COLOR_BTNFACE));
    host().activate(surface, true);
    pump();
    EXPECT_EQ(rowBackground(2), systemColorOf(COLOR_HIGHLIGHT));
}

TEST_F(ListViewPaint, LabelSelectionLeavesTheOtherColumnsUnmarked) {
    build(kListStyle, 0);
    setState(2, LVIS_SELECTED, LVIS_SELECTED);
    SetFocus(m_list);
    pump();
    const PixelProbe probe(m_list);
    EXPECT_EQ(probe.at(95, rowRect(2).top + 1), systemColorOf(COLOR_HIGHLIGHT));
    EXPECT_EQ(probe.at(148, rowRect(2).top + 1), systemColorOf(COLOR_WINDOW));
}

TEST_F(ListViewPaint, CheckedBoxesShowATickUncheckedOnesDoNot) {
    build(kListStyle, LVS_EX_CHECKBOXES);
    setState(1, INDEXTOSTATEIMAGEMASK(2), LVIS_STATEIMAGEMASK);
    pump();
    const PixelProbe probe(m_list);
    const auto interiorInk = [&](int row) {
        const RECT bounds = rowRect(row);
        const int middle = (bounds.top + bounds.bottom) / 2;
        // The box's inside, its frame excluded.
        return probe.inkCount(bounds.left + 4, middle - 5, bounds.left + 15, middle + 5);
    };
    EXPECT_GT(interiorInk(1), 5);
    EXPECT_EQ(interiorInk(0), 0);
    // The frame is drawn in both.
    EXPECT_NE(probe.at(rowRect(0).left + 3, rowMiddle(0)), systemColorOf(COLOR_WINDOW));
}

TEST_F(ListViewPaint, CellTextIsClippedToItsColumn) {
    build(kListStyle, 0);
    setWidth(1, 40);
    pump();
    const PixelProbe probe(m_list);
    // Column 1 spans 100..140 and column 2 starts its text at 146: nothing in between.
    EXPECT_TRUE(probe.inkInRow(100, 134, rowRect(0)));
    EXPECT_FALSE(probe.inkInRow(134, 146, rowRect(0)));
    EXPECT_TRUE(probe.inkInRow(146, 190, rowRect(0)));
}

TEST_F(ListViewPaint, TextWiderThanItsColumnEndsInAnEllipsis) {
    build(kListStyle, 0);
    constexpr int kCell = 60;  // "sub-item(0, 1)" needs more than the 48 pixels inside the margins
    setWidth(1, kCell);
    pump();
    const RECT row = rowRect(0);
    const int height = row.bottom - row.top;
    // The cell drawn apart: window colour, then the text inside the cell's margins.
    const auto cellDrawn = [&](bool ellipsis) {
        Image image({kCell, height});
        platform::gfx::Canvas canvas(image);
        canvas.setFont(platform::gfx::Font{});
        canvas.fillRect({0, 0, kCell, height}, systemColorOf(COLOR_WINDOW));
        platform::gfx::TextStyle style;
        style.ellipsis = ellipsis;
        style.color = systemColorOf(COLOR_WINDOWTEXT);
        const int margin = platform::comctl::ListViewLayout::kCellMargin;
        canvas.drawText({margin, 0, kCell - margin, height}, u"sub-item(0, 1)", style);
        return image;
    };
    const PixelProbe probe(m_list);
    Image shown({kCell, height});
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < kCell; ++x) shown.setPixel(x, y, probe.at(100 + x, row.top + y));

    ASSERT_GT(differingPixels(cellDrawn(true), cellDrawn(false)), 0) << "the case must tell the two apart";
    EXPECT_EQ(differingPixels(shown, cellDrawn(true)), 0);
}

// The dotted focus frame: on the focused row while the list has the focus, around the whole row with
// full-row selection and around the label without it.
TEST_F(ListViewPaint, FocusedRowIsFramedOnlyWhileTheListHasTheFocus) {
    struct Case {
        const char* name;
        DWORD extended;
        bool focused;
        int x;  // where along the row's top edge to look
        bool framed;
    };
    const std::vector<Case> cases = {
        {"full row, focused, in the last column", LVS_EX_FULLROWSELECT, true, 220, true},
        {"full row, focused, in the first column", LVS_EX_FULLROWSELECT, true, 50, true},
        {"full row, not focused", LVS_EX_FULLROWSELECT, false, 220, false},
        {"label only, focused, on the label", 0, true, 50, true},
        {"label only, focused, beyond the label", 0, true, 150, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (m_list) DestroyWindow(m_list);
        build(kListStyle, c.extended);
        setState(2, LVIS_FOCUSED, LVIS_FOCUSED);  // focused, not selected: the frame on window colour
        SetFocus(c.focused ? m_list : m_parent);
        pump();
        const PixelProbe probe(m_list);
        const auto dotsOnTopEdge = [&](int row) {
            const int top = rowRect(row).top;
            return probe.inkCount(c.x - 10, top, c.x + 10, top + 1);
        };
        if (c.framed) {
            EXPECT_GE(dotsOnTopEdge(2), 5);
            EXPECT_LE(dotsOnTopEdge(2), 15) << "dotted, not a solid line";
        } else {
            EXPECT_EQ(dotsOnTopEdge(2), 0);
        }
        EXPECT_EQ(dotsOnTopEdge(3), 0) << "only the focused row is framed";
    }
}

// The focus frame was drawn dot by dot along the whole row: with a column hundreds of millions of
// pixels wide one repaint took minutes. Only what can show is drawn, with the same dots.
TEST_F(ListViewPaint, FocusFrameOfAHugeRowWasDrawnDotByDotAlongAllOfIt) {
    const auto framedPixels = [&](int lastWidth, int scrollX) {
        if (m_list) DestroyWindow(m_list);
        build(kListStyle, LVS_EX_FULLROWSELECT);
        LVCOLUMNW column{};
        column.mask = LVCF_WIDTH;
        column.cx = lastWidth;
        send(LVM_SETCOLUMNW, 2, reinterpret_cast<LPARAM>(&column));
        send(LVM_SCROLL, static_cast<WPARAM>(scrollX), 0);
        setState(2, LVIS_FOCUSED, LVIS_FOCUSED);
        SetFocus(m_list);
        pump();
        return platform::user::WindowManager::instance().windowPixels(m_list);
    };
    // The focused row's band of the client area (the scroll bar's thumb differs, of course).
    const auto rowBand = [&](const Image& window) {
        const RECT row = rowRect(2);
        std::vector<Color> band;
        for (int y = row.top - 1; y <= row.bottom; ++y)
            for (int x = 0; x < clientSize().cx; ++x) band.push_back(window.pixel(x + 1, y + 1));  // inside the border
        return band;
    };
    // Scrolled by an even and an odd distance: the visible dots sit where a frame of modest
    // width puts them.
    for (int scrollX : {0, 1, 2, 137}) {
        SCOPED_TRACE(scrollX);
        const std::vector<Color> modest = rowBand(framedPixels(1000, scrollX));
        const std::vector<Color> huge = rowBand(framedPixels(1 << 28, scrollX));
        const Color frame = modest[static_cast<std::size_t>(clientSize().cx) + 40 + (scrollX % 2)];  // on the top edge
        ASSERT_NE(frame, modest.front()) << "the band holds the frame's dots";
        EXPECT_TRUE(modest == huge);
    }
}

// Double buffering changes how the pixels are made, never which: a whole repaint, a repaint of one
// row's band and a repaint after a sideways scroll come out the same either way.
TEST_F(ListViewPaint, DoubleBufferingPaintsTheSamePixelsAsDrawingStraight) {
    const auto frames = [&](DWORD extended) {
        if (m_list) DestroyWindow(m_list);
        build(kListStyle, extended | LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
        setWidth(2, 150);  // wider than the client: a sideways scroll range
        setState(1, INDEXTOSTATEIMAGEMASK(2), LVIS_STATEIMAGEMASK);
        setState(3, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        SetFocus(m_list);
        pump();
        auto& manager = platform::user::WindowManager::instance();
        std::vector<Image> shots{manager.windowPixels(m_list)};
        const int paintsBefore = manager.paintCount(m_list);
        std::u16string caption = u"changed in place";
        LVITEMW item{};
        item.iSubItem = 1;
        item.pszText = caption.data();
        send(LVM_SETITEMTEXTW, 4, reinterpret_cast<LPARAM>(&item));
        pump();
        EXPECT_GT(manager.paintCount(m_list), paintsBefore);
        shots.push_back(manager.windowPixels(m_list));
        send(WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 30), 0);
        pump();
        shots.push_back(manager.windowPixels(m_list));
        return shots;
    };
    const std::vector<Image> straight = frames(0);
    const std::vector<Image> buffered = frames(LVS_EX_DOUBLEBUFFER);
    ASSERT_EQ(straight.size(), buffered.size());
    ASSERT_GT(differingPixels(straight[0], straight[1]), 0) << "the text change must show";
    for (std::size_t i = 0; i < straight.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(differingPixels(buffered[i], straight[i]), 0);
    }
}

// Two rows invalidated apart make an update region of two bands: the repaint (through the off-screen
// layer or straight) gives them the pixels of a whole repaint and leaves the rows between untouched.
TEST_F(ListViewPaint, ARepaintOfTwoSeparateRowsChangesOnlyThoseRows) {
    const Color marker{255, 0, 255};
    for (const DWORD extended : {DWORD{0}, DWORD{LVS_EX_DOUBLEBUFFER}}) {
        SCOPED_TRACE(extended ? "double-buffered" : "straight");
        if (m_list) DestroyWindow(m_list);
        build(kListStyle, extended | LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
        setState(5, LVIS_SELECTED, LVIS_SELECTED);
        pump();
        const PixelProbe whole(m_list);
        HDC dc = GetDC(m_list);
        RECT client{0, 0, kClientWidth, kClientHeight};
        FillRect(dc, &client, CreateSolidBrush(RGB(marker.r, marker.g, marker.b)));
        ReleaseDC(m_list, dc);
        RECT first = rowRect(1);
        RECT second = rowRect(5);
        for (RECT* row : {&first, &second}) {
            row->left = 0;
            row->right = kClientWidth;
            InvalidateRect(m_list, row, FALSE);
        }
        UpdateWindow(m_list);
        const PixelProbe after(m_list);
        int repainted = 0;
        for (int y = rowRect(0).top; y < rowRect(9).bottom; ++y)
            for (int x = 0; x < kClientWidth; ++x) {
                const POINT p{x, y};
                if (PtInRect(&first, p) || PtInRect(&second, p)) {
                    ASSERT_EQ(after.at(x, y), whole.at(x, y)) << x << "," << y;
                    ++repainted;
                } else {
                    ASSERT_EQ(after.at(x, y), marker) << x << "," << y;
                }
            }
        EXPECT_EQ(repainted, 2 * kClientWidth * rowHeight());
    }
}

TEST_F(ListViewPaint, AreaRightOfTheColumnsAndBelowTheRowsIsWindowColoured) {
    build(kListStyle, LVS_EX_FULLROWSELECT);
    setState(0, LVIS_SELECTED, LVIS_SELECTED);
    SetFocus(m_list);
    pump();
    const PixelProbe probe(m_list);
    const RECT last = rowRect(9);
    EXPECT_EQ(probe.at(260, rowMiddle(0)), systemColorOf(COLOR_WINDOW)) << "right of the last column";
    EXPECT_EQ(probe.at(20, last.bottom + 2), systemColorOf(COLOR_WINDOW)) << "below the last row";
    EXPECT_FALSE(probe.inkIn(251, headerHeight(), kClientWidth, kClientHeight));
}

TEST_F(ListViewPaint, ScreenshotOfThreeColumnsAndTenRowsWithBoxes) {
    build(kListStyle, LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT | LVS_EX_DOUBLEBUFFER);
    setWidth(2, LVSCW_AUTOSIZE_USEHEADER);
    for (int row : {1, 3, 4, 8}) setState(row, INDEXTOSTATEIMAGEMASK(2), LVIS_STATEIMAGEMASK);
    click(m_list, 150, rowMiddle(2));
    const platform::gfx::Image shot = platform::user::WindowManager::instance().windowPixels(m_parent);
    ASSERT_FALSE(shot.isNull());
    EXPECT_TRUE(shot.writePng(LISTVIEW_SCREENSHOT_PATH));
    EXPECT_EQ(rowBackground(2), systemColorOf(COLOR_HIGHLIGHT));
}

}  // namespace
}  // namespace listview_test
