// CPellitonApp: the application object; it runs the main dialog modally and ends with it.
#pragma once

#include "platform/afx/Afx.h"

class CPellitonApp : public CWinApp {
public:
    CPellitonApp();

public:
    BOOL InitInstance() override;

    DECLARE_MESSAGE_MAP()
};

extern CPellitonApp theApp;
