// The stress fixture's user actions: resizes, mouse input through the headless host, and keys.
#include "tests/stress/ListStressFixture.h"

using platform::host::ModControl;
using platform::host::MouseButton;

namespace {

// Appended piece by piece: g++ 12 at -O3 takes "literal" + std::string for an overlapping copy.
std::string at(int x, int y)
{
    // Formats a point for the operation log, for example "(12, -4)".
    std::string text = "(";
    text += std::to_string(x);
    text += ", ";
    text += std::to_string(y);
    text += ')';
    return text;
}

int rowHeight(HWND list)
{
    // LVM_GETITEMRECT reads the wanted part of the row from rc.left before filling the rectangle.
    // An empty list has no row 0, so the call fails and the height falls back to 18.
    RECT rc{};
    rc.left = LVIR_BOUNDS;
    if (SendMessageW(list, LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&rc)) && rc.bottom > rc.top)
        return rc.bottom - rc.top;
    return 18;
}

}  // namespace

std::string ListStressTest::resize(const Target& t)
{
    StressRandom& r = *m_random;
    // The flag is tested first, so a run without it draws no number here and its sequence of
    // operations is not shifted.
    if (m_snapResizes && r.chance(50))
        return snapResize(t);
    // Repeated entries weigh the choice: 302 comes up twice in 12 and 202 three times in 8. The
    // arguments of below() further down are the lengths of these arrays and must change with them.
    // Zero, tiny and negative sizes are there on purpose as edge cases.
    static const int widths[] = {0, 1, 2, 3, 10, 19, 20, 21, 35, -5, 302, 302};
    static const int heights[] = {0, 1, 5, 20, 40, 202, 202, 202};
    const int width = r.chance(60) ? widths[r.below(12)] : r.between(0, 480);
    const int height = r.chance(60) ? heights[r.below(8)] : r.between(0, 380);
    // MoveWindow sets the position as well, so it is given each list's own place, x 330 or 10; the
    // other branch leaves the position alone.
    if (r.chance(20))
        MoveWindow(t.list, t.fill ? 330 : 10, 10, width, height, TRUE);
    else
        SetWindowPos(t.list, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER);
    return "resize to " + std::to_string(width) + " x " + std::to_string(height);
}

// To just the size the rows and columns need with no scroll bar, or a pixel either way: where
// both bars go together, or only one of them, or neither.
std::string ListStressTest::snapResize(const Target& t)
{
    StressRandom& r = *m_random;
    const int count = listColumnCount(t.list);
    // The last column's right edge stands for the width of all columns; a list with no columns
    // counts as 0.
    const int right = count > 0 ? dividerX(t, count - 1) : 0;
    RECT header{};
    GetWindowRect(t.header, &header);
    const int rows = static_cast<int>(SendMessageW(t.list, LVM_GETITEMCOUNT, 0, 0));
    // Columns ending at 300 give a width of 301 to 303. With a header of 20 and 5 rows of 18 the
    // height is 111 to 113. The caps of 2000 pixels and 100 rows keep the window bounded however
    // much the list has grown.
    const int width = std::min(right, 2000) + 2 + r.between(-1, 1);
    const int height =
        static_cast<int>(header.bottom - header.top) + std::min(rows, 100) * rowHeight(t.list) + 2 + r.between(-1, 1);
    SetWindowPos(t.list, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER);
    return "resize to fit, " + std::to_string(width) + " x " + std::to_string(height);
}

std::string ListStressTest::mouse(const Target& t)
{
    StressRandom& r = *m_random;
    RECT client{};
    GetClientRect(t.list, &client);
    // Anywhere on the list, its border and scroll bars included, and a little beyond.
    int x = r.between(-4, client.right + 20);
    int y = r.between(-4, client.bottom + 20);
    // Ten kinds: 0 to 6 have cases of their own, and 7 to 9 share the scroll bars, 3 in 10. It is
    // drawn even when a held button makes it unused.
    const int kind = r.below(10);
    if (m_leftDown || m_rightDown) {
        // A button is held (a press left open by an earlier operation): move on, or let go; or
        // another window takes the capture away meanwhile, as a window popping up would.
        if (r.chance(15)) {
            // The button flags stay set, since only the capture is gone. A later operation still
            // has to let go of the button.
            ReleaseCapture();
            pump();
            return "capture released with the button held";
        }
        moveTo(t.list, x, y);
        if (r.chance(40)) {
            host().mouseUp(m_leftDown ? MouseButton::Left : MouseButton::Right);
            pump();
            // One release is enough to clear both flags, as a press begins here only when neither
            // is set.
            m_leftDown = m_rightDown = false;
            return "move to " + at(x, y) + " and release";
        }
        return "move with the button held to " + at(x, y);
    }
    switch (kind) {
    case 0: hover(t, t.list, x, y); return "move to " + at(x, y);
    case 1:
        moveTo(t.list, x, y);
        host().mouseDown();
        pump();
        // The button stays down after this operation. From here until its release the checks on
        // capture, tracking and fill are left out.
        m_leftDown = true;
        return "press at " + at(x, y);
    case 2: {
        // A row, somewhere along it; rows start below the header.
        const int rows = static_cast<int>(SendMessageW(t.list, LVM_GETITEMCOUNT, 0, 0));
        RECT rc{};
        rc.left = LVIR_BOUNDS;
        // The 1 keeps the range from being empty when the list has no rows. Row 0 then has no
        // rectangle, and the click goes to the random point drawn above.
        const int row = r.below(std::max(rows, 1));
        if (SendMessageW(t.list, LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&rc))) {
            x = r.between(rc.left, rc.left + 200);
            y = (rc.top + rc.bottom) / 2;
        }
        // Most clicks follow without moving the clock, so one close to the previous click may
        // count as a double-click; one in five is kept apart.
        if (r.chance(20))
            advanceAndClick(t.list, x, y);
        else
            click(t.list, x, y);
        return "click on row " + std::to_string(row) + " at " + at(x, y);
    }
    case 3: {
        // The check box at the start of a row.
        const int height = rowHeight(t.list);
        RECT rc{};
        rc.left = LVIR_BOUNDS;
        // The row may lie past the end of the list; y then keeps its random value and the click
        // still happens.
        const int row = r.below(12);
        if (SendMessageW(t.list, LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&rc)))
            y = rc.top + height / 2;
        x = rc.left + r.between(2, 14);
        advanceAndClick(t.list, x, y);
        return "click on the box of row " + std::to_string(row) + " at " + at(x, y);
    }
    case 4:
        // Moves the clock on first, so that the pair is not joined to a click from an earlier
        // operation.
        host().advanceTime(1000);
        doubleClick(t.list, x, y);
        return "double-click at " + at(x, y);
    case 5:
        moveTo(t.list, x, y);
        host().mouseDown(MouseButton::Right);
        pump();
        host().mouseUp(MouseButton::Right);
        pump();
        return "right click at " + at(x, y);
    case 6: {
        // 120 is one notch of the wheel, so these are single and triple notches both ways and,
        // with 40, a third of a notch.
        static const int deltas[] = {120, -120, 360, -360, 40};
        const int delta = deltas[r.below(5)];
        moveTo(t.list, x, y);
        host().wheel(delta);
        pump();
        return "wheel " + std::to_string(delta) + " at " + at(x, y);
    }
    default: {
        // The scroll bars: arrows, track and thumb, pressed, maybe dragged, released.
        const bool vertical = r.chance(50);
        // Half the presses fall within the first 8 pixels, where the bar's first arrow is; the
        // others fall at any point along it.
        const int along = r.chance(50) ? r.between(0, 8) : r.between(0, vertical ? client.bottom : client.right);
        const int across = r.between(1, 16);
        // The client area leaves out the scroll bars, so a point 1 to 16 pixels past its edge is
        // on the bar if there is one, and otherwise on the border or outside the list.
        x = vertical ? client.right + across : along;
        y = vertical ? along : client.bottom + across;
        moveTo(t.list, x, y);
        host().mouseDown();
        pump();
        const int moves = r.below(4);
        // Each move is measured from the point of the press, not from the previous move, so the
        // drag stays within 60 pixels of it.
        for (int i = 0; i < moves; ++i) {
            if (vertical)
                moveTo(t.list, x, y + r.between(-60, 60));
            else
                moveTo(t.list, x + r.between(-60, 60), y);
        }
        // Released within the operation, so the button flags are not touched.
        host().mouseUp();
        pump();
        host().advanceTime(1000);
        return std::string(vertical ? "vertical" : "horizontal") + " bar pressed at " + at(x, y) + ", " +
               std::to_string(moves) + " moves";
    }
    }
}

void ListStressTest::hover(const Target& t, HWND hwnd, int x, int y)
{
    // The widths are compared across this one move. A difference is stored rather than returned,
    // and the check that follows the operation reports it.
    const std::vector<int> before = columnWidths(t.list);
    moveTo(hwnd, x, y);
    if (columnWidths(t.list) != before)
        m_inputFault =
            std::string(t.fill ? "column-fill" : "plain") + " list: a move with no button held changed a width";
}

void ListStressTest::advanceAndClick(HWND hwnd, int x, int y)
{
    host().advanceTime(1000);  // a click of its own, not the second half of a double-click
    click(hwnd, x, y);
}

std::string ListStressTest::dividerGesture(const Target& t)
{
    StressRandom& r = *m_random;
    // A press left open earlier is ended first; the gesture needs both buttons up, as hover()
    // compares widths for a pointer with none held.
    if (m_leftDown || m_rightDown) {
        host().mouseUp(m_leftDown ? MouseButton::Left : MouseButton::Right);
        pump();
        m_leftDown = m_rightDown = false;
    }
    const int count = static_cast<int>(SendMessageW(t.header, HDM_GETITEMCOUNT, 0, 0));
    // With an empty header this still yields column 0, keeping the range passed to below() at
    // least 1.
    const int column = r.below(std::max(count, 1));
    // Up to 7 pixels to either side, so the press may take hold of the divider from the left or
    // right, or miss it.
    const int x = dividerX(t, column) + r.between(-7, 7);
    RECT rc{};
    GetClientRect(t.header, &rc);
    // The client rectangle's bottom is exclusive, so the last row of pixels is bottom - 1. The
    // inner max gives 0 for a header with no height.
    const int y = r.between(0, std::max(0, static_cast<int>(rc.bottom) - 1));
    host().advanceTime(1000);
    // Out of five, one hovers, one double-clicks and three drag.
    switch (r.below(5)) {
    case 0: hover(t, t.header, x, y); return "hover divider " + std::to_string(column) + " at " + at(x, y);
    case 1: doubleClick(t.header, x, y); return "double-click divider " + std::to_string(column) + " at " + at(x, y);
    default: {
        moveTo(t.header, x, y);
        host().mouseDown();
        pump();
        std::string path;
        const int moves = r.between(1, 6);
        for (int i = 0; i < moves; ++i) {
            // Mostly near the start, but 3 in 10 go anywhere from -100 to 700, past the list's
            // edges. The y drawn below leaves the header now and then, as a real drag does.
            const int to = r.chance(70) ? x + r.between(-60, 60) : r.between(-100, 700);
            moveTo(t.header, to, r.chance(90) ? y : r.between(-40, 300));
            path += ' ';
            path += std::to_string(to);
        }
        const bool hold = r.chance(15);
        // The flag carries the open drag over to the next operations, which move on with it or
        // release it, and keeps the checks from calling it a fault.
        if (hold) {
            m_leftDown = true;
        } else {
            host().mouseUp();
            pump();
        }
        return "drag divider " + std::to_string(column) + " from " + at(x, y) + " through" + path +
               (hold ? ", button held" : "");
    }
    }
}

std::string ListStressTest::keys(const Target& t)
{
    StressRandom& r = *m_random;
    std::string focus;
    // In the other half the focus stays where it was, so the keys may go to a window other than
    // this list.
    if (r.chance(50)) {
        SetFocus(t.list);
        focus = "focus, ";
    }
    static const unsigned plain[] = {VK_UP, VK_DOWN, VK_HOME, VK_END, VK_PRIOR, VK_NEXT, VK_LEFT, VK_RIGHT, VK_SPACE};
    // 0 to 8 index the nine plain keys, 9 and 10 are Ctrl+NumPad+, and 11 is NumPad+ alone. A key
    // added to the array means moving these numbers too.
    const int pick = r.below(12);
    if (pick == 9 || pick == 10) {
        // The list view's shortcut for sizing its columns to their contents, which changes widths
        // without any mouse input.
        key(VK_ADD, ModControl);
        return focus + "Ctrl+NumPad+";
    }
    if (pick == 11) {
        key(VK_ADD);
        return focus + "NumPad+";
    }
    const unsigned vk = plain[pick];
    const int times = r.between(1, 3);
    for (int i = 0; i < times; ++i)
        key(vk);
    return focus + "key " + std::to_string(vk) + " x" + std::to_string(times);
}
