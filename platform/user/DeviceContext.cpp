// The services the controls are offered: a device context's canvas, a font handle's font, the scale.
#include "platform/user/DeviceContext.h"

#include "platform/user/WindowManager.h"

namespace platform::user {

gfx::Canvas* canvasFromDC(HDC hdc) {
    DeviceContext* dc = WindowManager::instance().painter().find(hdc);
    return dc ? dc->canvas.get() : nullptr;
}

gfx::Font fontFromHandle(HFONT font) {
    StockObjects& stock = WindowManager::instance().stock();
    if (const gfx::Font* found = stock.font(font)) return *found;
    const gfx::Font* fallback = stock.font(stock.stockFont(DEFAULT_GUI_FONT));
    return fallback ? *fallback : gfx::Font{};
}

const DisplayScale& displayScale() { return WindowManager::instance().scale(); }

}  // namespace platform::user
