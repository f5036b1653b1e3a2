// The demo's dialog templates and strings, read back from the compiled .res: every field as the
// dialogs need it, held in one table per template.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "demo/res/resource.h"
#include "platform/user/DialogTemplate.h"
#include "platform/win32/Win32.h"
#include "tests/resources/PellitonResourceFile.h"

using pelliton_resources_test::loadPellitonResources;
using platform::user::DialogItemTemplate;
using platform::user::DialogTemplate;
using platform::user::DialogTemplateParser;
using platform::user::ResourceId;
using platform::user::Resources;

namespace {

// Compares the compiled dialog templates, field by field, with tables written out by hand. Each
// template is found by type, number and language, parsed, and matched against its row in kDialogs;
// expectItem does the same for each control and leaves classes and texts to expectName. The tests
// read through loadPellitonResources, except the last, which empties and reloads the table shared
// by the whole process. A label built on the way down says which dialog and item a failure belongs
// to.
constexpr WORD kDialogType = 5;
// Templates store the predefined control classes as these ordinals. The list view has none and is
// named by a string.
constexpr WORD kButtonAtom = 0x0080;
constexpr WORD kStaticAtom = 0x0082;

// A class or text: an ordinal when `number` is set, a string otherwise.
struct Name {
    // 0 marks a string, so an ordinal of 0 cannot be expected. An empty Name expects an empty
    // string, as for the lists' texts.
    WORD number = 0;
    std::u16string text;
};

struct ExpectedItem {
    DWORD id;
    Name windowClass;
    Name text;
    DWORD style;
    short x, y, cx, cy;
};

struct ExpectedDialog {
    WORD resource;
    DWORD style;
    DWORD exStyle;
    short cx, cy;
    std::u16string title;
    std::vector<ExpectedItem> items;
};

const ExpectedItem kListPlain{IDC_LIST_PLAIN, {0, u"SysListView32"}, {}, 0x50810809, 7, 7, 144, 186};
const ExpectedItem kListFill{IDC_LIST_FILL, {0, u"SysListView32"}, {}, 0x50810809, 157, 7, 156, 186};
// The icon control's text is the ordinal of the icon to show, not a caption. The id is -1 as the
// 32-bit value an extended template holds, shared by the controls that need no id of their own.
const ExpectedItem kIcon{0xFFFFFFFF, {kStaticAtom, {}}, {IDR_MAINFRAME, {}}, 0x50000003, 14, 14, 21, 20};
const ExpectedItem kVersion{0xFFFFFFFF, {kStaticAtom, {}}, {0, u"Pelliton, Version 1.0"}, 0x50020080, 42, 14, 114, 8};
const ExpectedItem kCopyright{0xFFFFFFFF, {kStaticAtom, {}}, {0, u"Copyright (C) 2026"}, 0x50020000, 42, 26, 114, 8};
const ExpectedItem kOk{IDOK, {kButtonAtom, {}}, {0, u"OK"}, 0x50030001, 113, 41, 50, 14};

// The items are copied into these rows during initialisation, which runs in order of definition,
// so their constants must stay above this table.
const ExpectedDialog kDialogs[] = {
    {IDD_PELLITON_DIALOG, 0x92CF0048, WS_EX_APPWINDOW, 320, 200, u"Pelliton", {kListPlain, kListFill}},
    {IDD_ABOUTBOX, 0x80C800C8, 0, 170, 62, u"About Pelliton", {kIcon, kVersion, kCopyright, kOk}},
};

void expectName(const ResourceId& actual, const Name& expected, const std::string& what) {
    if (expected.number) {
        EXPECT_TRUE(actual.isNumber()) << what;
        EXPECT_EQ(actual.number(), expected.number) << what;
    } else {
        EXPECT_FALSE(actual.isNumber()) << what;
        EXPECT_EQ(actual.name(), expected.text) << what;
    }
}

void expectItem(const DialogItemTemplate& item, const ExpectedItem& expected, const std::string& what) {
    EXPECT_EQ(item.id, expected.id) << what;
    expectName(item.windowClass, expected.windowClass, what + " class");
    expectName(item.text, expected.text, what + " text");
    EXPECT_EQ(item.style, expected.style) << what;
    // The four numbers are compared as one vector, so a failure prints the whole position and size
    // in dialog units.
    EXPECT_EQ((std::vector<int>{item.x, item.y, item.cx, item.cy}),
              (std::vector<int>{expected.x, expected.y, expected.cx, expected.cy}))
        << what;
    EXPECT_EQ(item.exStyle, 0u) << what;
    EXPECT_EQ(item.helpId, 0u) << what;
    EXPECT_TRUE(item.creationData.empty()) << what;
    // Looks beyond the equality above: a table entry written without these bits would fail here
    // even if the template matched it.
    EXPECT_EQ(item.style & (WS_CHILD | WS_VISIBLE), DWORD{WS_CHILD | WS_VISIBLE}) << what;
}

TEST(PellitonDialogs, TemplatesHoldEveryField) {
    const Resources resources = loadPellitonResources();
    for (const ExpectedDialog& expected : kDialogs) {
        const std::string what = "dialog " + std::to_string(expected.resource);
        const auto data = resources.find(ResourceId(kDialogType), ResourceId(expected.resource), Resources::kUsEnglish);
        // The test must stop here, since the next step dereferences the result; the parse below is
        // guarded in the same way.
        ASSERT_TRUE(data) << what;
        std::string error;
        const auto dialog = DialogTemplateParser::parse(*data, error);
        ASSERT_TRUE(dialog) << what << ": " << error;
        EXPECT_TRUE(dialog->extended) << what;
        EXPECT_EQ(dialog->style, expected.style) << what;
        EXPECT_EQ(dialog->exStyle, expected.exStyle) << what;
        EXPECT_EQ(dialog->helpId, 0u) << what;
        EXPECT_EQ((std::vector<int>{dialog->x, dialog->y, dialog->cx, dialog->cy}),
                  (std::vector<int>{0, 0, expected.cx, expected.cy}))
            << what;
        EXPECT_FALSE(dialog->menu) << what;
        EXPECT_FALSE(dialog->windowClass) << what;
        EXPECT_EQ(dialog->title, expected.title) << what;
        EXPECT_EQ(dialog->pointSize, 8) << what;
        EXPECT_EQ(dialog->weight, 0) << what;
        EXPECT_EQ(dialog->italic, 0) << what;
        EXPECT_EQ(dialog->charset, 1) << what;
        EXPECT_EQ(dialog->typeface, u"MS Shell Dlg") << what;
        // The sizes must match before the loop, which indexes the parsed items by the expected
        // count.
        ASSERT_EQ(dialog->items.size(), expected.items.size()) << what;
        for (std::size_t i = 0; i < expected.items.size(); ++i)
            expectItem(dialog->items[i], expected.items[i], what + " item " + std::to_string(i));
    }
}

TEST(PellitonDialogs, AboutEntryText) {
    const Resources resources = loadPellitonResources();
    EXPECT_EQ(resources.loadString(IDS_ABOUTBOX, Resources::kUsEnglish), std::u16string(u"&About Pelliton..."));
}

TEST(PellitonDialogs, EveryResourceIsUsEnglish) {
    const Resources resources = loadPellitonResources();
    // Without this an empty set of resources would pass, as the loop would have nothing to check.
    ASSERT_FALSE(resources.entries().empty());
    for (const auto& entry : resources.entries())
        EXPECT_EQ(entry.language, Resources::kUsEnglish)
            << "type " << entry.type.number() << " name " << entry.name.number();
}

// Linking the resources loads them into the process's table before main(), and tests can load them
// again after clearing it.
TEST(PellitonDialogs, LinkingLoadsTheProcessTable) {
    Resources& table = Resources::instance();
    EXPECT_TRUE(table.find(ResourceId(kDialogType), ResourceId(WORD{IDD_PELLITON_DIALOG})));
    // This empties the table for the whole process, so the reload below is also what leaves it
    // filled for code that runs later.
    table.clear();
    // Proves that the table is really empty; otherwise the finds after the reload could succeed on
    // the old contents.
    ASSERT_FALSE(table.find(ResourceId(kDialogType), ResourceId(WORD{IDD_PELLITON_DIALOG})));
    EXPECT_TRUE(LoadPellitonResources());
    EXPECT_TRUE(table.find(ResourceId(kDialogType), ResourceId(WORD{IDD_ABOUTBOX})));
    WCHAR text[64] = {};
    // The count leaves out the terminator but includes the ampersand: 1 + 5 + 1 + 8 + 3 = 18.
    EXPECT_EQ(LoadStringW(nullptr, IDS_ABOUTBOX, text, 64), 18);
    EXPECT_EQ(std::u16string(text), u"&About Pelliton...");
}

}  // namespace
