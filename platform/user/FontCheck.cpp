// The dialog face looked up at start-up, and what is said when it is missing.
#include "platform/user/FontCheck.h"

#include <cstdlib>

#include "platform/host/QuotedValue.h"

namespace platform::user {

namespace {

// "MS Shell Dlg" (DejaVu Sans): the name asked for, then the families its aliases stand for.
std::string faceNames(const std::string& face, const gfx::FaceMatch& match) {
    std::string aliases;
    for (const std::string& family : match.intended) {
        // An alias list may contain the requested name itself, which is not repeated in the
        // brackets.
        if (family == face) continue;
        aliases += aliases.empty() ? family : ", " + family;
    }
    const std::string quoted = "\"" + face + "\"";
    return aliases.empty() ? quoted : quoted + " (" + aliases + ")";
}

// Advises the first intended family, or the requested face itself when it has no aliases.
std::string installAdvice(const std::string& face, const gfx::FaceMatch& match) {
    const std::string family = match.intended.empty() ? face : match.intended.front();
    std::string advice = "  Install the font \"" + family + "\"";
    if (family == "DejaVu Sans") advice += " (fonts-dejavu-core on Debian)";
    return advice;
}

}  // namespace

// Three outcomes: the intended face gives a usable result with no message, another face gives a
// usable result with a note, and no face at all gives an unusable result with the advice.
FontCheck fontCheckFor(const std::string& face, const gfx::FaceMatch& match, const char* fontconfigFile) {
    if (match.intendedFace) return {};
    if (match.found())
        return {true, "Pelliton: the font " + faceNames(face, match) + " is not installed; drawing text in \"" +
                          match.drawnWith + "\" instead"};
    std::string message = "Pelliton: cannot find the font " + faceNames(face, match) +
                          ", nor any other with Latin letters to draw text with\n";
    // A variable that is set but empty counts as unset; the pointer is tested first because it may
    // be null.
    const bool ownConfiguration = fontconfigFile && *fontconfigFile;
    if (ownConfiguration)
        message += "  FONTCONFIG_FILE=" + host::quoted(fontconfigFile) + ": fontconfig finds no such font through it\n";
    else message += "  fontconfig finds no such font in its configuration\n";
    // The advice ends without a newline, so the FONTCONFIG_FILE hint can continue its sentence.
    message += installAdvice(face, match);
    if (ownConfiguration) message += ", or point FONTCONFIG_FILE at a configuration that lists font folders";
    return {false, message};
}

// The environment and the font lookup are consulted here, so fontCheckFor's wording depends on its
// arguments alone.
FontCheck checkDialogFace() {
    return fontCheckFor(kDialogFaceName, gfx::matchFace(kDialogFaceName), std::getenv("FONTCONFIG_FILE"));
}

}  // namespace platform::user
