// CListCtrl: the framework object of a list-view control.
#pragma once

#include "platform/afx/HeaderCtrl.h"

class CListCtrl : public CWnd {
    DECLARE_DYNAMIC(CListCtrl)

public:
    CListCtrl() = default;

    // The list view of the given style; CWnd's Create, naming any class, stays reachable beside it.
    using CWnd::Create;
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    // The list's header (the attached object if it has one); null when the list has none.
    CHeaderCtrl* GetHeaderCtrl() const;

    // ---- Columns ------------------------------------------------------------------------------
    // A column with the heading, format and width (LVCF_WIDTH only when nWidth is not -1);
    // LVCF_SUBITEM only when nSubItem is not -1. Returns the new column's index, or -1.
    int InsertColumn(int nCol, LPCTSTR lpszColumnHeading, int nFormat = LVCFMT_LEFT, int nWidth = -1,
                     int nSubItem = -1);
    int InsertColumn(int nCol, const LVCOLUMN* pColumn);
    BOOL DeleteColumn(int nCol);
    BOOL GetColumn(int nCol, LVCOLUMN* pColumn) const;
    BOOL SetColumn(int nCol, const LVCOLUMN* pColumn);
    // The width travels in the low 16 bits: -1 and -2 are the auto-size requests.
    BOOL SetColumnWidth(int nCol, int cx);
    int GetColumnWidth(int nCol) const;

    // ---- Items --------------------------------------------------------------------------------
    int GetItemCount() const;
    // Owner data: the rows the parent holds (SetItemCountEx with LVSICF_ flags).
    void SetItemCount(int nItems);
    BOOL SetItemCountEx(int iCount, DWORD dwFlags = LVSICF_NOINVALIDATEALL);
    int InsertItem(int nItem, LPCTSTR lpszItem);
    int InsertItem(UINT nMask, int nItem, LPCTSTR lpszItem, UINT nState, UINT nStateMask, int nImage, LPARAM lParam);
    int InsertItem(const LVITEM* pItem);
    BOOL DeleteItem(int nItem);
    BOOL DeleteAllItems();
    BOOL GetItem(LVITEM* pItem) const;
    BOOL SetItem(const LVITEM* pItem);
    BOOL SetItemText(int nItem, int nSubItem, LPCTSTR lpszText);
    CString GetItemText(int nItem, int nSubItem) const;
    int GetItemText(int nItem, int nSubItem, LPTSTR lpszText, int nLen) const;
    BOOL SetItemState(int nItem, LVITEM* pItem);
    BOOL SetItemState(int nItem, UINT nState, UINT nMask);
    UINT GetItemState(int nItem, UINT nMask) const;
    // The caller's value kept with a row (LVIF_PARAM); 0 for a row that does not exist.
    BOOL SetItemData(int nItem, DWORD_PTR dwData);
    DWORD_PTR GetItemData(int nItem) const;
    // Check boxes are state images 1 (clear) and 2 (checked); GetCheck is -1 without one.
    BOOL SetCheck(int nItem, BOOL bCheck = TRUE);
    BOOL GetCheck(int nItem) const;
    int GetNextItem(int nItem, int nFlags) const;
    // The first row after nStart (-1: from the first) that matches; -1 when none does.
    int FindItem(LVFINDINFO* pFindInfo, int nStart = -1) const;
    // The comparison gets two rows' item data (SortItems) or their indices (SortItemsEx), and dwData.
    BOOL SortItems(PFNLVCOMPARE pfnCompare, DWORD_PTR dwData);
    BOOL SortItemsEx(PFNLVCOMPARE pfnCompare, DWORD_PTR dwData);
    UINT GetSelectedCount() const;

    // ---- View ---------------------------------------------------------------------------------
    // Replaces every extended style (mask 0); returns the previous styles.
    DWORD SetExtendedStyle(DWORD dwNewStyle);
    DWORD GetExtendedStyle() const;
    // lpRect's left carries nCode (LVIR_BOUNDS, ...) in, the rectangle comes out.
    BOOL GetItemRect(int nItem, LPRECT lpRect, UINT nCode) const;
    BOOL GetSubItemRect(int iItem, int iSubItem, int nArea, CRect& ref) const;
    BOOL EnsureVisible(int nItem, BOOL bPartialOK);
    BOOL IsItemVisible(int nItem) const;
    int GetTopIndex() const;
    int GetCountPerPage() const;
    BOOL Scroll(CSize size);
    int HitTest(LVHITTESTINFO* pHitTestInfo) const;
    int HitTest(CPoint pt, UINT* pFlags = nullptr) const;
};
