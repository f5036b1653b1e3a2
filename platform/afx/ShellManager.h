// CShellManager: the framework's helper for shell controls; this system needs none of its services.
#pragma once

#include "platform/afx/Object.h"

class CShellManager : public CObject {
public:
    CShellManager();
    ~CShellManager() override;

    CShellManager(const CShellManager&) = delete;
    CShellManager& operator=(const CShellManager&) = delete;

    // How many exist now: an application that creates one must delete it before it ends.
    static int GetInstanceCount();

private:
    static int s_nInstances;
};
