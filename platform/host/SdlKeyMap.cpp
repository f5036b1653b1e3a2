// The key table between SDL and the platform's virtual keys.
#include "platform/host/SdlKeyMap.h"

#include <SDL.h>

#include "platform/host/Host.h"
#include "platform/win32/Messages.h"

namespace platform::host {

namespace {

unsigned keypadKey(int scancode) {
    if (scancode >= SDL_SCANCODE_KP_1 && scancode <= SDL_SCANCODE_KP_9)
        return VK_NUMPAD0 + 1 + static_cast<unsigned>(scancode - SDL_SCANCODE_KP_1);
    switch (scancode) {
        case SDL_SCANCODE_KP_0: return VK_NUMPAD0;
        case SDL_SCANCODE_KP_PLUS: return VK_ADD;
        case SDL_SCANCODE_KP_MINUS: return VK_SUBTRACT;
        case SDL_SCANCODE_KP_MULTIPLY: return VK_MULTIPLY;
        case SDL_SCANCODE_KP_DIVIDE: return VK_DIVIDE;
        case SDL_SCANCODE_KP_PERIOD: return VK_DECIMAL;
        case SDL_SCANCODE_KP_ENTER: return VK_RETURN;
        default: return 0;
    }
}

unsigned namedKey(std::int32_t keycode) {
    switch (keycode) {
        case SDLK_LEFT: return VK_LEFT;
        case SDLK_RIGHT: return VK_RIGHT;
        case SDLK_UP: return VK_UP;
        case SDLK_DOWN: return VK_DOWN;
        case SDLK_HOME: return VK_HOME;
        case SDLK_END: return VK_END;
        case SDLK_PAGEUP: return VK_PRIOR;
        case SDLK_PAGEDOWN: return VK_NEXT;
        case SDLK_SPACE: return VK_SPACE;
        case SDLK_RETURN: return VK_RETURN;
        case SDLK_ESCAPE: return VK_ESCAPE;
        case SDLK_TAB: return VK_TAB;
        case SDLK_BACKSPACE: return VK_BACK;
        case SDLK_DELETE: return VK_DELETE;
        case SDLK_INSERT: return VK_INSERT;
        case SDLK_LSHIFT:
        case SDLK_RSHIFT: return VK_SHIFT;
        case SDLK_LCTRL:
        case SDLK_RCTRL: return VK_CONTROL;
        case SDLK_LALT:
        case SDLK_RALT: return VK_MENU;
        case SDLK_EQUALS:
        case SDLK_PLUS: return VK_OEM_PLUS;
        case SDLK_MINUS: return VK_OEM_MINUS;
        default: return 0;
    }
}

}  // namespace

unsigned virtualKeyFromSdl(std::int32_t keycode, int scancode) {
    if (const unsigned keypad = keypadKey(scancode)) return keypad;
    if (keycode >= SDLK_a && keycode <= SDLK_z) return 'A' + static_cast<unsigned>(keycode - SDLK_a);
    if (keycode >= SDLK_0 && keycode <= SDLK_9) return '0' + static_cast<unsigned>(keycode - SDLK_0);
    if (keycode >= SDLK_F1 && keycode <= SDLK_F12) return VK_F1 + static_cast<unsigned>(keycode - SDLK_F1);
    if (keycode >= SDLK_F13 && keycode <= SDLK_F24) return VK_F1 + 12 + static_cast<unsigned>(keycode - SDLK_F13);
    return namedKey(keycode);
}

unsigned modifiersFromSdl(unsigned sdlModState) {
    unsigned modifiers = 0;
    if (sdlModState & KMOD_SHIFT) modifiers |= ModShift;
    if (sdlModState & KMOD_CTRL) modifiers |= ModControl;
    if (sdlModState & KMOD_ALT) modifiers |= ModAlt;
    return modifiers;
}

}  // namespace platform::host
