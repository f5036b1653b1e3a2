// The face fontconfig draws a family with, through the platform's aliases, on the machine's fonts
// (fonts-dejavu-core is installed everywhere the tests run).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gfx/FaceMatch.h"

namespace {

using platform::gfx::matchFace;

// The alias puts its preferred family ahead of the requested name, so `intended` lists both in
// that order, and a face from the alias still counts as intended.
TEST(FaceMatchTest, TheDialogFaceIsDrawnWithTheFamilyItsAliasPrefers) {
    const platform::gfx::FaceMatch match = matchFace("MS Shell Dlg");
    EXPECT_EQ(match.intended, (std::vector<std::string>{"DejaVu Sans", "MS Shell Dlg"}));
    EXPECT_EQ(match.drawnWith, "DejaVu Sans");
    EXPECT_TRUE(match.intendedFace);
}

// With no alias in play, the list holds just the requested name.
TEST(FaceMatchTest, AnInstalledFamilyIsItsOwnIntendedFace) {
    const platform::gfx::FaceMatch match = matchFace("DejaVu Serif");
    EXPECT_EQ(match.intended, (std::vector<std::string>{"DejaVu Serif"}));
    EXPECT_EQ(match.drawnWith, "DejaVu Serif");
    EXPECT_TRUE(match.intendedFace);
}

// `found()` and `intendedFace` part ways here: a substitute was found, but it is not what was
// asked for.
TEST(FaceMatchTest, AMissingFamilyFallsBackToAFaceWithLetters) {
    const platform::gfx::FaceMatch match = matchFace("No Such Family Anywhere");
    EXPECT_EQ(match.intended, (std::vector<std::string>{"No Such Family Anywhere"}));
    EXPECT_TRUE(match.found());
    // Which fallback is picked depends on the machine's fonts, so no name is expected.
    EXPECT_NE(match.drawnWith, "No Such Family Anywhere");
    EXPECT_FALSE(match.intendedFace);
}

TEST(FaceMatchTest, FamiliesCompareWithoutCase) {
    const platform::gfx::FaceMatch match = matchFace("dejavu sans");
    // The name comes back in the font's own spelling, so an exact comparison with the request
    // would fail.
    EXPECT_EQ(match.drawnWith, "DejaVu Sans");
    EXPECT_TRUE(match.intendedFace);
}

}  // namespace
