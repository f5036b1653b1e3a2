// CShellManager: the framework's helper for shell controls; this system needs none of its services.
#pragma once

#include "platform/afx/Object.h"

class CShellManager : public CObject {
public:
    CShellManager() = default;
};
