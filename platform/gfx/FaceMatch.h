// Which installed face draws the text asked for in a family: fontconfig's answer after the platform's
// aliases, as pango gets it, for start-up to say when there is none, or only a fallback.
#pragma once

#include <string>
#include <vector>

namespace platform::gfx {

struct FaceMatch {
    // The family asked for, after the families the aliases prefer for it: "DejaVu Sans", "MS Shell Dlg".
    std::vector<std::string> intended;
    // The family of the first face in fontconfig's order for the request that has Latin letters: the
    // face pango draws them with. Empty when no face has them.
    std::string drawnWith;
    // Whether that face belongs to an intended family rather than being a fallback.
    bool intendedFace = false;

    bool found() const { return !drawnWith.empty(); }
};

// The match for a regular face of `family` in the process's font configuration.
FaceMatch matchFace(const std::string& family);

}  // namespace platform::gfx
