// What start-up says about the dialog face: nothing when its own family draws it, a note naming the
// fallback, or an error naming the face and what to do when no face has letters.
#include <gtest/gtest.h>

#include <string>

#include "platform/user/FontCheck.h"

namespace {

using platform::gfx::FaceMatch;
using platform::user::fontCheckFor;

// One row of the table: the first four fields describe the situation, the last two what
// fontCheckFor must return. A fallback still counts as usable although it has a message, so the
// two results are checked separately.
struct FontCheckCase {
    const char* name;
    const char* face;
    FaceMatch match;
    // A null pointer and an empty string both mean that no file is named; then the message leaves
    // out the FONTCONFIG_FILE line.
    const char* fontconfigFile;
    bool usable;
    const char* message;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// FontCheckCase.
void PrintTo(const FontCheckCase& c, std::ostream* os) { *os << c.name; }

// An empty second member means that no family was found to draw with. Two cases copy this object,
// so it has to be defined above their table.
const FaceMatch kAliasMissing{{"DejaVu Sans", "MS Shell Dlg"}, "", false};

const FontCheckCase kFontCheckCases[] = {
    {"TheAliasedFamilySaysNothing",
     "MS Shell Dlg",
     {{"DejaVu Sans", "MS Shell Dlg"}, "DejaVu Sans", true},
     nullptr,
     true,
     ""},
    {"AFallbackIsNamedInANote",
     "MS Shell Dlg",
     {{"DejaVu Sans", "MS Shell Dlg"}, "DejaVu Serif", false},
     nullptr,
     true,
     "Pelliton: the font \"MS Shell Dlg\" (DejaVu Sans) is not installed; drawing text in \"DejaVu Serif\" instead"},
    {"AFaceWithoutAliasesIsNamedAlone",
     "Tahoma",
     {{"Tahoma"}, "Nimbus Sans", false},
     nullptr,
     true,
     "Pelliton: the font \"Tahoma\" is not installed; drawing text in \"Nimbus Sans\" instead"},
    {"NoFaceInTheOwnConfigurationIsAnError", "MS Shell Dlg", kAliasMissing, "/tmp/empty.conf", false,
     "Pelliton: cannot find the font \"MS Shell Dlg\" (DejaVu Sans), nor any other with Latin letters to draw text "
     "with\n"
     "  FONTCONFIG_FILE=\"/tmp/empty.conf\": fontconfig finds no such font through it\n"
     "  Install the font \"DejaVu Sans\" (fonts-dejavu-core on Debian), or point FONTCONFIG_FILE at a configuration "
     "that lists font folders"},
    {"NoFaceInTheSystemsConfigurationIsAnError", "MS Shell Dlg", kAliasMissing, nullptr, false,
     "Pelliton: cannot find the font \"MS Shell Dlg\" (DejaVu Sans), nor any other with Latin letters to draw text "
     "with\n"
     "  fontconfig finds no such font in its configuration\n"
     "  Install the font \"DejaVu Sans\" (fonts-dejavu-core on Debian)"},
    {"AnEmptyFontconfigFileIsUnset",
     "Tahoma",
     {{"Tahoma"}, "", false},
     "",
     false,
     "Pelliton: cannot find the font \"Tahoma\", nor any other with Latin letters to draw text with\n"
     "  fontconfig finds no such font in its configuration\n"
     "  Install the font \"Tahoma\""},
};

class FontCheckCases : public ::testing::TestWithParam<FontCheckCase> {};

TEST_P(FontCheckCases, SaysWhatWasFoundAndWhatToDo) {
    const FontCheckCase& c = GetParam();
    const platform::user::FontCheck check = fontCheckFor(c.face, c.match, c.fontconfigFile);
    EXPECT_EQ(check.usable, c.usable);
    // The whole text is compared, so a change to a line break, an indent or a quote in the message
    // needs the same change in the table.
    EXPECT_EQ(check.message, c.message);
}

// The case names become test names, so they must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Matches, FontCheckCases, ::testing::ValuesIn(kFontCheckCases),
                         [](const auto& info) { return std::string(info.param.name); });

// On the machine's fonts the dialog face is there, and start-up says nothing.
TEST(FontCheckTest, TheDialogFaceIsFoundHere) {
    const platform::user::FontCheck check = platform::user::checkDialogFace();
    // A fallback would pass this check too; only the empty message below shows that the face's own
    // family was found.
    EXPECT_TRUE(check.usable);
    EXPECT_EQ(check.message, "");
}

}  // namespace
