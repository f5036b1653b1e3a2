// The dialog tests' fixture: the common controls registered, a dialog procedure each test can set,
// and the loop a program runs for a modeless dialog (IsDialogMessageW first).
#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include "platform/win32/Win32.h"
#include "tests/support/DialogTemplates.h"
#include "tests/support/HeadlessFixture.h"

namespace dialog_test {

// Returns a value to answer the message, or nothing to leave it to the dialog manager (FALSE).
using DialogHandler = std::function<std::optional<INT_PTR>(HWND, UINT, WPARAM, LPARAM)>;

class DialogTest : public HeadlessTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The procedure of the dialogs this test makes; every message is also counted by kind.
    static INT_PTR CALLBACK dialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    static DialogHandler& handler();

    HWND createModeless(const DialogShape& shape, HWND parent = nullptr);
    // Runs posted messages and input as a program's loop does for a modeless dialog.
    void pumpDialog(HWND dialog);
    void pressKey(HWND dialog, unsigned vk, unsigned modifiers = 0);
    // A key press that types the text, as the host's text input gives it, and its release.
    void typeKey(HWND dialog, unsigned vk, std::u16string_view text, unsigned modifiers = 0);

    // The last WM_COMMAND the dialog procedure saw (wParam), and how many.
    static WPARAM& lastCommand();
    static int& commandCount();

    std::optional<TemplateBuffer> m_template;
};

}  // namespace dialog_test
