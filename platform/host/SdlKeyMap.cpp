// The key table between SDL and the platform's virtual keys, and SDL's text in UTF-16.
#include "platform/host/SdlKeyMap.h"

#include <SDL.h>
#include <glib.h>

#include "platform/host/Host.h"
#include "platform/win32/Messages.h"

namespace platform::host {

namespace {

// Turns SDL's keyboard input into the platform's terms: virtual-key codes, modifier bits, layout
// characters and UTF-16 text. virtualKeyFromSdl tries its sources in a fixed order: keypad
// scancodes, then the character or name in the key code, and last the key's place on the keyboard.
// The first nonzero answer wins, so 0 means "not mine" in the helpers and "no code" to the caller.
// Nothing here keeps state, so the functions can be called in any order.
unsigned keypadKey(int scancode) {
    if (scancode >= SDL_SCANCODE_KP_1 && scancode <= SDL_SCANCODE_KP_9)
        return VK_NUMPAD0 + 1 + static_cast<unsigned>(scancode - SDL_SCANCODE_KP_1);
    switch (scancode) {
    // SDL numbers keypad 0 after keypad 9, so it falls outside the range above and needs its own
    // case.
    case SDL_SCANCODE_KP_0: return VK_NUMPAD0;
    case SDL_SCANCODE_KP_PLUS: return VK_ADD;
    case SDL_SCANCODE_KP_MINUS: return VK_SUBTRACT;
    case SDL_SCANCODE_KP_MULTIPLY: return VK_MULTIPLY;
    case SDL_SCANCODE_KP_DIVIDE: return VK_DIVIDE;
    case SDL_SCANCODE_KP_PERIOD: return VK_DECIMAL;
    // Both Enter keys give VK_RETURN; the result alone does not tell them apart.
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
    // Left and right variants fold into the one general code, here and for Ctrl and Alt below.
    case SDLK_LSHIFT:
    case SDLK_RSHIFT: return VK_SHIFT;
    case SDLK_LCTRL:
    case SDLK_RCTRL: return VK_CONTROL;
    case SDLK_LALT:
    case SDLK_RALT: return VK_MENU;
    // Layouts differ in which of the two characters the key types unshifted, so both lead to the
    // same code.
    case SDLK_EQUALS:
    case SDLK_PLUS: return VK_OEM_PLUS;
    case SDLK_MINUS: return VK_OEM_MINUS;
    case SDLK_COMMA: return VK_OEM_COMMA;
    case SDLK_PERIOD: return VK_OEM_PERIOD;
    default: return 0;
    }
}

// The keys whose characters vary most between layouts (the German one has its umlauts there), by
// where they sit on the keyboard.
unsigned layoutKey(int scancode) {
    // SDL's scancodes run 1 to 9 and then 0, so 0 has a case of its own below.
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9)
        return '1' + static_cast<unsigned>(scancode - SDL_SCANCODE_1);
    switch (scancode) {
    case SDL_SCANCODE_0: return '0';  // a French layout's top row types symbols, yet its keys are digits
    case SDL_SCANCODE_SEMICOLON: return VK_OEM_1;
    case SDL_SCANCODE_SLASH: return VK_OEM_2;
    case SDL_SCANCODE_GRAVE: return VK_OEM_3;
    case SDL_SCANCODE_LEFTBRACKET: return VK_OEM_4;
    case SDL_SCANCODE_BACKSLASH: return VK_OEM_5;
    case SDL_SCANCODE_RIGHTBRACKET: return VK_OEM_6;
    case SDL_SCANCODE_APOSTROPHE: return VK_OEM_7;
    case SDL_SCANCODE_NONUSBACKSLASH: return VK_OEM_102;
    case SDL_SCANCODE_COMMA: return VK_OEM_COMMA;
    case SDL_SCANCODE_PERIOD: return VK_OEM_PERIOD;
    case SDL_SCANCODE_MINUS: return VK_OEM_MINUS;
    case SDL_SCANCODE_EQUALS: return VK_OEM_PLUS;
    default: return 0;
    }
}

}  // namespace

// Letters go by the key code, so they follow the layout: the key typing z on a German keyboard
// gives 'Z' although it sits where a US one has Y.
unsigned virtualKeyFromSdl(std::int32_t keycode, int scancode) {
    // Must come first: the later steps look at the key code and would miss what only the scancode
    // tells about a keypad key.
    if (const unsigned keypad = keypadKey(scancode)) return keypad;
    if (keycode >= SDLK_a && keycode <= SDLK_z) return 'A' + static_cast<unsigned>(keycode - SDLK_a);
    if (keycode >= SDLK_0 && keycode <= SDLK_9) return '0' + static_cast<unsigned>(keycode - SDLK_0);
    if (keycode >= SDLK_F1 && keycode <= SDLK_F12) return VK_F1 + static_cast<unsigned>(keycode - SDLK_F1);
    // SDL's codes for F13 to F24 do not follow on from F12, while the virtual keys do; F13 gives
    // VK_F1 + 12 and F24 gives VK_F1 + 23.
    if (keycode >= SDLK_F13 && keycode <= SDLK_F24) return VK_F1 + 12 + static_cast<unsigned>(keycode - SDLK_F13);
    if (const unsigned named = namedKey(keycode)) return named;
    // Position decides only for keys that type a character. The French key typing & has scancode
    // 1, got no answer above, and becomes '1' here.
    return keyCharacterFromSdl(keycode) ? layoutKey(scancode) : 0;
}

// Return, Tab, Escape and Backspace have codes below the space and count as keys without a
// character; Delete is 127 and has to be named separately.
char32_t keyCharacterFromSdl(std::int32_t keycode) {
    // Key codes of keys without a character of their own carry the scancode mask.
    if (keycode < SDLK_SPACE || keycode == SDLK_DELETE || (keycode & SDLK_SCANCODE_MASK)) return 0;
    return static_cast<char32_t>(keycode);
}

std::u16string textFromSdl(const char* utf8) {
    if (!utf8 || !*utf8) return {};
    glong written = 0;
    // The -1 makes GLib read up to the terminating zero. Malformed input gives null, and `written`
    // counts UTF-16 units, not characters: an emoji of four UTF-8 bytes counts as two.
    gunichar2* utf16 = g_utf8_to_utf16(utf8, -1, nullptr, &written, nullptr);
    if (!utf16) return {};
    std::u16string text(reinterpret_cast<const char16_t*>(utf16), static_cast<std::size_t>(written));
    // GLib allocated the buffer, so it goes back through g_free, and only after the string has
    // copied it.
    g_free(utf16);
    return text;
}

// Each KMOD mask covers the left and the right key, so either sets the bit. Caps Lock, Num Lock,
// the logo keys and AltGr's mode bit are dropped.
unsigned modifiersFromSdl(unsigned sdlModState) {
    unsigned modifiers = 0;
    if (sdlModState & KMOD_SHIFT) modifiers |= ModShift;
    if (sdlModState & KMOD_CTRL) modifiers |= ModControl;
    if (sdlModState & KMOD_ALT) modifiers |= ModAlt;
    return modifiers;
}

// Wider than modifiersFromSdl: the logo keys and Mode count as modifiers here although they have
// no modifier bit there.
bool isModifierKey(std::int32_t keycode) {
    switch (keycode) {
    case SDLK_LSHIFT:
    case SDLK_RSHIFT:
    case SDLK_LCTRL:
    case SDLK_RCTRL:
    case SDLK_LALT:
    case SDLK_RALT:
    case SDLK_LGUI:
    case SDLK_RGUI:
    case SDLK_MODE: return true;
    default: return false;
    }
}

}  // namespace platform::host
