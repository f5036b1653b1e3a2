// CHandleMap: which framework object stands for which window, permanent and temporary.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <unordered_map>
#include <utility>

#include "platform/win32/Win32.h"

class CWnd;
struct CRuntimeClass;

// Permanent entries are the objects attached to their windows; temporary entries are wrappers
// made for windows that nobody attached, owned here until their window is gone or the map is
// cleaned at idle time. The procedure a window had before the framework took it over is kept
// by handle as well, so the window still reaches it after its object has let go.
class CHandleMap {
public:
    CHandleMap() = default;
    CHandleMap(const CHandleMap&) = delete;
    CHandleMap& operator=(const CHandleMap&) = delete;
    ~CHandleMap();

    CWnd* lookupPermanent(HWND hWnd) const;
    void setPermanent(HWND hWnd, CWnd* pWnd);
    // Removes the entry only when it still names pWnd.
    void removePermanent(HWND hWnd, const CWnd* pWnd);

    // The temporary wrapper of the given class for hWnd, made with create() when missing.
    CWnd* temporary(HWND hWnd, const CRuntimeClass* pClass, const std::function<std::unique_ptr<CWnd>()>& create);
    // Deletes the temporaries of windows that no longer exist.
    void pruneTemporaries();
    // Deletes every temporary.
    void deleteTemporaries();

    void setSuperProc(HWND hWnd, WNDPROC pfnSuper);
    WNDPROC superProc(HWND hWnd) const;
    void removeSuperProc(HWND hWnd);

private:
    static void release(std::unique_ptr<CWnd>& pWnd);

    std::unordered_map<HWND, CWnd*> m_permanent;
    std::map<std::pair<HWND, const CRuntimeClass*>, std::unique_ptr<CWnd>> m_temporary;
    std::unordered_map<HWND, WNDPROC> m_superProcs;
};
