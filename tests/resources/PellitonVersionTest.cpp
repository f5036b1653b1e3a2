// The manifest and the version block as compiled: the manifest's identity and settings read from its
// XML text, and the VS_VERSIONINFO tree taken apart node by node.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/user/VersionBlock.h"
#include "tests/resources/PellitonResourceFile.h"

using platform::user::ResourceId;
using platform::user::Resources;
using platform::user::VersionBlockParser;
using platform::user::VersionNode;
using namespace pelliton_resources_test;

namespace {

// RT_VERSION and RT_MANIFEST as plain numbers; each test looks its resource up by type, name 1 and
// US English.
constexpr WORD kVersionType = 16;
constexpr WORD kManifestType = 24;

// ---- The manifest: attributes of an element, and an element's text ------------------------------

std::string manifestText() {
    // The table is a local, so the text is copied into the returned string and callers depend on
    // nothing that ends with this call.
    const Resources resources = loadPellitonResources();
    const auto data = resources.find(ResourceId(kManifestType), ResourceId(WORD{1}), Resources::kUsEnglish);
    // EXPECT rather than ASSERT, because ASSERT_ macros return without a value and this function
    // returns a string. The guard on the next line is therefore needed before `data` is
    // dereferenced.
    EXPECT_TRUE(data);
    if (!data) return {};
    return {reinterpret_cast<const char*>(data->data()), data->size()};
}

// The attributes of the first element with this name, or nothing when there is none.
std::optional<std::map<std::string, std::string>> attributesOf(const std::string& xml, const std::string& element) {
    // The search matches a prefix: asking for "assembly" would also stop at "<assemblyIdentity".
    // Callers pass a name that no earlier element's name begins with.
    const std::size_t start = xml.find("<" + element);
    if (start == std::string::npos) return std::nullopt;
    const std::size_t end = xml.find('>', start);
    // The view covers what lies between the element's name and the '>'. For `<dpi a="b">` start is
    // 0 and end is 10, so it begins at 4 and is 10 - 0 - 3 - 1 = 6 characters long: ` a="b"`. It
    // points into `xml`, which has to outlive the loop; the map holds copies.
    std::string_view tag(xml.data() + start + element.size() + 1, end - start - element.size() - 1);
    std::map<std::string, std::string> attributes;
    for (std::size_t eq = tag.find('='); eq != std::string_view::npos; eq = tag.find('=')) {
        // The name runs back from the '=' to the nearest white space. With none before it,
        // find_last_of gives npos, and adding 1 wraps that to 0, the start of the view.
        std::size_t nameStart = tag.find_last_of(" \t\r\n", eq) + 1;
        const std::string name(tag.substr(nameStart, eq - nameStart));
        const std::size_t open = tag.find('"', eq);
        const std::size_t close = tag.find('"', open + 1);
        attributes[name] = std::string(tag.substr(open + 1, close - open - 1));
        // Dropping the text through the closing quote keeps the next search for '=' out of this
        // value, so a value may itself contain one. It also moves the view's start, which is why
        // the loop searches afresh each time.
        tag.remove_prefix(close + 1);
    }
    return attributes;
}

// Returns the raw text up to the closing tag, white space included, or an empty string when the
// element is absent. Attributes on the opening tag are skipped by starting after its '>'.
std::string textOf(const std::string& xml, const std::string& element) {
    const std::size_t open = xml.find("<" + element);
    if (open == std::string::npos) return {};
    const std::size_t start = xml.find('>', open) + 1;
    return xml.substr(start, xml.find("</" + element, start) - start);
}

TEST(PellitonManifest, DependsOnCommonControlsSix) {
    // Only the first assemblyIdentity is read, so this holds as long as the dependency's identity
    // comes first in the manifest. One for the program itself placed ahead of it would be compared
    // instead.
    const auto identity = attributesOf(manifestText(), "assemblyIdentity");
    ASSERT_TRUE(identity);
    const std::map<std::string, std::string> expected{
        {"type", "win32"},
        {"name", "Microsoft.Windows.Common-Controls"},
        {"version", "6.0.0.0"},
        {"processorArchitecture", "x86"},
        {"publicKeyToken", "6595b64144ccf1df"},
        {"language", "*"},
    };
    // Comparing whole maps fails on an extra or missing attribute as well as on a wrong value,
    // while the order in the XML does not matter.
    EXPECT_EQ(*identity, expected);
    EXPECT_NE(manifestText().find("<dependentAssembly>"), std::string::npos);
}

TEST(PellitonManifest, RunsAsInvokerAndIsDpiAware) {
    const std::string xml = manifestText();
    const auto level = attributesOf(xml, "requestedExecutionLevel");
    ASSERT_TRUE(level);
    EXPECT_EQ(*level, (std::map<std::string, std::string>{{"level", "asInvoker"}, {"uiAccess", "false"}}));
    EXPECT_EQ(textOf(xml, "dpiAware"), "true");
}

// ---- The version block, read by the platform's parser ----------------------------------------

std::optional<VersionNode> versionRoot(const Resources& resources) {
    const auto data = resources.find(ResourceId(kVersionType), ResourceId(WORD{1}), Resources::kUsEnglish);
    // A missing block is returned without a failure of its own; the callers' ASSERT_TRUE reports
    // it. A block that does not parse also records the parser's reason.
    if (!data) return std::nullopt;
    std::string error;
    auto root = VersionBlockParser::parse(*data, error);
    EXPECT_TRUE(root) << error;
    return root;
}

TEST(PellitonVersion, FixedFields) {
    const Resources resources = loadPellitonResources();
    const auto root = versionRoot(resources);
    ASSERT_TRUE(root);
    EXPECT_EQ(root->key, u"VS_VERSION_INFO");
    // 52 bytes are 13 DWORDs. The check has to be fatal, since the reads below go up to index 10,
    // bytes 40 to 43, and u32 does not check the room.
    ASSERT_EQ(root->value.size(), 52u);  // VS_FIXEDFILEINFO
    const auto field = [&](int index) { return u32(root->value, static_cast<std::size_t>(index) * 4); };
    EXPECT_EQ(field(0), 0xFEEF04BDu);  // its signature
    EXPECT_EQ(field(1), 0x00010000u);  // its structure version
    // Each version is two DWORDs holding two 16-bit parts apiece, high part first: 0x00010000 is
    // 1.0 and 0x00000001 is 0.1, together 1.0.0.1. The FileVersion and ProductVersion strings in
    // the next test have to change along with them.
    EXPECT_EQ(field(2), 0x00010000u) << "file version 1.0";
    EXPECT_EQ(field(3), 0x00000001u) << "file version .0.1";
    EXPECT_EQ(field(4), 0x00010000u) << "product version 1.0";
    EXPECT_EQ(field(5), 0x00000001u) << "product version .0.1";
    EXPECT_EQ(field(6), 0x3Fu) << "flags mask";
    EXPECT_EQ(field(7), 0u) << "flags";
    // VOS_NT_WINDOWS32: 0x40000 for NT combined with 0x4 for the 32-bit Windows API.
    EXPECT_EQ(field(8), 0x40004u) << "OS";
    EXPECT_EQ(field(9), 1u) << "type: application";
    EXPECT_EQ(field(10), 0u) << "subtype";
}

TEST(PellitonVersion, StringTableAndTranslation) {
    const Resources resources = loadPellitonResources();
    const auto root = versionRoot(resources);
    ASSERT_TRUE(root);
    const VersionNode* strings = root->child(u"StringFileInfo");
    ASSERT_TRUE(strings);
    ASSERT_EQ(strings->children.size(), 1u);
    const VersionNode& table = strings->children[0];
    // The key is language and code page in hexadecimal: 0409 is US English and 04B0 is 1200,
    // Unicode. The Translation value checked below names the same pair.
    EXPECT_EQ(table.key, u"040904B0");
    std::map<std::u16string, std::u16string> values;
    for (const VersionNode& value : table.children) {
        EXPECT_TRUE(value.text) << std::string(value.key.begin(), value.key.end());
        std::u16string text = value.string();
        EXPECT_TRUE(!text.empty() && text.back() == u'\0') << "a NUL-terminated value";
        // The expectation above does not stop the test, so the condition is repeated: pop_back on
        // an empty string is undefined. The NUL is dropped to let the values compare equal to
        // plain literals.
        if (!text.empty() && text.back() == u'\0') text.pop_back();
        values[value.key] = text;
    }
    const std::map<std::u16string, std::u16string> expected{
        {u"CompanyName", u"The Pelliton developers"},
        {u"FileDescription", u"Pelliton"},
        {u"FileVersion", u"1.0.0.1"},
        {u"InternalName", u"Pelliton.exe"},
        {u"LegalCopyright", u"Copyright (C) 2026 the Pelliton developers"},
        {u"OriginalFilename", u"Pelliton.exe"},
        {u"ProductName", u"Pelliton"},
        {u"ProductVersion", u"1.0.0.1"},
    };
    EXPECT_EQ(values, expected);

    const VersionNode* variables = root->child(u"VarFileInfo");
    ASSERT_TRUE(variables);
    const VersionNode* translation = variables->child(u"Translation");
    ASSERT_TRUE(translation);
    // One translation is two WORDs, language then code page; a second pair would make this 8
    // bytes. The size is settled before u16 reads at offsets 0 and 2.
    ASSERT_EQ(translation->value.size(), 4u);
    EXPECT_EQ(u16(translation->value, 0), 0x0409u);
    EXPECT_EQ(u16(translation->value, 2), 1200u);
}

}  // namespace
