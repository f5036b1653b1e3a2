// The dialog manager: dialogs built from templates, their per-window state, the modal loop and the
// dialog keys.
//
// Call flow: CreateDialog*/DialogBox* -> create(): the dialog window (class "#32770" unless the template
// names one), WM_SETFONT, the controls in template order (each with WM_SETFONT), WM_INITDIALOG, the
// focus, and the show. DialogBox* -> runModal(): the owner disabled, the dialog shown, the loop with
// IsDialogMessageW until EndDialog, the owner enabled and activated, the dialog destroyed. DefDlgProcW
// -> defaultProcedure(): the dialog procedure first, then what a dialog does by default.
#pragma once

#include <map>
#include <memory>
#include <optional>

#include "platform/user/DialogTemplate.h"
#include "platform/user/DialogUnits.h"
#include "platform/win32/Win32.h"

namespace platform::user {

class WindowManager;

struct DialogState {
    HFONT font = nullptr;  // the template's font, sent to every control
    bool ownsFont = false;
    DialogBaseUnits units;
    bool ended = false;
    INT_PTR result = 0;
    HWND savedFocus = nullptr;  // the control that had the focus when the dialog was last left
    std::optional<UINT> defaultId;  // set by DM_SETDEFID
};

class DialogManager {
public:
    explicit DialogManager(WindowManager& manager);

    // A dialog from a template; null when the template or one of its controls cannot be made.
    HWND create(const DialogTemplate& dialog, HINSTANCE instance, HWND parent, DLGPROC procedure, LPARAM param);
    // Runs a dialog that create() made as modal until EndDialog; its result, 0 when WM_QUIT ended it.
    INT_PTR runModal(HWND dialog, HWND owner);
    bool endDialog(HWND dialog, INT_PTR result);

    LRESULT defaultProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
    bool isDialogMessage(HWND dialog, MSG& msg);

    // The state of a dialog window, made on first use for any window that DefDlgProcW serves.
    DialogState* state(HWND dialog);
    DialogBaseUnits units(HWND dialog);
    void forget(HWND hwnd) { m_states.erase(hwnd); }
    void clear() { m_states.clear(); }

    // The top-level window a dialog's parent argument stands for, as its owner.
    HWND ownerFor(HWND parent) const;
    // The font a dialog without DS_SETFONT is laid out with, at the display's scale.
    gfx::Font systemFont() const;

private:
    static void registerDialogClass();
    bool createControls(HWND dialog, const DialogTemplate& dialogTemplate, HINSTANCE instance);
    bool classRegistered(const std::u16string& className, const std::u16string& title,
                         std::optional<DWORD> controlId) const;
    gfx::Rect placement(const DialogTemplate& dialogTemplate, DWORD style, DWORD exStyle, HWND parent,
                        const DialogBaseUnits& units) const;
    LRESULT callDialogProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
    LRESULT onDefault(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
    void restoreFocus(HWND dialog);
    void saveFocus(HWND dialog);
    LRESULT defaultId(HWND dialog);
    void setDefaultId(HWND dialog, UINT id);

    WindowManager& m_manager;
    std::map<HWND, std::shared_ptr<DialogState>> m_states;
};

}  // namespace platform::user
