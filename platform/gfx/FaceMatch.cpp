// Fontconfig's sorted faces for a family, and the first of them that can draw Latin text.
#include "platform/gfx/FaceMatch.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>

#include "platform/gfx/FontAliases.h"

namespace platform::gfx {

namespace {

// Names come back in the pattern's own order, which the callers rely on. Each is copied because
// fontconfig's pointer is into the pattern and dies with it.
std::vector<std::string> families(const FcPattern* pattern) {
    std::vector<std::string> names;
    FcChar8* name = nullptr;
    for (int i = 0; FcPatternGetString(pattern, FC_FAMILY, i, &name) == FcResultMatch; ++i)
        names.emplace_back(reinterpret_cast<const char*>(name));
    return names;
}

// Case is ignored but spaces count: "dejavu sans" equals "DejaVu Sans", "DejaVuSans" does not.
bool sameFamily(const std::string& a, const std::string& b) {
    return FcStrCmpIgnoreCase(reinterpret_cast<const FcChar8*>(a.c_str()),
                              reinterpret_cast<const FcChar8*>(b.c_str())) == 0;
}

// A face that lacks these draws a dialog's text as empty boxes.
bool hasLatinLetters(const FcPattern* face) {
    // Borrowed from the face, so it must not be destroyed here.
    FcCharSet* characters = nullptr;
    if (FcPatternGetCharSet(face, FC_CHARSET, 0, &characters) != FcResultMatch) return false;
    for (const char c : {'A', 'Z', 'a', 'z', '0', '9'})
        if (!FcCharSetHasChar(characters, static_cast<FcChar32>(c))) return false;
    return true;
}

// The requested family and what the substitution put before it: the aliases' preferred families. What
// follows it is fontconfig's generic fallback.
std::vector<std::string> intendedFamilies(const std::vector<std::string>& substituted, const std::string& family) {
    const auto requested = std::find_if(substituted.begin(), substituted.end(),
                                        [&](const std::string& name) { return sameFamily(name, family); });
    // When substitution leaves no trace of the requested name, it alone counts as intended.
    if (requested == substituted.end()) return {family};
    // The + 1 keeps the requested family itself: for B in {A, B, C} the result is {A, B}.
    return {substituted.begin(), requested + 1};
}

}  // namespace

FaceMatch matchFace(const std::string& family) {
    loadFontAliases();
    FaceMatch match;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
    // Applies the configuration's rules, the aliases among them, so they must be loaded by now;
    // the sort below needs both this and the defaults.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    match.intended = intendedFamilies(families(pattern), family);

    FcResult result = FcResultNoMatch;
    // FcTrue trims faces that add no characters to those before them. The set may be null, hence
    // the checks below.
    FcFontSet* sorted = FcFontSort(nullptr, pattern, FcTrue, nullptr, &result);
    for (int i = 0; sorted && i < sorted->nfont; ++i) {
        const FcPattern* face = sorted->fonts[i];
        const std::vector<std::string> names = families(face);
        if (names.empty() || !hasLatinLetters(face)) continue;
        match.drawnWith = names.front();
        // A face can carry several names, and one match among them is enough, even if it is not
        // the name reported in drawnWith.
        match.intendedFace = std::any_of(names.begin(), names.end(), [&](const std::string& name) {
            return std::any_of(match.intended.begin(), match.intended.end(),
                               [&](const std::string& intended) { return sameFamily(name, intended); });
        });
        break;
    }
    // Safe to release now, as match holds only copied strings; with no suitable face, drawnWith
    // stays empty and found() is false.
    if (sorted) FcFontSetDestroy(sorted);
    FcPatternDestroy(pattern);
    return match;
}

}  // namespace platform::gfx
