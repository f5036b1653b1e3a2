// The C edge's view of a device context: its canvas.
#include "platform/user/DeviceContext.h"

#include "platform/user/WindowManager.h"

namespace platform::user {

gfx::Canvas* canvasFromDC(HDC hdc) {
    DeviceContext* dc = WindowManager::instance().painter().find(hdc);
    return dc ? dc->canvas.get() : nullptr;
}

}  // namespace platform::user
