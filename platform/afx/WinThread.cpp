// CWinThread: the message loop with idle-time work.
#include "platform/afx/WinThread.h"

#include "platform/afx/Menu.h"
#include "platform/afx/WinApp.h"
#include "platform/afx/Wnd.h"

// The loop does idle work while the queue is empty and otherwise pumps one message at a time,
// offering it to PreTranslateMessage before dispatch. m_msgCur keeps the last message fetched,
// which is how ExitInstance finds the exit code after WM_QUIT.
IMPLEMENT_DYNAMIC(CWinThread, CCmdTarget)

CWinThread* AfxGetThread() { return AfxGetApp(); }

BOOL CWinThread::InitInstance() { return TRUE; }

int CWinThread::Run()
{
    LONG idleCount = 0;
    for (;;) {
        MSG peek{};
        while (!::PeekMessageW(&peek, nullptr, 0, 0, PM_NOREMOVE)) {
            // OnIdle gets 0, 1, 2 and so on until it returns FALSE; PumpMessage then waits for the
            // next message.
            if (!OnIdle(idleCount++))
                break;
        }
        if (!PumpMessage())
            return ExitInstance();
        idleCount = 0;
    }
}

int CWinThread::ExitInstance() { return static_cast<int>(m_msgCur.message == WM_QUIT ? m_msgCur.wParam : 0); }

BOOL CWinThread::OnIdle(LONG lCount)
{
    // Temporary wrappers go at the first idle call after a message, so pointers to them must not
    // be kept beyond that.
    if (lCount == 0) {
        CWnd::DeleteTempMap();
        CMenu::DeleteTempMap();
    }
    return FALSE;
}

BOOL CWinThread::PumpMessage()
{
    if (!::GetMessageW(&m_msgCur, nullptr, 0, 0))
        return FALSE;
    if (!PreTranslateMessage(&m_msgCur)) {
        ::TranslateMessage(&m_msgCur);
        ::DispatchMessageW(&m_msgCur);
    }
    return TRUE;
}

BOOL CWinThread::PreTranslateMessage(MSG* pMsg)
{
    // The window under the message, and then its parents, may take it first (dialog keys).
    for (HWND hWnd = pMsg->hwnd; hWnd != nullptr; hWnd = ::GetParent(hWnd)) {
        if (CWnd* pWnd = CWnd::FromHandlePermanent(hWnd); pWnd != nullptr && pWnd->PreTranslateMessage(pMsg))
            return TRUE;
    }
    return FALSE;
}
