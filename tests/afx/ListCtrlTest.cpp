// CListCtrl and CHeaderCtrl: each wrapper sends its request with the parameters and records
// that the list view expects, and hands back what the list view answers.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/afx/Afx.h"
#include "tests/support/HeadlessFixture.h"

namespace {

// One request as the stand-in list view saw it, with copies of its records.
struct Request {
    UINT message = 0;
    WPARAM wParam = 0;
    // For requests that carry a record this is the caller's pointer, often to a local that is gone
    // once the wrapper returns, so checks compare it as a number and never follow it.
    LPARAM lParam = 0;
    LVCOLUMNW column{};
    LVITEMW item{};
    // Copied while the message is handled, because the `pszText` in the copied records still
    // points at the caller's string.
    std::u16string text;
    // LVM_GETITEMRECT takes its LVIR_ code in `left` and returns the rectangle in the same record,
    // so the code is kept here before the answer overwrites it.
    LONG rectLeftIn = 0;
};

std::vector<Request>& requests()
{
    // A window procedure has no access to the fixture, so the log is a static reached through this
    // function. It outlives each test, which is why SetUp empties it.
    static std::vector<Request> seen;
    return seen;
}

HWND& headerOfStandIn()
{
    static HWND header = nullptr;
    return header;
}

constexpr char16_t kCellText[] = u"cell text";

int CALLBACK compareForTest(LPARAM a, LPARAM b, LPARAM) { return static_cast<int>(a - b); }

// Works in two passes: the first switch copies what came in and the log takes it, then the second
// switch answers. The order matters because some answers write into the caller's record.
LRESULT standInListProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Creation, painting and other ordinary messages stay out of the log; otherwise the check for
    // exactly one request per wrapper would fail.
    if (message < LVM_FIRST || message >= LVM_FIRST + 0x100)
        return DefWindowProcW(hwnd, message, wParam, lParam);
    Request request;
    request.message = message;
    request.wParam = wParam;
    request.lParam = lParam;
    switch (message) {
    case LVM_INSERTCOLUMNW:
        request.column = *reinterpret_cast<const LVCOLUMNW*>(lParam);
        // A null `pszText` is logged as an empty string, since a string cannot be assigned from a
        // null pointer.
        request.text = request.column.pszText ? request.column.pszText : u"";
        break;
    case LVM_INSERTITEMW:
    case LVM_SETITEMTEXTW:
    case LVM_SETITEMSTATE:
    case LVM_SETITEMW:
    // Logged as asked, before the second switch fills in `lParam`.
    case LVM_GETITEMW:
        request.item = *reinterpret_cast<const LVITEMW*>(lParam);
        request.text = request.item.pszText ? request.item.pszText : u"";
        break;
    case LVM_GETITEMRECT: request.rectLeftIn = reinterpret_cast<RECT*>(lParam)->left; break;
    default: break;
    }
    requests().push_back(request);
    switch (message) {
    case LVM_GETHEADER: return reinterpret_cast<LRESULT>(headerOfStandIn());
    // Depends on the column, so that column 2 gives 42 and cannot be mistaken for the plain TRUE
    // of other answers.
    case LVM_GETCOLUMNWIDTH: return 40 + static_cast<LRESULT>(wParam);
    // State image 2, the ticked box, is 0x2000. It is masked with the bits asked for, so a request
    // without LVIS_STATEIMAGEMASK would get 0 and GetCheck would not report TRUE.
    case LVM_GETITEMSTATE: return static_cast<LRESULT>(INDEXTOSTATEIMAGEMASK(2U) & static_cast<UINT>(lParam));
    case LVM_GETITEMRECT: *reinterpret_cast<RECT*>(lParam) = RECT{1, 2, 3, 4}; return TRUE;
    case LVM_GETITEMW: {
        auto* item = reinterpret_cast<LVITEMW*>(lParam);
        if (item->mask & LVIF_PARAM)
            item->lParam = 0x5150 + item->iItem;
        // Rows from 100 up are refused, yet their `lParam` has been filled in by now (0x51B4 for
        // row 100). A GetItemData that ignored this answer would return that value instead of the
        // expected 0.
        return item->iItem < 100;
    }
    case LVM_GETITEMTEXTW: {
        auto* item = reinterpret_cast<LVITEMW*>(lParam);
        // The text has 9 characters without its terminator. A buffer of 5 gives min(9, 4) = 4,
        // leaving a slot for the terminator; `cchTextMax` must therefore be at least 1.
        const int length = std::min<int>(static_cast<int>(std::size(kCellText)) - 1, item->cchTextMax - 1);
        std::copy_n(kCellText, length, item->pszText);
        item->pszText[length] = u'\0';
        return length;
    }
    case LVM_INSERTCOLUMNW:
    // Offset by 100 to show that a wrapper returns the list's answer and not the index it was
    // given: inserting column 2 yields 102.
    case LVM_INSERTITEMW: return static_cast<LRESULT>(wParam) + 100;
    default: return TRUE;
    }
}

class ListWrappers : public HeadlessTest {
protected:
    void SetUp() override
    {
        HeadlessTest::SetUp();
        requests().clear();
        WNDCLASSW wc{};
        wc.lpfnWndProc = &standInListProc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = u"AfxTestStandInList";
        // The result is not checked: SetUp runs for each test, and a class name that is still
        // registered can be used as it is.
        RegisterClassW(&wc);
        HWND list = CreateWindowExW(0, wc.lpszClassName, u"", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 300, 200, nullptr,
                                    nullptr, wc.hInstance, nullptr);
        // The header is of the same class, with a null menu argument that gives it child id 0, the
        // id by which a test later attaches an object to it.
        headerOfStandIn() = CreateWindowExW(0, wc.lpszClassName, u"", WS_CHILD | WS_VISIBLE, 0, 0, 300, 20, list,
                                            nullptr, wc.hInstance, nullptr);
        ASSERT_TRUE(m_list.SubclassWindow(list));
    }

    // Needs a logged request, as `back()` of an empty vector is undefined; callers assert the
    // count first.
    const Request& last() const { return requests().back(); }

    CListCtrl m_list;
};

// One row of the table: `call` runs the wrapper, `message` and `wParam` are what must arrive,
// `check` looks at the rest of the request, and `expected` is the wrapper's result widened to
// LRESULT.
struct WrapperCase {
    const char* name;
    std::function<LRESULT(CListCtrl&)> call;
    UINT message;
    WPARAM wParam;
    std::function<void(const Request&)> check;
    LRESULT expected;
};

TEST_F(ListWrappers, EachWrapperSendsItsRequest)
{
    const auto none = [](const Request&) {};
    // Each row's `wParam` shows where the index travels: in `wParam` for most requests, but inside
    // the record for InsertItem, SetItemData and GetItemData, whose `wParam` is 0. In the
    // auto-size row, LVSCW_AUTOSIZE_USEHEADER is -2, which cut to its low word is 0xFFFE.
    const WrapperCase cases[] = {
        {"InsertColumn with width", [](CListCtrl& l) { return l.InsertColumn(2, u"Column 2", LVCFMT_LEFT, 100); },
         LVM_INSERTCOLUMNW, 2,
         [](const Request& r) {
             // Without a sub-item argument LVCF_SUBITEM must be absent, or the list would read a
             // sub-item nobody gave.
             EXPECT_EQ(r.column.mask, static_cast<UINT>(LVCF_FMT | LVCF_WIDTH | LVCF_TEXT));
             EXPECT_EQ(r.column.fmt, LVCFMT_LEFT);
             EXPECT_EQ(r.column.cx, 100);
             EXPECT_EQ(r.text, u"Column 2");
         },
         102},
        {"InsertColumn with sub-item", [](CListCtrl& l) { return l.InsertColumn(0, u"A", LVCFMT_RIGHT, 50, 3); },
         LVM_INSERTCOLUMNW, 0,
         [](const Request& r) {
             EXPECT_EQ(r.column.mask, static_cast<UINT>(LVCF_FMT | LVCF_WIDTH | LVCF_TEXT | LVCF_SUBITEM));
             EXPECT_EQ(r.column.iSubItem, 3);
             EXPECT_EQ(r.column.fmt, LVCFMT_RIGHT);
         },
         100},
        {"InsertItem with mask", [](CListCtrl& l) { return l.InsertItem(LVIF_TEXT, 4, u"item(4)", 0, 0, 0, 0); },
         LVM_INSERTITEMW, 0,
         [](const Request& r) {
             EXPECT_EQ(r.item.mask, static_cast<UINT>(LVIF_TEXT));
             // The row is in the record and `wParam` is 0, hence the answer 0 + 100 whatever the
             // row.
             EXPECT_EQ(r.item.iItem, 4);
             EXPECT_EQ(r.item.iSubItem, 0);
             EXPECT_EQ(r.item.state, 0u);
             EXPECT_EQ(r.item.stateMask, 0u);
             EXPECT_EQ(r.item.iImage, 0);
             EXPECT_EQ(r.item.lParam, 0);
             EXPECT_EQ(r.text, u"item(4)");
         },
         100},
        {"InsertItem with text", [](CListCtrl& l) { return l.InsertItem(1, u"x"); }, LVM_INSERTITEMW, 0,
         [](const Request& r) {
             EXPECT_EQ(r.item.mask, static_cast<UINT>(LVIF_TEXT));
             EXPECT_EQ(r.item.iItem, 1);
         },
         100},
        {"SetItemText", [](CListCtrl& l) { return l.SetItemText(3, 2, u"sub-item(3, 2)"); }, LVM_SETITEMTEXTW, 3,
         [](const Request& r) {
             EXPECT_EQ(r.item.iSubItem, 2);
             EXPECT_EQ(r.text, u"sub-item(3, 2)");
         },
         TRUE},
        {"SetColumnWidth auto-size with header",
         [](CListCtrl& l) { return l.SetColumnWidth(2, LVSCW_AUTOSIZE_USEHEADER); }, LVM_SETCOLUMNWIDTH, 2,
         [](const Request& r) { EXPECT_EQ(r.lParam, 0xFFFE) << "the low word only"; }, TRUE},
        {"SetColumnWidth", [](CListCtrl& l) { return l.SetColumnWidth(0, 120); }, LVM_SETCOLUMNWIDTH, 0,
         [](const Request& r) { EXPECT_EQ(r.lParam, 120); }, TRUE},
        {"GetColumnWidth", [](CListCtrl& l) { return l.GetColumnWidth(2); }, LVM_GETCOLUMNWIDTH, 2, none, 42},
        {"SetExtendedStyle replaces all", [](CListCtrl& l) { return l.SetExtendedStyle(0x00010024); },
         LVM_SETEXTENDEDLISTVIEWSTYLE, 0, [](const Request& r) { EXPECT_EQ(r.lParam, 0x00010024); }, TRUE},
        {"GetItemRect carries the code in",
         [](CListCtrl& l) {
             CRect rect;
             const BOOL ok = l.GetItemRect(6, &rect, LVIR_LABEL);
             // Compared inside the call because the rectangle is local to it; it proves that the
             // list's answer reaches the caller.
             EXPECT_EQ(rect, CRect(1, 2, 3, 4));
             return static_cast<LRESULT>(ok);
         },
         LVM_GETITEMRECT, 6, [](const Request& r) { EXPECT_EQ(r.rectLeftIn, LVIR_LABEL); }, TRUE},
        {"SetCheck", [](CListCtrl& l) { return l.SetCheck(2, TRUE); }, LVM_SETITEMSTATE, 2,
         [](const Request& r) {
             // The mask covers all the state image bits, so the old image is replaced and not
             // combined with the new one; selection and focus stay as they are.
             EXPECT_EQ(r.item.stateMask, static_cast<UINT>(LVIS_STATEIMAGEMASK));
             EXPECT_EQ(r.item.state, INDEXTOSTATEIMAGEMASK(2U));
         },
         TRUE},
        {"GetCheck of state image 2", [](CListCtrl& l) { return l.GetCheck(1); }, LVM_GETITEMSTATE, 1,
         [](const Request& r) { EXPECT_EQ(r.lParam, LVIS_STATEIMAGEMASK); }, TRUE},
        {"EnsureVisible", [](CListCtrl& l) { return l.EnsureVisible(9, FALSE); }, LVM_ENSUREVISIBLE, 9,
         [](const Request& r) { EXPECT_EQ(r.lParam, 0); }, TRUE},
        {"GetNextItem", [](CListCtrl& l) { return l.GetNextItem(-1, LVNI_SELECTED); }, LVM_GETNEXTITEM,
         static_cast<WPARAM>(-1), [](const Request& r) { EXPECT_EQ(r.lParam, LVNI_SELECTED); }, TRUE},
        {"SetItemData", [](CListCtrl& l) { return l.SetItemData(7, 0xBEEF); }, LVM_SETITEMW, 0,
         [](const Request& r) {
             // Only LVIF_PARAM, so that the row's text, image and state are left alone.
             EXPECT_EQ(r.item.mask, static_cast<UINT>(LVIF_PARAM));
             EXPECT_EQ(r.item.iItem, 7);
             EXPECT_EQ(r.item.iSubItem, 0);
             EXPECT_EQ(r.item.lParam, 0xBEEF);
         },
         TRUE},
        {"GetItemData", [](CListCtrl& l) { return static_cast<LRESULT>(l.GetItemData(7)); }, LVM_GETITEMW, 0,
         [](const Request& r) {
             EXPECT_EQ(r.item.mask, static_cast<UINT>(LVIF_PARAM));
             EXPECT_EQ(r.item.iItem, 7);
         },
         0x5150 + 7},
        {"GetItemData of a row the list refuses", [](CListCtrl& l) { return static_cast<LRESULT>(l.GetItemData(100)); },
         LVM_GETITEMW, 0, none, 0},
        {"SetItemCount",
         [](CListCtrl& l) {
             l.SetItemCount(1000000);
             // The wrapper's own result plays no part here; the constant satisfies the common
             // comparison, and only the request is tested.
             return LRESULT{TRUE};
         },
         LVM_SETITEMCOUNT, 1000000, [](const Request& r) { EXPECT_EQ(r.lParam, 0); }, TRUE},
        {"SetItemCountEx keeps the rows shown by default",
         [](CListCtrl& l) { return static_cast<LRESULT>(l.SetItemCountEx(50)); }, LVM_SETITEMCOUNT, 50,
         [](const Request& r) { EXPECT_EQ(r.lParam, LVSICF_NOINVALIDATEALL); }, TRUE},
        {"FindItem",
         [](CListCtrl& l) {
             // This record is gone when the check runs, so the check asks only that its address
             // was not null.
             LVFINDINFO info{};
             info.flags = LVFI_PARAM;
             info.lParam = 5;
             return static_cast<LRESULT>(l.FindItem(&info, 3));
         },
         LVM_FINDITEMW, 3, [](const Request& r) { EXPECT_NE(r.lParam, 0) << "the record"; }, TRUE},
        {"FindItem from the first row",
         [](CListCtrl& l) {
             // With no start row given, the wrapper must send -1, which makes the search include
             // row 0.
             LVFINDINFO info{};
             return static_cast<LRESULT>(l.FindItem(&info));
         },
         LVM_FINDITEMW, static_cast<WPARAM>(-1), none, TRUE},
        {"SortItems", [](CListCtrl& l) { return l.SortItems(&compareForTest, 0x77); }, LVM_SORTITEMS, 0x77,
         [](const Request& r) { EXPECT_EQ(r.lParam, reinterpret_cast<LPARAM>(&compareForTest)); }, TRUE},
        {"SortItemsEx", [](CListCtrl& l) { return l.SortItemsEx(&compareForTest, 0x78); }, LVM_SORTITEMSEX, 0x78,
         [](const Request& r) { EXPECT_EQ(r.lParam, reinterpret_cast<LPARAM>(&compareForTest)); }, TRUE},
        {"DeleteItem", [](CListCtrl& l) { return l.DeleteItem(3); }, LVM_DELETEITEM, 3, none, TRUE},
        {"DeleteAllItems", [](CListCtrl& l) { return l.DeleteAllItems(); }, LVM_DELETEALLITEMS, 0, none, TRUE},
        {"GetTopIndex", [](CListCtrl& l) { return l.GetTopIndex(); }, LVM_GETTOPINDEX, 0, none, TRUE},
        {"GetCountPerPage", [](CListCtrl& l) { return l.GetCountPerPage(); }, LVM_GETCOUNTPERPAGE, 0, none, TRUE},
        {"IsItemVisible", [](CListCtrl& l) { return l.IsItemVisible(4); }, LVM_ISITEMVISIBLE, 4, none, TRUE},
    };
    for (const WrapperCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Emptied for each case, so that the count below covers this wrapper alone.
        requests().clear();
        EXPECT_EQ(c.call(m_list), c.expected);
        // Exactly one: a wrapper that sent an extra query would fail here. It is an assertion
        // because `last()` needs an entry.
        ASSERT_EQ(requests().size(), 1u);
        EXPECT_EQ(last().message, c.message);
        EXPECT_EQ(last().wParam, c.wParam);
        c.check(last());
    }
}

TEST_F(ListWrappers, GetItemTextCopiesTheCellText)
{
    EXPECT_EQ(m_list.GetItemText(1, 2), u"cell text");
    // Room for four characters and the terminator, so the text is cut to "cell" and the count
    // returned leaves the terminator out.
    TCHAR shortBuffer[5];
    EXPECT_EQ(m_list.GetItemText(1, 2, shortBuffer, 5), 4);
    EXPECT_EQ(std::u16string(shortBuffer), u"cell");
}

TEST_F(ListWrappers, GetHeaderCtrlGivesTheAttachedHeaderObjectOrATemporaryOne)
{
    // No object is attached to the header yet, so the framework makes a temporary one around the
    // handle.
    CHeaderCtrl* temporary = m_list.GetHeaderCtrl();
    ASSERT_NE(temporary, nullptr);
    EXPECT_EQ(temporary->m_hWnd, headerOfStandIn());
    EXPECT_TRUE(temporary->IsKindOf(RUNTIME_CLASS(CHeaderCtrl)));
    EXPECT_EQ(m_list.GetHeaderCtrl(), temporary) << "the same wrapper while the window lives";

    CHeaderCtrl attached;
    ASSERT_TRUE(attached.SubclassDlgItem(0, &m_list)) << "the header is the list's child with id 0";
    // Once an object is attached it is returned in place of the temporary one.
    EXPECT_EQ(m_list.GetHeaderCtrl(), &attached);

    // The answer changes with the list's reply, so the wrapper must ask the list at each call and
    // not keep an earlier header.
    headerOfStandIn() = nullptr;
    EXPECT_EQ(m_list.GetHeaderCtrl(), nullptr);
}

}  // namespace
