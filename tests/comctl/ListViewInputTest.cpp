// Rows under the mouse and the keyboard: selection, focus, check boxes, navigation, and the
// notifications around deleting rows.
#include "tests/comctl/ListViewFixture.h"

namespace listview_test {
namespace {

// Drives a list of three columns and forty rows with simulated mouse and keyboard input, then
// reads the result back through list messages. SetUp gives every test the same list, with check
// boxes and full-row selection, and more rows than fit on a page so that navigation has to scroll.
// Input passes through the simulated host, whose clock the tests move on between clicks so that
// two of them do not pair up. Filling the list may already have left notices, so tests that look
// at m_notices clear it first.
class ListViewInput : public ListViewTest {
public:
    void SetUp() override {
        ListViewTest::SetUp();
        ASSERT_NE(createList(), nullptr);
        // A zero wParam mask applies lParam as the complete set of extended styles.
        send(LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
        addColumns({100, 100, 100});
        addRows(40);
        pump();
    }

    // Starting at -1 searches from row 0 on, so this is the lowest selected row, or -1 without
    // one; selectedCount has to confirm that it is the only one.
    int selected() const { return static_cast<int>(send(LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED)); }
    int focused() const { return static_cast<int>(send(LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED)); }
    int selectedCount() const { return static_cast<int>(send(LVM_GETSELECTEDCOUNT)); }
    std::vector<int> widths() const { return {width(0), width(1), width(2)}; }
    // A second click that must not pair with the previous one into a double-click.
    void laterClick(int x, int y) {
        host().advanceTime(1000);
        click(m_list, x, y);
    }
    // Middle of a row's check box, in client coordinates.
    POINT boxMiddle(int row) const {
        RECT icon{LVIR_ICON, 0, 0, 0};
        send(LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&icon));
        const RECT bounds = rowRect(row);
        // The box lies between the row's left edge and its icon area: with edges at 0 and 20, x
        // becomes 10.
        return {(bounds.left + icon.left) / 2, (bounds.top + bounds.bottom) / 2};
    }
};

TEST_F(ListViewInput, ClickSelectsOneRowAndTakesTheFocus) {
    // x = 150 lies in column 1, so the click selects the row only because full-row selection is
    // on.
    click(m_list, 150, rowMiddle(2));
    EXPECT_EQ(GetFocus(), m_list);
    EXPECT_EQ(selected(), 2);
    EXPECT_EQ(focused(), 2);
    EXPECT_EQ(selectedCount(), 1);

    laterClick(150, rowMiddle(5));
    EXPECT_EQ(selected(), 5);
    EXPECT_EQ(focused(), 5);
    EXPECT_EQ(selectedCount(), 1);
    EXPECT_EQ(state(2, LVIS_SELECTED | LVIS_FOCUSED), 0u);
}

TEST_F(ListViewInput, RightClickPicksTheRowAndLeavesBoxesAndASelectionItIsPartOf) {
    // The pointer is moved first because mouseDown takes a button but no position.
    const auto rightClick = [this](int x, int y) {
        host().advanceTime(1000);
        moveTo(m_list, x, y);
        host().mouseDown(platform::host::MouseButton::Right);
        host().mouseUp(platform::host::MouseButton::Right);
        pump();
    };
    click(m_list, 150, rowMiddle(1));
    rightClick(150, rowMiddle(3));
    EXPECT_EQ(selected(), 3) << "a row outside the selection becomes the only one";
    EXPECT_EQ(selectedCount(), 1);
    EXPECT_EQ(focused(), 3);

    // The mask names only LVIS_SELECTED, so the focus stays on row 3 and the right click below has
    // to move it to 5.
    setState(5, LVIS_SELECTED, LVIS_SELECTED);  // rows 3 and 5 selected
    ASSERT_EQ(selectedCount(), 2);
    rightClick(150, rowMiddle(5));
    EXPECT_EQ(selectedCount(), 2) << "a row inside the selection keeps it whole";
    EXPECT_EQ(focused(), 5);

    const POINT box = boxMiddle(7);
    rightClick(box.x, box.y);
    // State image 1 is an unchecked box, 2 a checked one.
    EXPECT_EQ(checkImage(7), 1) << "the box is not toggled";
    EXPECT_EQ(selected(), 7);
}

TEST_F(ListViewInput, CtrlNumPadPlusFitsEveryColumnToItsContents) {
    click(m_list, 150, rowMiddle(0));
    key(VK_ADD);
    EXPECT_EQ(widths(), (std::vector<int>{100, 100, 100})) << "NumPad+ alone changes nothing";

    // Control is held down on the host as well as passed as the key's modifier, and released
    // before the widths are read.
    host().keyDown(VK_CONTROL);
    key(VK_ADD, platform::host::ModControl);
    host().keyUp(VK_CONTROL);
    pump();
    const std::vector<int> fitted = widths();
    EXPECT_NE(fitted, (std::vector<int>{100, 100, 100}));
    // Fitting each column again by message serves as the yardstick: the widths stay put only if
    // the key had already produced the LVSCW_AUTOSIZE result.
    for (int column = 0; column < 3; ++column)
        send(LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(column), MAKELPARAM(LVSCW_AUTOSIZE, 0));
    EXPECT_EQ(widths(), fitted) << "each column already at its contents' width";
}

TEST_F(ListViewInput, ClickOnTheBoxTogglesItWithoutMovingTheSelection) {
    // Selecting row 1 first gives the box click on row 4 a selection it could disturb.
    click(m_list, 150, rowMiddle(1));
    ASSERT_EQ(checkImage(4), 1) << "rows start unchecked";
    const POINT box = boxMiddle(4);
    laterClick(box.x, box.y);
    EXPECT_EQ(checkImage(4), 2);
    EXPECT_EQ(selected(), 1);
    laterClick(box.x, box.y);
    EXPECT_EQ(checkImage(4), 1);
    EXPECT_EQ(checkImage(3), 1);
}

TEST_F(ListViewInput, ShiftExtendsAndControlAddsToTheSelection) {
    click(m_list, 150, rowMiddle(2));
    // Row 2 is the anchor, so two Shift+Down steps select rows 2, 3 and 4; the Control click on 7
    // makes four.
    key(VK_DOWN, platform::host::ModShift);
    key(VK_DOWN, platform::host::ModShift);
    EXPECT_EQ(selectedCount(), 3);
    EXPECT_EQ(focused(), 4);
    host().advanceTime(1000);
    host().keyDown(VK_CONTROL);
    click(m_list, 150, rowMiddle(7));
    host().keyUp(VK_CONTROL);
    pump();
    EXPECT_EQ(selectedCount(), 4);
    EXPECT_EQ(focused(), 7);
    laterClick(150, rowMiddle(1));
    EXPECT_EQ(selectedCount(), 1);
}

TEST_F(ListViewInput, SpaceTogglesTheFocusedRowsBox) {
    click(m_list, 150, rowMiddle(3));
    key(VK_SPACE);
    EXPECT_EQ(checkImage(3), 2);
    key(VK_SPACE);
    EXPECT_EQ(checkImage(3), 1);
    EXPECT_EQ(checkImage(2), 1);
}

// Space on a focused row that is not selected selects it, keeps the rows selected beside it, and
// toggles its box; on a selected row it only toggles the box.
TEST_F(ListViewInput, SpaceSelectsTheFocusedRowAndTogglesItsBox) {
    // Moving the clock on keeps two calls on the same row separate clicks, each toggling the
    // selection, instead of one double-click.
    const auto controlClick = [this](int row) {
        host().advanceTime(1000);
        host().keyDown(VK_CONTROL);
        click(m_list, 150, rowMiddle(row));
        host().keyUp(VK_CONTROL);
        pump();
    };
    click(m_list, 150, rowMiddle(6));
    // The selection goes from {6} to {3, 6} and back to {6}, with the focus left on 3.
    controlClick(3);
    controlClick(3);  // row 3 keeps the focus and leaves the selection
    ASSERT_EQ(focused(), 3);
    ASSERT_EQ(state(3, LVIS_SELECTED), 0u);
    ASSERT_EQ(selectedCount(), 1);

    key(VK_SPACE);
    EXPECT_EQ(state(3, LVIS_SELECTED | LVIS_FOCUSED), LVIS_SELECTED | LVIS_FOCUSED);
    EXPECT_EQ(state(6, LVIS_SELECTED), LVIS_SELECTED);
    EXPECT_EQ(selectedCount(), 2);
    EXPECT_EQ(checkImage(3), 2);

    key(VK_SPACE);
    EXPECT_EQ(state(3, LVIS_SELECTED), LVIS_SELECTED) << "a second Space leaves the row selected";
    EXPECT_EQ(selectedCount(), 2);
    EXPECT_EQ(checkImage(3), 1);
    // Row 6 is selected too, yet Space touches only the focused row's box.
    EXPECT_EQ(checkImage(6), 1);
}

TEST_F(ListViewInput, NavigationKeysMoveFocusAndSelectionAndKeepThemInView) {
    click(m_list, 150, rowMiddle(0));
    const int page = perPage();
    const int last = rowCount() - 1;
    struct Case {
        unsigned key;
        int row;
        int top;
    };
    // With a page of 10, the rows run 1, 9, 18, 17, 39, 30, 0, 0 and the top rows 0, 0, 9, 9, 30,
    // 30, 0, 0. The last case checks that Up on the first row stays there.
    const std::vector<Case> cases = {
        {VK_DOWN, 1, 0},
        {VK_NEXT, page - 1, 0},  // to the bottom of the page
        {VK_NEXT, 2 * page - 2, page - 1},  // then a page further
        {VK_UP, 2 * page - 3, page - 1},
        {VK_END, last, rowCount() - page},
        {VK_PRIOR, rowCount() - page, rowCount() - page},  // to the top of the page
        {VK_HOME, 0, 0},
        {VK_UP, 0, 0},
    };
    // The cases share one list and each starts where the one before ended, so their order matters.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "key " << c.key);
        key(c.key);
        EXPECT_EQ(focused(), c.row);
        EXPECT_EQ(selected(), c.row);
        EXPECT_EQ(selectedCount(), 1);
        EXPECT_EQ(topIndex(), c.top);
        EXPECT_NE(send(LVM_ISITEMVISIBLE, static_cast<WPARAM>(c.row)), 0);
        // The bottom edge must fit as well, so a row cut off by the client area fails.
        EXPECT_LE(rowRect(c.row).bottom, clientSize().cy);
    }
}

TEST_F(ListViewInput, DeletedRowIsStillThereWhenTheParentHearsOfIt) {
    std::vector<std::u16string> seen;
    std::vector<int> countsSeen;
    // Runs inside LVM_DELETEITEM, so text and rowCount query the list halfway through the
    // deletion: 40 rows here, 39 once the message returns.
    m_answer = [&](const NMHDR& header) -> LRESULT {
        if (header.code == LVN_DELETEITEM) {
            const int row = reinterpret_cast<const NMLISTVIEW&>(header).iItem;
            seen.push_back(text(row));
            countsSeen.push_back(rowCount());
        }
        return 0;
    };
    ASSERT_TRUE(send(LVM_DELETEITEM, 3));
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], u"item(3)");
    EXPECT_EQ(countsSeen[0], 40);
    EXPECT_EQ(rowCount(), 39);
    EXPECT_EQ(text(3), u"item(4)");
}

TEST_F(ListViewInput, DeleteAllAnnouncesItselfThenEveryRowWhileTheRowsExist) {
    std::vector<std::u16string> seen;
    m_answer = [&](const NMHDR& header) -> LRESULT {
        if (header.code == LVN_DELETEITEM) seen.push_back(text(reinterpret_cast<const NMLISTVIEW&>(header).iItem));
        // Answering 0 to LVN_DELETEALLITEMS asks for an LVN_DELETEITEM per row; TRUE would
        // suppress them.
        return 0;
    };
    m_notices.clear();
    ASSERT_TRUE(send(LVM_DELETEALLITEMS));
    ASSERT_FALSE(m_notices.empty());
    EXPECT_EQ(m_notices.front().code, static_cast<UINT>(LVN_DELETEALLITEMS));
    ASSERT_EQ(seen.size(), 40u);
    EXPECT_EQ(seen.front(), u"item(0)");
    EXPECT_EQ(seen.back(), u"item(39)");
    EXPECT_EQ(rowCount(), 0);
}

TEST_F(ListViewInput, StateChangesAreAnnouncedAndCanBeRefused) {
    m_notices.clear();
    // A nonzero answer to LVN_ITEMCHANGING refuses the change, so the state stays clear.
    m_answer = [](const NMHDR& header) -> LRESULT { return header.code == LVN_ITEMCHANGING ? TRUE : 0; };
    setState(6, LVIS_SELECTED, LVIS_SELECTED);
    EXPECT_EQ(state(6, LVIS_SELECTED), 0u);
    // Without m_answer the parent replies 0, which lets the same change through.
    m_answer = nullptr;
    setState(6, LVIS_SELECTED, LVIS_SELECTED);
    EXPECT_EQ(state(6, LVIS_SELECTED), static_cast<UINT>(LVIS_SELECTED));
    ASSERT_FALSE(m_notices.empty());
    EXPECT_EQ(m_notices.back().code, static_cast<UINT>(LVN_ITEMCHANGED));
    EXPECT_EQ(m_notices.back().item, 6);
    // Masked because newState may carry other bits besides the selection.
    EXPECT_EQ(m_notices.back().newState & LVIS_SELECTED, static_cast<UINT>(LVIS_SELECTED));
}

TEST_F(ListViewInput, LeftAndRightScrollSidewaysByPixels) {
    // The columns now add up to 400 pixels against a client of at most 300, which leaves something
    // to scroll.
    setWidth(2, 200);
    click(m_list, 150, rowMiddle(0));
    key(VK_RIGHT);
    key(VK_RIGHT);
    // Scrolling right moves the row's left edge below zero, so its negation is the distance
    // scrolled.
    const int scrolled = -rowRect(0).left;
    EXPECT_GT(scrolled, 0);
    EXPECT_EQ(scrollInfo(SB_HORZ).nPos, scrolled);
    key(VK_LEFT);
    // Both Right presses move equally far, so one Left takes back half.
    EXPECT_EQ(-rowRect(0).left, scrolled / 2);
    EXPECT_EQ(focused(), 0) << "sideways keys leave the focus where it is";
}

TEST_F(ListViewInput, ClickOnAColumnHeaderTellsTheParentWhichColumn) {
    m_notices.clear();
    std::vector<int> columns;
    m_answer = [&](const NMHDR& header) -> LRESULT {
        if (header.code == LVN_COLUMNCLICK) columns.push_back(reinterpret_cast<const NMLISTVIEW&>(header).iSubItem);
        return 0;
    };
    // The click goes to the header window itself, where column 1 covers x from 100 to 199.
    click(header(), 150, headerHeight() / 2);
    EXPECT_EQ(columns, std::vector<int>{1});
}

TEST_F(ListViewInput, AskingForArrowsAndCharacters) {
    // Compared as a whole, so a further dialog code, such as one claiming Tab, would fail.
    EXPECT_EQ(send(WM_GETDLGCODE), DLGC_WANTARROWS | DLGC_WANTCHARS);
}

}  // namespace
}  // namespace listview_test
