// InitCommonControlsEx's registration of every control class, and small helpers the controls share.
#pragma once

#include <optional>
#include <string>

#include "platform/gfx/Canvas.h"
#include "platform/user/DisplayScale.h"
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
// What text in a control with this WM_SETFONT font is drawn with; the default GUI font for none
// (or for a handle that is no longer a font).
gfx::Font fontFromHandle(HFONT font);
// The display's scale, which the controls' own spacings (paddings, margins, check boxes) follow.
const user::DisplayScale& displayScale();

}  // namespace platform::comctl
