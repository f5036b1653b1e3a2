// The changes of a window's state that its procedure, the C edge and the loops ask the window manager
// for, so that each part changes only what it owns and the repaint goes with the change.
#include "platform/user/WindowManager.h"

namespace platform::user {

bool WindowManager::setEnabled(Window& window, bool enabled) {
    const bool wasDisabled = !window.isEnabledFlag();
    if (enabled == wasDisabled) {
        if (enabled) window.style &= ~WS_DISABLED;
        else window.style |= WS_DISABLED;
    }
    return wasDisabled;
}

void WindowManager::setCaptionActive(Window& window, bool active) {
    if (window.ncActive == active) return;
    window.ncActive = active;
    m_painter.invalidateFrame(window);
}

void WindowManager::setPressedCaptionButton(Window& window, int hit) {
    if (window.pressedButton == hit) return;
    window.pressedButton = hit;
    m_painter.invalidateFrame(window);
}

}  // namespace platform::user
