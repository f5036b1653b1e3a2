// Fuzzes dialog templates, plain and extended, with every kind of control entry: the input becomes a
// dialog resource next to the program's own (so that icon statics and fonts find what they name). A
// template the parser refuses gives no window; one it accepts is created through CreateDialogParamW on
// the headless host, shown, painted, given Tab, Space and a click, and destroyed; then run modally through
// DialogBoxParamW, given Tab and Escape, until it ends or its loop meets the end of the input.
#include <cstddef>
#include <cstdint>
#include <string>

#include "demo/res/PellitonResources.h"
#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzResources.h"
#include "platform/user/DialogTemplate.h"
#include "platform/win32/CommCtrl.h"

using platform::user::DialogTemplateParser;
using platform::user::Resources;

namespace {

constexpr WORD kFuzzedDialog = 0x7F00;  // a number the program's resources leave free

INT_PTR CALLBACK dialogProcedure(HWND, UINT message, WPARAM, LPARAM) { return message == WM_INITDIALOG; }

INT_PTR CALLBACK modalProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    if (message == WM_COMMAND && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) {
        EndDialog(dialog, LOWORD(wParam));
        return TRUE;
    }
    return message == WM_INITDIALOG;
}

fuzz::HeadlessSession& session() {
    static fuzz::HeadlessSession headless;
    return headless;
}

void work(HWND dialog) {
    auto& host = session().host();
    ShowWindow(dialog, SW_SHOW);
    session().pump();
    RECT rect{};
    GetWindowRect(dialog, &rect);
    host.mouseMove({(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2});
    host.mouseDown();
    host.mouseUp();
    for (unsigned vk : {VK_TAB, VK_SPACE, VK_TAB}) host.keyDown(vk), host.keyUp(vk);
    MSG msg{};
    while (IsWindow(dialog) && PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE) && msg.message != WM_QUIT) {
        if (!IsDialogMessageW(dialog, &msg)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }
    session().pump();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto bytes = fuzz::asBytes(data, size);
    std::string error;
    const auto parsed = DialogTemplateParser::parse(bytes, error);
    PELLITON_FUZZ_CHECK(parsed.has_value() || !error.empty());

    session().begin();
    const fuzz::ResBuilder file =
        fuzz::ResBuilder(PellitonResourceData()).add(fuzz::kDialogType, kFuzzedDialog, Resources::kUsEnglish, bytes);
    PELLITON_FUZZ_CHECK(fuzz::loadProgramResources(file.bytes()));
    const INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);

    const HWND dialog =
        CreateDialogParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(kFuzzedDialog), nullptr, &dialogProcedure, 0);
    PELLITON_FUZZ_CHECK(parsed.has_value() || dialog == nullptr);
    if (dialog) {
        work(dialog);
        if (IsWindow(dialog)) DestroyWindow(dialog);
        for (unsigned vk : {VK_TAB, VK_ESCAPE}) session().host().keyDown(vk), session().host().keyUp(vk);
        const INT_PTR result =
            DialogBoxParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(kFuzzedDialog), nullptr, &modalProcedure, 0);
        PELLITON_FUZZ_CHECK(result != -1);
    }
    session().end();
    return 0;
}
