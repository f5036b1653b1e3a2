// The stress fixture's requests: every list-view and header request, with valid and hostile arguments.
#include <sstream>

#include "tests/stress/ListStressFixture.h"
#include "tests/support/ReportListContent.h"

namespace {

// Sends list and header messages with arguments that run from ordinary to null, out of range and
// extreme. applyRandomOperation picks a list and a kind of operation by weight, and each kind
// returns a text of what it did, which run() keeps as the replay log. The choices are drawn from
// m_random, so a draw added, dropped or moved changes what a seed does from there on. The answers
// to the drawn messages are discarded: the invariants judge the outcome after the pump. A request
// that may disturb the fill of the last column also refills it, as a caller of the control would.
std::string hex(std::uint64_t value)
{
    std::ostringstream out;
    out << "0x" << std::hex << value;
    return out.str();
}

// An empty rest leaves out the comma as well: index 2 with rest "0x50" gives
// "LVM_SETCOLUMNWIDTH(0x2, 0x50)", and without it "LVM_SETCOLUMNWIDTH(0x2)".
std::string describe(const char* what, WPARAM index, const std::string& rest = {})
{
    return std::string(what) + "(" + hex(index) + (rest.empty() ? "" : ", " + rest) + ")";
}

// A caller's buffer of a random size, with the size the record announces for it.
struct Buffer {
    std::u16string text;
    int announced = 0;
};

// The text is one unit longer than announced, so even a size of 0 comes with a real pointer. It is
// filled with question marks, so a terminator inside it must have been written by the control. The
// record points into the text, so the Buffer must live until the message returns.
Buffer buffer(StressRandom& random)
{
    static const int sizes[] = {0, 1, 2, 5, 64};
    Buffer b;
    b.announced = sizes[random.below(5)];
    b.text.assign(static_cast<std::size_t>(b.announced + 1), u'?');
    return b;
}

}  // namespace

std::string ListStressTest::applyRandomOperation()
{
    // The target is drawn before the kind, so both lists get the same mix of operations.
    const Target t = pickTarget();
    const char* side = t.fill ? "fill: " : "plain: ";
    // The limits below are running totals out of 100: columnRequest has 12, rowRequest 24 - 12 =
    // 12, queryRequest 33 - 24 = 9, and mouse the largest share with 76 - 61 = 15. The last 2 do
    // nothing here, as run() pumps after each operation anyway.
    const int pick = m_random->below(100);
    std::string done;
    if (pick < 12)
        done = columnRequest(t);
    else if (pick < 24)
        done = rowRequest(t);
    else if (pick < 33)
        done = queryRequest(t);
    else if (pick < 41)
        done = headerRequest(t);
    else if (pick < 46)
        done = scrollRequest(t);
    else if (pick < 49)
        done = styleRequest(t);
    else if (pick < 53)
        done = redrawAround(t);
    else if (pick < 61)
        done = resize(t);
    else if (pick < 76)
        done = mouse(t);
    else if (pick < 88)
        done = dividerGesture(t);
    else if (pick < 98)
        done = keys(t);
    else
        done = "pump";
    return side + done;
}

// Callers run this before they draw which message to send, so a plain query during a drag sets the
// flag too. While it is set, checkList leaves out the fill check; it is cleared once both buttons
// are up.
void ListStressTest::noteCallerChangingColumns(const Target& t)
{
    // In the middle of a drag the control takes any column's change for the dragged one's; the
    // fill is then the caller's to mend, or the release's.
    if (t.fill && m_ctrl.m_bTracking)
        m_callerChangedColumnsInDrag = true;
}

std::string ListStressTest::columnRequest(const Target& t)
{
    noteCallerChangingColumns(t);
    StressRandom& r = *m_random;
    const int count = listColumnCount(t.list);
    const WPARAM index = r.index(count);
    // The test for count > 0 matters: with no columns, count - 1 is -1, which as a WPARAM is the
    // largest value and could match an index out of range.
    const bool last = count > 0 && index == static_cast<WPARAM>(count - 1);
    switch (r.below(6)) {
    case 0: {
        const int width = r.width();
        // Mostly the width travels in the low word, as callers pack it, and otherwise as a whole
        // sign-extended value. A width of -2 thus arrives as 0xfffe or as -2, and the control has
        // to cope with both.
        const LPARAM lParam = r.chance(80) ? MAKELPARAM(width & 0xffff, 0) : static_cast<LPARAM>(width);
        SendMessageW(t.list, LVM_SETCOLUMNWIDTH, index, lParam);
        if (last)
            refillAsCaller(t);  // the control leaves a caller's width of the last column alone
        return describe("LVM_SETCOLUMNWIDTH", index, hex(static_cast<std::uint64_t>(lParam)));
    }
    case 1: SendMessageW(t.list, LVM_GETCOLUMNWIDTH, index, 0); return describe("LVM_GETCOLUMNWIDTH", index);
    case 2: {
        // Keeps random inserts from piling up columns without end; deletes go on, so the count
        // moves up and down below this limit.
        if (count >= 8)
            return "no insert: enough columns";
        std::u16string text = r.text();
        LVCOLUMNW column{};
        // A random subset of the four flags, while the fields are filled regardless: a field whose
        // flag is missing must be ignored.
        column.mask = static_cast<UINT>(r.below(16)) & (LVCF_FMT | LVCF_WIDTH | LVCF_TEXT | LVCF_SUBITEM);
        column.fmt = r.below(4);
        column.cx = r.width();
        column.pszText = r.chance(90) ? text.data() : nullptr;
        column.iSubItem = r.between(-1, 9);
        // Drawn after the record is filled, so a null request uses up as many draws as a real one.
        const bool null = r.chance(10);
        SendMessageW(t.list, LVM_INSERTCOLUMNW, index, null ? 0 : reinterpret_cast<LPARAM>(&column));
        // Wherever the new column lands, it changes what is left for the last one, so this does
        // not depend on the index.
        refillAsCaller(t);
        return describe("LVM_INSERTCOLUMNW", index,
                        null ? "null"
                             : "mask " + hex(column.mask) + " cx " + std::to_string(column.cx) + " text " +
                                   std::to_string(text.size()) + (column.pszText ? "" : " (null)"));
    }
    case 3: {
        // Most deletes of the last column are dropped, so the lists seldom stand empty; the other
        // 30 in 100 still reach the state with no columns.
        if (count <= 1 && r.chance(70))
            return "no delete: last columns kept";
        SendMessageW(t.list, LVM_DELETECOLUMN, index, 0);
        refillAsCaller(t);
        return describe("LVM_DELETECOLUMN", index);
    }
    case 4: {
        Buffer b = buffer(r);
        LVCOLUMNW column{};
        column.mask = static_cast<UINT>(r.below(16));
        // The text pointer may be null while the mask still asks for the text and cchTextMax
        // announces room for it.
        column.pszText = r.chance(85) ? b.text.data() : nullptr;
        column.cchTextMax = b.announced;
        const bool null = r.chance(10);
        SendMessageW(t.list, LVM_GETCOLUMNW, index, null ? 0 : reinterpret_cast<LPARAM>(&column));
        return describe("LVM_GETCOLUMNW", index,
                        null ? "null" : "mask " + hex(column.mask) + " buffer " + std::to_string(b.announced));
    }
    default: {
        std::u16string text = r.text();
        LVCOLUMNW column{};
        column.mask = static_cast<UINT>(r.below(16));
        column.fmt = r.below(4);
        column.cx = r.width();
        column.pszText = r.chance(90) ? text.data() : nullptr;
        const bool null = r.chance(10);
        SendMessageW(t.list, LVM_SETCOLUMNW, index, null ? 0 : reinterpret_cast<LPARAM>(&column));
        if (last)
            refillAsCaller(t);  // a new caption or width of the last column is the caller's to refill
        return describe("LVM_SETCOLUMNW", index,
                        null ? "null"
                             : "mask " + hex(column.mask) + " cx " + std::to_string(column.cx) + " text " +
                                   std::to_string(text.size()));
    }
    }
}

std::string ListStressTest::rowRequest(const Target& t)
{
    StressRandom& r = *m_random;
    const int rows = static_cast<int>(SendMessageW(t.list, LVM_GETITEMCOUNT, 0, 0));
    const int columns = listColumnCount(t.list);
    // The index for wParam and the record's iItem are drawn apart, so the two may name different
    // rows in one message.
    const WPARAM index = r.index(rows);
    const bool null = r.chance(8);
    std::u16string text = r.text();
    LVITEMW item{};
    item.mask = static_cast<UINT>(r.below(16)) & (LVIF_TEXT | LVIF_PARAM | LVIF_STATE);
    item.iItem = static_cast<int>(r.index(rows));
    item.iSubItem = r.chance(70) ? 0 : static_cast<int>(r.index(columns));
    // The low two bits are focus and selection; the state image index sits from bit 12 up, so 2
    // becomes 0x2000.
    item.state = static_cast<UINT>(r.below(4)) | INDEXTOSTATEIMAGEMASK(static_cast<UINT>(r.below(3)));
    // Half the time every bit drawn above may take effect; otherwise the mask covers at most focus
    // and selection, and the state image must stay as it is.
    item.stateMask =
        r.chance(50) ? (LVIS_SELECTED | LVIS_FOCUSED | LVIS_STATEIMAGEMASK) : static_cast<UINT>(r.below(4));
    item.pszText = r.chance(90) ? text.data() : nullptr;
    const LPARAM record = null ? 0 : reinterpret_cast<LPARAM>(&item);
    // Built before anything is sent, so the log shows what went in and not what the list wrote
    // back. For the two reading requests its text length is that of the random text; the buffer's
    // size is added separately.
    const std::string fields = null ? "null"
                                    : "item " + std::to_string(item.iItem) + " sub " + std::to_string(item.iSubItem) +
                                          " mask " + hex(item.mask) + " state " + hex(item.state) + "/" +
                                          hex(item.stateMask) + " text " + std::to_string(text.size());
    switch (r.below(11)) {
    case 0:
        if (rows >= 60)
            return "no insert: enough rows";
        SendMessageW(t.list, LVM_INSERTITEMW, 0, record);
        return "LVM_INSERTITEMW(" + fields + ")";
    case 1: {
        // Tested before the rows are added, so the limit can be passed once: 59 rows and 20 more
        // make 79, after which inserts stop until rows are deleted.
        if (rows >= 60)
            return "no insert: enough rows";
        const int added = r.between(1, 20);
        addTestRows(t.list, added);
        return "add " + std::to_string(added) + " rows";
    }
    case 2: SendMessageW(t.list, LVM_DELETEITEM, index, 0); return describe("LVM_DELETEITEM", index);
    case 3:
        if (r.chance(30)) {
            SendMessageW(t.list, LVM_DELETEALLITEMS, 0, 0);
            return "LVM_DELETEALLITEMS";
        }
        // On an empty list this asks for row 0, which does not exist.
        SendMessageW(t.list, LVM_DELETEITEM, static_cast<WPARAM>(rows > 0 ? rows - 1 : 0), 0);
        return "LVM_DELETEITEM(last row)";
    case 4: SendMessageW(t.list, LVM_SETITEMTEXTW, index, record); return describe("LVM_SETITEMTEXTW", index, fields);
    case 5: {
        Buffer b = buffer(r);
        // The record already points at item, so changing the fields here changes what is sent. The
        // random text is swapped for a buffer because the list writes into it.
        item.pszText = r.chance(85) ? b.text.data() : nullptr;
        item.cchTextMax = b.announced;
        SendMessageW(t.list, LVM_GETITEMTEXTW, index, record);
        return describe("LVM_GETITEMTEXTW", index, fields + " buffer " + std::to_string(b.announced));
    }
    case 6: {
        Buffer b = buffer(r);
        item.pszText = r.chance(85) ? b.text.data() : nullptr;
        item.cchTextMax = b.announced;
        SendMessageW(t.list, LVM_GETITEMW, 0, record);
        return "LVM_GETITEMW(" + fields + " buffer " + std::to_string(b.announced) + ")";
    }
    case 7: SendMessageW(t.list, LVM_SETITEMW, 0, record); return "LVM_SETITEMW(" + fields + ")";
    case 8: SendMessageW(t.list, LVM_SETITEMSTATE, index, record); return describe("LVM_SETITEMSTATE", index, fields);
    case 9: {
        // The -1 asks for every state bit, including those the list does not keep.
        const LPARAM mask = r.chance(50) ? LVIS_SELECTED | LVIS_FOCUSED | LVIS_STATEIMAGEMASK : -1;
        SendMessageW(t.list, LVM_GETITEMSTATE, index, mask);
        return describe("LVM_GETITEMSTATE", index);
    }
    default: {
        // The values 0 to 3 cover any row, focused, selected and both; 0xffff sets flags that
        // contradict each other, such as above and below.
        const LPARAM flags = r.chance(80) ? r.below(4) : 0xffff;
        SendMessageW(t.list, LVM_GETNEXTITEM, index, flags);
        return describe("LVM_GETNEXTITEM", index, hex(static_cast<std::uint64_t>(flags)));
    }
    }
}

std::string ListStressTest::queryRequest(const Target& t)
{
    StressRandom& r = *m_random;
    const int rows = static_cast<int>(SendMessageW(t.list, LVM_GETITEMCOUNT, 0, 0));
    const int columns = listColumnCount(t.list);
    const WPARAM index = r.index(rows);
    const bool null = r.chance(10);
    // The last two values are no LVIR code.
    static const int codes[] = {LVIR_BOUNDS, LVIR_ICON, LVIR_LABEL, LVIR_SELECTBOUNDS, 7, -1};
    RECT rect{};
    // The rectangle carries arguments in: both messages read the code from left, and
    // LVM_GETSUBITEMRECT takes the column from top.
    rect.left = codes[r.below(6)];
    rect.top = static_cast<int>(r.index(columns));
    const LPARAM rectArg = null ? 0 : reinterpret_cast<LPARAM>(&rect);
    LVHITTESTINFO info{};
    // The range starts at -50, so points to the left of the list and above it are asked for too.
    info.pt = {r.between(-50, 700), r.between(-50, 500)};
    const LPARAM infoArg = null ? 0 : reinterpret_cast<LPARAM>(&info);
    switch (r.below(10)) {
    case 0:
        SendMessageW(t.list, LVM_GETITEMRECT, index, rectArg);
        return describe("LVM_GETITEMRECT", index, null ? "null" : "code " + std::to_string(rect.left));
    case 1:
        SendMessageW(t.list, LVM_GETSUBITEMRECT, index, rectArg);
        return describe("LVM_GETSUBITEMRECT", index, null ? "null" : "code " + std::to_string(rect.left));
    case 2: {
        const bool sub = r.chance(50);
        SendMessageW(t.list, sub ? LVM_SUBITEMHITTEST : LVM_HITTEST, 0, infoArg);
        return std::string(sub ? "LVM_SUBITEMHITTEST" : "LVM_HITTEST") + "(" + std::to_string(info.pt.x) + ", " +
               std::to_string(info.pt.y) + (null ? ", null" : "") + ")";
    }
    case 3: SendMessageW(t.list, LVM_ISITEMVISIBLE, index, 0); return describe("LVM_ISITEMVISIBLE", index);
    case 4: {
        const LPARAM partial = r.below(2);
        SendMessageW(t.list, LVM_ENSUREVISIBLE, index, partial);
        return describe("LVM_ENSUREVISIBLE", index, std::to_string(partial));
    }
    case 5: {
        // The largest amounts overflow an int if they are simply added to a scroll position, so
        // the list has to clamp without that sum.
        static const int amounts[] = {0, 5, -5, 40, -40, 1000, -1000, 0x7fffffff, -0x7fffffff};
        const int dx = amounts[r.below(9)];
        const int dy = amounts[r.below(9)];
        // Going through INT_PTR keeps the sign: -5 fills the whole WPARAM instead of arriving as a
        // large positive number.
        SendMessageW(t.list, LVM_SCROLL, static_cast<WPARAM>(static_cast<INT_PTR>(dx)), dy);
        return "LVM_SCROLL(" + std::to_string(dx) + ", " + std::to_string(dy) + ")";
    }
    case 6: {
        std::u16string text = r.text();
        SendMessageW(t.list, LVM_GETSTRINGWIDTHW, 0, null ? 0 : reinterpret_cast<LPARAM>(text.c_str()));
        return "LVM_GETSTRINGWIDTHW(" + (null ? std::string("null") : std::to_string(text.size())) + ")";
    }
    case 7: {
        POINT origin{};
        SendMessageW(t.list, LVM_GETVIEWRECT, 0, rectArg);
        // Both queries share one draw of null, so they get a null pointer together.
        SendMessageW(t.list, LVM_GETORIGIN, 0, null ? 0 : reinterpret_cast<LPARAM>(&origin));
        return std::string("LVM_GETVIEWRECT, LVM_GETORIGIN") + (null ? "(null)" : "");
    }
    default:
        // These messages define no arguments; the index goes into both so that they receive values
        // they have no use for.
        for (UINT message : {LVM_GETTOPINDEX, LVM_GETCOUNTPERPAGE, LVM_GETSELECTEDCOUNT, LVM_GETEXTENDEDLISTVIEWSTYLE,
                             LVM_GETHEADER, LVM_GETITEMCOUNT})
            SendMessageW(t.list, message, index, static_cast<LPARAM>(index));
        return describe("the plain queries", index);
    }
}

std::string ListStressTest::headerRequest(const Target& t)
{
    noteCallerChangingColumns(t);
    StressRandom& r = *m_random;
    // The header is asked for its own count because these messages go to it directly, past the
    // list, which must keep its columns in step all the same.
    const int count = static_cast<int>(SendMessageW(t.header, HDM_GETITEMCOUNT, 0, 0));
    const WPARAM index = r.index(count);
    const bool last = count > 0 && index == static_cast<WPARAM>(count - 1);
    const bool null = r.chance(10);
    std::u16string text = r.text();
    HDITEMW item{};
    // The filter keeps the bitmap and image bits out. The record has no picture to offer, but the
    // other five fields may come in any combination.
    item.mask = static_cast<UINT>(r.below(0x100)) & (HDI_WIDTH | HDI_TEXT | HDI_FORMAT | HDI_LPARAM | HDI_ORDER);
    // Of 100 widths about 80 are ordinary, 10 are a million below zero and 10 a million above,
    // enough to upset sums over the columns.
    item.cxy = r.chance(80) ? r.width() : (r.chance(50) ? -1000000 : 1000000);
    item.pszText = r.chance(90) ? text.data() : nullptr;
    item.fmt = HDF_STRING | r.below(3);
    // An order below 0 or past the last item is no place in the header, and this range reaches
    // both sides.
    item.iOrder = r.between(-1, count + 1);
    const LPARAM record = null ? 0 : reinterpret_cast<LPARAM>(&item);
    const std::string fields =
        null ? "null"
             : "mask " + hex(item.mask) + " cxy " + std::to_string(item.cxy) + " text " + std::to_string(text.size());
    switch (r.below(8)) {
    case 0: {
        Buffer b = buffer(r);
        item.pszText = r.chance(85) ? b.text.data() : nullptr;
        item.cchTextMax = b.announced;
        SendMessageW(t.header, HDM_GETITEMW, index, record);
        return describe("HDM_GETITEMW", index, fields + " buffer " + std::to_string(b.announced));
    }
    case 1:
    // Two of the eight picks lead here, so changing an item comes up twice as often as any other
    // header request.
    case 2:
        SendMessageW(t.header, HDM_SETITEMW, index, record);
        // Changing an earlier item is left to the control to follow; a new width for the last one
        // is the caller's to refill.
        if (last)
            refillAsCaller(t);
        return describe("HDM_SETITEMW", index, fields);
    case 3: {
        RECT rect{};
        SendMessageW(t.header, HDM_GETITEMRECT, index, null ? 0 : reinterpret_cast<LPARAM>(&rect));
        return describe("HDM_GETITEMRECT", index, null ? "null" : "");
    }
    case 4: {
        HDHITTESTINFO info{};
        info.pt = {r.between(-50, 700), r.between(-20, 40)};
        SendMessageW(t.header, HDM_HITTEST, 0, null ? 0 : reinterpret_cast<LPARAM>(&info));
        return "HDM_HITTEST(" + std::to_string(info.pt.x) + ", " + std::to_string(info.pt.y) + ")";
    }
    case 5: {
        // The area may have a negative width or height, as if the parent had shrunk to less than
        // nothing.
        RECT area{0, 0, r.between(-10, 400), r.between(-10, 300)};
        WINDOWPOS pos{};
        // Each pointer can be null on its own, apart from the null that may replace the whole
        // record.
        HDLAYOUT layout{r.chance(80) ? &area : nullptr, r.chance(80) ? &pos : nullptr};
        SendMessageW(t.header, HDM_LAYOUT, 0, null ? 0 : reinterpret_cast<LPARAM>(&layout));
        return std::string("HDM_LAYOUT") + (null ? "(null)" : layout.prc && layout.pwpos ? "" : "(null field)");
    }
    case 6:
        if (count >= 8)
            return "no header insert: enough items";
        SendMessageW(t.header, HDM_INSERTITEMW, index, record);
        // As with a column added through the list, any place in the header changes the room left
        // for the last item.
        refillAsCaller(t);
        return describe("HDM_INSERTITEMW", index, fields);
    default:
        if (count <= 1 && r.chance(70))
            return "no header delete: last items kept";
        SendMessageW(t.header, HDM_DELETEITEM, index, 0);
        refillAsCaller(t);
        return describe("HDM_DELETEITEM", index);
    }
}

std::string ListStressTest::scrollRequest(const Target& t)
{
    StressRandom& r = *m_random;
    // The 99 is no scroll code. The two thumb codes are the ones that use the position; the others
    // should ignore whatever comes with them.
    static const int codes[] = {SB_LINEUP,     SB_LINEDOWN, SB_PAGEUP, SB_PAGEDOWN,  SB_THUMBPOSITION,
                                SB_THUMBTRACK, SB_TOP,      SB_BOTTOM, SB_ENDSCROLL, 99};
    const int code = codes[r.below(10)];
    // The position has 16 bits in the message, so 0xffff is the largest that fits and lies far
    // beyond what these short lists can scroll.
    const int position = r.chance(20) ? 0xffff : r.between(0, 600);
    const bool vertical = r.chance(50);
    SendMessageW(t.list, vertical ? WM_VSCROLL : WM_HSCROLL, MAKEWPARAM(code, position), 0);
    return std::string(vertical ? "WM_VSCROLL" : "WM_HSCROLL") + "(" + std::to_string(code) + ", " +
           std::to_string(position) + ")";
}

std::string ListStressTest::styleRequest(const Target& t)
{
    StressRandom& r = *m_random;
    const DWORD known = LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT | LVS_EX_DOUBLEBUFFER | LVS_EX_GRIDLINES;
    // A mask of 0 means that the whole style is replaced; otherwise just the styles in the mask
    // change and the rest of the new style is ignored.
    const DWORD mask = r.chance(30) ? 0 : (static_cast<DWORD>(r.below(0x10000)) & known);
    // One time in ten a bit outside the known styles is set as well.
    const DWORD style = (static_cast<DWORD>(r.below(0x10000)) & known) | (r.chance(10) ? 0x80000000u : 0u);
    SendMessageW(t.list, LVM_SETEXTENDEDLISTVIEWSTYLE, mask, style);
    return "LVM_SETEXTENDEDLISTVIEWSTYLE(" + hex(mask) + ", " + hex(style) + ")";
}

std::string ListStressTest::redrawAround(const Target& t)
{
    // No pump runs between this and the switch back on, so the requests inside pile up while the
    // list may not draw.
    SendMessageW(t.list, WM_SETREDRAW, FALSE, 0);
    std::string inner;
    const int steps = m_random->between(1, 2);
    // The steps are drawn from the same generator and logged inside this operation's text, so a
    // replay repeats them in the same order. Two steps can work against each other, such as a
    // column deleted and then a resize.
    for (int i = 0; i < steps; ++i) {
        switch (m_random->below(4)) {
        case 0: inner += "; " + columnRequest(t); break;
        case 1: inner += "; " + rowRequest(t); break;
        case 2: inner += "; " + resize(t); break;
        default: inner += "; " + scrollRequest(t); break;
        }
    }
    // Must be sent whatever the steps did: the next check wants drawing switched on wherever the
    // list shows.
    SendMessageW(t.list, WM_SETREDRAW, TRUE, 0);
    // What changed while drawing was off has not been painted, so the whole list is marked for the
    // coming pump.
    InvalidateRect(t.list, nullptr, TRUE);
    return "WM_SETREDRAW off" + inner + "; WM_SETREDRAW on";
}
