// AFX_MODULE_STATE: the program's one framework state.
#include "platform/afx/ModuleState.h"

#include "platform/afx/Menu.h"
#include "platform/afx/Wnd.h"

AFX_MODULE_STATE* AfxGetModuleState()
{
    static AFX_MODULE_STATE state;
    return &state;
}
