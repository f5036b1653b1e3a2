// Dialog templates: both forms read field by field, and every truncation or malformation refused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/user/DialogTemplate.h"
#include "platform/win32/Win32.h"

using platform::user::DialogTemplate;
using platform::user::DialogTemplateParser;
using platform::user::ResourceId;

namespace {

using Bytes = std::vector<std::byte>;

// Writes template fields little-endian, as the resource compiler lays them out.
class TemplateBytes {
public:
    // Keeps only the low 16 bits and stores the low byte first, so 0xBEEF becomes EF BE. The
    // dword, string, ordinal and rectangle writers all go through here, which fixes the byte order
    // in one place. Returning the object lets a template be written as one chain in field order.
    TemplateBytes& word(unsigned v) {
        m_bytes.push_back(std::byte(v & 0xFF));
        m_bytes.push_back(std::byte((v >> 8) & 0xFF));
        return *this;
    }
    // The low half goes first: 0x12345678 is stored as 78 56 34 12.
    TemplateBytes& dword(unsigned v) { return word(v & 0xFFFF).word(v >> 16); }
    TemplateBytes& byte(unsigned v) {
        m_bytes.push_back(std::byte(v));
        return *this;
    }
    // Writes the UTF-16 units and a closing zero word, with no padding. An empty text is therefore
    // a single zero word, the same bytes as an absent menu or class.
    TemplateBytes& string(std::u16string_view text) {
        for (char16_t unit : text) word(unit);
        return word(0);
    }
    // The leading 0xFFFF says that a number follows instead of text: ordinal(128) gives FF FF 80
    // 00.
    TemplateBytes& ordinal(unsigned number) { return word(0xFFFF).word(number); }
    // A negative coordinate survives the cast as its low 16 bits: -5 is written as 0xFFFB, and the
    // reader has to sign-extend it to get -5 back.
    TemplateBytes& rect(int x, int y, int cx, int cy) {
        return word(static_cast<unsigned>(x))
            .word(static_cast<unsigned>(y))
            .word(static_cast<unsigned>(cx))
            .word(static_cast<unsigned>(cy));
    }
    // Pads with zeros to a multiple of four counted from the start of the template. It has to come
    // before each item, and adds nothing when the size is already a multiple of four.
    TemplateBytes& align() {
        while (m_bytes.size() % 4) m_bytes.push_back(std::byte(0));
        return *this;
    }
    const Bytes& bytes() const { return m_bytes; }

private:
    Bytes m_bytes;
};

// An extended template: a menu by number, a class by name, a font, and three items that exercise an
// ordinal text, a named class, odd-sized creation data (so the next item needs padding) and a 32-bit id.
Bytes extendedTemplate() {
    TemplateBytes t;
    // Version, 0xFFFF signature, help id, extended style and style take 16 bytes, so the item
    // count sits at offset 16. RefusesMalformedTemplates patches that offset; keep the two in
    // step.
    t.word(1).word(0xFFFF).dword(77).dword(WS_EX_APPWINDOW).dword(0x92CF0048).word(3).rect(0, 0, 320, 200);
    t.ordinal(5).string(u"MyDialogClass").string(u"Pelliton");
    // These font fields belong here only because the style 0x92CF0048 has the DS_SETFONT bit,
    // 0x40.
    t.word(8).word(700).byte(1).byte(1).string(u"MS Shell Dlg");
    t.align().dword(0).dword(0).dword(0x50000003).rect(14, 14, 21, 20).dword(0xFFFFFFFF);
    t.ordinal(0x0082).ordinal(128).word(0);
    t.align().dword(9).dword(WS_EX_CLIENTEDGE).dword(0x50810809).rect(157, 7, 156, 186).dword(0x12345678);
    // A count of 3 and its three bytes end at offset 203, so the align() below adds one byte and
    // the last item starts at 204.
    t.string(u"SysListView32").word(0).word(3).byte(0xA).byte(0xB).byte(0xC);
    t.align().dword(0).dword(0).dword(0x50030001).rect(113, 41, 50, 14).dword(1);
    // The template ends exactly on the last item's creation data count. Trailing padding here
    // would let a slightly shortened copy still parse and break RefusesEveryTruncation.
    t.ordinal(0x0080).string(u"OK").word(0);
    return t.bytes();
}

// A plain template with a named menu, no class, a font of size and typeface only, and 16-bit ids.
Bytes plainTemplate() {
    TemplateBytes t;
    // This form has no version or signature and puts the style before the extended style, which
    // leaves the item count at offset 8.
    t.dword(0x80C800C8).dword(0x10).word(2).rect(-5, 6, 170, 62);
    t.string(u"MainMenu").word(0).string(u"About");
    t.word(9).string(u"Tahoma");
    t.align().dword(0x50020080).dword(0).rect(42, 14, 114, 8).word(0xFFFF);
    t.ordinal(0x0082).string(u"Pelliton, Version 1.0").word(0);
    t.align().dword(0x50030001).dword(0).rect(113, 41, 50, 14).word(1);
    // The count of 2 covers the data bytes alone, not the count word itself. That word is four
    // bytes before the end, where the malformed case overwrites it.
    t.ordinal(0x0080).string(u"OK").word(2).word(0xBEEF);
    return t.bytes();
}

// Checks the kind as well as the value, since a menu, class or text may be either. `what` tells
// the calls apart, because a failure is reported at the line in this helper.
void expectName(const ResourceId& id, std::u16string_view name, const char* what) {
    EXPECT_FALSE(id.isNumber()) << what;
    EXPECT_EQ(id.name(), name) << what;
}
void expectNumber(const ResourceId& id, WORD number, const char* what) {
    EXPECT_TRUE(id.isNumber()) << what;
    EXPECT_EQ(id.number(), number) << what;
}

TEST(DialogTemplate, ReadsEveryFieldOfTheExtendedForm) {
    std::string error;
    const auto dialog = DialogTemplateParser::parse(extendedTemplate(), error);
    // Stops the test here on a refusal, as the checks below dereference the result; the parser's
    // own message then explains the failure.
    ASSERT_TRUE(dialog) << error;
    EXPECT_TRUE(dialog->extended);
    EXPECT_EQ(dialog->helpId, 77u);
    EXPECT_EQ(dialog->exStyle, DWORD{WS_EX_APPWINDOW});
    EXPECT_EQ(dialog->style, 0x92CF0048u);
    EXPECT_EQ((std::vector<int>{dialog->x, dialog->y, dialog->cx, dialog->cy}), (std::vector<int>{0, 0, 320, 200}));
    ASSERT_TRUE(dialog->menu);
    expectNumber(*dialog->menu, 5, "menu");
    ASSERT_TRUE(dialog->windowClass);
    expectName(*dialog->windowClass, u"MyDialogClass", "class");
    EXPECT_EQ(dialog->title, u"Pelliton");
    EXPECT_EQ(dialog->pointSize, 8);
    EXPECT_EQ(dialog->weight, 700);
    EXPECT_EQ(dialog->italic, 1);
    EXPECT_EQ(dialog->charset, 1);
    EXPECT_EQ(dialog->typeface, u"MS Shell Dlg");

    ASSERT_EQ(dialog->items.size(), 3u);
    const auto& icon = dialog->items[0];
    EXPECT_EQ(icon.style, 0x50000003u);
    // All 32 bits of the id must survive; the plain form below expects 0xFFFF from its 16-bit
    // field.
    EXPECT_EQ(icon.id, 0xFFFFFFFFu);
    EXPECT_EQ((std::vector<int>{icon.x, icon.y, icon.cx, icon.cy}), (std::vector<int>{14, 14, 21, 20}));
    expectNumber(icon.windowClass, 0x0082, "static class");
    expectNumber(icon.text, 128, "icon ordinal");
    EXPECT_TRUE(icon.creationData.empty());

    const auto& list = dialog->items[1];
    EXPECT_EQ(list.helpId, 9u);
    EXPECT_EQ(list.exStyle, DWORD{WS_EX_CLIENTEDGE});
    EXPECT_EQ(list.id, 0x12345678u);
    expectName(list.windowClass, u"SysListView32", "list class");
    expectName(list.text, u"", "no text");
    EXPECT_EQ(list.creationData, (Bytes{std::byte(0xA), std::byte(0xB), std::byte(0xC)}));

    const auto& ok = dialog->items[2];  // found only if the padding after the odd creation data was skipped
    EXPECT_EQ(ok.style, 0x50030001u);
    EXPECT_EQ(ok.id, 1u);
    expectNumber(ok.windowClass, 0x0080, "button class");
    expectName(ok.text, u"OK", "button text");
}

TEST(DialogTemplate, ReadsThePlainForm) {
    std::string error;
    const auto dialog = DialogTemplateParser::parse(plainTemplate(), error);
    ASSERT_TRUE(dialog) << error;
    EXPECT_FALSE(dialog->extended);
    EXPECT_EQ(dialog->style, 0x80C800C8u);
    EXPECT_EQ(dialog->exStyle, 0x10u);
    EXPECT_EQ(dialog->x, -5);
    EXPECT_EQ(dialog->cy, 62);
    ASSERT_TRUE(dialog->menu);
    expectName(*dialog->menu, u"MainMenu", "menu");
    EXPECT_FALSE(dialog->windowClass);
    EXPECT_EQ(dialog->title, u"About");
    EXPECT_EQ(dialog->pointSize, 9);
    // The plain form stores no weight, so the field has to stay zero.
    EXPECT_EQ(dialog->weight, 0);
    EXPECT_EQ(dialog->typeface, u"Tahoma");
    ASSERT_EQ(dialog->items.size(), 2u);
    // The 16-bit id is widened without its sign: 0xFFFF stays 0xFFFF and does not become
    // 0xFFFFFFFF.
    EXPECT_EQ(dialog->items[0].id, 0xFFFFu);
    EXPECT_EQ(dialog->items[0].style, 0x50020080u);
    expectName(dialog->items[0].text, u"Pelliton, Version 1.0", "static text");
    EXPECT_EQ(dialog->items[1].id, 1u);
    EXPECT_EQ(dialog->items[1].creationData, (Bytes{std::byte(0xEF), std::byte(0xBE)}));
}

TEST(DialogTemplate, ReadsNoFontWithoutSetFont) {
    TemplateBytes t;
    // WS_POPUP | WS_CAPTION leaves the 0x40 bit clear, so no font fields are written. A parser
    // that looked for them anyway would take the padding and the item's first bytes for a font.
    t.word(1).word(0xFFFF).dword(0).dword(0).dword(WS_POPUP | WS_CAPTION).word(1).rect(0, 0, 10, 10);
    t.word(0).word(0).string(u"T");  // no menu, the dialog class; the item follows the title at once
    t.align().dword(0).dword(0).dword(WS_CHILD).rect(1, 2, 3, 4).dword(7).ordinal(0x0080).word(0).word(0);
    std::string error;
    const auto dialog = DialogTemplateParser::parse(t.bytes(), error);
    ASSERT_TRUE(dialog) << error;
    EXPECT_FALSE(dialog->menu);
    EXPECT_FALSE(dialog->windowClass);
    EXPECT_EQ(dialog->pointSize, 0);
    EXPECT_TRUE(dialog->typeface.empty());
    ASSERT_EQ(dialog->items.size(), 1u);
    EXPECT_EQ(dialog->items[0].id, 7u);
    EXPECT_EQ(dialog->items[0].cy, 4);
}

// Cuts each template at every length from 0, the empty input, to one byte short of whole. Each cut
// must fail with a message, which also requires the parser to check the bytes left before every
// field, padding included.
TEST(DialogTemplate, RefusesEveryTruncation) {
    for (const Bytes& whole : {extendedTemplate(), plainTemplate()}) {
        for (std::size_t size = 0; size < whole.size(); ++size) {
            const Bytes cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(size));
            // A new string for each cut, so that a message left by an earlier one cannot satisfy
            // the check.
            std::string error;
            EXPECT_FALSE(DialogTemplateParser::parse(cut, error)) << size << " of " << whole.size();
            EXPECT_FALSE(error.empty()) << size;
        }
    }
}

TEST(DialogTemplate, RefusesMalformedTemplates) {
    // Takes the bytes by value and returns the changed copy, so each case starts from an intact
    // template and differs from it in one little-endian word.
    const auto withWord = [](Bytes bytes, std::size_t at, unsigned value) {
        bytes[at] = std::byte(value & 0xFF);
        bytes[at + 1] = std::byte(value >> 8);
        return bytes;
    };
    const Bytes extended = extendedTemplate();
    const Bytes plain = plainTemplate();
    // Each count is one more than the items written: 4 for three, 3 for two. The creation data
    // case claims 40 bytes where 2 remain.
    const std::pair<const char*, Bytes> cases[] = {
        {"unknown extended version", withWord(extended, 0, 2)},
        {"more items than the data holds", withWord(extended, 16, 4)},
        {"plain: more items than the data holds", withWord(plain, 8, 3)},
        {"creation data past the end", withWord(plain, plain.size() - 4, 40)},
        {"title without its NUL",
         [] {
             // With style 0 and no items, neither a font nor an item is due after the title, so
             // the missing terminator is the only reason to refuse it.
             TemplateBytes t;
             t.word(1)
                 .word(0xFFFF)
                 .dword(0)
                 .dword(0)
                 .dword(0)
                 .word(0)
                 .rect(0, 0, 1, 1)
                 .word(0)
                 .word(0)
                 .word(u'A')
                 .word(u'B');
             return t.bytes();
         }()},
    };
    for (const auto& [name, bytes] : cases) {
        std::string error;
        EXPECT_FALSE(DialogTemplateParser::parse(bytes, error)) << name;
        EXPECT_FALSE(error.empty()) << name;
    }
}

}  // namespace
