// Dialogs from templates: the window and its font, the controls, WM_INITDIALOG and the focus, the
// placement on the screen, and the modal loop with EndDialog.
#include "platform/user/DialogManager.h"

#include <algorithm>
#include <iostream>
#include <string>

#include "platform/gfx/TextEngine.h"
#include "platform/user/DialogNavigation.h"
#include "platform/user/FontResolution.h"
#include "platform/user/WindowManager.h"

namespace platform::user {

namespace {

// Builds a dialog window and its controls from a parsed template and can then run it modally. The
// order in create() matters: the font gives the base units, the units turn template coordinates
// into pixels, and only then can windows be made. Each dialog's state sits in a map keyed by its
// handle and is shared with the running loop, where endDialog() leaves the result for runModal()
// to pick up. Sending a message can run application code that destroys the dialog, which is why
// the handle is looked up again after such steps.
constexpr LPCWSTR kDialogClass = WC_DIALOG;

// The classes that templates name by atom.
LPCWSTR predefinedClass(WORD atom) {
    // An unknown atom gives null, and both callers then give up the whole dialog instead of
    // leaving a piece out.
    switch (atom) {
    case 0x0080: return u"Button";
    case 0x0081: return u"Edit";
    case 0x0082: return u"Static";
    case 0x0083: return u"ListBox";
    case 0x0084: return u"ScrollBar";
    case 0x0085: return u"ComboBox";
    default: return nullptr;
    }
}

// The template's type size is in points, so its font (and with it the base units) follows the scale.
// The size is a WORD: clamped like any font's, to what text can be laid out at.
gfx::Font templateFont(const DialogTemplate& dialog, const DisplayScale& scale) {
    // Starts from the default font, so an empty typeface or a size of 0 keeps the default for that
    // part.
    gfx::Font font = defaultFont(scale);
    const std::string face = gfx::toUtf8(dialog.typeface);
    if (!face.empty()) font.family = face;
    if (dialog.pointSize > 0)
        font.pointSize = std::min(scale.textPoints(dialog.pointSize), pointSizeForEm(kMaxFontEmPixels));
    // This font knows only bold or not: a weight of 600 (FW_SEMIBOLD) or more counts as bold, 500
    // does not.
    font.bold = dialog.weight >= FW_SEMIBOLD;
    font.italic = dialog.italic != 0;
    return font;
}

LOGFONTW describe(const DialogTemplate& dialog, const DisplayScale& scale) {
    LOGFONTW description{};
    const int points = dialog.pointSize > 0 ? dialog.pointSize : kDefaultFontPoints;
    // A negative height asks for the em size and not the height of the whole cell. The limit is
    // applied before the sign, so 11 pixels become -11 and an oversized value stops at
    // -kMaxFontEmPixels.
    description.lfHeight = -std::min(scale.pointsToPixels(points), kMaxFontEmPixels);
    description.lfWeight = dialog.weight ? dialog.weight : FW_NORMAL;
    description.lfItalic = dialog.italic ? 1 : 0;
    description.lfCharSet = dialog.charset;
    // One place is kept for the terminator, which the zeroed structure already supplies; a longer
    // name is cut.
    const std::size_t count = std::min<std::size_t>(dialog.typeface.size(), LF_FACESIZE - 1);
    std::copy_n(dialog.typeface.data(), count, description.lfFaceName);
    return description;
}

}  // namespace

DialogManager::DialogManager(WindowManager& manager) : m_manager(manager) {}

gfx::Font DialogManager::systemFont() const { return defaultFont(m_manager.scale()); }

void DialogManager::registerDialogClass() {
    WNDCLASSEXW existing{};
    existing.cbSize = sizeof existing;
    // Called for each dialog created, so a class already registered under this name is kept as it
    // is.
    if (GetClassInfoExW(nullptr, kDialogClass, &existing)) return;
    WNDCLASSW wc{};
    wc.lpfnWndProc = &DefDlgProcW;
    // The extra bytes hold the DWLP_ slots, among them the DWLP_DLGPROC that create() fills in.
    wc.cbWndExtra = DLGWINDOWEXTRA;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.lpszClassName = kDialogClass;
    RegisterClassW(&wc);
}

DialogState* DialogManager::state(HWND dialog) {
    // A dead handle must not reach the map, where the lookup below would add an entry for it.
    if (!m_manager.find(dialog)) return nullptr;
    auto& slot = m_states[dialog];
    if (!slot) {
        slot = std::make_shared<DialogState>();
        // A placeholder for windows that did not come from a template; create() replaces it with
        // the units of the template's font. The returned pointer belongs to the map and lasts
        // until forget() or clear(), unless someone shares the state.
        slot->units = baseUnitsOf(systemFont());
    }
    return slot.get();
}

DialogBaseUnits DialogManager::units(HWND dialog) {
    const DialogState* s = state(dialog);
    return s ? s->units : baseUnitsOf(systemFont());
}

HWND DialogManager::ownerFor(HWND parent) const {
    Window* w = m_manager.find(parent);
    return w ? m_manager.root(*w).handle : nullptr;
}

gfx::Rect DialogManager::placement(const DialogTemplate& dialogTemplate, DWORD style, DWORD exStyle, HWND parent,
                                   const DialogBaseUnits& units) const {
    const bool child = (style & WS_CHILD) != 0;
    // The template places and sizes the client area; the frame goes around it.
    RECT rect{units.xPixels(dialogTemplate.x), units.yPixels(dialogTemplate.y),
              units.xPixels(dialogTemplate.x) + units.xPixels(dialogTemplate.cx),
              units.yPixels(dialogTemplate.y) + units.yPixels(dialogTemplate.cy)};
    AdjustWindowRectEx(&rect, style, FALSE, exStyle);
    gfx::Rect outer{rect.left, rect.top, rect.right, rect.bottom};
    // A child's rectangle is relative to its parent, so the centring and the screen limits below
    // do not apply to it.
    if (child) return outer;

    const gfx::Size screen = m_manager.host().screenSize();
    const Window* owner = m_manager.find(parent);
    if (style & DS_CENTER) {
        const gfx::Rect around =
            owner ? m_manager.windowRectOnScreen(*owner) : gfx::Rect{0, 0, screen.width, screen.height};
        // The frame has usually pushed outer.left away from the template's position, so it is
        // subtracted. In an area 800 wide starting at 0, a dialog 300 wide with its left at -4
        // moves by 250 + 4 = 254 and lands at 250.
        outer = outer.offset(around.left + (around.width() - outer.width()) / 2 - outer.left,
                             around.top + (around.height() - outer.height()) / 2 - outer.top);
    } else if (owner && !(style & DS_ABSALIGN)) {
        // Template coordinates count from the owner's client area, unless DS_ABSALIGN makes them
        // screen coordinates.
        const gfx::Point origin = m_manager.clientOriginOnScreen(*owner);
        outer = outer.offset(origin.x, origin.y);
    }
    // Wholly on the screen where it fits, its top-left corner on it always: with no window manager to
    // move it, a window off the screen could never be reached.
    const int left = std::max(0, std::min(outer.left, screen.width - outer.width()));
    // The outer max wins over the inner min. On a screen 600 high, a dialog 200 high at 500 moves
    // up to 400, while one 700 high gets min(top, -100) and then 0, leaving its bottom cut off and
    // its top in reach.
    const int top = std::max(0, std::min(outer.top, screen.height - outer.height()));
    return outer.offset(left - outer.left, top - outer.top);
}

// A template that names a class nobody registered makes no dialog; the reason goes to standard error,
// since a program's author has no other way to learn it.
bool DialogManager::classRegistered(const std::u16string& className, const std::u16string& title,
                                    std::optional<DWORD> controlId) const {
    if (m_manager.classes().find(className.c_str())) return true;
    std::cerr << "The dialog \"" << gfx::toUtf8(title) << "\" cannot be made: ";
    if (controlId) std::cerr << "its control " << static_cast<int>(*controlId) << ' ';
    std::cerr << "names the window class \"" << gfx::toUtf8(className) << "\", which is not registered\n";
    return false;
}

HWND DialogManager::create(const DialogTemplate& dialogTemplate, HINSTANCE instance, HWND parent, DLGPROC procedure,
                           LPARAM param) {
    registerDialogClass();
    if (parent && !m_manager.find(parent)) return nullptr;
    const bool child = (dialogTemplate.style & WS_CHILD) != 0;
    if (child && !parent) return nullptr;
    const HWND owner = child ? parent : ownerFor(parent);

    const bool setFont = (dialogTemplate.style & DS_SETFONT) != 0;
    const gfx::Font font = setFont ? templateFont(dialogTemplate, m_manager.scale()) : systemFont();
    const DialogBaseUnits units = baseUnitsOf(font);
    const DWORD style = dialogTemplate.style & ~WS_VISIBLE;
    DWORD exStyle = dialogTemplate.exStyle;
    if (dialogTemplate.style & DS_MODALFRAME) exStyle |= WS_EX_DLGMODALFRAME;
    const gfx::Rect outer = placement(dialogTemplate, style, exStyle, owner, units);

    std::u16string className = kDialogClass;
    if (dialogTemplate.windowClass) {
        const ResourceId& id = *dialogTemplate.windowClass;
        if (id.isNumber()) {
            LPCWSTR known = predefinedClass(id.number());
            if (!known) return nullptr;
            className = known;
        } else {
            className = id.name();
        }
    }
    if (!classRegistered(className, dialogTemplate.title, std::nullopt)) return nullptr;
    const HWND dialog =
        CreateWindowExW(exStyle, className.c_str(), dialogTemplate.title.c_str(), style, outer.left, outer.top,
                        outer.width(), outer.height(), owner, nullptr, instance, reinterpret_cast<LPVOID>(param));
    if (!dialog) return nullptr;
    DialogState* s = state(dialog);
    s->units = units;
    if (setFont) {
        s->font = m_manager.stock().addFont(font, describe(dialogTemplate, m_manager.scale()));
        s->ownsFont = true;
    }
    SetWindowLongPtrW(dialog, DWLP_DLGPROC, reinterpret_cast<LONG_PTR>(procedure));
    if (setFont) SendMessageW(dialog, WM_SETFONT, reinterpret_cast<WPARAM>(s->font), FALSE);
    if (!m_manager.find(dialog)) return nullptr;
    if (!createControls(dialog, dialogTemplate, instance)) {
        DestroyWindow(dialog);
        return nullptr;
    }

    const HWND first = nextTabItem(dialog, nullptr, false);
    const LRESULT focusFirst = SendMessageW(dialog, WM_INITDIALOG, reinterpret_cast<WPARAM>(first), param);
    if (!m_manager.find(dialog)) return nullptr;
    if (focusFirst) {
        if (const HWND target = nextTabItem(dialog, nullptr, false)) SetFocus(target);
    }
    if (!m_manager.find(dialog)) return nullptr;
    if (dialogTemplate.style & WS_VISIBLE) ShowWindow(dialog, SW_SHOWNORMAL);
    return m_manager.find(dialog) ? dialog : nullptr;
}

bool DialogManager::createControls(HWND dialog, const DialogTemplate& dialogTemplate, HINSTANCE instance) {
    const DialogState* s = state(dialog);
    if (!s) return false;
    const DialogBaseUnits units = s->units;
    const HFONT font = s->font;
    for (const DialogItemTemplate& item : dialogTemplate.items) {
        std::u16string className;
        if (item.windowClass.isNumber()) {
            LPCWSTR known = predefinedClass(item.windowClass.number());
            if (!known) return false;
            className = known;
        } else {
            className = item.windowClass.name();
        }
        if (!classRegistered(className, dialogTemplate.title, item.id)) return false;
        // An ordinal text (an SS_ICON static's icon) reaches the control as MAKEINTRESOURCE.
        LPCWSTR text = item.text.isNumber() ? MAKEINTRESOURCEW(item.text.number()) : item.text.name().c_str();
        // Place and size are converted apart, so that equal sizes stay equal wherever they are.
        const gfx::Rect area = gfx::Rect::fromPointSize({units.xPixels(item.x), units.yPixels(item.y)},
                                                        {units.xPixels(item.cx), units.yPixels(item.cy)});
        const auto id =
            dialogTemplate.extended ? static_cast<INT_PTR>(static_cast<int>(item.id)) : static_cast<INT_PTR>(item.id);
        void* creationData = item.creationData.empty() ? nullptr : const_cast<std::byte*>(item.creationData.data());
        const HWND control =
            CreateWindowExW(item.exStyle, className.c_str(), text, item.style | WS_CHILD, area.left, area.top,
                            area.width(), area.height(), dialog, reinterpret_cast<HMENU>(id), instance, creationData);
        if (!control || !m_manager.find(dialog)) return false;
        if (font) SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    }
    return m_manager.find(dialog) != nullptr;
}

INT_PTR DialogManager::runModal(HWND dialog, HWND owner) {
    auto found = m_states.find(dialog);
    if (found == m_states.end() || !m_manager.find(dialog)) return -1;
    // Held here, so that the outcome survives a dialog destroyed from inside the loop.
    const std::shared_ptr<DialogState> s = found->second;
    const bool disableOwner = owner && IsWindowEnabled(owner);
    if (disableOwner) EnableWindow(owner, FALSE);
    if (!s->ended && m_manager.find(dialog)) ShowWindow(dialog, SW_SHOWNORMAL);

    const bool idleMessages = !(GetWindowLongW(dialog, GWL_STYLE) & DS_NOIDLEMSG);
    while (!s->ended && m_manager.find(dialog)) {
        MSG msg{};
        if (!PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            // Nothing waits: the owner may do idle work (and tests drive the dialog from here).
            if (idleMessages && owner)
                SendMessageW(owner, WM_ENTERIDLE, MSGF_DIALOGBOX, reinterpret_cast<LPARAM>(dialog));
            if (s->ended || !m_manager.find(dialog)) break;
            if (!GetMessageW(&msg, nullptr, 0, 0)) {
                PostQuitMessage(static_cast<int>(msg.wParam));
                break;
            }
        } else if (msg.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        if (!IsDialogMessageW(dialog, &msg)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }

    // The owner comes back before the dialog goes, so that the activation returns to it.
    if (disableOwner && m_manager.find(owner)) EnableWindow(owner, TRUE);
    if (m_manager.find(dialog)) {
        if (owner && m_manager.find(owner) && GetActiveWindow() == dialog) SetActiveWindow(owner);
        ShowWindow(dialog, SW_HIDE);
        DestroyWindow(dialog);
    }
    return s->ended ? s->result : 0;
}

bool DialogManager::endDialog(HWND dialog, INT_PTR result) {
    auto found = m_states.find(dialog);
    if (found == m_states.end() || !m_manager.find(dialog)) return false;
    DialogState& s = *found->second;
    // The modal loop looks at this after every message it dispatches and after WM_ENTERIDLE, the
    // only places from which EndDialog can run, so it needs no wake-up.
    s.ended = true;
    s.result = result;
    return true;
}

}  // namespace platform::user
