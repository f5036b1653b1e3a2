// The main dialog lays its two lists out side by side on every resize and refits only the plain
// list's last column; the column-fill list refits itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/user/MessageSpy.h"
#include "tests/demo/DemoFixture.h"

namespace {

using platform::user::MessageSpy;

// A client size for the dialog and the rectangles both lists should then have, in the dialog's
// client coordinates. As with any RECT, right and bottom lie one past the last pixel.
struct LayoutCase {
    const char* name;
    int clientWidth;
    int clientHeight;
    RECT plain;
    RECT fill;
};

// w = width / 2 - 3: the plain list from the left edge, the column-fill list ending at the right one.
const LayoutCase kLayoutCases[] = {
    {"EvenWidthLeavesASixPixelGap", 600, 400, {0, 0, 297, 400}, {303, 0, 600, 400}},
    {"OddWidthLeavesASevenPixelGap", 601, 400, {0, 0, 297, 400}, {304, 0, 601, 400}},
    {"NarrowerThanTheOtherColumns", 140, 50, {0, 0, 67, 50}, {73, 0, 140, 50}},
};

class DialogLayoutTest : public MainDialogTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(DialogLayoutTest, ListsSitSideBySideOverTheWholeHeight) {
    const LayoutCase& c = GetParam();
    setClientSize(dialog(), c.clientWidth, c.clientHeight);
    pump();

    RECT client{};
    GetClientRect(dialog(), &client);
    // The expected rectangles hold only for exactly this client size, so a resize that came out
    // different ends the test here.
    ASSERT_EQ(client.right, c.clientWidth);
    ASSERT_EQ(client.bottom, c.clientHeight);
    const RECT plain = rectInParent(plainList());
    const RECT fill = rectInParent(fillList());
    EXPECT_EQ(plain.left, c.plain.left);
    EXPECT_EQ(plain.top, c.plain.top);
    EXPECT_EQ(plain.right, c.plain.right);
    EXPECT_EQ(plain.bottom, c.plain.bottom);
    EXPECT_EQ(fill.left, c.fill.left);
    EXPECT_EQ(fill.top, c.fill.top);
    EXPECT_EQ(fill.right, c.fill.right);
    EXPECT_EQ(fill.bottom, c.fill.bottom);
    // Both lists' last columns take what the others leave once the dialog has been resized.
    for (HWND list : {plainList(), fillList()}) {
        const std::vector<int> widths = columnWidths(list);
        ASSERT_EQ(widths.size(), 3u);
        // The width is never negative: in the 140-pixel case each list is 67 pixels wide, less
        // than the column-fill list's first two columns of 100 each, so its last column shrinks to
        // 0.
        EXPECT_EQ(widths[2], std::max(0, clientWidth(list) - widths[0] - widths[1]));
    }
}

// The case names become part of the test names, so they may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Sizes, DialogLayoutTest, ::testing::ValuesIn(kLayoutCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainDialogTest, OpeningLaysTheListsOutAndLeavesThePlainListFilledAtItsTemplateWidth) {
    RECT client{};
    GetClientRect(dialog(), &client);
    // Integer division drops the odd pixel, which ends up in the gap: a width of 601 gives 300 - 3
    // = 297 for each list and leaves 7 between them.
    const int w = client.right / 2 - 3;
    const RECT plain = rectInParent(plainList());
    const RECT fill = rectInParent(fillList());
    EXPECT_EQ(plain.left, 0);
    EXPECT_EQ(plain.right, w);
    EXPECT_EQ(plain.bottom, client.bottom);
    EXPECT_EQ(fill.left, client.right - w);
    EXPECT_EQ(fill.right, client.right);

    // The plain list was filled in the template's 144 dialog units, inside its 1-pixel border.
    RECT templateList{7, 7, 7 + 144, 7 + 186};
    MapDialogRect(dialog(), &templateList);
    // The columns fill the client area, which is the window's width less one border pixel on each
    // side.
    const int templateClient = templateList.right - templateList.left - 2;
    EXPECT_EQ(columnsTotal(plainList()), templateClient);
    // The opening layout moves the plain list without refitting it. If the two widths happened to
    // be equal, the check above could not tell a kept fill from a new one.
    EXPECT_NE(columnsTotal(plainList()), clientWidth(plainList()));
    EXPECT_EQ(columnsTotal(fillList()), clientWidth(fillList()));
    EXPECT_EQ(columnWidths(fillList())[0], 100);
    EXPECT_EQ(columnWidths(fillList())[1], 100);
}

TEST_F(MainDialogTest, APlainListDragIsLeftAsItIsUntilTheDialogIsResized) {
    setClientSize(dialog(), 600, 400);
    pump();
    // The list has to start out filled, or the 30 pixels of excess checked below would prove
    // nothing.
    ASSERT_EQ(columnsTotal(plainList()), clientWidth(plainList()));

    const HWND header = reinterpret_cast<HWND>(SendMessageW(plainList(), LVM_GETHEADER, 0, 0));
    RECT first{};
    SendMessageW(header, HDM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&first));
    const int y = (first.top + first.bottom) / 2;
    // Grabs the divider at the first column's last pixel and moves it 30 pixels to the right, from
    // right - 1 to right + 29, so the column grows from 100 to 130.
    drag(header, first.right - 1, y, first.right + 29, y, 3);
    EXPECT_EQ(columnWidths(plainList())[0], 130);
    EXPECT_EQ(columnsTotal(plainList()), clientWidth(plainList()) + 30) << "nothing refits the plain list after a drag";

    setClientSize(dialog(), 610, 400);
    pump();
    // The dragged column keeps its width, so it is the last column that gives up the excess. Each
    // list has only grown from 297 to 302 pixels.
    EXPECT_EQ(columnWidths(plainList())[0], 130);
    EXPECT_EQ(columnsTotal(plainList()), clientWidth(plainList()));
}

TEST_F(MainDialogTest, TheDialogRefitsThePlainListAfterMovingItWithinTheSameSize) {
    setClientSize(dialog(), 600, 400);
    pump();
    // Created after the first resize has been pumped, so that the records start with the second
    // one.
    MessageSpy spy;
    setClientSize(dialog(), 640, 400);

    const auto& records = spy.records();
    // The record count stands for "not seen yet", since no valid index can equal it. The first
    // three keep the first match, while plainFit ends up at the last one.
    std::size_t dialogSize = records.size(), plainMove = records.size(), fillMove = records.size(),
                plainFit = records.size();
    for (std::size_t i = 0; i < records.size(); ++i) {
        const auto& r = records[i];
        if (r.hwnd == dialog() && r.message == WM_SIZE && dialogSize == records.size()) dialogSize = i;
        if (r.hwnd == plainList() && r.message == WM_WINDOWPOSCHANGING && plainMove == records.size()) plainMove = i;
        if (r.hwnd == fillList() && r.message == WM_WINDOWPOSCHANGING && fillMove == records.size()) fillMove = i;
        if (r.hwnd == plainList() && r.message == LVM_SETCOLUMNWIDTH) {
            EXPECT_EQ(r.wParam, 2u);
            // LVSCW_AUTOSIZE_USEHEADER is -2, which is 0xFFFE once packed into the low word. On
            // the last column, here index 2, it means to fill the width that is left.
            EXPECT_EQ(r.lParam, 0xFFFE);
            // One level deeper than the WM_SIZE means that the message was sent from inside its
            // handling, not later from the queue.
            EXPECT_EQ(r.depth, records[dialogSize].depth + 1) << "sent by the dialog's own WM_SIZE";
            plainFit = i;
        }
    }
    ASSERT_LT(dialogSize, records.size());
    EXPECT_LT(dialogSize, plainMove);
    EXPECT_LT(plainMove, fillMove);
    EXPECT_LT(fillMove, plainFit);
    // Together with the chain above, this shows that all four messages were seen, because an index
    // still at the record count would fail.
    EXPECT_LT(plainFit, records.size());
}

TEST_F(MainDialogTest, MinimisingMovesBothListsWithTheNegativeHalfWidth) {
    ShowWindow(dialog(), SW_MINIMIZE);
    pump();
    ASSERT_TRUE(IsIconic(dialog()));
    RECT client{};
    GetClientRect(dialog(), &client);
    // A minimised window has an empty client area, and the figures below follow from this 0.
    ASSERT_EQ(client.right, 0);

    // w = 0 / 2 - 3 = -3: both widths clamp to 0, and the right list goes to x = 0 - (-3).
    const RECT plain = rectInParent(plainList());
    const RECT fill = rectInParent(fillList());
    EXPECT_EQ(plain.left, 0);
    EXPECT_EQ(plain.right - plain.left, 0);
    EXPECT_EQ(fill.left, 3);
    EXPECT_EQ(fill.right - fill.left, 0);

    // Restoring has to undo the collapsed layout completely, with both lists back in place and
    // their columns filled again.
    ShowWindow(dialog(), SW_RESTORE);
    pump();
    GetClientRect(dialog(), &client);
    EXPECT_EQ(rectInParent(fillList()).right, client.right);
    EXPECT_EQ(columnsTotal(plainList()), clientWidth(plainList()));
    EXPECT_EQ(columnsTotal(fillList()), clientWidth(fillList()));
}

TEST_F(MainDialogTest, MinimisingStillSendsThePlainListsFillAfterTheMoves) {
    MessageSpy spy;
    ShowWindow(dialog(), SW_MINIMIZE);
    pump();
    bool movedFill = false, fitAfter = false;
    for (const auto& r : spy.records()) {
        if (r.hwnd == fillList() && r.message == WM_WINDOWPOSCHANGING) movedFill = true;
        // Only a fit that comes after the column-fill list's move counts, so one sent before the
        // moves does not satisfy the test.
        if (movedFill && r.hwnd == plainList() && r.message == LVM_SETCOLUMNWIDTH && r.lParam == 0xFFFE)
            fitAfter = true;
    }
    EXPECT_TRUE(movedFill);
    EXPECT_TRUE(fitAfter);
}

TEST_F(MainDialogTest, ADividerDragInTheColumnFillListKeepsItFilled) {
    setClientSize(dialog(), 600, 400);
    pump();
    const HWND header = reinterpret_cast<HWND>(SendMessageW(fillList(), LVM_GETHEADER, 0, 0));
    RECT first{};
    SendMessageW(header, HDM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&first));
    const int y = (first.top + first.bottom) / 2;
    // Moves the divider 40 pixels, from right - 1 to right + 39, which takes the first column from
    // 100 to 140.
    drag(header, first.right - 1, y, first.right + 39, y, 4);
    EXPECT_EQ(columnWidths(fillList())[0], 140);
    // Unlike the plain list, this one is filled again straight after the drag, with no resize of
    // the dialog in between.
    EXPECT_EQ(columnsTotal(fillList()), clientWidth(fillList()));
}

}  // namespace

TEST_F(MainDialogTest, BothListsAndTheirHeadersLayOutInTheTemplatesEightPointFont) {
    const LRESULT font = SendMessageW(dialog(), WM_GETFONT, 0, 0);
    // WM_GETFONT answers 0 for a window that uses the system font, and there would be no font to
    // describe.
    ASSERT_NE(font, 0);
    LOGFONTW description{};
    ASSERT_EQ(GetObjectW(reinterpret_cast<HFONT>(font), sizeof description, &description),
              static_cast<int>(sizeof description));
    EXPECT_EQ(std::u16string(description.lfFaceName), u"MS Shell Dlg");
    for (HWND list : {plainList(), fillList()}) {
        const auto header = reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0));
        // The handles themselves are compared, so the lists and headers must share the dialog's
        // font and not merely have one that looks alike.
        EXPECT_EQ(SendMessageW(list, WM_GETFONT, 0, 0), font);
        EXPECT_EQ(SendMessageW(header, WM_GETFONT, 0, 0), font);
        RECT headerRect{};
        GetWindowRect(header, &headerRect);
        // LVM_GETITEMRECT reads the part wanted from the rectangle's left member before it fills
        // the rectangle in. LVIR_BOUNDS asks for the whole row, here that of item 0.
        RECT row{LVIR_BOUNDS, 0, 0, 0};
        SendMessageW(list, LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&row));
        // 8 points, as the default: the figures the dialog has always had.
        EXPECT_EQ(headerRect.bottom - headerRect.top, 21);
        // In the list's client coordinates the first row begins right below the 21-pixel header.
        EXPECT_EQ(row.top, 21);
        EXPECT_EQ(row.bottom - row.top, 17);
    }
}
