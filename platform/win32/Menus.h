// Menus: item flags, popup tracking flags, the menu messages' codes, and the menu functions.
#pragma once

#include "platform/win32/Records.h"

// Menu item flags (MF_GRAYED, MF_DISABLED, MF_BYPOSITION, MF_SEPARATOR and friends are in Messages.h).
#define MF_UNCHECKED 0x0000
#define MF_CHECKED 0x0008
#define MF_POPUP 0x0010
#define MF_MENUBARBREAK 0x0020
#define MF_MENUBREAK 0x0040
#define MF_HILITE 0x0080
#define MF_DEFAULT 0x1000
#define MF_SYSMENU 0x2000
#define MF_RIGHTJUSTIFY 0x4000
#define MF_MOUSESELECT 0x8000

// TrackPopupMenu flags.
#define TPM_LEFTBUTTON 0x0000
#define TPM_RIGHTBUTTON 0x0002
#define TPM_LEFTALIGN 0x0000
#define TPM_CENTERALIGN 0x0004
#define TPM_RIGHTALIGN 0x0008
#define TPM_TOPALIGN 0x0000
#define TPM_VCENTERALIGN 0x0010
#define TPM_BOTTOMALIGN 0x0020
#define TPM_NONOTIFY 0x0080
#define TPM_RETURNCMD 0x0100

// The system command of a press on the caption icon (SC_KEYMENU, from the keyboard, is in Messages.h).
#define SC_MOUSEMENU 0xF090

// Menu messages not listed with the others, and the source code of WM_ENTERIDLE.
#define WM_ENTERMENULOOP 0x0211
#define WM_EXITMENULOOP 0x0212
#define MSGF_MENU 2

// The colours of menus.
#define COLOR_MENU 4
#define COLOR_MENUTEXT 7

// The class of popup menu windows.
#define POPUPMENU_CLASS u"#32768"

struct TPMPARAMS {
    UINT cbSize;
    RECT rcExclude;
};
using LPTPMPARAMS = TPMPARAMS*;

HMENU CreateMenu();
HMENU CreatePopupMenu();
BOOL DestroyMenu(HMENU hMenu);
BOOL IsMenu(HMENU hMenu);
BOOL AppendMenuW(HMENU hMenu, UINT uFlags, UINT_PTR uIDNewItem, LPCWSTR lpNewItem);
BOOL InsertMenuW(HMENU hMenu, UINT uPosition, UINT uFlags, UINT_PTR uIDNewItem, LPCWSTR lpNewItem);
// DeleteMenu destroys the submenu of a popup item; RemoveMenu keeps it for the caller.
BOOL DeleteMenu(HMENU hMenu, UINT uPosition, UINT uFlags);
BOOL RemoveMenu(HMENU hMenu, UINT uPosition, UINT uFlags);
int GetMenuItemCount(HMENU hMenu);  // -1 for a stale handle
UINT GetMenuItemID(HMENU hMenu, int nPos);  // (UINT)-1 for a popup item or no item
int GetMenuStringW(HMENU hMenu, UINT uIDItem, LPWSTR lpString, int cchMax, UINT flags);
UINT GetMenuState(HMENU hMenu, UINT uId, UINT uFlags);  // (UINT)-1 for no item
BOOL EnableMenuItem(HMENU hMenu, UINT uIDEnableItem, UINT uEnable);  // the previous state, or -1
DWORD CheckMenuItem(HMENU hMenu, UINT uIDCheckItem, UINT uCheck);  // the previous state, or (DWORD)-1
HMENU GetSubMenu(HMENU hMenu, int nPos);
BOOL TrackPopupMenu(HMENU hMenu, UINT uFlags, int x, int y, int nReserved, HWND hWnd, const RECT* prcRect);
BOOL TrackPopupMenuEx(HMENU hMenu, UINT uFlags, int x, int y, HWND hWnd, LPTPMPARAMS lptpm);
// Closes the menu being tracked, as if the user had pressed Escape.
BOOL EndMenu();
HMENU GetSystemMenu(HWND hWnd, BOOL bRevert);
