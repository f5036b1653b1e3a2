// SDL key codes to the platform's virtual-key codes and layout characters, SDL modifier state to
// Modifier bits, and SDL's UTF-8 text to the platform's UTF-16.
#pragma once

#include <cstdint>
#include <string>

namespace platform::host {

// 0 for keys the platform has no code for. Keypad keys are taken by scancode, so that they keep
// their own codes whatever the Num Lock state.
unsigned virtualKeyFromSdl(std::int32_t keycode, int scancode);
unsigned modifiersFromSdl(unsigned sdlModState);
// Shift, Ctrl, Alt, the logo keys and AltGr (Mode): the keys SDL replays when a window takes the focus.
bool isModifierKey(std::int32_t keycode);
// The character the layout puts on the key (SDL's key code of a printable key), or 0.
char32_t keyCharacterFromSdl(std::int32_t keycode);
// Malformed UTF-8 gives nothing.
std::u16string textFromSdl(const char* utf8);

}  // namespace platform::host
