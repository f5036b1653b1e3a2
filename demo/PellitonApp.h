// CPellitonApp: the application object of the provisional sample program.
#pragma once

#include "demo/SampleWnd.h"
#include "platform/afx/Afx.h"

class CPellitonApp : public CWinApp {
public:
    CPellitonApp();

    virtual BOOL InitInstance();
    virtual int ExitInstance();

protected:
    CSampleWnd m_wndSample;

    DECLARE_MESSAGE_MAP()
};

extern CPellitonApp theApp;
