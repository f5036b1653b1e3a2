// The dialog keys through real key input: the focus after WM_INITDIALOG, Tab and Shift+Tab over the
// reachable tab stops, Enter to the default button, Escape to Cancel, mnemonics, and the keys a
// control keeps for itself.
#include "tests/comctl/DialogFixture.h"

namespace dialog_test {
namespace {

// Drives dialogs by key input and checks where the focus lands and which WM_COMMAND arrives. Most
// tests build the layout from tabOrder(), put the focus on a known control, press keys through the
// fixture and then read GetFocus(), lastCommand() and commandCount(). The layout mixes reachable
// controls with a disabled, a hidden and a label control, so that passing over them can be seen.
// Tests that need groups or other mnemonics build a shape of their own.
constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
constexpr int kA = 10, kB = 11, kC = 12, kD = 13, kList = 1000;

// A, a disabled B, a label, a hidden C, the list, and D, the default button.
DialogShape tabOrder() {
    DialogShape shape;
    shape.style |= WS_VISIBLE;
    shape.items = {
        {kButtonAtom, u"&Apply", kChild | WS_TABSTOP, 5, 5, 40, 14, kA},
        {kButtonAtom, u"B", kChild | WS_TABSTOP | WS_DISABLED, 50, 5, 40, 14, kB},
        {kStaticAtom, u"&Name:", kChild, 5, 25, 40, 8},
        {kButtonAtom, u"C", WS_CHILD | WS_TABSTOP, 95, 5, 40, 14, kC},
        {u"SysListView32", u"", kChild | WS_BORDER | WS_TABSTOP | LVS_REPORT, 5, 35, 100, 40, kList},
        {kButtonAtom, u"D", kChild | WS_TABSTOP | BS_DEFPUSHBUTTON, 140, 5, 40, 14, kD},
    };
    return shape;
}

TEST_F(DialogTest, InitDialogReturningTrueFocusesTheFirstTabStop) {
    HWND offered = nullptr;
    handler() = [&](HWND, UINT message, WPARAM wParam, LPARAM) -> std::optional<INT_PTR> {
        if (message == WM_INITDIALOG) {
            // For WM_INITDIALOG, wParam is the control about to get the default focus. It is kept
            // for comparison with the real focus after creation.
            offered = reinterpret_cast<HWND>(wParam);
            return TRUE;
        }
        return std::nullopt;
    };
    const HWND dialog = createModeless(tabOrder());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(offered, GetDlgItem(dialog, kA)) << "WM_INITDIALOG names the control it will focus";
    EXPECT_EQ(GetFocus(), GetDlgItem(dialog, kA));
    DestroyWindow(dialog);
}

TEST_F(DialogTest, InitDialogReturningFalseKeepsTheFocusWhereTheProcedurePutIt) {
    handler() = [&](HWND hwnd, UINT message, WPARAM, LPARAM) -> std::optional<INT_PTR> {
        if (message != WM_INITDIALOG) return std::nullopt;
        // The list is not the first tab stop, so finding the focus there shows that the dialog
        // manager did not move it back to A.
        SetFocus(GetDlgItem(hwnd, kList));
        // FALSE says that the procedure has set the focus itself.
        return FALSE;
    };
    const HWND dialog = createModeless(tabOrder());
    ASSERT_NE(dialog, nullptr);
    pump();
    EXPECT_EQ(GetFocus(), GetDlgItem(dialog, kList));
    DestroyWindow(dialog);
}

TEST_F(DialogTest, TabAndShiftTabCycleTheReachableTabStops) {
    const HWND dialog = createModeless(tabOrder());
    SetFocus(GetDlgItem(dialog, kA));
    struct Step {
        unsigned modifiers;
        int focus;
    };
    // The disabled B, the label without WS_TABSTOP and the hidden C are passed over.
    const Step steps[] = {
        {0, kList},
        {0, kD},
        {0, kA},
        {platform::host::ModShift, kD},
        {platform::host::ModShift, kList},
        {platform::host::ModShift, kA},
    };
    // Each step starts where the last one ended. Forward from A the focus goes to the list, to D
    // and round to A; with Shift it takes the same ring backwards.
    for (const Step& step : steps) {
        pressKey(dialog, VK_TAB, step.modifiers);
        EXPECT_EQ(GetDlgCtrlID(GetFocus()), step.focus);
    }
    // Once C is shown and B enabled, Tab reaches them in their template order.
    ShowWindow(GetDlgItem(dialog, kC), SW_SHOW);
    EnableWindow(GetDlgItem(dialog, kB), TRUE);
    // The focus is on A again after the steps, so the next stops in template order are B, C and
    // the list.
    for (int expected : {kB, kC, kList}) {
        pressKey(dialog, VK_TAB);
        EXPECT_EQ(GetDlgCtrlID(GetFocus()), expected);
    }
    EXPECT_EQ(commandCount(), 0) << "moving the focus clicks nothing";
    DestroyWindow(dialog);
}

TEST_F(DialogTest, EnterClicksTheDefaultButtonAndEscapeCancels) {
    const HWND dialog = createModeless(tabOrder());
    struct Case {
        const char* name;
        int focus;
        unsigned key;
        WPARAM command;
    };
    // The focused control matters for Enter: a push button with the focus acts as the default
    // itself, while the list leaves Enter to D.
    const Case cases[] = {
        {"Enter in the list: the default button", kList, VK_RETURN, MAKEWPARAM(kD, BN_CLICKED)},
        {"Enter on another push button: that button", kA, VK_RETURN, MAKEWPARAM(kA, BN_CLICKED)},
        {"Escape anywhere: Cancel", kList, VK_ESCAPE, MAKEWPARAM(IDCANCEL, BN_CLICKED)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetFocus(GetDlgItem(dialog, c.focus));
        // Reset for each case, so that the count of 1 below belongs to this key press alone.
        commandCount() = 0;
        pressKey(dialog, c.key);
        EXPECT_EQ(commandCount(), 1);
        EXPECT_EQ(lastCommand(), c.command);
        EXPECT_EQ(GetDlgCtrlID(GetFocus()), c.focus);
    }
    // Without a default button Enter means OK.
    SendMessageW(GetDlgItem(dialog, kD), BM_SETSTYLE, BS_PUSHBUTTON, FALSE);
    SetFocus(GetDlgItem(dialog, kList));
    // D has just lost its default style and the list is no button, so Enter falls back to IDOK,
    // although the template has no control with that id.
    pressKey(dialog, VK_RETURN);
    EXPECT_EQ(lastCommand(), MAKEWPARAM(IDOK, BN_CLICKED));
    DestroyWindow(dialog);
}

TEST_F(DialogTest, ListKeepsTheArrowsAndCharactersItAsksFor) {
    DialogShape shape = tabOrder();
    const HWND dialog = createModeless(shape);
    const HWND list = GetDlgItem(dialog, kList);
    int listKeys = 0;
    const auto original = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(list, GWLP_WNDPROC));
    // A window procedure must be a plain function, so the lambda cannot capture. It reaches the
    // old procedure and the counter through these statics instead.
    static WNDPROC s_original = nullptr;
    static int* s_keys = nullptr;
    s_original = original;
    s_keys = &listKeys;
    SetWindowLongPtrW(list, GWLP_WNDPROC,
                      reinterpret_cast<LONG_PTR>(+[](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
                          // Releases arrive as WM_KEYUP and are not counted, which is why two keys
                          // give three: two presses and one character.
                          if (m == WM_KEYDOWN || m == WM_CHAR) ++*s_keys;
                          return CallWindowProcW(s_original, h, m, w, l);
                      }));
    SetFocus(list);
    pressKey(dialog, VK_DOWN);
    // N is also the mnemonic of the label before the list, so the dialog would have a use for it.
    // The list asks for characters and must get it first.
    typeKey(dialog, 'N', u"n");
    EXPECT_EQ(GetFocus(), list) << "neither the arrow nor the letter moved the focus";
    EXPECT_EQ(listKeys, 3) << "the arrow's key press, the letter's key press and its character";
    // Put back before the dialog is destroyed, so that later messages no longer reach the counting
    // procedure and its pointer to a local.
    SetWindowLongPtrW(list, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(original));
    DestroyWindow(dialog);
}

TEST_F(DialogTest, ArrowsMoveWithinAGroupOnly) {
    DialogShape shape;
    shape.style |= WS_VISIBLE;
    shape.items = {
        {kButtonAtom, u"A", kChild | WS_GROUP | WS_TABSTOP, 5, 5, 40, 14, kA},
        {kStaticAtom, u"between", kChild, 50, 5, 40, 8},
        {kButtonAtom, u"B", kChild, 95, 5, 40, 14, kB},
        {kButtonAtom, u"C", kChild | WS_GROUP | WS_TABSTOP, 5, 25, 40, 14, kC},
    };
    const HWND dialog = createModeless(shape);
    SetFocus(GetDlgItem(dialog, kA));
    struct Step {
        unsigned key;
        int focus;
    };
    // A and B form one group, since C's WS_GROUP starts the next. With two buttons each arrow
    // leads to the other one: Down from A gives B, and Right from B wraps round to A.
    const Step steps[] = {{VK_DOWN, kB}, {VK_RIGHT, kA}, {VK_UP, kB}, {VK_LEFT, kA}};
    for (const Step& step : steps) {
        pressKey(dialog, step.key);
        EXPECT_EQ(GetDlgCtrlID(GetFocus()), step.focus) << "the label is passed over and C's group is not entered";
    }
    DestroyWindow(dialog);
}

TEST_F(DialogTest, MnemonicsFocusTheLabelledControlAndClickButtons) {
    const HWND dialog = createModeless(tabOrder());
    SetFocus(GetDlgItem(dialog, kD));
    // A label cannot take the focus, so its mnemonic passes it to the list that follows, and no
    // command is sent.
    pressKey(dialog, 'N', platform::host::ModAlt);
    EXPECT_EQ(GetDlgCtrlID(GetFocus()), kList) << "a label's mnemonic focuses the control after it";
    EXPECT_EQ(commandCount(), 0);
    // The button's mnemonic does two things, and both are checked: the focus moves from the list
    // to A, and A is clicked.
    pressKey(dialog, 'A', platform::host::ModAlt);
    EXPECT_EQ(GetDlgCtrlID(GetFocus()), kA);
    EXPECT_EQ(lastCommand(), MAKEWPARAM(kA, BN_CLICKED)) << "a button's mnemonic clicks it";
    DestroyWindow(dialog);
}

// A German dialog: "&Öffnen" and a label "&Größe:" before the list, the letters from a German layout.
TEST_F(DialogTest, MnemonicsAnswerToTheLetterTypedWhateverItsScript) {
    DialogShape shape;
    shape.style |= WS_VISIBLE;
    shape.items = {
        {kButtonAtom, u"&\u00D6ffnen", kChild | WS_TABSTOP, 5, 5, 40, 14, kA},
        {kButtonAtom, u"D", kChild | WS_TABSTOP, 50, 5, 40, 14, kD},
        {kStaticAtom, u"Gr\u00F6\u00DFe (&\u00DC):", kChild, 5, 25, 40, 8},
        {u"SysListView32", u"", kChild | WS_BORDER | WS_TABSTOP | LVS_REPORT, 5, 35, 100, 40, kList},
    };
    // Tells the host which letters these two keys carry. The key codes alone do not name a letter
    // such as ö or ü.
    host().setKeyCharacter(VK_OEM_3, U'\u00F6');
    host().setKeyCharacter(VK_OEM_1, U'\u00FC');
    const HWND dialog = createModeless(shape);

    SetFocus(GetDlgItem(dialog, kD));
    pressKey(dialog, VK_OEM_3, platform::host::ModAlt);  // no text with Alt: the layout's letter on the key
    EXPECT_EQ(GetDlgCtrlID(GetFocus()), kA);
    EXPECT_EQ(lastCommand(), MAKEWPARAM(kA, BN_CLICKED));

    // The label marks Ü while the key carries ü, so the match must ignore case beyond the plain
    // Latin letters too.
    pressKey(dialog, VK_OEM_1, platform::host::ModAlt);
    EXPECT_EQ(GetDlgCtrlID(GetFocus()), kList) << "the label's mnemonic, in upper case, by its lower-case letter";

    // The focus goes back to D, so that its later place on A can only come from the typed letter.
    SetFocus(GetDlgItem(dialog, kD));
    commandCount() = 0;
    typeKey(dialog, VK_OEM_3, u"\u00D6", platform::host::ModShift);  // a button takes no characters: the plain letter
    EXPECT_EQ(commandCount(), 1);
    EXPECT_EQ(lastCommand(), MAKEWPARAM(kA, BN_CLICKED));
    // pressKey passes neither text nor Alt here, so there is no letter to match and the focus
    // stays on A.
    pressKey(dialog, VK_OEM_1);  // a key with no text types nothing, so chooses nothing
    EXPECT_EQ(GetDlgCtrlID(GetFocus()), kA);
    DestroyWindow(dialog);
}

TEST_F(DialogTest, DefaultIdFollowsTheDefaultButtonAndCanBeMoved) {
    const HWND dialog = createModeless(tabOrder());
    EXPECT_EQ(SendMessageW(dialog, DM_GETDEFID, 0, 0), MAKELRESULT(kD, DC_HASDEFID));
    // Moving the id must also move the button styles: A gains the default style and D drops to a
    // plain push button.
    SendMessageW(dialog, DM_SETDEFID, kA, 0);
    EXPECT_EQ(SendMessageW(dialog, DM_GETDEFID, 0, 0), MAKELRESULT(kA, DC_HASDEFID));
    // The low four bits of the style hold the button's type, so the mask leaves out the other
    // style bits.
    EXPECT_EQ(GetWindowLongW(GetDlgItem(dialog, kA), GWL_STYLE) & 0x0F, BS_DEFPUSHBUTTON);
    EXPECT_EQ(GetWindowLongW(GetDlgItem(dialog, kD), GWL_STYLE) & 0x0F, BS_PUSHBUTTON);
    // With the focus on the list, Enter has to go by the default id and not by a focused button.
    SetFocus(GetDlgItem(dialog, kList));
    pressKey(dialog, VK_RETURN);
    EXPECT_EQ(lastCommand(), MAKEWPARAM(kA, BN_CLICKED));
    // A is still the default but can no longer be clicked, so the next Enter must send nothing,
    // not even IDOK.
    EnableWindow(GetDlgItem(dialog, kA), FALSE);
    commandCount() = 0;
    pressKey(dialog, VK_RETURN);
    EXPECT_EQ(commandCount(), 0) << "a disabled default button is not clicked";
    DestroyWindow(dialog);
}

TEST_F(DialogTest, DialogProcedureAnswersThroughMsgResultOrDirectly) {
    const auto icon = reinterpret_cast<HICON>(LoadIconW(nullptr, IDI_APPLICATION));
    handler() = [&](HWND hwnd, UINT message, WPARAM, LPARAM) -> std::optional<INT_PTR> {
        if (message == WM_APP) {
            // For most messages a dialog procedure's return value only says whether it handled the
            // message. The answer itself goes into DWLP_MSGRESULT, so the sender gets 77 and not
            // TRUE.
            SetWindowLongPtrW(hwnd, DWLP_MSGRESULT, 77);
            return TRUE;
        }
        if (message == WM_APP + 1) return FALSE;  // left to the dialog manager, which answers 0
        // This message is one of the exceptions whose result is returned directly, so no
        // DWLP_MSGRESULT is set.
        if (message == WM_QUERYDRAGICON) return reinterpret_cast<INT_PTR>(icon);
        return std::nullopt;
    };
    const HWND dialog = createModeless(tabOrder());
    EXPECT_EQ(SendMessageW(dialog, WM_APP, 0, 0), 77);
    EXPECT_EQ(SendMessageW(dialog, WM_APP + 1, 0, 0), 0);
    EXPECT_EQ(SendMessageW(dialog, WM_QUERYDRAGICON, 0, 0), reinterpret_cast<LRESULT>(icon)) << "its own answer";
    EXPECT_EQ(SendDlgItemMessageW(dialog, kD, WM_GETDLGCODE, 0, 0), DLGC_BUTTON | DLGC_DEFPUSHBUTTON);
    EXPECT_EQ(SendDlgItemMessageW(dialog, 4242, WM_GETDLGCODE, 0, 0), 0) << "no such control";
    EXPECT_TRUE(SetDlgItemTextW(dialog, kA, u"Again"));
    WCHAR text[16]{};
    // The returned length leaves out the terminating null: "Again" gives 5.
    EXPECT_EQ(GetDlgItemTextW(dialog, kA, text, 16), 5u);
    EXPECT_EQ(std::u16string(text), u"Again");
    EXPECT_FALSE(EndDialog(GetDlgItem(dialog, kA), 1)) << "a control is no dialog";
    DestroyWindow(dialog);
    EXPECT_FALSE(EndDialog(dialog, 1)) << "a stale handle";
    // The handle is stale by now, and the default procedure must answer 0 for it.
    EXPECT_EQ(DefDlgProcW(dialog, WM_GETFONT, 0, 0), 0);
}

TEST_F(DialogTest, CloseMeansCancelAndEndsNothingByItself) {
    const HWND dialog = createModeless(tabOrder());
    SendMessageW(dialog, WM_CLOSE, 0, 0);
    // Delivers the Cancel command in case WM_CLOSE posted it and did not send it.
    pumpDialog(dialog);
    EXPECT_EQ(lastCommand(), MAKEWPARAM(IDCANCEL, BN_CLICKED));
    EXPECT_TRUE(IsWindow(dialog)) << "the dialog procedure decides what Cancel does";
    DestroyWindow(dialog);
}

TEST_F(DialogTest, TheFocusComesBackToItsControlWhenTheDialogIsActivatedAgain) {
    const HWND dialog = createModeless(tabOrder());
    const ModalOwner other(600, 400, 200, 200);
    // The list is chosen because it is not the first tab stop: a dialog that merely set its
    // default focus again would land on A.
    SetFocus(GetDlgItem(dialog, kList));
    // Activating the other window takes the focus away from the list, so the dialog has to
    // remember which control had it.
    SetActiveWindow(other.hwnd());
    EXPECT_NE(GetFocus(), GetDlgItem(dialog, kList));
    SetActiveWindow(dialog);
    EXPECT_EQ(GetFocus(), GetDlgItem(dialog, kList));
    DestroyWindow(dialog);
}

}  // namespace
}  // namespace dialog_test
