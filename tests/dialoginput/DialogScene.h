// The windows of a dialog input session as they are now (the About box and a menu come and go), and
// the places on the screen where the pointer can be aimed at their parts.
#pragma once

#include <string>

#include "platform/gfx/Geometry.h"
#include "platform/win32/Win32.h"
#include "tests/dialoginput/InputBytes.h"

struct DialogScene {
    HWND dialog = nullptr;
    HWND plain = nullptr;
    HWND fill = nullptr;
    HWND plainHeader = nullptr;
    HWND fillHeader = nullptr;
    HWND about = nullptr;  // the About box while it is open
    HWND menu = nullptr;  // the popup window of an open menu

    // The windows around the main dialog, looked up afresh.
    static DialogScene of(HWND dialog);
    // The About boxes open now (the owner taking no input, there is at most one).
    static int aboutBoxCount();
};

// A point on the screen and what it is, for the step's description.
struct Aim {
    platform::gfx::Point screen;
    std::string what;
};

// Decodes a part of a window of the scene (a header item, a divider, a row, its check box, a part of
// a scroll bar, the caption, its icon and buttons, the frame, the About box's button, a menu item, or
// anywhere), and a few pixels off it, and says where that is now. A part that is not there (no About
// box, no bar) falls back to the nearest thing that is.
Aim decodeAim(InputBytes& in, const DialogScene& scene);
