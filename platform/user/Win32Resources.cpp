// The C edge for stock cursors and icons and for system metrics.
#include "platform/user/StockObjects.h"
#include "platform/user/WindowManager.h"

using platform::user::StockObjects;
using platform::user::WindowManager;

namespace {

WindowManager& manager() { return WindowManager::instance(); }

}  // namespace

HCURSOR LoadCursorW(HINSTANCE, LPCWSTR lpCursorName) {
    if (!lpCursorName || !IS_INTRESOURCE(lpCursorName)) return nullptr;
    return StockObjects::stockCursor(static_cast<WORD>(reinterpret_cast<ULONG_PTR>(lpCursorName)));
}

HICON LoadIconW(HINSTANCE, LPCWSTR lpIconName) {
    if (!lpIconName || !IS_INTRESOURCE(lpIconName)) return nullptr;
    return manager().stock().stockIcon(static_cast<WORD>(reinterpret_cast<ULONG_PTR>(lpIconName)));
}

BOOL DestroyIcon(HICON hIcon) { return manager().stock().destroyIcon(hIcon) ? TRUE : FALSE; }

int GetSystemMetrics(int nIndex) { return manager().systemMetric(nIndex); }
