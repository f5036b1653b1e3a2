// Modal dialogs: the owner takes no input while the dialog runs and gets it back after, EndDialog's
// result comes back from DialogBox, Enter and Escape end it through the dialog procedure, WM_QUIT
// ends it and stays posted; and the controls a dialog shows: the icon, '&' as it stands, the default
// button's frame, and WM_SIZE for a resizable dialog.
#include "platform/user/WindowManager.h"
#include "tests/comctl/DialogFixture.h"
#include "tests/comctl/PixelProbe.h"

namespace dialog_test {
namespace {

using listview_test::PixelProbe;
using listview_test::systemColorOf;

constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;

DialogShape okCancel() {
    DialogShape shape;
    shape.cx = 100;
    shape.cy = 50;
    // The list comes first so that it takes the initial focus. Enter then has to find OK as the
    // default button, not as the focused control.
    shape.items = {
        {u"SysListView32", u"", kChild | WS_BORDER | WS_TABSTOP | LVS_REPORT, 5, 5, 50, 30, 1000},
        {kButtonAtom, u"OK", kChild | WS_TABSTOP | BS_DEFPUSHBUTTON, 60, 5, 35, 14, IDOK},
        {kButtonAtom, u"Cancel", kChild | WS_TABSTOP, 60, 25, 35, 14, IDCANCEL},
    };
    return shape;
}

class ModalDialogTest : public DialogTest {
protected:
    // Blocks until the dialog has ended, so handlers and owner scripts must be set up before
    // calling it. The template is kept in a member and stays alive for the whole modal run.
    INT_PTR runModal(const DialogShape& shape, HWND owner) {
        m_template.emplace(extendedTemplate(shape));
        return DialogBoxIndirectParamW(nullptr, m_template->get(), owner, &DialogTest::dialogProc, 0);
    }
    // Goes through the host and names no window, so where the key arrives is decided by the focus,
    // as with real input.
    void keyStroke(unsigned vk) {
        host().keyDown(vk);
        host().keyUp(vk);
    }
    // The position is in screen coordinates. The move has to come first, because the button calls
    // carry no position of their own.
    void clickAt(platform::gfx::Point screen) {
        host().mouseMove(screen);
        host().mouseDown();
        host().mouseUp();
    }
};

// A dialog procedure that ends the dialog with 100 + the id of each button command.
std::optional<INT_PTR> endOnCommand(HWND hwnd, UINT message, WPARAM wParam, LPARAM) {
    if (message == WM_INITDIALOG) return TRUE;
    if (message != WM_COMMAND) return std::nullopt;
    // The low word of wParam is the control's id. IDOK is 1 and IDCANCEL 2, so the results are 101
    // and 102, which cannot be confused with a bare id, with 0 or with the failure value -1.
    EndDialog(hwnd, 100 + LOWORD(wParam));
    return TRUE;
}

TEST_F(ModalDialogTest, OwnerTakesNoInputWhileTheDialogRunsAndGetsItBackAfter) {
    ModalOwner owner(0, 0, 800, 600);
    pump();
    HWND dialog = nullptr;
    bool ownerEnabledInside = true;
    // These start at values the checks below reject, so the test fails if the script never ran.
    int pressesInside = -1, keysInside = -1;
    handler() = endOnCommand;
    // The steps run while runModal is blocking. The input is sent in the first and the counts are
    // read in the second, so that the modal loop can deliver the input in between.
    owner.script({
        [&] {
            dialog = GetActiveWindow();
            ownerEnabledInside = IsWindowEnabled(owner.hwnd()) != FALSE;
            clickAt({600, 500});  // on the owner, away from the dialog
            host().mouseDown(platform::host::MouseButton::Right);
            host().mouseUp(platform::host::MouseButton::Right);
            keyStroke('X');
        },
        [&] {
            pressesInside = owner.mousePresses();
            keysInside = owner.keyMessages();
            EndDialog(dialog, 42);
        },
    });
    EXPECT_EQ(runModal(okCancel(), owner.hwnd()), 42);
    EXPECT_NE(dialog, owner.hwnd());
    EXPECT_FALSE(ownerEnabledInside);
    EXPECT_EQ(pressesInside, 0) << "clicks on a disabled owner reach nothing";
    EXPECT_EQ(keysInside, 0);
    EXPECT_FALSE(IsWindow(dialog));
    EXPECT_TRUE(IsWindowEnabled(owner.hwnd()));
    EXPECT_EQ(GetActiveWindow(), owner.hwnd());
    // Repeats the click at the same spot. The one press now counted proves that the position does
    // hit the owner, so the zero seen during the dialog was due to its being disabled.
    click(owner.hwnd(), 600, 500);
    EXPECT_EQ(owner.mousePresses(), 1);
}

TEST_F(ModalDialogTest, EnterAndEscapeEndTheDialogThroughItsProcedure) {
    struct Case {
        const char* name;
        unsigned key;
        INT_PTR result;
    };
    const Case cases[] = {{"Enter: the default OK", VK_RETURN, 100 + IDOK},
                          {"Escape: Cancel", VK_ESCAPE, 100 + IDCANCEL}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ModalOwner owner(0, 0, 800, 600);
        handler() = endOnCommand;
        int focusInside = 0;
        owner.script({[&] {
            // Read before the key is sent, because the key ends the dialog and the focus moves
            // away with it.
            focusInside = GetDlgCtrlID(GetFocus());
            keyStroke(c.key);
        }});
        EXPECT_EQ(runModal(okCancel(), owner.hwnd()), c.result);
        EXPECT_EQ(focusInside, 1000) << "the first tab stop, the list";
    }
}

TEST_F(ModalDialogTest, TheDefaultProcedureEndsNoDialogOnOk) {
    ModalOwner owner(0, 0, 800, 600);
    bool aliveAfterEnter = false;
    // The second step runs after Enter has been handled; an active window other than the owner
    // means the dialog is still up.
    owner.script({[&] { keyStroke(VK_RETURN); }, [&] { aliveAfterEnter = GetActiveWindow() != owner.hwnd(); }});
    // Nothing ends it: when the input runs out, the headless host's WM_QUIT does.
    EXPECT_EQ(runModal(okCancel(), owner.hwnd()), 0);
    EXPECT_TRUE(aliveAfterEnter);
    // Enter did reach the procedure as a click on OK, so the dialog stayed open because nobody
    // called EndDialog, not because the key was lost.
    EXPECT_EQ(lastCommand(), MAKEWPARAM(IDOK, BN_CLICKED));
    EXPECT_TRUE(IsWindowEnabled(owner.hwnd()));
}

TEST_F(ModalDialogTest, QuitEndsTheLoopAndStaysPosted) {
    ModalOwner owner(0, 0, 800, 600);
    owner.script({[] { PostQuitMessage(7); }});
    EXPECT_EQ(runModal(okCancel(), owner.hwnd()), 0);
    MSG msg{};
    // The modal loop has to post WM_QUIT again after taking it, or the application's outer loop
    // would never learn of it. The exit code 7 must survive that.
    ASSERT_TRUE(PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_QUIT));
    EXPECT_EQ(msg.wParam, 7u);
    EXPECT_TRUE(IsWindowEnabled(owner.hwnd()));
}

TEST_F(ModalDialogTest, EndDialogDuringInitDialogNeverShowsIt) {
    ModalOwner owner(0, 0, 800, 600);
    bool shown = false;
    handler() = [&](HWND hwnd, UINT message, WPARAM, LPARAM) -> std::optional<INT_PTR> {
        // The dialog is ended before its loop starts, so the result has to be remembered and
        // returned without the window being shown.
        if (message == WM_INITDIALOG) EndDialog(hwnd, 9);
        if (message == WM_SHOWWINDOW) shown = true;
        return std::nullopt;
    };
    EXPECT_EQ(runModal(okCancel(), owner.hwnd()), 9);
    EXPECT_FALSE(shown);
    EXPECT_EQ(owner.idleCount(), 0);
}

TEST_F(ModalDialogTest, IconStaticDrawsTheIconAtIconSize) {
    ResFile file;
    file.addSolidIcon(7001, 7002, 0xFF0000);
    const LoadedResources resources(file);
    DialogShape shape;
    // A modeless dialog appears just when its template has WS_VISIBLE; without it there would be
    // no pixels to probe.
    shape.style |= WS_VISIBLE;
    shape.items = {
        {kStaticAtom, WORD{7001}, kChild | SS_ICON, 14, 14, 21, 20},
        {kStaticAtom, u"Tom & Jerry", kChild | SS_NOPREFIX, 50, 14, 60, 8, 20},
        {kStaticAtom, u"&", kChild, 50, 30, 20, 8, 21},
        {kStaticAtom, u"&", kChild | SS_NOPREFIX, 80, 30, 20, 8, 22},
    };
    m_template.emplace(extendedTemplate(shape));
    const HWND dialog =
        CreateDialogIndirectParamW(GetModuleHandleW(nullptr), m_template->get(), nullptr, &DialogTest::dialogProc, 0);
    ASSERT_NE(dialog, nullptr);
    pump();
    const HWND icon = GetWindow(dialog, GW_CHILD);
    RECT client{};
    GetClientRect(icon, &client);
    EXPECT_EQ(client.right, GetSystemMetrics(SM_CXICON)) << "sized to the icon, not to its 21x20 units";
    EXPECT_EQ(client.bottom, GetSystemMetrics(SM_CYICON));
    EXPECT_EQ(PixelProbe(icon).at(16, 16), (platform::gfx::Color{255, 0, 0, 255}));
    // The last pixel of a 32 px icon. Together with the one at 16,16 it shows that the icon fills
    // the control, which by its units would have been 37 by 33 px.
    EXPECT_EQ(PixelProbe(icon).at(31, 31), (platform::gfx::Color{255, 0, 0, 255}));

    // Measured against the same label drawn without its ampersand.
    const int withAmpersand = PixelProbe(GetDlgItem(dialog, 20)).inkCount(0, 0, 105, 13);
    // Both spaces around the '&' are kept, so the two texts differ in ink by the ampersand alone.
    // The probed 105 by 13 px are the label's 60 by 8 units.
    SetWindowTextW(GetDlgItem(dialog, 20), u"Tom  Jerry");
    pump();
    EXPECT_GT(withAmpersand, PixelProbe(GetDlgItem(dialog, 20)).inkCount(0, 0, 105, 13)) << "SS_NOPREFIX shows '&'";
    EXPECT_FALSE(PixelProbe(GetDlgItem(dialog, 21)).inkIn(0, 0, 35, 13)) << "a lone '&' marks a mnemonic";
    EXPECT_TRUE(PixelProbe(GetDlgItem(dialog, 22)).inkIn(0, 0, 35, 13));
    DestroyWindow(dialog);
}

TEST_F(ModalDialogTest, DefaultButtonWearsADarkOuterFrame) {
    DialogShape shape = okCancel();
    shape.style |= WS_VISIBLE;
    const HWND dialog = createModeless(shape);
    ASSERT_NE(dialog, nullptr);
    // With the focus on the list, neither button has it, so the difference between their corners
    // comes from BS_DEFPUSHBUTTON.
    SetFocus(GetDlgItem(dialog, 1000));
    pump();
    EXPECT_EQ(PixelProbe(GetDlgItem(dialog, IDOK)).at(0, 0), systemColorOf(COLOR_WINDOWTEXT));
    EXPECT_EQ(PixelProbe(GetDlgItem(dialog, IDCANCEL)).at(0, 0), systemColorOf(COLOR_BTNHIGHLIGHT));
    DestroyWindow(dialog);
}

TEST_F(ModalDialogTest, ResizableDialogTellsItsProcedureItsNewSize) {
    DialogShape shape = okCancel();
    shape.style |= WS_THICKFRAME;
    std::vector<LPARAM> sizes;
    handler() = [&](HWND, UINT message, WPARAM, LPARAM lParam) -> std::optional<INT_PTR> {
        if (message == WM_SIZE) sizes.push_back(lParam);
        return std::nullopt;
    };
    const HWND dialog = createModeless(shape);
    ASSERT_NE(dialog, nullptr);
    // Drops sizes reported while the dialog was being created, leaving just those caused by the
    // resize.
    sizes.clear();
    RECT outer{0, 0, 400, 300};
    // SetWindowPos takes the outer size, so the wanted client area of 400 by 300 is first grown by
    // the frame.
    AdjustWindowRectEx(&outer, static_cast<DWORD>(GetWindowLongW(dialog, GWL_STYLE)), FALSE, 0);
    SetWindowPos(dialog, nullptr, 0, 0, outer.right - outer.left, outer.bottom - outer.top, SWP_NOMOVE | SWP_NOZORDER);
    ASSERT_EQ(sizes.size(), 1u);
    // WM_SIZE carries the client size, width in the low word and height in the high word, so the
    // frame added above must not appear in it.
    EXPECT_EQ(sizes[0], MAKELPARAM(400, 300));
    DestroyWindow(dialog);
}

}  // namespace
}  // namespace dialog_test
