// The key presses' text and the rules that make characters of a key press with or without it.
#include "platform/user/TypedKeys.h"

#include <glib.h>

#include <string_view>

namespace platform::user {

namespace {

constexpr std::size_t kRememberedPresses = 64;

bool isKeyDown(UINT message) { return message == WM_KEYDOWN || message == WM_SYSKEYDOWN; }

bool isHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool isLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// What keys make without text, on every layout.
char16_t controlCharacterOf(unsigned vk, bool controlHeld) {
    switch (vk) {
    case VK_RETURN: return u'\r';
    case VK_TAB: return u'\t';
    case VK_ESCAPE: return 27;
    case VK_BACK: return 8;
    default: break;
    }
    if (controlHeld && vk >= 'A' && vk <= 'Z') return static_cast<char16_t>(vk - 'A' + 1);
    return 0;
}

std::u16string utf16(char32_t c) {
    if (c < 0x10000) return std::u16string(1, static_cast<char16_t>(c));
    const char32_t offset = c - 0x10000;
    return {static_cast<char16_t>(0xD800 + (offset >> 10)), static_cast<char16_t>(0xDC00 + (offset & 0x3FF))};
}

char32_t firstCharacter(std::u16string_view text) {
    if (text.empty()) return 0;
    if (text.size() >= 2 && isHighSurrogate(text[0]) && isLowSurrogate(text[1]))
        return 0x10000 + ((static_cast<char32_t>(text[0]) - 0xD800) << 10) + (static_cast<char32_t>(text[1]) - 0xDC00);
    return text[0];
}

// Ctrl without Alt makes control characters, not text; Ctrl with Alt is AltGr on some hosts.
bool controlOnly(unsigned modifiers) { return (modifiers & host::ModControl) && !(modifiers & host::ModAlt); }

}  // namespace

void TypedKeys::pressed(const MSG& keyDown, const host::InputEvent& event) {
    if (!isKeyDown(keyDown.message)) return;
    m_presses.push_back(Press{keyDown, event.text, event.keyCharacter, event.modifiers});
    if (m_presses.size() > kRememberedPresses) m_presses.pop_front();
}

const TypedKeys::Press* TypedKeys::find(const MSG& keyDown) const {
    for (auto it = m_presses.rbegin(); it != m_presses.rend(); ++it) {
        const MSG& m = it->message;
        if (m.hwnd == keyDown.hwnd && m.message == keyDown.message && m.wParam == keyDown.wParam &&
            m.lParam == keyDown.lParam && m.time == keyDown.time)
            return &*it;
    }
    return nullptr;
}

std::u16string TypedKeys::charactersOf(const MSG& keyDown, unsigned heldModifiers) const {
    if (!isKeyDown(keyDown.message)) return {};
    const Press* press = find(keyDown);
    const unsigned modifiers = press ? press->modifiers : heldModifiers;
    const unsigned vk = static_cast<unsigned>(keyDown.wParam);
    if (press && !press->text.empty() && !controlOnly(modifiers)) return press->text;
    if (const char16_t control = controlCharacterOf(vk, controlOnly(modifiers))) return std::u16string(1, control);
    // Alt+key, for the mnemonics: hosts mostly give no text for it, the layout still has the key's character.
    if (keyDown.message == WM_SYSKEYDOWN && press && press->keyCharacter && !(modifiers & host::ModControl)) {
        const bool shift = (modifiers & host::ModShift) != 0;
        return utf16(shift ? static_cast<char32_t>(g_unichar_toupper(press->keyCharacter)) : press->keyCharacter);
    }
    return {};
}

char32_t TypedKeys::mnemonicOf(const MSG& keyDown, unsigned heldModifiers) const {
    if (!isKeyDown(keyDown.message)) return 0;
    const Press* press = find(keyDown);
    if (controlOnly(press ? press->modifiers : heldModifiers)) return 0;
    if (press) return press->text.empty() ? press->keyCharacter : firstCharacter(press->text);
    // A program's own key message names a letter or digit by its code.
    const unsigned vk = static_cast<unsigned>(keyDown.wParam);
    if (vk >= 'A' && vk <= 'Z') return U'a' + (vk - 'A');
    if (vk >= '0' && vk <= '9') return vk;
    return 0;
}

}  // namespace platform::user
