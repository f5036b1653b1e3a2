// CWnd: the wrappers of the window functions and the default handlers of the map entries.
#include "platform/afx/Wnd.h"

#include "platform/afx/Menu.h"

// ---- Messages and relations --------------------------------------------------------------------

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) const
{
    // The window's procedure runs before this returns and may destroy the window, so a caller must
    // not assume that m_hWnd is still set afterwards.
    return ::SendMessageW(m_hWnd, message, wParam, lParam);
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) const
{
    // The result says only that the message was queued: its handler runs later, from the message
    // loop, so pointers in wParam or lParam must still be valid then.
    return m_hWnd != nullptr && ::PostMessageW(m_hWnd, message, wParam, lParam);  // null: the thread
}

// For a popup window the system reports the owner here rather than a parent. The object may be one
// of FromHandle's temporary wrappers, as in the other lookups below, so it must not be kept beyond
// the current message.
CWnd* CWnd::GetParent() const { return FromHandle(::GetParent(m_hWnd)); }
// Only direct children are searched; a control nested inside another child window is not found.
CWnd* CWnd::GetDlgItem(int nID) const { return FromHandle(::GetDlgItem(m_hWnd, nID)); }
int CWnd::GetDlgCtrlID() const { return ::GetDlgCtrlID(m_hWnd); }
CWnd* CWnd::GetWindow(UINT nCmd) const { return FromHandle(::GetWindow(m_hWnd, nCmd)); }
// Descendants at any depth count, but a window is not its own child.
BOOL CWnd::IsChild(const CWnd* pWnd) const { return pWnd != nullptr && ::IsChild(m_hWnd, pWnd->m_hWnd); }

// ---- Styles -----------------------------------------------------------------------------------

DWORD CWnd::GetStyle() const { return static_cast<DWORD>(::GetWindowLongW(m_hWnd, GWL_STYLE)); }
DWORD CWnd::GetExStyle() const { return static_cast<DWORD>(::GetWindowLongW(m_hWnd, GWL_EXSTYLE)); }

namespace {

// Serves both style words, chosen by nIndex. The return value tells whether a change was asked for
// and written, so FALSE also means that no SetWindowPos call was made, even with nFlags given.
BOOL modifyLong(HWND hWnd, int nIndex, DWORD dwRemove, DWORD dwAdd, UINT nFlags)
{
    const DWORD old = static_cast<DWORD>(::GetWindowLongW(hWnd, nIndex));
    // Removal comes first, so a bit named in both masks ends up set. For example, old 6 with
    // dwRemove 2 and dwAdd 1 gives 4, then 5.
    const DWORD updated = (old & ~dwRemove) | dwAdd;
    if (updated == old)
        return FALSE;
    ::SetWindowLongW(hWnd, nIndex, static_cast<LONG>(updated));
    // The system caches frame metrics, so a changed border or caption style shows only after a
    // SetWindowPos with SWP_FRAMECHANGED, which the caller passes in nFlags. The fixed flags keep
    // size, position, order and activation as they are, which is why the zero coordinates do no
    // harm.
    if (nFlags != 0)
        ::SetWindowPos(hWnd, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | nFlags);
    return TRUE;
}

}  // namespace

BOOL CWnd::ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags)
{
    return modifyLong(m_hWnd, GWL_STYLE, dwRemove, dwAdd, nFlags);
}

BOOL CWnd::ModifyStyleEx(DWORD dwRemove, DWORD dwAdd, UINT nFlags)
{
    return modifyLong(m_hWnd, GWL_EXSTYLE, dwRemove, dwAdd, nFlags);
}

// ---- Geometry -----------------------------------------------------------------------------------

void CWnd::GetWindowRect(LPRECT lpRect) const { ::GetWindowRect(m_hWnd, lpRect); }
// Client coordinates start at the client area's own corner, so left and top are 0, and right and
// bottom are the width and height.
void CWnd::GetClientRect(LPRECT lpRect) const { ::GetClientRect(m_hWnd, lpRect); }
void CWnd::ScreenToClient(LPPOINT lpPoint) const { ::ScreenToClient(m_hWnd, lpPoint); }
void CWnd::ClientToScreen(LPPOINT lpPoint) const { ::ClientToScreen(m_hWnd, lpPoint); }

void CWnd::ScreenToClient(LPRECT lpRect) const
{
    // A RECT is laid out as two consecutive POINTs, left-top and right-bottom, so both corners are
    // mapped in one call; the null source window stands for the screen. With the client origin at
    // screen (100, 50), {110, 60, 210, 160} becomes {10, 10, 110, 110}.
    if (lpRect != nullptr)
        ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<LPPOINT>(lpRect), 2);
}

void CWnd::ClientToScreen(LPRECT lpRect) const
{
    if (lpRect != nullptr)
        ::MapWindowPoints(m_hWnd, nullptr, reinterpret_cast<LPPOINT>(lpRect), 2);
}

void CWnd::MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint)
{
    ::MoveWindow(m_hWnd, x, y, nWidth, nHeight, bRepaint);
}

void CWnd::MoveWindow(LPCRECT lpRect, BOOL bRepaint)
{
    // The system call wants a size, not a far corner: {10, 20, 110, 70} moves the window to (10,
    // 20) with width 100 and height 50. For a child window the rectangle is in the parent's client
    // coordinates. A null rectangle leaves the window where it is.
    if (lpRect != nullptr)
        MoveWindow(lpRect->left, lpRect->top, lpRect->right - lpRect->left, lpRect->bottom - lpRect->top, bRepaint);
}

BOOL CWnd::SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags)
{
    return ::SetWindowPos(m_hWnd, pWndInsertAfter ? pWndInsertAfter->m_hWnd : HWND_TOP, x, y, cx, cy, nFlags);
}

// The result is the previous visibility, not success: FALSE means that the window was hidden
// before.
BOOL CWnd::ShowWindow(int nCmdShow) { return ::ShowWindow(m_hWnd, nCmdShow); }
// Needs the visible style on every ancestor too, and stays TRUE for a window that is merely
// covered by others.
BOOL CWnd::IsWindowVisible() const { return ::IsWindowVisible(m_hWnd); }
BOOL CWnd::IsIconic() const { return ::IsIconic(m_hWnd); }
BOOL CWnd::IsZoomed() const { return ::IsZoomed(m_hWnd); }
// Returns nonzero when the window was disabled before the call, which is not a success code.
BOOL CWnd::EnableWindow(BOOL bEnable) { return ::EnableWindow(m_hWnd, bEnable); }
BOOL CWnd::IsWindowEnabled() const { return ::IsWindowEnabled(m_hWnd); }

// ---- Painting -----------------------------------------------------------------------------------

// An object whose window is gone (destroyed by a handler further down the stack) has a null handle,
// which these requests would read as every window or the thread: they are refused instead.
void CWnd::Invalidate(BOOL bErase)
{
    if (m_hWnd != nullptr)
        ::InvalidateRect(m_hWnd, nullptr, bErase);
}
void CWnd::InvalidateRect(LPCRECT lpRect, BOOL bErase)
{
    if (m_hWnd != nullptr)
        ::InvalidateRect(m_hWnd, lpRect, bErase);
}
void CWnd::ValidateRect(LPCRECT lpRect)
{
    if (m_hWnd != nullptr)
        ::ValidateRect(m_hWnd, lpRect);
}
void CWnd::UpdateWindow() { ::UpdateWindow(m_hWnd); }

UINT_PTR CWnd::SetTimer(UINT_PTR nIDEvent, UINT nElapse, TIMERPROC lpfnTimer)
{
    // A result of 0 means that no timer was started. Reusing an nIDEvent that is already running
    // on this window replaces that timer instead of adding a second one.
    return m_hWnd != nullptr ? ::SetTimer(m_hWnd, nIDEvent, nElapse, lpfnTimer) : 0;
}
BOOL CWnd::KillTimer(UINT_PTR nIDEvent) { return ::KillTimer(m_hWnd, nIDEvent); }

BOOL CWnd::RedrawWindow(LPCRECT lpRectUpdate, HRGN hrgnUpdate, UINT flags)
{
    return m_hWnd != nullptr && ::RedrawWindow(m_hWnd, lpRectUpdate, hrgnUpdate, flags);
}

// This only sends the message; a caller that turns drawing back on should also invalidate the
// window to show what changed meanwhile.
void CWnd::SetRedraw(BOOL bRedraw) { SendMessage(WM_SETREDRAW, static_cast<WPARAM>(bRedraw), 0); }

// ---- Icons and text ---------------------------------------------------------------------------

HICON CWnd::SetIcon(HICON hIcon, BOOL bBigIcon)
{
    // The result is the icon that was set before, or null. Ownership does not move: the window
    // destroys neither icon, so the caller keeps the new one alive while it is in use. TRUE and
    // FALSE coincide with ICON_BIG and ICON_SMALL.
    return reinterpret_cast<HICON>(
        SendMessage(WM_SETICON, static_cast<WPARAM>(bBigIcon), reinterpret_cast<LPARAM>(hIcon)));
}

HICON CWnd::GetIcon(BOOL bBigIcon) const
{
    return reinterpret_cast<HICON>(SendMessage(WM_GETICON, static_cast<WPARAM>(bBigIcon), 0));
}

void CWnd::SetWindowText(LPCTSTR lpszString) { ::SetWindowTextW(m_hWnd, lpszString); }

int CWnd::GetWindowText(LPTSTR lpszStringBuf, int nMaxCount) const
{
    // nMaxCount includes the terminator, so a buffer of 5 receives at most 4 characters and longer
    // text is cut.
    return ::GetWindowTextW(m_hWnd, lpszStringBuf, nMaxCount);
}

int CWnd::GetWindowTextLength() const { return ::GetWindowTextLengthW(m_hWnd); }

void CWnd::GetWindowText(CString& rString) const
{
    const int length = GetWindowTextLength();
    if (length <= 0) {
        rString.Empty();
        return;
    }
    // GetBuffer's argument leaves out the terminator while the system's count includes it, hence
    // length + 1. "Save" gives length 4, a count of 5 and 4 copied characters.
    const int copied = ::GetWindowTextW(m_hWnd, rString.GetBuffer(length), length + 1);
    // The string is cut to what was really copied, since the reported length may exceed the actual
    // text; a failed copy leaves it empty.
    rString.ReleaseBuffer(copied > 0 ? copied : 0);
}

// ---- Focus, capture, menus --------------------------------------------------------------------

CWnd* CWnd::SetFocus() { return FromHandle(::SetFocus(m_hWnd)); }
// Covers the calling thread's own focus only, so the result is null while the focus is in another
// thread's window.
CWnd* CWnd::GetFocus() { return FromHandle(::GetFocus()); }
// Returns the object of the window that held the capture before, or null when there was none.
CWnd* CWnd::SetCapture() { return FromHandle(::SetCapture(m_hWnd)); }
CWnd* CWnd::GetCapture() { return FromHandle(::GetCapture()); }

CMenu* CWnd::GetSystemMenu(BOOL bRevert) const { return CMenu::FromHandle(::GetSystemMenu(m_hWnd, bRevert)); }

// ---- Default handlers -------------------------------------------------------------------------

int CWnd::OnCreate(LPCREATESTRUCT) { return static_cast<int>(Default()); }
void CWnd::OnDestroy() { Default(); }
void CWnd::OnClose() { Default(); }
void CWnd::OnPaint() { Default(); }
// The parameters are unnamed because Default() resends the message as it arrived. An override that
// calls this with altered arguments therefore does not change what the previous procedure sees;
// for that it must call DefWindowProc itself.
void CWnd::OnSize(UINT, int, int) { Default(); }
void CWnd::OnMove(int, int) { Default(); }
void CWnd::OnWindowPosChanging(WINDOWPOS*) { Default(); }
void CWnd::OnWindowPosChanged(WINDOWPOS*) { Default(); }
// The previous procedure works on the same structure through the original lParam, so fields that
// an override wrote before calling this are visible to it.
void CWnd::OnGetMinMaxInfo(MINMAXINFO*) { Default(); }
void CWnd::OnKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnKeyUp(UINT, UINT, UINT) { Default(); }
void CWnd::OnChar(UINT, UINT, UINT) { Default(); }
void CWnd::OnSysKeyDown(UINT, UINT, UINT) { Default(); }
// The answer decides which part of the window the system believes the mouse is over, so the
// previous procedure's code must be returned unchanged.
LRESULT CWnd::OnNcHitTest(CPoint) { return Default(); }
BOOL CWnd::OnSetCursor(CWnd*, UINT, UINT) { return static_cast<BOOL>(Default()); }
void CWnd::OnSysCommand(UINT, LPARAM) { Default(); }
HCURSOR CWnd::OnQueryDragIcon() { return reinterpret_cast<HCURSOR>(Default()); }
void CWnd::OnSetFocus(CWnd*) { Default(); }
void CWnd::OnKillFocus(CWnd*) { Default(); }
void CWnd::OnMouseMove(UINT, CPoint) { Default(); }
void CWnd::OnLButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnLButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnLButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnRButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnRButtonUp(UINT, CPoint) { Default(); }
BOOL CWnd::OnMouseWheel(UINT, short, CPoint) { return static_cast<BOOL>(Default()); }
void CWnd::OnNcDestroy() { Default(); }
void CWnd::OnShowWindow(BOOL, UINT) { Default(); }
void CWnd::OnActivate(UINT, CWnd*, BOOL) { Default(); }
UINT CWnd::OnGetDlgCode() { return static_cast<UINT>(Default()); }
void CWnd::OnContextMenu(CWnd*, CPoint) { Default(); }
void CWnd::OnTimer(UINT_PTR) { Default(); }
void CWnd::OnCaptureChanged(CWnd*) { Default(); }
