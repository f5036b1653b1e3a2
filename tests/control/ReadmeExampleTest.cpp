// The README's example works as the README says.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "tests/control/ColumnListFixture.h"
#include "tests/control/ReadmeExample.h"

// Runs the README's example against a live frame window, then checks that the README prints that
// same source, so the documented code is the code that passed. The second test reads both files
// from the source tree at run time and cuts the example out of each by its markers.
TEST_F(ColumnListTest, ReadmeExampleKeepsItsLastColumnFilling)
{
    CFilesPane pane;
    ASSERT_TRUE(pane.Create(CWnd::FromHandle(frame()), 2000));
    const HWND list = pane.m_list.GetSafeHwnd();
    pump();
    // The 302 wide list loses one pixel to its border on each side, so 300 remain: 150 for the
    // first column and 150 for the filled one.
    EXPECT_EQ(columnWidths(list), (std::vector<int>{150, 150}));

    pane.m_list.MoveWindow(0, 0, 402, 202, TRUE);
    pump();
    EXPECT_EQ(columnWidths(list), (std::vector<int>{150, 250}));

    dragDivider(list, 150, {170}, [](int) {});
    EXPECT_EQ(columnWidths(list), (std::vector<int>{170, 230}));
}

namespace {

std::string readFile(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The text between the first `from` and the next `to` after it; empty when `from` is missing.
std::string between(const std::string& text, const std::string& from, const std::string& to)
{
    const std::size_t begin = text.find(from);
    if (begin == std::string::npos)
        return {};
    const std::size_t start = begin + from.size();
    // A missing `to` gives npos, and npos minus start is still at least the text that remains, so
    // substr stops at the end.
    return text.substr(start, text.find(to, start) - start);  // to the end when `to` is missing
}

}  // namespace

TEST(ReadmeExample, IsTheCodeTheTestsBuild)
{
    const std::string readme = readFile(PELLITON_SOURCE_DIR "/README.md");
    const std::string source = readFile(PELLITON_SOURCE_DIR "/tests/control/ReadmeExample.cpp");
    const std::string shown =
        between(between(readme, "## Using the column-fill control", "\n## "), "```cpp\n", "```\n");
    const std::string built = between(source, "// --- README example begins\n", "// --- README example ends\n");
    // Two failed extractions would both be empty and compare equal, so an empty example has to
    // fail first.
    ASSERT_FALSE(built.empty());
    EXPECT_EQ(shown, built);
}
