// The C edge for dialogs: templates from memory or the resources, the modal loop, the dialog keys
// and units, fonts, creation hooks, and the outer size of a window for a client size.
#include <algorithm>
#include <cstring>
#include <iostream>
#include <string>

#include "platform/gfx/TextEngine.h"
#include "platform/user/DialogNavigation.h"
#include "platform/user/DialogTemplate.h"
#include "platform/user/NonClientFrame.h"
#include "platform/user/Resources.h"
#include "platform/user/WindowManager.h"

using platform::user::DialogTemplate;
using platform::user::DialogTemplateParser;
using platform::user::manager;
using platform::user::ResourceId;
using platform::user::Resources;
using platform::user::WindowManager;
namespace gfx = platform::gfx;

namespace {

// Templates are never larger than this; a template given by address is read no further.
constexpr std::size_t kLargestTemplate = 0x10000;

// The bytes of a template given by address: the dialog resource it lies in, when it lies in one.
std::span<const std::byte> templateBytes(LPCDLGTEMPLATEW address) {
    // Resource data has a known size, so an address inside a dialog resource gets a span that ends
    // where that resource ends. The search compares the address with the bytes of each dialog
    // entry in turn and takes the first that holds it.
    const auto* start = reinterpret_cast<const std::byte*>(address);
    for (const auto& entry : Resources::instance().entries()) {
        // Number 5 is the dialog type here, the same one templateNamed asks for. Types given by
        // name are passed over before number() is read.
        if (!entry.type.isNumber() || entry.type.number() != 5) continue;
        const auto data = Resources::instance().find(entry.type, entry.name, entry.language);
        if (!data || data->empty()) continue;
        const std::byte* begin = data->data();
        const std::byte* end = begin + data->size();
        // The address and the resource may belong to different arrays, where the built-in < gives
        // no dependable order; std::less and std::less_equal do. The end is exclusive. For a
        // resource of 0x100 bytes and an address 0x20 bytes into it, the span holds the remaining
        // 0xE0 bytes.
        if (std::less_equal<>()(begin, start) && std::less<>()(start, end))
            return {start, static_cast<std::size_t>(end - start)};
    }
    return {start, kLargestTemplate};
}

// How a template is named in a message: its number, or its name in quotes.
std::string describeTemplate(LPCWSTR name) {
    // A resource number travels in the pointer itself, with nothing above its low 16 bits, so this
    // test must come before the pointer is read as text. MAKEINTRESOURCEW(101) gives 101, while
    // the name ABOUT gives "ABOUT" with its quotes.
    if (IS_INTRESOURCE(name)) return std::to_string(reinterpret_cast<ULONG_PTR>(name));
    return '"' + gfx::toUtf8(name) + '"';
}

// A dialog that cannot be made says why: nothing else tells a program's author.
std::optional<DialogTemplate> parsedTemplate(std::span<const std::byte> bytes, const std::string& which) {
    std::string error;
    auto parsed = DialogTemplateParser::parse(bytes, error);
    // The reason goes to the error stream only; callers just see an empty optional, which
    // createDialog turns into a null handle and runDialog into -1.
    if (!parsed) std::cerr << "The dialog template " << which << " cannot be read: " << error << '\n';
    return parsed;
}

// A null address yields no template and no message, as nothing was there to be parsed.
std::optional<DialogTemplate> templateAt(LPCDLGTEMPLATEW address) {
    if (!address) return std::nullopt;
    return parsedTemplate(templateBytes(address), "given by address");
}

// A string or number pointer is resolved by the program's resources, so the span found has its
// true size and templateBytes is not needed.
std::optional<DialogTemplate> templateNamed(LPCWSTR name) {
    if (!name) return std::nullopt;
    const auto bytes = Resources::instance().find(ResourceId(WORD{5}), ResourceId::fromPointer(name));
    if (!bytes) {
        // An empty resource table gets its own hint, because then the name is not at fault: no
        // lookup could have succeeded.
        std::cerr << "The program's resources hold no dialog template " << describeTemplate(name)
                  << (Resources::instance().entries().empty() ? " (they hold nothing: was the .rc embedded?)\n" : "\n");
        return std::nullopt;
    }
    return parsedTemplate(*bytes, describeTemplate(name));
}

// Shared end of the two CreateDialog entry points. The template's style and the parent go on
// unchanged, so a WS_CHILD dialog stays a child, unlike in runDialog.
HWND createDialog(const std::optional<DialogTemplate>& dialog, HINSTANCE instance, HWND parent, DLGPROC procedure,
                  LPARAM param) {
    if (!dialog) return nullptr;
    return manager().dialogs().create(*dialog, instance, parent, procedure, param);
}

// Shared end of the two DialogBox entry points: it creates the dialog, then stays in the modal
// loop until that returns. Failure before the loop is -1, which keeps it apart from a dialog
// result of 0.
INT_PTR runDialog(const std::optional<DialogTemplate>& dialog, HINSTANCE instance, HWND parent, DLGPROC procedure,
                  LPARAM param) {
    // A null parent is allowed and means no parent; a handle that names no live window is refused
    // before anything is created.
    if (!dialog || (parent && !manager().find(parent))) return -1;
    auto& dialogs = manager().dialogs();
    // A modal dialog is never a child; its owner is the parent's top-level window.
    DialogTemplate popup = *dialog;
    // The style is changed in the copy, since the caller's template is const. With WS_CHILD left
    // in, the dialog would be made inside the parent instead of being owned by a top-level window.
    popup.style &= ~WS_CHILD;
    // The owner is worked out once and given to both create and runModal, so the window that owns
    // the dialog is also the one the loop is told about.
    const HWND owner = dialogs.ownerFor(parent);
    const HWND hwnd = dialogs.create(popup, instance, owner, procedure, param);
    // Without a window there is nothing that could end the loop, so it is never entered.
    if (!hwnd) return -1;
    return dialogs.runModal(hwnd, owner);
}

}  // namespace

HWND CreateDialogIndirectParamW(HINSTANCE hInstance, LPCDLGTEMPLATEW lpTemplate, HWND hWndParent, DLGPROC lpDialogFunc,
                                LPARAM dwInitParam) {
    return createDialog(templateAt(lpTemplate), hInstance, hWndParent, lpDialogFunc, dwInitParam);
}

HWND CreateDialogParamW(HINSTANCE hInstance, LPCWSTR lpTemplateName, HWND hWndParent, DLGPROC lpDialogFunc,
                        LPARAM dwInitParam) {
    return createDialog(templateNamed(lpTemplateName), hInstance, hWndParent, lpDialogFunc, dwInitParam);
}

INT_PTR DialogBoxIndirectParamW(HINSTANCE hInstance, LPCDLGTEMPLATEW hDialogTemplate, HWND hWndParent,
                                DLGPROC lpDialogFunc, LPARAM dwInitParam) {
    return runDialog(templateAt(hDialogTemplate), hInstance, hWndParent, lpDialogFunc, dwInitParam);
}

INT_PTR DialogBoxParamW(HINSTANCE hInstance, LPCWSTR lpTemplateName, HWND hWndParent, DLGPROC lpDialogFunc,
                        LPARAM dwInitParam) {
    return runDialog(templateNamed(lpTemplateName), hInstance, hWndParent, lpDialogFunc, dwInitParam);
}

BOOL EndDialog(HWND hDlg, INT_PTR nResult) { return manager().dialogs().endDialog(hDlg, nResult) ? TRUE : FALSE; }

LRESULT DefDlgProcW(HWND hDlg, UINT Msg, WPARAM wParam, LPARAM lParam) {
    return manager().dialogs().defaultProcedure(hDlg, Msg, wParam, lParam);
}

BOOL IsDialogMessageW(HWND hDlg, LPMSG lpMsg) {
    // FALSE tells the caller's message loop that the message was not used for dialog keys and is
    // still its own to translate and dispatch.
    if (!lpMsg) return FALSE;
    return manager().dialogs().isDialogMessage(hDlg, *lpMsg) ? TRUE : FALSE;
}

// Only the dialog handle is checked here; the control goes on to the search as given. Any nonzero
// bPrevious counts as true.
HWND GetNextDlgTabItem(HWND hDlg, HWND hCtl, BOOL bPrevious) {
    if (!manager().find(hDlg)) return nullptr;
    return platform::user::nextTabItem(hDlg, hCtl, bPrevious != FALSE);
}

HWND GetNextDlgGroupItem(HWND hDlg, HWND hCtl, BOOL bPrevious) {
    if (!manager().find(hDlg)) return nullptr;
    return platform::user::nextGroupItem(hDlg, hCtl, bPrevious != FALSE);
}

BOOL MapDialogRect(HWND hDlg, LPRECT lpRect) {
    if (!lpRect || !manager().find(hDlg)) return FALSE;
    // These are the units of this very dialog, so two dialogs may map the same rectangle
    // differently. GetDialogBaseUnits answers for the system font instead.
    const auto units = manager().dialogs().units(hDlg);
    const gfx::Rect pixels = units.toPixels({lpRect->left, lpRect->top, lpRect->right, lpRect->bottom});
    *lpRect = RECT{pixels.left, pixels.top, pixels.right, pixels.bottom};
    return TRUE;
}

LONG GetDialogBaseUnits() {
    const auto units = platform::user::baseUnitsOf(manager().dialogs().systemFont());
    // The horizontal unit goes into the low word and the vertical one into the high word: 8 by 16
    // gives 0x00100008.
    return MAKELONG(units.x, units.y);
}

LRESULT SendDlgItemMessageW(HWND hDlg, int nIDDlgItem, UINT Msg, WPARAM wParam, LPARAM lParam) {
    const HWND control = GetDlgItem(hDlg, nIDDlgItem);
    // A missing control gives 0, which a caller cannot tell from a control that answered 0.
    return control ? SendMessageW(control, Msg, wParam, lParam) : 0;
}

BOOL SetDlgItemTextW(HWND hDlg, int nIDDlgItem, LPCWSTR lpString) {
    const HWND control = GetDlgItem(hDlg, nIDDlgItem);
    return control ? SetWindowTextW(control, lpString) : FALSE;
}

UINT GetDlgItemTextW(HWND hDlg, int nIDDlgItem, LPWSTR lpString, int cchMax) {
    if (!lpString || cchMax <= 0) return 0;
    // The buffer is ended first, so a missing control leaves an empty string and not whatever the
    // caller had there.
    lpString[0] = 0;
    const HWND control = GetDlgItem(hDlg, nIDDlgItem);
    // A negative length would turn into a huge count when cast to UINT, hence the floor of 0.
    return control ? static_cast<UINT>(std::max(0, GetWindowTextW(control, lpString, cchMax))) : 0;
}

// ---- Window sizes for client sizes ----

BOOL AdjustWindowRectEx(LPRECT lpRect, DWORD dwStyle, BOOL, DWORD dwExStyle) {
    if (!lpRect) return FALSE;
    // The frame the window manager gives a large window of this style, measured edge by edge; scroll
    // bars belong to the client side of the count.
    constexpr int kProbe = 10000;
    const DWORD style = dwStyle & ~(WS_HSCROLL | WS_VSCROLL);
    // The frame is built around a 10000 by 10000 window, so that its edges have their full
    // thickness. The menu argument has no name and adds no height.
    const platform::user::NonClientFrame frame({kProbe, kProbe}, style, !(dwStyle & WS_CHILD), manager().frameMetrics(),
                                               dwExStyle);
    const gfx::Rect client = frame.client();
    // Inside the probe, the client's left and top are the thickness of those edges. With a client
    // of 8, 31, 9992, 9992 the rectangle 0, 0, 300, 200 becomes -8, -31, 308, 208.
    lpRect->left -= client.left;
    lpRect->top -= client.top;
    lpRect->right += kProbe - client.right;
    lpRect->bottom += kProbe - client.bottom;
    return TRUE;
}

BOOL AdjustWindowRect(LPRECT lpRect, DWORD dwStyle, BOOL bMenu) {
    return AdjustWindowRectEx(lpRect, dwStyle, bMenu, 0);
}

int MulDiv(int nNumber, int nNumerator, int nDenominator) {
    return platform::user::mulDiv(nNumber, nNumerator, nDenominator);
}

// ---- Fonts ----

HFONT CreateFontIndirectW(const LOGFONTW* lplf) {
    if (!lplf) return nullptr;
    return manager().stock().createFont(*lplf);
}

int GetObjectW(HGDIOBJ h, int c, LPVOID pv) {
    // Only fonts are described: any handle without a font description gives 0.
    const LOGFONTW* description = manager().stock().fontDescription(static_cast<HFONT>(h));
    if (!description) return 0;
    // A null buffer asks for the size needed, whatever c says.
    if (!pv) return sizeof(LOGFONTW);
    // A buffer that is too small gets nothing at all, never a partial LOGFONTW.
    if (c < static_cast<int>(sizeof(LOGFONTW))) return 0;
    std::memcpy(pv, description, sizeof(LOGFONTW));
    return sizeof(LOGFONTW);
}

// ---- Creation hooks ----

HHOOK SetWindowsHookExW(int idHook, HOOKPROC lpfn, HINSTANCE, DWORD) {
    // WH_CBT is the one kind accepted. The module and thread arguments are ignored, so a hook
    // cannot be limited to a thread here.
    if (idHook != WH_CBT || !lpfn) return nullptr;
    return manager().hooks().add(lpfn);
}

BOOL UnhookWindowsHookEx(HHOOK hhk) { return manager().hooks().remove(hhk) ? TRUE : FALSE; }

LRESULT CallNextHookEx(HHOOK hhk, int nCode, WPARAM wParam, LPARAM lParam) {
    return manager().hooks().callNext(hhk, nCode, wParam, lParam);
}

DWORD GetCurrentThreadId() { return 1; }  // one thread
