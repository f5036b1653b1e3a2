// What the window manager offers the common controls beyond the C interface: the canvas behind a
// device context, the font behind a font handle, the display's scale, the divider cursor, the report
// of an exception a procedure lets out, the registration of their classes at start-up, and the small
// value helpers they share. The controls reach the window manager through this header alone.
#pragma once

#include "platform/gfx/Canvas.h"
#include "platform/user/DisplayScale.h"
#include "platform/user/Failure.h"
#include "platform/user/Mnemonics.h"
#include "platform/user/RectConversion.h"
#include "platform/win32/Win32.h"

namespace platform::user {

// The canvas of a DC from BeginPaint or GetDC: origin at the window's client top-left, clipped to what of
// the client area is visible (less the children and siblings its styles clip) and, from BeginPaint, to
// the update region. Null for anything that is not a live DC.
gfx::Canvas* canvasFromDC(HDC hdc);

// What text drawn with this WM_SETFONT font looks like; the default GUI font for none (or for a
// handle that is no longer a font).
gfx::Font fontFromHandle(HFONT font);

// The display's scale, which the controls' own spacings (paddings, margins, check boxes) follow.
const DisplayScale& displayScale();

// The controls' own cursor for moving a divider between columns, beside the IDC_ ones.
HCURSOR columnResizeCursor();

// Classes a library brings with it (the controls'), registered when the program starts, as a library's
// classes are when it is loaded: at the window manager's first use, or at once when the declaration
// comes after it. A library declares them from a static initializer.
void declareStartupClasses(void (*registerClasses)());

}  // namespace platform::user
