// SDL key codes to the platform's virtual-key codes, and SDL modifier state to Modifier bits.
#pragma once

#include <cstdint>

namespace platform::host {

// 0 for keys the platform has no code for. Keypad keys are taken by scancode, so that they keep
// their own codes whatever the Num Lock state.
unsigned virtualKeyFromSdl(std::int32_t keycode, int scancode);
unsigned modifiersFromSdl(unsigned sdlModState);

}  // namespace platform::host
