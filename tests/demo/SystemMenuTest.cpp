// What the main dialog's initialisation leaves: the About entry at the end of the system menu (only
// with a non-empty string 101), the application icon in both sizes, the focus on the left list.
#include <gtest/gtest.h>

#include <string>

#include "demo/res/PellitonResources.h"
#include "platform/user/Resources.h"
#include "tests/demo/DemoFixture.h"

namespace {

using platform::user::ResourceEntry;
using platform::user::ResourceId;
using platform::user::Resources;

// Checks the dialog's system menu, icons and focus on the fixture's dialog, then creates further
// dialogs under a changed string table. For the second part the loaded resources are written out
// again as a .res image in memory, with the block that holds the About string dropped or blanked,
// and loaded in place of the real ones. The resources are shared by the whole process, so the
// teardown loads the real ones back. A dialog must be created after the load to see the changed
// table.
std::u16string menuString(HMENU menu, int position) {
    WCHAR text[128] = {};
    GetMenuStringW(menu, static_cast<UINT>(position), text, 128, MF_BYPOSITION);
    return text;
}

TEST_F(MainDialogTest, TheSystemMenuEndsWithASeparatorAndTheAboutEntry) {
    const HMENU menu = GetSystemMenu(dialog(), FALSE);
    ASSERT_NE(menu, nullptr);
    const int count = GetMenuItemCount(menu);
    // The checks below read back to position count - 3, so fewer than three items would give a
    // negative index.
    ASSERT_GE(count, 3);
    EXPECT_EQ(GetMenuState(menu, static_cast<UINT>(count - 2), MF_BYPOSITION) & MF_SEPARATOR, UINT{MF_SEPARATOR});
    EXPECT_EQ(GetMenuItemID(menu, count - 1), UINT{IDM_ABOUTBOX});
    EXPECT_EQ(menuString(menu, count - 1), u"&About Pelliton...");
    EXPECT_EQ(GetMenuItemID(menu, count - 3), UINT{SC_CLOSE}) << "appended after the standard items";
}

TEST_F(MainDialogTest, TheApplicationIconIsTheBigAndTheSmallIcon) {
    const HICON icon = AfxGetApp()->LoadIcon(IDR_MAINFRAME);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(reinterpret_cast<HICON>(SendMessageW(dialog(), WM_GETICON, ICON_BIG, 0)), icon);
    EXPECT_EQ(reinterpret_cast<HICON>(SendMessageW(dialog(), WM_GETICON, ICON_SMALL, 0)), icon);
    EXPECT_EQ(reinterpret_cast<HCURSOR>(SendMessageW(dialog(), WM_QUERYDRAGICON, 0, 0)), icon);
}

TEST_F(MainDialogTest, TheFocusStartsOnTheLeftList) {
    EXPECT_EQ(GetFocus(), plainList());
    WCHAR title[32] = {};
    GetWindowTextW(dialog(), title, 32);
    EXPECT_EQ(std::u16string(title), u"Pelliton");
}

// The program's resources written out again as a .res file, with string 101's block replaced (or left
// out when `block` is empty).
class ResourceFileWriter {
public:
    // A null pointer leaves the About block out, while a pointer replaces its data. The other
    // entries are copied with their own ids, language and flags, their bytes cut from the original
    // file by offset and size.
    std::vector<std::byte> withStringBlock(const std::vector<std::byte>* block) const {
        std::vector<std::byte> out;
        const std::vector<std::byte> none;
        // A .res file opens with an empty record whose type and name are both 0. Here it comes to
        // 32 bytes: 8 for the two sizes, 8 for the ids and 16 for the fixed fields.
        writeRecord(out, ResourceId(WORD{0}), ResourceId(WORD{0}), 0, 0, none);
        const auto file = PellitonResourceData();
        for (const ResourceEntry& e : Resources::instance().entries()) {
            const bool aboutBlock =
                e.type.isNumber() && e.type.number() == 6 && e.name.isNumber() && e.name.number() == kAboutBlock;
            if (aboutBlock && block == nullptr) continue;
            std::vector<std::byte> data(file.begin() + static_cast<std::ptrdiff_t>(e.dataOffset),
                                        file.begin() + static_cast<std::ptrdiff_t>(e.dataOffset + e.dataSize));
            writeRecord(out, e.type, e.name, e.language, e.memoryFlags, aboutBlock ? *block : data);
        }
        return out;
    }

    // String tables are stored in blocks of sixteen, numbered from 1, so string 101 lies in block
    // 101 / 16 + 1 = 7.
    static constexpr WORD kAboutBlock = IDS_ABOUTBOX / 16 + 1;

private:
    static void word(std::vector<std::byte>& out, unsigned value) {
        out.push_back(static_cast<std::byte>(value & 0xFF));
        out.push_back(static_cast<std::byte>((value >> 8) & 0xFF));
    }
    static void dword(std::vector<std::byte>& out, unsigned value) {
        word(out, value & 0xFFFF);
        word(out, value >> 16);
    }
    // Padding goes by the length of the whole vector, so it suits a buffer that itself starts on a
    // four-byte boundary.
    static void pad(std::vector<std::byte>& out) {
        while (out.size() % 4) out.push_back(std::byte{0});
    }
    // A number is written as 0xFFFF followed by its value, a name as UTF-16 units ended by a zero.
    static void id(std::vector<std::byte>& out, const ResourceId& rid) {
        if (rid.isNumber()) {
            word(out, 0xFFFF);
            word(out, rid.number());
            return;
        }
        for (char16_t c : rid.name()) word(out, c);
        word(out, 0);
    }
    static void writeRecord(std::vector<std::byte>& out, const ResourceId& type, const ResourceId& name, WORD language,
                            WORD memoryFlags, const std::vector<std::byte>& data) {
        // The ids are built apart because the header's size, which depends on their padded length,
        // is written before them.
        std::vector<std::byte> names;
        id(names, type);
        id(names, name);
        pad(names);
        // The size excludes the padding added after the data, so a reader must round up to find
        // the next record.
        dword(out, static_cast<unsigned>(data.size()));
        dword(out, static_cast<unsigned>(8 + names.size() + 16));
        out.insert(out.end(), names.begin(), names.end());
        dword(out, 0);  // data version
        word(out, memoryFlags);
        word(out, language);
        dword(out, 0);  // version
        dword(out, 0);  // characteristics
        out.insert(out.end(), data.begin(), data.end());
        pad(out);
    }
};

class MissingAboutStringTest : public DemoTest, public ::testing::WithParamInterface<bool> {
protected:
    // The base teardown runs first, and only then are the program's own resources put back for the
    // tests that follow.
    void TearDown() override {
        DemoTest::TearDown();
        LoadPellitonResources();
    }
};

TEST_P(MissingAboutStringTest, AddsNoMenuEntry) {
    const bool emptyString = GetParam();
    const std::vector<std::byte> emptyBlock(32, std::byte{0});  // sixteen strings of length 0
    const std::vector<std::byte> res = ResourceFileWriter().withStringBlock(emptyString ? &emptyBlock : nullptr);
    std::string error;
    ASSERT_TRUE(Resources::instance().load(res, error)) << error;
    WCHAR probe[8] = {};
    // Both variants must read as no string at all before the menu is judged, otherwise the test
    // would prove nothing.
    ASSERT_EQ(LoadStringW(GetModuleHandleW(nullptr), IDS_ABOUTBOX, probe, 8), 0);

    CPellitonDlg dlg;
    ASSERT_TRUE(dlg.Create(IDD_PELLITON_DIALOG));
    pump();
    const HMENU menu = GetSystemMenu(dlg.GetSafeHwnd(), FALSE);
    ASSERT_NE(menu, nullptr);
    const int count = GetMenuItemCount(menu);
    ASSERT_GT(count, 0);
    EXPECT_EQ(GetMenuItemID(menu, count - 1), UINT{SC_CLOSE}) << "the standard menu, nothing appended";
    dlg.DestroyWindow();
}

INSTANTIATE_TEST_SUITE_P(StringTable, MissingAboutStringTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "EmptyString" : "NoString"; });

}  // namespace
