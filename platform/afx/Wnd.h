// CWnd: the framework object of a window: attachment, subclassing, message dispatch through the
// message map, notification reflection, and the wrappers of the window functions.
//
// Call flow: the window's procedure is AfxWndProc; it finds the attached object, records the
// message as the current one, and calls WindowProc -> OnWndMsg, which runs the first matching
// map entry (WM_COMMAND through OnCommand, WM_NOTIFY through OnNotify and the child's
// OnChildNotify). Whatever no entry handles goes to DefWindowProc: the procedure the window had
// before the framework took it over.
#pragma once

#include "platform/afx/CmdTarget.h"
#include "platform/afx/Point.h"
#include "platform/afx/Rect.h"
#include "platform/afx/String.h"

class CMenu;
class CHandleMap;

// The procedure of every window that the framework has taken over.
LRESULT AfxWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
WNDPROC AfxGetAfxWndProc();

class CWnd : public CCmdTarget {
    DECLARE_DYNAMIC(CWnd)

public:
    HWND m_hWnd = nullptr;

    CWnd() = default;
    // Destroys the attached window, if any (its WM_NCDESTROY then detaches this object).
    ~CWnd() override;

    operator HWND() const noexcept { return m_hWnd; }
    HWND GetSafeHwnd() const noexcept { return m_hWnd; }

    // ---- Attachment -------------------------------------------------------------------------
    // The object attached to hWnd, or a temporary wrapper (owned by the framework, valid until
    // the window is destroyed or the next idle time); null for a null or stale handle.
    static CWnd* FromHandle(HWND hWnd);
    // The object attached to hWnd, or null.
    static CWnd* FromHandlePermanent(HWND hWnd);
    // Deletes the temporary wrappers (the application does so at idle time).
    static void DeleteTempMap();

    // Binds this object to hWnd without touching its procedure. FALSE for a null or stale
    // handle, when this object already has a window or hWnd already has an object.
    BOOL Attach(HWND hWndNew);
    // Unbinds the window; when the framework's procedure is the window's current one, the
    // previous procedure is put back. Returns the window, or null.
    HWND Detach();
    // Attach, then PreSubclassWindow(), then the framework's procedure replaces the window's
    // (the old one is kept for DefWindowProc). FALSE as for Attach.
    BOOL SubclassWindow(HWND hWnd);
    // SubclassWindow of the parent's child with control id nID; FALSE when there is none.
    BOOL SubclassDlgItem(UINT nID, CWnd* pParent);
    // Puts the previous procedure back and detaches; returns the window, or null.
    HWND UnsubclassWindow();

    // ---- Creation and destruction -------------------------------------------------------------
    BOOL CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, int x, int y,
                  int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu, LPVOID lpParam = nullptr);
    BOOL CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                  CWnd* pParentWnd, UINT nID, LPVOID lpParam = nullptr);
    // A child window (WS_CHILD is added) with control id nID.
    virtual BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                        CWnd* pParentWnd, UINT nID);
    virtual BOOL DestroyWindow();

    // ---- Overridables -------------------------------------------------------------------------
    // Runs after the object is bound to the window and before its procedure is replaced.
    virtual void PreSubclassWindow();
    virtual BOOL PreCreateWindow(CREATESTRUCT& cs);
    // Runs after the window is gone and the object detached; the object may delete itself here.
    virtual void PostNcDestroy();
    virtual BOOL PreTranslateMessage(MSG* pMsg);

    // ---- Default processing -------------------------------------------------------------------
    // Passes the current message, as it arrived, to the previous procedure.
    LRESULT Default();
    // The previous procedure (DefWindowProcW when there is none) with the given message.
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);

    // ---- Window functions ---------------------------------------------------------------------
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;

    CWnd* GetParent() const;
    CWnd* GetDlgItem(int nID) const;
    int GetDlgCtrlID() const;
    CWnd* GetWindow(UINT nCmd) const;
    BOOL IsChild(const CWnd* pWnd) const;

    DWORD GetStyle() const;
    DWORD GetExStyle() const;
    // TRUE when the style changed; with nFlags the frame is recomputed through SetWindowPos.
    BOOL ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags = 0);
    BOOL ModifyStyleEx(DWORD dwRemove, DWORD dwAdd, UINT nFlags = 0);

    void GetWindowRect(LPRECT lpRect) const;
    void GetClientRect(LPRECT lpRect) const;
    void ScreenToClient(LPPOINT lpPoint) const;
    void ScreenToClient(LPRECT lpRect) const;
    void ClientToScreen(LPPOINT lpPoint) const;
    void ClientToScreen(LPRECT lpRect) const;
    void MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint = TRUE);
    void MoveWindow(LPCRECT lpRect, BOOL bRepaint = TRUE);
    // A null pWndInsertAfter keeps the window on top of its siblings' order (HWND_TOP).
    BOOL SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags);
    BOOL ShowWindow(int nCmdShow);
    BOOL IsWindowVisible() const;
    BOOL IsIconic() const;
    BOOL IsZoomed() const;
    BOOL EnableWindow(BOOL bEnable = TRUE);
    BOOL IsWindowEnabled() const;

    void Invalidate(BOOL bErase = TRUE);
    void InvalidateRect(LPCRECT lpRect, BOOL bErase = TRUE);
    void ValidateRect(LPCRECT lpRect);
    void UpdateWindow();
    BOOL RedrawWindow(LPCRECT lpRectUpdate = nullptr, HRGN hrgnUpdate = nullptr,
                      UINT flags = RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
    void SetRedraw(BOOL bRedraw = TRUE);
    // A timer of this window: WM_TIMER (OnTimer) every nElapse milliseconds, or lpfnTimer called instead.
    UINT_PTR SetTimer(UINT_PTR nIDEvent, UINT nElapse, TIMERPROC lpfnTimer);
    BOOL KillTimer(UINT_PTR nIDEvent);

    HICON SetIcon(HICON hIcon, BOOL bBigIcon);
    HICON GetIcon(BOOL bBigIcon) const;
    void SetWindowText(LPCTSTR lpszString);
    int GetWindowText(LPTSTR lpszStringBuf, int nMaxCount) const;
    void GetWindowText(CString& rString) const;
    int GetWindowTextLength() const;

    CWnd* SetFocus();
    static CWnd* GetFocus();
    CWnd* SetCapture();
    static CWnd* GetCapture();

    // The window's system menu, a temporary object (its own copy, made on first request, that the
    // application may append to); null for a window without one, and after a revert.
    CMenu* GetSystemMenu(BOOL bRevert) const;

    // ---- Notification routing -----------------------------------------------------------------
    // Hands the current message back to hWndChild's object (as OnChildNotify); FALSE when the
    // child has no object or does not handle it.
    static BOOL ReflectLastMsg(HWND hWndChild, LRESULT* pResult = nullptr);

protected:
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // TRUE when a map entry handled the message; its result is stored through pResult.
    virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    // A WM_NOTIFY from a child: first the child's own reflected entries, then this object's
    // ON_NOTIFY entries for the code and the child id. TRUE when handled.
    virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    // A message of this window that its parent handed back; TRUE when handled here.
    virtual BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    BOOL ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    BOOL SendChildNotifyLastMsg(LRESULT* pResult = nullptr);

    // Default handlers of the map entries: each passes the current message on (Default()).
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnDestroy();
    afx_msg void OnClose();
    afx_msg void OnPaint();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnMove(int x, int y);
    afx_msg void OnWindowPosChanging(WINDOWPOS* lpwndpos);
    afx_msg void OnWindowPosChanged(WINDOWPOS* lpwndpos);
    afx_msg void OnGetMinMaxInfo(MINMAXINFO* lpMMI);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnSysKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg LRESULT OnNcHitTest(CPoint point);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnSysCommand(UINT nID, LPARAM lParam);
    afx_msg HCURSOR OnQueryDragIcon();
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnRButtonUp(UINT nFlags, CPoint point);
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    // The framework detaches the object after this has run, whatever it does.
    afx_msg void OnNcDestroy();
    afx_msg void OnShowWindow(BOOL bShow, UINT nStatus);
    afx_msg void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
    afx_msg UINT OnGetDlgCode();
    afx_msg void OnContextMenu(CWnd* pWnd, CPoint pos);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnCaptureChanged(CWnd* pWnd);

    // The procedure the window had before the framework took it over; null for windows of the
    // framework's own classes.
    WNDPROC m_pfnSuper = nullptr;

    DECLARE_MESSAGE_MAP()

private:
    friend LRESULT AfxCallWndProc(CWnd* pWnd, HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
    friend LRESULT AfxWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
    friend class CHandleMap;
    friend LRESULT AfxCbtFilterHook(int nCode, WPARAM wParam, LPARAM lParam);
    template <class T>
    friend T* AfxFromHandle(HWND hWnd);

    // Replaces the window's procedure with the framework's, keeping the old one.
    BOOL HookWindowProc();
    void AfterNcDestroy();
};

// The object attached to hWnd when it is a T, else a temporary T wrapper for a window without
// an object; null for a null or stale handle or when the attached object is not a T.
template <class T>
T* AfxFromHandle(HWND hWnd);

// Registers (once) a window class whose procedure is the framework's and returns its name.
LPCTSTR AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor = nullptr, HBRUSH hbrBackground = nullptr,
                            HICON hIcon = nullptr);

#include "platform/afx/WndFromHandle.inl"
