// CPellitonApp: the application object; it runs the main dialog modally and ends with it.
#pragma once

#include "platform/afx/Afx.h"

class CPellitonApp : public CWinApp {
public:
    CPellitonApp();

public:
    virtual BOOL InitInstance();

    DECLARE_MESSAGE_MAP()
};

extern CPellitonApp theApp;
