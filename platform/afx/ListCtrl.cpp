// CListCtrl: the list-view requests as member functions.
#include "platform/afx/ListCtrl.h"

#include <vector>

// Each member function turns its arguments into one list-view message, sends it to the control's
// window and casts the reply back, so rows, columns and text live in the control and the object
// keeps no copy. The convenience overloads fill a zeroed LVCOLUMN, LVITEM or LVHITTESTINFO on the
// stack and go through the overload that takes the record. Item data and check marks build on the
// item and state calls in the same way. Failure comes back as the control's own reply, usually
// FALSE or -1.
IMPLEMENT_DYNAMIC(CListCtrl, CWnd)

namespace {

// The pointer is only lent for the length of the call: SendMessage returns after the control has
// handled the message, which is why callers can pass records from their own stack. Constness is
// lost here, and the get requests do write through the pointer.
LPARAM toParam(const void* record) { return reinterpret_cast<LPARAM>(record); }
// A negative index is sign-extended, so -1 arrives as all one bits and the control reads it as -1
// again. FindItem and GetNextItem rely on this to start before the first row.
WPARAM index(int n) { return static_cast<WPARAM>(n); }

}  // namespace

BOOL CListCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create(WC_LISTVIEWW, nullptr, dwStyle, rect, pParentWnd, nID);
}

CHeaderCtrl* CListCtrl::GetHeaderCtrl() const
{
    // The handle is asked for on every call and not stored.
    return AfxFromHandle<CHeaderCtrl>(reinterpret_cast<HWND>(SendMessage(LVM_GETHEADER)));
}

int CListCtrl::InsertColumn(int nCol, LPCTSTR lpszColumnHeading, int nFormat, int nWidth, int nSubItem)
{
    LVCOLUMN column{};
    column.mask = LVCF_TEXT | LVCF_FMT;
    // The cast only satisfies the record's type, which also serves for reading; an insert doesn't
    // write to the heading.
    column.pszText = const_cast<LPTSTR>(lpszColumnHeading);
    column.fmt = nFormat;
    // Without its mask bit the control ignores cx, so leaving out the width gives the control's
    // default instead of a column -1 wide.
    if (nWidth != -1) {
        column.mask |= LVCF_WIDTH;
        column.cx = nWidth;
    }
    if (nSubItem != -1) {
        column.mask |= LVCF_SUBITEM;
        column.iSubItem = nSubItem;
    }
    return InsertColumn(nCol, &column);
}

int CListCtrl::InsertColumn(int nCol, const LVCOLUMN* pColumn)
{
    return static_cast<int>(SendMessage(LVM_INSERTCOLUMNW, index(nCol), toParam(pColumn)));
}

BOOL CListCtrl::DeleteColumn(int nCol) { return static_cast<BOOL>(SendMessage(LVM_DELETECOLUMN, index(nCol))); }

BOOL CListCtrl::GetColumn(int nCol, LVCOLUMN* pColumn) const
{
    return static_cast<BOOL>(SendMessage(LVM_GETCOLUMNW, index(nCol), toParam(pColumn)));
}

BOOL CListCtrl::SetColumn(int nCol, const LVCOLUMN* pColumn)
{
    return static_cast<BOOL>(SendMessage(LVM_SETCOLUMNW, index(nCol), toParam(pColumn)));
}

BOOL CListCtrl::SetColumnWidth(int nCol, int cx)
{
    // MAKELPARAM keeps the low word, so -1 is sent as 0xFFFF, which the control takes as a signed
    // 16-bit value.
    return static_cast<BOOL>(SendMessage(LVM_SETCOLUMNWIDTH, index(nCol), MAKELPARAM(cx, 0)));
}

int CListCtrl::GetColumnWidth(int nCol) const { return static_cast<int>(SendMessage(LVM_GETCOLUMNWIDTH, index(nCol))); }

int CListCtrl::GetItemCount() const { return static_cast<int>(SendMessage(LVM_GETITEMCOUNT)); }

int CListCtrl::InsertItem(int nItem, LPCTSTR lpszItem) { return InsertItem(LVIF_TEXT, nItem, lpszItem, 0, 0, 0, 0); }

int CListCtrl::InsertItem(UINT nMask, int nItem, LPCTSTR lpszItem, UINT nState, UINT nStateMask, int nImage,
                          LPARAM lParam)
{
    LVITEM item{};
    // The mask decides which of the fields below count: nImage, for example, has no effect without
    // LVIF_IMAGE.
    item.mask = nMask;
    item.iItem = nItem;
    item.iSubItem = 0;
    item.pszText = const_cast<LPTSTR>(lpszItem);
    item.state = nState;
    item.stateMask = nStateMask;
    item.iImage = nImage;
    item.lParam = lParam;
    return InsertItem(&item);
}

int CListCtrl::InsertItem(const LVITEM* pItem)
{
    return static_cast<int>(SendMessage(LVM_INSERTITEMW, 0, toParam(pItem)));
}

BOOL CListCtrl::DeleteItem(int nItem) { return static_cast<BOOL>(SendMessage(LVM_DELETEITEM, index(nItem))); }

BOOL CListCtrl::DeleteAllItems() { return static_cast<BOOL>(SendMessage(LVM_DELETEALLITEMS)); }

BOOL CListCtrl::GetItem(LVITEM* pItem) const { return static_cast<BOOL>(SendMessage(LVM_GETITEMW, 0, toParam(pItem))); }

BOOL CListCtrl::SetItem(const LVITEM* pItem) { return static_cast<BOOL>(SendMessage(LVM_SETITEMW, 0, toParam(pItem))); }

BOOL CListCtrl::SetItemText(int nItem, int nSubItem, LPCTSTR lpszText)
{
    // No mask is needed, as this request reads only iSubItem and pszText; the row travels in
    // wParam.
    LVITEM item{};
    item.iSubItem = nSubItem;
    item.pszText = const_cast<LPTSTR>(lpszText);
    return static_cast<BOOL>(SendMessage(LVM_SETITEMTEXTW, index(nItem), toParam(&item)));
}

int CListCtrl::GetItemText(int nItem, int nSubItem, LPTSTR lpszText, int nLen) const
{
    LVITEM item{};
    item.iSubItem = nSubItem;
    item.pszText = lpszText;
    // The size counts characters including the terminating NUL, so at most nLen - 1 characters of
    // text come back.
    item.cchTextMax = nLen;
    return static_cast<int>(SendMessage(LVM_GETITEMTEXTW, index(nItem), toParam(&item)));
}

CString CListCtrl::GetItemText(int nItem, int nSubItem) const
{
    // The request says only how much it copied: grow the buffer until the text fits.
    for (int size = 256;; size *= 2) {
        std::vector<TCHAR> buffer(static_cast<size_t>(size), u'\0');
        const int copied = GetItemText(nItem, nSubItem, buffer.data(), size);
        // A reply of size - 1 may mean a cut text, so it counts as not fitting. A 300-character
        // text gives 255 in the first round (255 < 255 fails) and 300 in the second (300 < 511),
        // which returns it. At 1 << 20 units the loop stops and returns what was copied, even if
        // cut.
        if (copied < size - 1 || size >= (1 << 20))
            return CString(buffer.data(), copied > 0 ? copied : 0);
    }
}

BOOL CListCtrl::SetItemState(int nItem, LVITEM* pItem)
{
    return static_cast<BOOL>(SendMessage(LVM_SETITEMSTATE, index(nItem), toParam(pItem)));
}

BOOL CListCtrl::SetItemState(int nItem, UINT nState, UINT nMask)
{
    // Only the bits in nMask change: nState 0 with nMask LVIS_SELECTED clears the selection and
    // leaves the focus alone.
    LVITEM item{};
    item.stateMask = nMask;
    item.state = nState;
    return SetItemState(nItem, &item);
}

UINT CListCtrl::GetItemState(int nItem, UINT nMask) const
{
    return static_cast<UINT>(SendMessage(LVM_GETITEMSTATE, index(nItem), static_cast<LPARAM>(nMask)));
}

void CListCtrl::SetItemCount(int nItems) { SendMessage(LVM_SETITEMCOUNT, index(nItems)); }

BOOL CListCtrl::SetItemCountEx(int iCount, DWORD dwFlags)
{
    return static_cast<BOOL>(SendMessage(LVM_SETITEMCOUNT, index(iCount), static_cast<LPARAM>(dwFlags)));
}

int CListCtrl::FindItem(LVFINDINFO* pFindInfo, int nStart) const
{
    return static_cast<int>(SendMessage(LVM_FINDITEMW, index(nStart), reinterpret_cast<LPARAM>(pFindInfo)));
}

BOOL CListCtrl::SortItems(PFNLVCOMPARE pfnCompare, DWORD_PTR dwData)
{
    // The caller's value goes in wParam and the comparison function in lParam, the reverse of the
    // parameter order here.
    return static_cast<BOOL>(SendMessage(LVM_SORTITEMS, dwData, reinterpret_cast<LPARAM>(pfnCompare)));
}

BOOL CListCtrl::SortItemsEx(PFNLVCOMPARE pfnCompare, DWORD_PTR dwData)
{
    return static_cast<BOOL>(SendMessage(LVM_SORTITEMSEX, dwData, reinterpret_cast<LPARAM>(pfnCompare)));
}

BOOL CListCtrl::SetItemData(int nItem, DWORD_PTR dwData)
{
    LVITEM item{};
    // With LVIF_PARAM alone, the row's text, image and state stay as they are.
    item.mask = LVIF_PARAM;
    item.iItem = nItem;
    item.lParam = static_cast<LPARAM>(dwData);
    return SetItem(&item);
}

DWORD_PTR CListCtrl::GetItemData(int nItem) const
{
    LVITEM item{};
    item.mask = LVIF_PARAM;
    item.iItem = nItem;
    // A stored 0 and a failed request look the same to the caller.
    return GetItem(&item) ? static_cast<DWORD_PTR>(item.lParam) : 0;
}

BOOL CListCtrl::SetCheck(int nItem, BOOL bCheck)
{
    // The state image index sits in bits 12 to 15, so checked is 2 << 12 = 0x2000 and clear is
    // 0x1000. The mask keeps selection and focus out of the change.
    return SetItemState(nItem, INDEXTOSTATEIMAGEMASK(bCheck ? 2U : 1U), LVIS_STATEIMAGEMASK);
}

// Shifting by 12 undoes the packing in SetCheck: 0x2000 gives 2 - 1 = 1, 0x1000 gives 0, and 0
// gives -1. Since -1 is nonzero, a plain truth test also accepts a row without a check box.
BOOL CListCtrl::GetCheck(int nItem) const
{
    // State image 2 gives TRUE, 1 FALSE, and no state image -1.
    return static_cast<BOOL>(GetItemState(nItem, LVIS_STATEIMAGEMASK) >> 12) - 1;
}

int CListCtrl::GetNextItem(int nItem, int nFlags) const
{
    return static_cast<int>(SendMessage(LVM_GETNEXTITEM, index(nItem), MAKELPARAM(nFlags, 0)));
}

UINT CListCtrl::GetSelectedCount() const { return static_cast<UINT>(SendMessage(LVM_GETSELECTEDCOUNT)); }

DWORD CListCtrl::SetExtendedStyle(DWORD dwNewStyle)
{
    return static_cast<DWORD>(SendMessage(LVM_SETEXTENDEDLISTVIEWSTYLE, 0, static_cast<LPARAM>(dwNewStyle)));
}

DWORD CListCtrl::GetExtendedStyle() const { return static_cast<DWORD>(SendMessage(LVM_GETEXTENDEDLISTVIEWSTYLE)); }

BOOL CListCtrl::GetItemRect(int nItem, LPRECT lpRect, UINT nCode) const
{
    // The check has to come first, because the rectangle is written to before the message is sent.
    if (lpRect == nullptr)
        return FALSE;
    lpRect->left = static_cast<LONG>(nCode);
    return static_cast<BOOL>(SendMessage(LVM_GETITEMRECT, index(nItem), toParam(lpRect)));
}

BOOL CListCtrl::GetSubItemRect(int iItem, int iSubItem, int nArea, CRect& ref) const
{
    // The rectangle is input as well as output: top carries the column and left the area wanted,
    // so whatever the caller had in them is lost even when the request fails.
    ref.top = iSubItem;
    ref.left = nArea;
    return static_cast<BOOL>(SendMessage(LVM_GETSUBITEMRECT, index(iItem), toParam(static_cast<RECT*>(&ref))));
}

BOOL CListCtrl::EnsureVisible(int nItem, BOOL bPartialOK)
{
    return static_cast<BOOL>(SendMessage(LVM_ENSUREVISIBLE, index(nItem), MAKELPARAM(bPartialOK, 0)));
}

BOOL CListCtrl::IsItemVisible(int nItem) const
{
    return static_cast<BOOL>(SendMessage(LVM_ISITEMVISIBLE, index(nItem)));
}

int CListCtrl::GetTopIndex() const { return static_cast<int>(SendMessage(LVM_GETTOPINDEX)); }

int CListCtrl::GetCountPerPage() const { return static_cast<int>(SendMessage(LVM_GETCOUNTPERPAGE)); }

BOOL CListCtrl::Scroll(CSize size)
{
    // The casts keep the sign, so negative distances scroll back.
    return static_cast<BOOL>(SendMessage(LVM_SCROLL, static_cast<WPARAM>(size.cx), static_cast<LPARAM>(size.cy)));
}

int CListCtrl::HitTest(LVHITTESTINFO* pHitTestInfo) const
{
    return static_cast<int>(SendMessage(LVM_HITTEST, 0, toParam(pHitTestInfo)));
}

int CListCtrl::HitTest(CPoint pt, UINT* pFlags) const
{
    LVHITTESTINFO info{};
    info.pt = pt;
    const int item = HitTest(&info);
    // The flags are handed over on a miss too, when item is -1, and then tell where the point lies
    // relative to the rows.
    if (pFlags != nullptr)
        *pFlags = info.flags;
    return item;
}
