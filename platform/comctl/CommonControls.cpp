// InitCommonControlsEx and the helpers the static, button and list controls share.
#include "platform/comctl/CommonControls.h"

#include "platform/comctl/Button.h"
#include "platform/comctl/HeaderWindowClass.h"
#include "platform/comctl/ListView.h"
#include "platform/comctl/Static.h"

namespace platform::comctl {

namespace {

// The record is created on first use and handed out by reference, so InitCommonControlsEx can
// overwrite the same object that lastInitialization copies.
std::optional<INITCOMMONCONTROLSEX>& lastInitializationRecord() {
    static std::optional<INITCOMMONCONTROLSEX> record;
    return record;
}

}  // namespace

std::optional<INITCOMMONCONTROLSEX> lastInitialization() { return lastInitializationRecord(); }

void registerCommonControlClasses() {
    registerHeaderClass();
    registerListViewClass();
    registerStaticClass();
    registerButtonClass();
}

void registerClassOnce(const WNDCLASSW& windowClass) {
    WNDCLASSEXW existing{};
    existing.cbSize = sizeof(existing);
    // An existing class of that name is kept, which makes repeated registration harmless.
    if (GetClassInfoExW(nullptr, windowClass.lpszClassName, &existing)) return;
    RegisterClassW(&windowClass);
}

std::u16string windowText(HWND hwnd) {
    const int length = GetWindowTextLengthW(hwnd);
    if (length <= 0) return {};
    // One extra unit holds the terminator that the system writes: for length 4 the buffer has 5
    // units and is then cut back to 4.
    std::u16string text(static_cast<std::size_t>(length) + 1, u'\0');
    const int copied = GetWindowTextW(hwnd, text.data(), length + 1);
    text.resize(static_cast<std::size_t>(copied > 0 ? copied : 0));
    return text;
}

gfx::Color systemColor(int index) {
    const COLORREF c = GetSysColor(index);
    // A COLORREF carries no opacity, so alpha is fixed at fully opaque.
    return {GetRValue(c), GetGValue(c), GetBValue(c), 255};
}

}  // namespace platform::comctl

// The controls' classes are there from the start, as they are where the controls' library registers
// them on loading: a dialog template naming a list view opens before any InitCommonControlsEx. The
// package's link option names this variable, so that every program that links the library keeps it.
extern "C" const bool pelliton_comctl_classes_declared =
    (platform::user::declareStartupClasses(&platform::comctl::registerCommonControlClasses), true);

// The size check is the caller's promise that it knows this record's layout.
BOOL InitCommonControlsEx(const INITCOMMONCONTROLSEX* picce) {
    if (!picce || picce->dwSize != sizeof(INITCOMMONCONTROLSEX)) return FALSE;
    // The classes requested in the record are not consulted: every accepted call registers all
    // four.
    platform::comctl::registerCommonControlClasses();
    // Written only after the checks pass, so a rejected call leaves the previous record in place.
    platform::comctl::lastInitializationRecord() = *picce;
    return TRUE;
}
