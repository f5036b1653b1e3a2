// The dialog manager's part of the C interface: templates, dialog procedures, the modal loop, dialog
// keys and units, fonts, and the outer size of a window for a client size.
#pragma once

#include "platform/win32/Records.h"

// Dialog templates as the resource compiler lays them out; the fields that follow the header (menu,
// class, title, font, items) have variable length and are read by the dialog manager.
#pragma pack(push, 2)
struct DLGTEMPLATE {
    DWORD style;
    DWORD dwExtendedStyle;
    WORD cdit;
    short x;
    short y;
    short cx;
    short cy;
};
#pragma pack(pop)
using LPCDLGTEMPLATEW = const DLGTEMPLATE*;
using LPCDLGTEMPLATE = LPCDLGTEMPLATEW;

// The dialog class, and the window bytes its windows carry (DWLP_MSGRESULT, DWLP_DLGPROC, DWLP_USER).
#define WC_DIALOG u"#32770"
#define DLGWINDOWEXTRA 30

// Dialog messages and their answers.
#define DM_GETDEFID (WM_USER + 0)
#define DM_SETDEFID (WM_USER + 1)
#define DC_HASDEFID 0x534B

// WM_ENTERIDLE's wParam while a dialog's modal loop waits.
#define MSGF_DIALOGBOX 0

#define DS_ABSALIGN 0x0001L
#define DS_SYSMODAL 0x0002L
#define DS_NOIDLEMSG 0x0100L
#define DS_CONTROL 0x0400L
#define DS_SHELLFONT (DS_SETFONT | DS_FIXEDSYS)

// Fonts: what the dialog manager creates from a template and sends to its controls with WM_SETFONT.
#define LF_FACESIZE 32
#define FW_DONTCARE 0
#define FW_NORMAL 400
#define FW_SEMIBOLD 600
#define FW_BOLD 700
#define DEFAULT_CHARSET 1
struct LOGFONTW {
    LONG lfHeight;  // negative: the character height in pixels; positive: the cell height
    LONG lfWidth;
    LONG lfEscapement;
    LONG lfOrientation;
    LONG lfWeight;
    BYTE lfItalic;
    BYTE lfUnderline;
    BYTE lfStrikeOut;
    BYTE lfCharSet;
    BYTE lfOutPrecision;
    BYTE lfClipPrecision;
    BYTE lfQuality;
    BYTE lfPitchAndFamily;
    WCHAR lfFaceName[LF_FACESIZE];
};
using LPLOGFONTW = LOGFONTW*;

HFONT CreateFontIndirectW(const LOGFONTW* lplf);
// The font's LOGFONTW (cbBuffer must hold one); 0 for anything that is not a font.
int GetObjectW(HGDIOBJ h, int c, LPVOID pv);

// number * numerator / denominator, rounded half away from zero, in 64 bits; -1 for a zero denominator.
int MulDiv(int nNumber, int nNumerator, int nDenominator);

// The outer rectangle of a window whose client area is *lpRect, for the style; the menu bar is not
// counted (windows here have none).
BOOL AdjustWindowRectEx(LPRECT lpRect, DWORD dwStyle, BOOL bMenu, DWORD dwExStyle);
BOOL AdjustWindowRect(LPRECT lpRect, DWORD dwStyle, BOOL bMenu);

// Dialogs from templates. A template given by address is read as far as its own fields say it goes;
// one that lies in the program's resources is also bounded by that resource. A malformed template,
// a control class that does not exist or a WM_CREATE that fails gives no dialog: null, or -1 from
// the DialogBox functions.
HWND CreateDialogIndirectParamW(HINSTANCE hInstance, LPCDLGTEMPLATEW lpTemplate, HWND hWndParent, DLGPROC lpDialogFunc,
                                LPARAM dwInitParam);
HWND CreateDialogParamW(HINSTANCE hInstance, LPCWSTR lpTemplateName, HWND hWndParent, DLGPROC lpDialogFunc,
                        LPARAM dwInitParam);
INT_PTR DialogBoxIndirectParamW(HINSTANCE hInstance, LPCDLGTEMPLATEW hDialogTemplate, HWND hWndParent,
                                DLGPROC lpDialogFunc, LPARAM dwInitParam);
INT_PTR DialogBoxParamW(HINSTANCE hInstance, LPCWSTR lpTemplateName, HWND hWndParent, DLGPROC lpDialogFunc,
                        LPARAM dwInitParam);
BOOL EndDialog(HWND hDlg, INT_PTR nResult);
LRESULT DefDlgProcW(HWND hDlg, UINT Msg, WPARAM wParam, LPARAM lParam);
BOOL IsDialogMessageW(HWND hDlg, LPMSG lpMsg);
HWND GetNextDlgTabItem(HWND hDlg, HWND hCtl, BOOL bPrevious);
HWND GetNextDlgGroupItem(HWND hDlg, HWND hCtl, BOOL bPrevious);
BOOL MapDialogRect(HWND hDlg, LPRECT lpRect);
// The base units of the font of dialogs without DS_SETFONT: width in the low word, height in the high.
LONG GetDialogBaseUnits();
LRESULT SendDlgItemMessageW(HWND hDlg, int nIDDlgItem, UINT Msg, WPARAM wParam, LPARAM lParam);
BOOL SetDlgItemTextW(HWND hDlg, int nIDDlgItem, LPCWSTR lpString);
UINT GetDlgItemTextW(HWND hDlg, int nIDDlgItem, LPWSTR lpString, int cchMax);

// Creation hooks: HCBT_CREATEWND reaches the hook after a window exists and before its first message,
// which is how the framework takes over a dialog's window. Only WH_CBT with HCBT_CREATEWND is offered.
#define WH_CBT 5
#define HCBT_CREATEWND 3
struct CBT_CREATEWNDW {
    CREATESTRUCTW* lpcs;
    HWND hwndInsertAfter;
};
struct HHOOK__;
using HHOOK = HHOOK__*;
using HOOKPROC = LRESULT (*)(int code, WPARAM wParam, LPARAM lParam);
HHOOK SetWindowsHookExW(int idHook, HOOKPROC lpfn, HINSTANCE hmod, DWORD dwThreadId);
BOOL UnhookWindowsHookEx(HHOOK hhk);
LRESULT CallNextHookEx(HHOOK hhk, int nCode, WPARAM wParam, LPARAM lParam);
DWORD GetCurrentThreadId();
