// Characters from the host's text input: what a key press typed arrives as WM_CHAR right after its
// WM_KEYDOWN, whatever the layout; keys without text make only the keyboard's control characters, and
// Alt+key the WM_SYSCHAR of the character the layout puts on the key.
#include <functional>
#include <string>
#include <vector>

#include "tests/support/HeadlessFixture.h"
#include "tests/user/TestWindow.h"

namespace {

using platform::host::HeadlessHost;
using platform::host::ModAlt;
using platform::host::ModControl;
using platform::host::ModShift;

// Feeds key presses and text to the headless host and records the keyboard messages that reach a
// focused window, each as a Seen. Some tests compare the whole record, to check that a character
// comes directly after its key press; others reduce it to the characters with typed(). Input is
// queued first and delivered by pump, which also translates keys into characters. The last test
// runs its own loop without that translation.
struct Seen {
    UINT message;
    WPARAM wParam;
    bool operator==(const Seen&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Seen.
// Without it a failure would show raw bytes instead of message numbers.
void PrintTo(const Seen& seen, std::ostream* os) {
    *os << std::hex << "{0x" << seen.message << ", 0x" << seen.wParam << "}";
}

// The range holds key presses, releases and characters, both the plain messages and the system
// ones that come with Alt.
bool isKeyboardMessage(UINT message) { return message >= WM_KEYFIRST && message <= WM_KEYLAST; }
bool isCharacter(UINT message) { return message == WM_CHAR || message == WM_SYSCHAR; }

class TextInputTest : public testwin::WindowTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        testwin::registerClass(u"TextTest");
        window = testwin::create(u"TextTest", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 100, 100, nullptr, 0,
                                 [this](HWND, UINT m, WPARAM w, LPARAM) -> std::optional<LRESULT> {
                                     // Recorded and then passed on, so the default procedure still
                                     // sees every key.
                                     if (isKeyboardMessage(m)) seen.push_back({m, w});
                                     return std::nullopt;
                                 });
        // Keyboard messages go to the window with the focus. What arrives up to the end of the
        // setup is cleared, so a test starts with an empty record.
        SetFocus(window);
        pump();
        seen.clear();
    }

    // What the window got as characters, in order.
    std::u16string typed() const {
        std::u16string result;
        // One message carries one UTF-16 unit, so a character outside the BMP takes two of them.
        for (const Seen& s : seen)
            if (isCharacter(s.message)) result.push_back(static_cast<char16_t>(s.wParam));
        return result;
    }

    // Presses the modifier keys, runs the input, releases them.
    void withModifiers(unsigned modifiers, const std::function<void()>& input) {
        const std::pair<unsigned, unsigned> keys[] = {
            {ModControl, VK_CONTROL}, {ModAlt, VK_MENU}, {ModShift, VK_SHIFT}};
        for (const auto& [bit, vk] : keys)
            if (modifiers & bit) host().keyDown(vk);
        input();
        for (const auto& [bit, vk] : keys)
            if (modifiers & bit) host().keyUp(vk);
        pump();
    }

    HWND window = nullptr;
    std::vector<Seen> seen;
};

TEST_F(TextInputTest, TypedTextArrivesAsCharactersRightAfterTheKeyThatTypedIt) {
    const struct {
        const char* name;
        std::function<void(HeadlessHost&)> input;
        // The full record in order. For U+1F600 the pair is worked out from 0xF600, what is left
        // after taking off 0x10000: its upper ten bits 0x3D give 0xD83D, its lower ten bits 0x200
        // give 0xDE00.
        std::vector<Seen> expected;
    } cases[] = {
        {"German a umlaut",
         [](HeadlessHost& h) { h.typeKey(VK_OEM_7, u"\u00E4"); },
         {{WM_KEYDOWN, VK_OEM_7}, {WM_CHAR, 0xE4}, {WM_KEYUP, VK_OEM_7}}},
        {"French e acute on the 2 key",
         [](HeadlessHost& h) { h.typeKey('2', u"\u00E9"); },
         {{WM_KEYDOWN, '2'}, {WM_CHAR, 0xE9}, {WM_KEYUP, '2'}}},
        {"German sharp s",
         [](HeadlessHost& h) { h.typeKey(VK_OEM_MINUS, u"\u00DF"); },
         {{WM_KEYDOWN, VK_OEM_MINUS}, {WM_CHAR, 0xDF}, {WM_KEYUP, VK_OEM_MINUS}}},
        {"dead circumflex, then e composes",
         [](HeadlessHost& h) {
             h.keyDown(VK_OEM_6);  // the dead key types nothing of its own
             h.keyUp(VK_OEM_6);
             // Only the composed character arrives, with the key that completed it; the dead key
             // leaves just its press and release.
             h.typeKey('E', u"\u00EA");
         },
         {{WM_KEYDOWN, VK_OEM_6}, {WM_KEYUP, VK_OEM_6}, {WM_KEYDOWN, 'E'}, {WM_CHAR, 0xEA}, {WM_KEYUP, 'E'}}},
        {"dead circumflex, then x does not compose: both in one event",
         [](HeadlessHost& h) { h.typeKey('X', u"^x"); },
         {{WM_KEYDOWN, 'X'}, {WM_CHAR, '^'}, {WM_CHAR, 'x'}, {WM_KEYUP, 'X'}}},
        {"outside the BMP: a surrogate pair",
         [](HeadlessHost& h) { h.typeText(u"\U0001F600"); },
         {{WM_KEYDOWN, VK_PACKET}, {WM_CHAR, 0xD83D}, {WM_CHAR, 0xDE00}, {WM_KEYUP, VK_PACKET}}},
        {"presses that overlap keep each text with its key",
         [](HeadlessHost& h) {
             // The second key goes down while the first is still held. Each text follows its own
             // press, so neither may wait for a release or move to the other key.
             h.keyDown('A');
             h.text(u"a");
             h.keyDown('B');
             h.text(u"b");
             h.keyUp('A');
             h.keyUp('B');
         },
         {{WM_KEYDOWN, 'A'}, {WM_CHAR, 'a'}, {WM_KEYDOWN, 'B'}, {WM_CHAR, 'b'}, {WM_KEYUP, 'A'}, {WM_KEYUP, 'B'}}},
        {"Enter whose host sends its text too: one character",
         [](HeadlessHost& h) { h.typeKey(VK_RETURN, u"\r"); },
         {{WM_KEYDOWN, VK_RETURN}, {WM_CHAR, '\r'}, {WM_KEYUP, VK_RETURN}}},
        {"text with no key press, as an input method commits it",
         [](HeadlessHost& h) { h.text(u"\u00FC"); },
         {{WM_CHAR, 0xFC}}},
    };
    // All the input of a case is queued before the pump, so the order checked is that of the
    // queue.
    for (const auto& c : cases) {
        seen.clear();
        c.input(host());
        pump();
        EXPECT_EQ(seen, c.expected) << c.name;
    }
}

TEST_F(TextInputTest, KeysWithoutTextMakeOnlyTheControlCharacters) {
    const struct {
        const char* name;
        unsigned vk;
        unsigned modifiers;
        std::u16string hostText;  // what the host's text input sends with the key, if anything
        // Ctrl with a letter gives the letter's code less 0x40: C is 0x43 and makes 0x03, Z is
        // 0x5A and makes 0x1A. A letter without host text makes nothing, as the key code alone
        // doesn't say what the layout types.
        std::u16string expected;
    } cases[] = {
        {"letter", 'A', 0, u"", u""},
        {"shifted letter", 'A', ModShift, u"", u""},
        {"digit", '1', 0, u"", u""},
        {"space", VK_SPACE, 0, u"", u""},
        {"keypad digit", VK_NUMPAD0 + 7, 0, u"", u""},
        {"keypad plus", VK_ADD, 0, u"", u""},
        {"umlaut key", VK_OEM_7, 0, u"", u""},
        {"arrow", VK_LEFT, 0, u"", u""},
        {"Enter", VK_RETURN, 0, u"", u"\r"},
        {"Tab", VK_TAB, 0, u"", u"\t"},
        {"Escape", VK_ESCAPE, 0, u"", u"\x1B"},
        {"Backspace", VK_BACK, 0, u"", u"\b"},
        {"Ctrl+C", 'C', ModControl, u"", u"\x03"},
        {"Ctrl+Z", 'Z', ModControl, u"", u"\x1A"},
        {"Ctrl+C whose host sends c too: the control character alone", 'C', ModControl, u"c", u"\x03"},
        {"Ctrl+umlaut key whose host sends its letter: nothing", VK_OEM_7, ModControl, u"\u00E4", u""},
    };
    for (const auto& c : cases) {
        seen.clear();
        // With Control down, text from the host is dropped, so Ctrl+C gives one character even
        // when a c comes along.
        withModifiers(c.modifiers, [&] { host().typeKey(c.vk, c.hostText); });
        EXPECT_EQ(typed(), c.expected) << c.name;
    }
}

TEST_F(TextInputTest, AltWithAKeyMakesTheSystemCharacterOfTheLayoutsCharacter) {
    host().setKeyCharacter(VK_OEM_3, U'\u00F6');  // a German layout: ö where a US keyboard has the grave
    const struct {
        const char* name;
        unsigned vk;
        unsigned modifiers;
        std::u16string hostText;
        // The layout names only the small ö; with Shift its capital U+00D6 is expected. Text that
        // the host sends along must not add a second character.
        std::u16string expected;
    } cases[] = {
        {"Alt+A", 'A', ModAlt, u"", u"a"},
        {"Alt+Shift+A", 'A', ModAlt | ModShift, u"", u"A"},
        {"Alt+o umlaut", VK_OEM_3, ModAlt, u"", u"\u00F6"},
        {"Alt+Shift+o umlaut", VK_OEM_3, ModAlt | ModShift, u"", u"\u00D6"},
        {"Alt+A whose host sends its text: once", 'A', ModAlt, u"a", u"a"},
        {"Alt+arrow", VK_LEFT, ModAlt, u"", u""},
        {"Ctrl+Alt+A", 'A', ModAlt | ModControl, u"", u""},
    };
    for (const auto& c : cases) {
        seen.clear();
        withModifiers(c.modifiers, [&] { host().typeKey(c.vk, c.hostText); });
        EXPECT_EQ(typed(), c.expected) << c.name;
        // Looks at the characters only and checks that each has its own key press just before it,
        // not the press of Alt or Shift.
        for (std::size_t i = 0; i < seen.size(); ++i) {
            if (!isCharacter(seen[i].message)) continue;
            EXPECT_EQ(seen[i].message, static_cast<UINT>(c.modifiers & ModControl ? WM_CHAR : WM_SYSCHAR)) << c.name;
            // Stops the test before i - 1 would wrap around, as the index is unsigned.
            ASSERT_GT(i, 0u);
            EXPECT_EQ(seen[i - 1], (Seen{WM_SYSKEYDOWN, c.vk})) << c.name << ": right after its key press";
        }
    }
}

TEST_F(TextInputTest, ALoopThatDoesNotTranslateGetsTheKeysAlone) {
    host().typeKey(VK_OEM_7, u"\u00E4");
    // Enter makes its character even without host text, so it covers the other source of
    // characters.
    host().typeKey(VK_RETURN, u"");
    // Stands in for pump and leaves out TranslateMessage. Neither the ö-like host text nor the
    // character of Enter may show up, since characters are made only in translation.
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    EXPECT_EQ(seen, (std::vector<Seen>{
                        {WM_KEYDOWN, VK_OEM_7}, {WM_KEYUP, VK_OEM_7}, {WM_KEYDOWN, VK_RETURN}, {WM_KEYUP, VK_RETURN}}));
}

}  // namespace
