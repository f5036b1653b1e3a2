// AFX_MODULE_STATE: the framework's per-program state: handle map, current messages, application.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "platform/afx/HandleMap.h"
#include "platform/afx/MenuHandleMap.h"

class CWinApp;

struct AFX_MODULE_STATE {
    CHandleMap m_handleMap;
    CMenuHandleMap m_menuMap;
    // The messages being handled by framework windows, innermost last: Default() passes the
    // innermost one on, and nested messages leave the outer ones intact.
    std::vector<MSG> m_messageStack;
    // The object whose window is being created, attached by the first message the window gets.
    CWnd* m_pWndInit = nullptr;
    CWinApp* m_pCurrentWinApp = nullptr;
    // Names of the classes registered by AfxRegisterWndClass; the set keeps their text alive.
    std::set<std::u16string> m_registeredClasses;
};

// The one state of the program.
AFX_MODULE_STATE* AfxGetModuleState();
