// Whether the platform can draw its dialogs' text, for start-up to say before any window shows: no
// face with letters at all stops the program; a fallback for the dialog face gets a note.
#pragma once

#include <string>

#include "platform/gfx/FaceMatch.h"

namespace platform::user {

// The face that dialog templates and the default GUI font name; the platform's aliases resolve it.
inline constexpr const char* kDialogFaceName = "MS Shell Dlg";

struct FontCheck {
    bool usable = true;
    // Why text cannot be drawn (usable false), a note on the face taken instead, or empty: lines for
    // standard error, joined by newlines.
    std::string message;
};

// The words for a match of `face`; `fontconfigFile` is FONTCONFIG_FILE's value, or null.
FontCheck fontCheckFor(const std::string& face, const gfx::FaceMatch& match, const char* fontconfigFile);
// The dialog face in the process's font configuration.
FontCheck checkDialogFace();

}  // namespace platform::user
