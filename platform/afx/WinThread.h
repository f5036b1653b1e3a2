// CWinThread: the main window and the message loop of the program's one thread.
#pragma once

#include "platform/afx/CmdTarget.h"

class CWnd;

class CWinThread : public CCmdTarget {
    DECLARE_DYNAMIC(CWinThread)

public:
    // The main window: its destruction ends the message loop.
    CWnd* m_pMainWnd = nullptr;

    CWinThread() = default;

    virtual CWnd* GetMainWnd() { return m_pMainWnd; }
    virtual BOOL InitInstance();
    // Runs the message loop until WM_QUIT, then returns ExitInstance().
    virtual int Run();
    // The exit code: the WM_QUIT's wParam when the loop ended by it, else 0.
    virtual int ExitInstance();
    // Idle-time work; lCount counts the calls since the last message. TRUE asks for more calls.
    virtual BOOL OnIdle(LONG lCount);
    // Gets and dispatches one message; FALSE on WM_QUIT.
    virtual BOOL PumpMessage();
    virtual BOOL PreTranslateMessage(MSG* pMsg);

protected:
    MSG m_msgCur{};
};

// The application object as the program's thread; null before it is constructed.
CWinThread* AfxGetThread();
