// The C edge for stock cursors and icons and for system metrics.
#include <string>

#include "platform/user/IconLoader.h"
#include "platform/user/Resources.h"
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

// A null instance asks for a stock icon; the program's instance for one of its resources.
HICON LoadIconW(HINSTANCE hInstance, LPCWSTR lpIconName) {
    if (!lpIconName) return nullptr;
    const bool number = IS_INTRESOURCE(lpIconName);
    if (!hInstance) {
        if (!number) return nullptr;
        return manager().stock().stockIcon(static_cast<WORD>(reinterpret_cast<ULONG_PTR>(lpIconName)));
    }
    const std::u16string key = number ? u"#" + std::u16string(1, static_cast<char16_t>(reinterpret_cast<ULONG_PTR>(lpIconName)))
                                      : std::u16string(lpIconName);
    if (HICON shared = manager().stock().resourceIcon(key)) return shared;
    const auto name = platform::user::ResourceId::fromPointer(lpIconName);
    auto image = platform::user::IconLoader::load(platform::user::Resources::instance(), name, manager().systemMetric(SM_CXICON));
    if (!image) return nullptr;
    HICON icon = manager().stock().addIcon(std::move(*image));
    manager().stock().rememberResourceIcon(key, icon);
    return icon;
}

BOOL DestroyIcon(HICON hIcon) { return manager().stock().destroyIcon(hIcon) ? TRUE : FALSE; }

int GetSystemMetrics(int nIndex) { return manager().systemMetric(nIndex); }
