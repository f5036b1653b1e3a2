// The dialog tests' fixture.
#include "tests/comctl/DialogFixture.h"

namespace dialog_test {

// Supplies the state and input loop shared by the dialog tests. dialogProc is static, so the
// handler and the command records live in function statics and are reset here for each test. Key
// helpers queue host input, then pumpDialog delivers it.
void DialogTest::SetUp() {
    HeadlessTest::SetUp();
    const INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);
    handler() = {};
    lastCommand() = 0;
    commandCount() = 0;
}

void DialogTest::TearDown() {
    HeadlessTest::TearDown();
    handler() = {};
}

DialogHandler& DialogTest::handler() {
    static DialogHandler current;
    return current;
}

WPARAM& DialogTest::lastCommand() {
    static WPARAM command = 0;
    return command;
}

int& DialogTest::commandCount() {
    static int count = 0;
    return count;
}

INT_PTR CALLBACK DialogTest::dialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // Recorded before the handler is asked, so a command counts even when the handler answers it.
    if (message == WM_COMMAND) {
        lastCommand() = wParam;
        ++commandCount();
    }
    if (handler())
        if (const auto answer = handler()(hwnd, message, wParam, lParam)) return *answer;
    return FALSE;
}

HWND DialogTest::createModeless(const DialogShape& shape, HWND parent) {
    // The member keeps the template buffer alive beyond the call, until the next dialog replaces
    // it.
    m_template.emplace(extendedTemplate(shape));
    return CreateDialogIndirectParamW(nullptr, m_template->get(), parent, &DialogTest::dialogProc, 0);
}

void DialogTest::pumpDialog(HWND dialog) {
    MSG msg{};
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE) && msg.message != WM_QUIT) {
        // Dialog keys are taken here; only what IsDialogMessageW declines is translated and
        // dispatched.
        if (!IsDialogMessageW(dialog, &msg)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }
    pump();
}

void DialogTest::pressKey(HWND dialog, unsigned vk, unsigned modifiers) {
    host().keyDown(vk, modifiers);
    host().keyUp(vk, modifiers);
    pumpDialog(dialog);
}

void DialogTest::typeKey(HWND dialog, unsigned vk, std::u16string_view text, unsigned modifiers) {
    host().typeKey(vk, text, modifiers);
    pumpDialog(dialog);
}

}  // namespace dialog_test
