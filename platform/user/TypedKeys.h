// What the recent key presses typed, for TranslateMessage and the menus' mnemonics.
//
// A key press's characters are the text the host's text input gave for it, so a German or French
// layout, dead keys and input methods give what the user typed. Keys without text still make the
// control characters of the keyboard (Enter, Tab, Escape, Backspace, Ctrl+letter), and Alt+key, for
// which hosts mostly give no text, the character the layout puts on the key. Nothing else is made up.
#pragma once

#include <deque>
#include <string>

#include "platform/host/Host.h"
#include "platform/win32/Win32.h"

namespace platform::user {

class TypedKeys {
public:
    // A host key press has become this WM_KEYDOWN or WM_SYSKEYDOWN.
    void pressed(const MSG& keyDown, const host::InputEvent& event);
    // The characters TranslateMessage posts for a key press, in order (UTF-16: a character outside the
    // BMP is a surrogate pair). A message that no host key press made (a program's own) gets the
    // control characters only, with the modifiers held now.
    std::u16string charactersOf(const MSG& keyDown, unsigned heldModifiers) const;
    // The character a key press chooses a mnemonic with: the first it typed, else the one on the key;
    // 0 for none (Ctrl held, a key without a character).
    char32_t mnemonicOf(const MSG& keyDown, unsigned heldModifiers) const;
    void clear() { m_presses.clear(); }

private:
    struct Press {
        MSG message{};
        std::u16string text;
        char32_t keyCharacter = 0;
        unsigned modifiers = 0;
    };
    const Press* find(const MSG& keyDown) const;

    std::deque<Press> m_presses;  // the newest last; a few are enough for the keys not yet translated
};

}  // namespace platform::user
