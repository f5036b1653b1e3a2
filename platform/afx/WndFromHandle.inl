// AfxFromHandle: a typed look-up of a window's object, with a temporary wrapper as fallback.
#pragma once

#include <memory>

#include "platform/afx/ModuleState.h"

template <class T>
T* AfxFromHandle(HWND hWnd)
{
    if (hWnd == nullptr || !::IsWindow(hWnd))
        return nullptr;
    CHandleMap& map = AfxGetModuleState()->m_handleMap;
    if (CWnd* pWnd = map.lookupPermanent(hWnd))
        return pWnd->IsKindOf(T::GetThisClass()) ? static_cast<T*>(pWnd) : nullptr;
    map.pruneTemporaries();
    CWnd* pTemp = map.temporary(hWnd, T::GetThisClass(), [] { return std::unique_ptr<CWnd>(std::make_unique<T>()); });
    return static_cast<T*>(pTemp);
}
