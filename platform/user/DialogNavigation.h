// The order in which the dialog keys move through a dialog's controls: tab stops, groups, mnemonics.
#pragma once

#include "platform/win32/Win32.h"

namespace platform::user {

// A control the keyboard can reach: visible and enabled itself (the dialog may still be hidden).
bool isReachable(HWND control);

// The next (or previous) reachable WS_TABSTOP control after `from`, wrapping around; from the start
// (or the end) when `from` is null or not a control of the dialog. Null when there is none.
HWND nextTabItem(HWND dialog, HWND from, bool previous);
// The next (or previous) reachable control in `from`'s group, which runs from a WS_GROUP control up
// to the next one, wrapping within the group and passing over labels; `from` itself when it is alone.
HWND nextGroupItem(HWND dialog, HWND from, bool previous);
// The control whose caption marks `key` as its mnemonic (&X), compared without regard to case in any script; for a
// static label, the control after it that can take the focus. Null when none does.
HWND mnemonicTarget(HWND dialog, char32_t key, bool& isButton);

}  // namespace platform::user
