// InitCommonControlsEx's registration of every control class, and small helpers the controls share.
#pragma once

#include <optional>
#include <string>

#include "platform/gfx/Canvas.h"
#include "platform/user/ControlServices.h"
#include "platform/win32/Win32.h"

namespace platform::comctl {

// Registers "SysListView32", "SysHeader32", "Static" and "Button"; calling it again does nothing.
void registerCommonControlClasses();
// Registers a control's class unless a class of that name exists: one already there stays.
void registerClassOnce(const WNDCLASSW& windowClass);

// The record of the last InitCommonControlsEx call the controls accepted, for a program's tests.
std::optional<INITCOMMONCONTROLSEX> lastInitialization();

std::u16string windowText(HWND hwnd);
gfx::Color systemColor(int index);
// The font behind a WM_SETFONT handle and the display's scale, as the window manager offers them.
using user::displayScale;
using user::fontFromHandle;

}  // namespace platform::comctl
