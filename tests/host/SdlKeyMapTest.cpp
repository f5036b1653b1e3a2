// The SDL key table: the keys the list and the dialogs react to get the platform's codes.
#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/host/Host.h"
#include "platform/host/SdlKeyMap.h"
#include "platform/win32/Messages.h"

namespace platform::host {
namespace {

// Checks the conversions from SDL's keycodes, scancodes, text and modifier bits to the platform's
// own values. Key codes are tested as a table: each row becomes one run of a parameterized test,
// named after the row. The character, text and modifier conversions are called directly with plain
// values, so no window or event queue is needed.
struct KeyCase {
    // Becomes part of the test's name, so it must be unique in the table and hold only letters,
    // digits and underscores.
    const char* name;
    SDL_Keycode keycode;
    SDL_Scancode scancode;
    // 0 stands for a key that has no platform code.
    unsigned expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in KeyCase's namespace;
// without it a failure would print the struct's raw bytes.
void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

class SdlKeyMapTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(SdlKeyMapTest, MapsToThePlatformCode) {
    const KeyCase& c = GetParam();
    // Neither code decides alone. SDLK_q on the A key's scancode gives 'Q', by keycode;
    // SDLK_INSERT on the keypad 0 scancode gives VK_NUMPAD0, by place; 0xE4 names no platform key,
    // so its place gives VK_OEM_7.
    EXPECT_EQ(virtualKeyFromSdl(c.keycode, c.scancode), c.expected);
}

// The lambda at the end supplies the row names in place of running numbers, so a failing key can
// be read from the test's name.
INSTANTIATE_TEST_SUITE_P(
    Keys, SdlKeyMapTest,
    ::testing::Values(
        KeyCase{"LetterA", SDLK_a, SDL_SCANCODE_A, 'A'}, KeyCase{"LetterZ", SDLK_z, SDL_SCANCODE_Z, 'Z'},
        KeyCase{"Digit7", SDLK_7, SDL_SCANCODE_7, '7'}, KeyCase{"F1", SDLK_F1, SDL_SCANCODE_F1, VK_F1},
        KeyCase{"F4", SDLK_F4, SDL_SCANCODE_F4, VK_F4}, KeyCase{"F13", SDLK_F13, SDL_SCANCODE_F13, VK_F1 + 12},
        KeyCase{"Left", SDLK_LEFT, SDL_SCANCODE_LEFT, VK_LEFT}, KeyCase{"Down", SDLK_DOWN, SDL_SCANCODE_DOWN, VK_DOWN},
        KeyCase{"PageUp", SDLK_PAGEUP, SDL_SCANCODE_PAGEUP, VK_PRIOR},
        KeyCase{"PageDown", SDLK_PAGEDOWN, SDL_SCANCODE_PAGEDOWN, VK_NEXT},
        KeyCase{"Home", SDLK_HOME, SDL_SCANCODE_HOME, VK_HOME}, KeyCase{"End", SDLK_END, SDL_SCANCODE_END, VK_END},
        KeyCase{"Space", SDLK_SPACE, SDL_SCANCODE_SPACE, VK_SPACE},
        KeyCase{"Enter", SDLK_RETURN, SDL_SCANCODE_RETURN, VK_RETURN},
        KeyCase{"Escape", SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, VK_ESCAPE},
        KeyCase{"Tab", SDLK_TAB, SDL_SCANCODE_TAB, VK_TAB},
        KeyCase{"Backspace", SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, VK_BACK},
        KeyCase{"Delete", SDLK_DELETE, SDL_SCANCODE_DELETE, VK_DELETE},
        KeyCase{"Insert", SDLK_INSERT, SDL_SCANCODE_INSERT, VK_INSERT},
        KeyCase{"RightShift", SDLK_RSHIFT, SDL_SCANCODE_RSHIFT, VK_SHIFT},
        KeyCase{"LeftCtrl", SDLK_LCTRL, SDL_SCANCODE_LCTRL, VK_CONTROL},
        KeyCase{"LeftAlt", SDLK_LALT, SDL_SCANCODE_LALT, VK_MENU},
        KeyCase{"KeypadPlus", SDLK_KP_PLUS, SDL_SCANCODE_KP_PLUS, VK_ADD},
        KeyCase{"KeypadMinus", SDLK_KP_MINUS, SDL_SCANCODE_KP_MINUS, VK_SUBTRACT},
        KeyCase{"KeypadTimes", SDLK_KP_MULTIPLY, SDL_SCANCODE_KP_MULTIPLY, VK_MULTIPLY},
        KeyCase{"KeypadDivide", SDLK_KP_DIVIDE, SDL_SCANCODE_KP_DIVIDE, VK_DIVIDE},
        KeyCase{"KeypadPoint", SDLK_KP_PERIOD, SDL_SCANCODE_KP_PERIOD, VK_DECIMAL},
        KeyCase{"Keypad0", SDLK_KP_0, SDL_SCANCODE_KP_0, VK_NUMPAD0},
        KeyCase{"Keypad9", SDLK_KP_9, SDL_SCANCODE_KP_9, VK_NUMPAD0 + 9},
        // Num Lock off: the keypad key still has its own code.
        KeyCase{"Keypad0WithoutNumLock", SDLK_INSERT, SDL_SCANCODE_KP_0, VK_NUMPAD0},
        KeyCase{"MainPlus", SDLK_EQUALS, SDL_SCANCODE_EQUALS, VK_OEM_PLUS},
        // Other layouts: keys by their place where the layout types something else there.
        KeyCase{"GermanAUmlaut", 0xE4, SDL_SCANCODE_APOSTROPHE, VK_OEM_7},
        KeyCase{"GermanSharpS", 0xDF, SDL_SCANCODE_MINUS, VK_OEM_MINUS},
        KeyCase{"GermanUUmlaut", 0xFC, SDL_SCANCODE_LEFTBRACKET, VK_OEM_4},
        KeyCase{"FrenchDigitRowEAcute", 0xE9, SDL_SCANCODE_2, '2'},
        KeyCase{"FrenchDigitRowAmpersand", SDLK_AMPERSAND, SDL_SCANCODE_1, '1'},
        KeyCase{"FrenchQOnTheAKey", SDLK_q, SDL_SCANCODE_A, 'Q'},
        KeyCase{"FrenchComma", SDLK_COMMA, SDL_SCANCODE_M, VK_OEM_COMMA},
        KeyCase{"Unmapped", SDLK_CAPSLOCK, SDL_SCANCODE_CAPSLOCK, 0u}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SdlKeyCharacterTest, PrintableKeysCarryTheLayoutsCharacterAndOthersNone) {
    EXPECT_EQ(keyCharacterFromSdl(SDLK_a), U'a');
    EXPECT_EQ(keyCharacterFromSdl(0xF6), U'\u00F6');  // ö on a German layout
    EXPECT_EQ(keyCharacterFromSdl(SDLK_SPACE), U' ');
    // Return and Delete have keycodes that are control characters, 13 and 127, so a plain range
    // check on Unicode values would let them through.
    EXPECT_EQ(keyCharacterFromSdl(SDLK_RETURN), 0u);
    EXPECT_EQ(keyCharacterFromSdl(SDLK_DELETE), 0u);
    EXPECT_EQ(keyCharacterFromSdl(SDLK_LEFT), 0u);
    // The keypad plus gets no character although it types one: its keycode is built from the
    // scancode and is not a Unicode value.
    EXPECT_EQ(keyCharacterFromSdl(SDLK_KP_PLUS), 0u);
}

TEST(SdlTextTest, Utf8BecomesUtf16AndMalformedTextNothing) {
    // Seven bytes become four UTF-16 units: one for a, one for the two-byte character, and a
    // surrogate pair for the four-byte one.
    EXPECT_EQ(textFromSdl("a\xC3\xA9\xF0\x9F\x98\x80"), u"a\u00E9\U0001F600");
    EXPECT_EQ(textFromSdl(""), u"");
    // A lead byte with nothing after it gives empty text, not a replacement character.
    EXPECT_EQ(textFromSdl("\xC3"), u"");
    EXPECT_EQ(textFromSdl(nullptr), u"");
}

TEST(SdlModifiersTest, EitherSideCountsAndOtherStatesAreIgnored) {
    EXPECT_EQ(modifiersFromSdl(KMOD_LSHIFT), unsigned(ModShift));
    // Num Lock and Caps Lock arrive in the same bit set as the held keys and must not leak into
    // the result.
    EXPECT_EQ(modifiersFromSdl(KMOD_RCTRL | KMOD_NUM), unsigned(ModControl));
    EXPECT_EQ(modifiersFromSdl(KMOD_RALT | KMOD_LSHIFT | KMOD_CAPS), unsigned(ModAlt | ModShift));
    EXPECT_EQ(modifiersFromSdl(KMOD_NONE), 0u);
}

}  // namespace
}  // namespace platform::host
