// InitCommonControlsEx, and the static and push-button controls of the About box.
#include "tests/comctl/ListViewFixture.h"
#include "tests/comctl/PixelProbe.h"

namespace listview_test {
namespace {

using ControlsTest = ListViewTest;

// The size field must be exactly 8, two DWORDs. The good record is passed twice to show that
// repeating the call still succeeds.
TEST_F(ControlsTest, InitCommonControlsExAcceptsOnlyTheRecordOfItsSize) {
    struct Case {
        const char* name;
        const INITCOMMONCONTROLSEX* record;
        BOOL result;
    };
    const INITCOMMONCONTROLSEX good{8, ICC_WIN95_CLASSES};
    const INITCOMMONCONTROLSEX small{4, ICC_WIN95_CLASSES};
    const INITCOMMONCONTROLSEX large{12, ICC_WIN95_CLASSES};
    const std::vector<Case> cases = {
        {"null", nullptr, FALSE}, {"size 4", &small, FALSE}, {"size 12", &large, FALSE},
        {"size 8", &good, TRUE},  {"again", &good, TRUE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(InitCommonControlsEx(c.record), c.result);
    }
    for (LPCWSTR name : {WC_LISTVIEWW, WC_HEADERW, WC_STATICW, WC_BUTTONW}) {
        WNDCLASSEXW info{};
        // GetClassInfoExW needs cbSize filled in beforehand. The lookup passes no instance, so the
        // classes have to be found as system or global ones.
        info.cbSize = sizeof(info);
        EXPECT_TRUE(GetClassInfoExW(nullptr, name, &info));
    }
}

// Puts one default push button, 75 by 23, in the parent window before each test. Coordinates
// passed to the mouse helpers are relative to the button, so (30, 10) lies inside it.
class ButtonTest : public ListViewTest {
public:
    void SetUp() override {
        ListViewTest::SetUp();
        m_button =
            CreateWindowExW(0, WC_BUTTONW, u"OK", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 20, 20, 75, 23,
                            m_parent, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(IDOK)), nullptr, nullptr);
        ASSERT_NE(m_button, nullptr);
        pump();
        // Drops whatever arrived while the button was being made, so that clickedOnce() counts
        // only what the test itself causes.
        m_commands.clear();
    }
    // Requires exactly one recorded command, so a test that clicks several times must clear
    // m_commands between clicks. The first half packs the id into the low word and the
    // notification code into the high word; the second is the button's handle.
    bool clickedOnce() const {
        return m_commands.size() == 1 && m_commands[0].first == MAKEWPARAM(IDOK, BN_CLICKED) &&
               m_commands[0].second == m_button;
    }
    HWND m_button = nullptr;
};

TEST_F(ButtonTest, MouseClickReportsClickedWithTheId) {
    click(m_button, 30, 10);
    EXPECT_TRUE(clickedOnce());
    EXPECT_EQ(GetFocus(), m_button);
}

TEST_F(ButtonTest, ReleasingOutsideTheButtonIsNoClick) {
    // The press lands inside, but x = 200 is well beyond the button's width of 75, so the release
    // must send no command.
    drag(m_button, 30, 10, 200, 10, 3);
    EXPECT_TRUE(m_commands.empty());
}

TEST_F(ButtonTest, PressedLookWhileTheMouseIsDown) {
    // Has to be made before the mouse goes down: the probe keeps the pixels from its construction,
    // which is what gives the later one something to differ from.
    const PixelProbe raised(m_button);
    moveTo(m_button, 30, 10);
    host().mouseDown();
    pump();
    const PixelProbe pressed(m_button);
    // The raised edge is light at the top left; pressed, it is the shadow's colour.
    EXPECT_NE(raised.at(1, 1), pressed.at(1, 1));
    host().mouseUp();
    pump();
    EXPECT_TRUE(clickedOnce());
}

TEST_F(ButtonTest, SpaceAndEnterAndBmClickClickIt) {
    SetFocus(m_button);
    key(VK_SPACE);
    EXPECT_TRUE(clickedOnce());
    // Without this the next command would be the second in the list and clickedOnce() would fail
    // even for a correct click.
    m_commands.clear();
    key(VK_RETURN);
    EXPECT_TRUE(clickedOnce());
    m_commands.clear();
    SendMessageW(m_button, BM_CLICK, 0, 0);
    EXPECT_TRUE(clickedOnce());
}

TEST_F(ButtonTest, DialogCodeSaysWhichKindOfPushButton) {
    EXPECT_EQ(SendMessageW(m_button, WM_GETDLGCODE, 0, 0), DLGC_BUTTON | DLGC_DEFPUSHBUTTON);
    // The style change alone must alter the dialog code; a dialog relies on that code to tell
    // which button is currently the default one.
    SendMessageW(m_button, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
    EXPECT_EQ(SendMessageW(m_button, WM_GETDLGCODE, 0, 0), DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON);
}

TEST_F(ControlsTest, StaticShowsItsTextAndKeepsAnIcon) {
    const HWND text = CreateWindowExW(0, WC_STATICW, u"Pelliton, Version 1.0", WS_CHILD | WS_VISIBLE | SS_NOPREFIX, 20,
                                      20, 200, 16, m_parent, nullptr, nullptr, nullptr);
    ASSERT_NE(text, nullptr);
    pump();
    EXPECT_TRUE(PixelProbe(text).inkIn(0, 0, 100, 16));
    EXPECT_EQ(SendMessageW(text, WM_GETDLGCODE, 0, 0), DLGC_STATIC);

    const HWND icon = CreateWindowExW(0, WC_STATICW, u"", WS_CHILD | WS_VISIBLE | SS_ICON, 20, 50, 32, 32, m_parent,
                                      nullptr, nullptr, nullptr);
    ASSERT_NE(icon, nullptr);
    const HICON application = LoadIconW(nullptr, IDI_APPLICATION);
    // STM_SETICON returns the previous icon, so zero here also shows that the control started with
    // none.
    EXPECT_EQ(SendMessageW(icon, STM_SETICON, reinterpret_cast<WPARAM>(application), 0), 0);
    EXPECT_EQ(SendMessageW(icon, STM_GETICON, 0, 0), reinterpret_cast<LRESULT>(application));
    pump();
    // Samples the centre of the 32 by 32 control; a pixel still in the button-face colour there
    // would mean that only background was painted.
    EXPECT_NE(PixelProbe(icon).at(16, 16), systemColorOf(COLOR_BTNFACE)) << "the icon is drawn";
}

// The label is created without SS_NOTIFY, so it is transparent to hit testing and the press goes
// to the parent, which must count it exactly once.
TEST_F(ControlsTest, ClickOnALabelReachesTheWindowUnderIt) {
    const HWND label = CreateWindowExW(0, WC_STATICW, u"Label", WS_CHILD | WS_VISIBLE, 20, 20, 100, 16, m_parent,
                                       nullptr, nullptr, nullptr);
    ASSERT_NE(label, nullptr);
    pump();
    click(label, 10, 8);
    EXPECT_EQ(m_parentPresses, 1);
}

// Neither label has SS_NOPREFIX, so ampersands are processed in both. They sit side by side, at x
// 20 to 60 and 80 to 120, so neither can cover the other's pixels.
TEST_F(ControlsTest, MnemonicAmpersandsAreNotShown) {
    const HWND plain = CreateWindowExW(0, WC_STATICW, u"&&", WS_CHILD | WS_VISIBLE, 20, 20, 40, 16, m_parent, nullptr,
                                       nullptr, nullptr);
    const HWND prefixed = CreateWindowExW(0, WC_STATICW, u"&", WS_CHILD | WS_VISIBLE, 80, 20, 40, 16, m_parent, nullptr,
                                          nullptr, nullptr);
    pump();
    EXPECT_TRUE(PixelProbe(plain).inkIn(0, 0, 40, 16)) << "&& shows one ampersand";
    EXPECT_FALSE(PixelProbe(prefixed).inkIn(0, 0, 40, 16)) << "a lone & marks a mnemonic and shows nothing";
}

}  // namespace
}  // namespace listview_test
