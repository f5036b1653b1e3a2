// The C edge for stock cursors and icons and for system metrics.
#include <string>

#include "platform/user/IconLoader.h"
#include "platform/user/Resources.h"
#include "platform/user/StockObjects.h"
#include "platform/user/WindowManager.h"

using platform::user::manager;
using platform::user::StockObjects;
using platform::user::WindowManager;

HCURSOR LoadCursorW(HINSTANCE, LPCWSTR lpCursorName) {
    if (!lpCursorName || !IS_INTRESOURCE(lpCursorName)) return nullptr;
    return StockObjects::stockCursor(static_cast<WORD>(reinterpret_cast<ULONG_PTR>(lpCursorName)));
}

namespace {

std::u16string iconKey(LPCWSTR name) {
    if (!IS_INTRESOURCE(name)) return std::u16string(name);
    // Built by push_back, not u"#" + string: g++ 12 at -O3 takes that for an overlapping copy.
    std::u16string key = u"#";
    key.push_back(static_cast<char16_t>(reinterpret_cast<ULONG_PTR>(name)));
    return key;
}

// A new handle for an icon group of the program's resources, keeping every image of the group.
HICON loadResourceIcon(LPCWSTR name, int size) {
    const auto id = platform::user::ResourceId::fromPointer(name);
    auto group = platform::user::IconLoader::loadGroup(platform::user::Resources::instance(), id, size);
    if (!group) return nullptr;
    return manager().stock().addIcon(std::move(group->primary), std::move(group->images));
}

}  // namespace

// A null instance asks for a stock icon; the program's instance for one of its resources, shared.
HICON LoadIconW(HINSTANCE hInstance, LPCWSTR lpIconName) {
    if (!lpIconName) return nullptr;
    const bool number = IS_INTRESOURCE(lpIconName);
    if (!hInstance) {
        if (!number) return nullptr;
        return manager().stock().stockIcon(static_cast<WORD>(reinterpret_cast<ULONG_PTR>(lpIconName)));
    }
    // One shared handle per icon size, so that another display scale gets the image made for it.
    const int size = manager().systemMetric(SM_CXICON);
    const std::u16string key = iconKey(lpIconName) + u"#" + std::u16string(1, static_cast<char16_t>(size));
    if (HICON shared = manager().stock().resourceIcon(key)) return shared;
    HICON icon = loadResourceIcon(lpIconName, size);
    if (icon) manager().stock().rememberResourceIcon(key, icon);
    return icon;
}

// Icons only: the group's image nearest to cx (SM_CXICON for 0); LR_SHARED hands out one handle per size.
HANDLE LoadImageW(HINSTANCE hInst, LPCWSTR name, UINT type, int cx, int, UINT fuLoad) {
    if (type != IMAGE_ICON || !name || cx < 0) return nullptr;
    if (!hInst) return IS_INTRESOURCE(name) ? LoadIconW(nullptr, name) : nullptr;
    const int size = cx > 0 ? cx : manager().systemMetric(SM_CXICON);
    const std::u16string key = iconKey(name) + u"@" + std::u16string(1, static_cast<char16_t>(size));
    if (fuLoad & LR_SHARED)
        if (HICON shared = manager().stock().resourceIcon(key)) return shared;
    HICON icon = loadResourceIcon(name, size);
    if (icon && (fuLoad & LR_SHARED)) manager().stock().rememberResourceIcon(key, icon);
    return icon;
}

BOOL DestroyIcon(HICON hIcon) { return manager().stock().destroyIcon(hIcon) ? TRUE : FALSE; }

int GetSystemMetrics(int nIndex) { return manager().systemMetric(nIndex); }
