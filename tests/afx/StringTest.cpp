// CString: printf-style formatting, loading from resources, and the text operations.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>

#include "platform/afx/String.h"

namespace {

// Exercises CString by comparing the results of its formatting, search, editing and buffer calls
// with expected text. The formatting tests are tables of lambdas, each run on a CString and then
// passed through this helper, which makes a plain std::string and puts '?' for any unit outside
// ASCII, so that failures print readably. The remaining tests call the class directly, with
// attention to indexes out of range, null arguments and strings that can't be loaded.
std::string narrow(const CString& text)
{
    std::string out;
    for (int i = 0; i < text.GetLength(); ++i)
        out.push_back(text[i] < 0x80 ? static_cast<char>(text[i]) : '?');
    return out;
}

struct FormatCase {
    const char* name;
    // A callable, because each case passes a different number and type of arguments to Format.
    std::function<void(CString&)> format;
    const char* expected;
};

TEST(CStringFormat, ConversionsFlagsWidthsAndPrecisions)
{
    const CString wide(u"wide");
    // Arguments are cut to the size that the conversion names. For %hd, 65537 is 0x10001 and its
    // low 16 bits give 1, while 0xFFFF has the sign bit set and gives -1. A negative star width
    // means left alignment: -4 with 7 gives "7" and three spaces. Only the CString case captures,
    // to reach `wide`.
    const FormatCase cases[] = {
        {"decimal", [](CString& s) { s.Format(u"Column %d", 2); }, "Column 2"},
        {"two decimals", [](CString& s) { s.Format(u"sub-item(%d, %d)", 3, 1); }, "sub-item(3, 1)"},
        {"negative %i", [](CString& s) { s.Format(u"%i", -7); }, "-7"},
        {"width, left, zero", [](CString& s) { s.Format(u"%5d|%-5d|%05d", 42, 42, 42); }, "   42|42   |00042"},
        {"plus and space", [](CString& s) { s.Format(u"%+d|% d", 5, 5); }, "+5| 5"},
        {"hex", [](CString& s) { s.Format(u"%x %X %#x %08X", 255, 255, 255, 0xBEEF); }, "ff FF 0xff 0000BEEF"},
        {"unsigned of -1", [](CString& s) { s.Format(u"%u", -1); }, "4294967295"},
        {"%ld is 32 bits", [](CString& s) { s.Format(u"%ld", 123456789L); }, "123456789"},
        {"%lld is 64 bits", [](CString& s) { s.Format(u"%lld", 1LL << 40); }, "1099511627776"},
        {"%I64u", [](CString& s) { s.Format(u"%I64u", 18446744073709551615ULL); }, "18446744073709551615"},
        {"%hd truncates", [](CString& s) { s.Format(u"%hd", 65537); }, "1"},
        {"%hd of its sign bit", [](CString& s) { s.Format(u"%hd", 0xFFFF); }, "-1"},
        {"smallest %d", [](CString& s) { s.Format(u"%d", INT_MIN); }, "-2147483648"},
        {"smallest %lld", [](CString& s) { s.Format(u"%lld", LLONG_MIN); }, "-9223372036854775808"},
        {"zero", [](CString& s) { s.Format(u"%d|%u", 0, 0u); }, "0|0"},
        {"star width", [](CString& s) { s.Format(u"[%*d]", 4, 7); }, "[   7]"},
        {"negative star width", [](CString& s) { s.Format(u"[%*d]", -4, 7); }, "[7   ]"},
        {"wide char", [](CString& s) { s.Format(u"%c%c", u'O', u'K'); }, "OK"},
        {"narrow char", [](CString& s) { s.Format(u"%C", 'n'); }, "n"},
        {"%s is UTF-16", [](CString& s) { s.Format(u"%s!", u"wide"); }, "wide!"},
        {"%ls is UTF-16", [](CString& s) { s.Format(u"%ls", u"wide"); }, "wide"},
        {"%S is narrow", [](CString& s) { s.Format(u"%S", "narrow"); }, "narrow"},
        {"%hs is narrow", [](CString& s) { s.Format(u"%hs", "narrow"); }, "narrow"},
        {"CString argument", [&](CString& s) { s.Format(u"<%s>", wide); }, "<wide>"},
        {"string precision", [](CString& s) { s.Format(u"%.2s", u"abc"); }, "ab"},
        {"string widths", [](CString& s) { s.Format(u"%6s|%-6s|", u"ab", u"ab"); }, "    ab|ab    |"},
        {"null string", [](CString& s) { s.Format(u"%s", static_cast<const char16_t*>(nullptr)); }, "(null)"},
        {"fixed point", [](CString& s) { s.Format(u"%.3f|%8.2f", 3.14159, 2.5); }, "3.142|    2.50"},
        {"percent", [](CString& s) { s.Format(u"100%%"); }, "100%"},
        {"no conversions", [](CString& s) { s.Format(u"plain"); }, "plain"},
    };
    for (const FormatCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts with text so that a Format which appended instead of replacing would fail.
        CString text(u"previous");
        c.format(text);
        EXPECT_EQ(narrow(text), c.expected);
    }
}

// What a format does that has no valid reading: it prints the conversion as written.
TEST(CStringFormat, UnsupportedOrUnmatchedConversionsPrintAsWritten)
{
    // These cases also fix which arguments are used up. An unknown %k takes none, so the 5 is left
    // for the %d after it. A mismatched argument is consumed: in "%d|%d" with a string and 2, the
    // first conversion prints as written and the second still gets the 2.
    const FormatCase cases[] = {
        {"unknown conversion takes no argument", [](CString& s) { s.Format(u"%k and %d", 5); }, "%k and 5"},
        {"%n is not supported", [](CString& s) { s.Format(u"%n|%d", 1); }, "%n|1"},
        {"missing argument", [](CString& s) { s.Format(u"%d %d", 1); }, "1 %d"},
        {"string for an integer", [](CString& s) { s.Format(u"%d|%d", u"text", 2); }, "%d|2"},
        {"integer for a string", [](CString& s) { s.Format(u"%s", 12); }, "%s"},
        {"narrow string for %s", [](CString& s) { s.Format(u"%s", "narrow"); }, "%s"},
        {"dangling percent", [](CString& s) { s.Format(u"abc%"); }, "abc%"},
        {"unfinished flags", [](CString& s) { s.Format(u"abc%-0"); }, "abc%-0"},
    };
    for (const FormatCase& c : cases) {
        SCOPED_TRACE(c.name);
        CString text;
        c.format(text);
        EXPECT_EQ(narrow(text), c.expected);
    }
}

TEST(CStringFormat, AppendFormatKeepsTheTextAndFormatReplacesIt)
{
    CString text(u"item");
    text.AppendFormat(u"(%d)", 4);
    EXPECT_EQ(text, u"item(4)");
    text.Format(u"%d", 9);
    EXPECT_EQ(text, u"9");
}

TEST(CStringFormat, NonAsciiTextSurvivesBothStringKinds)
{
    CString text;
    // The narrow argument holds the UTF-8 bytes of the same two characters, so %S has to decode
    // them to match what %s copies.
    text.Format(u"%s|%S", u"\u00e9\u4e2d", "\xc3\xa9\xe4\xb8\xad");
    EXPECT_EQ(text, u"\u00e9\u4e2d|\u00e9\u4e2d");
}

// Out-of-range arguments are cut to the text and don't fail. A negative start counts as 0 and
// leaves the count alone, so Mid(-3, 2) gives the first two characters. Reading one character past
// the end gives a zero unit.
TEST(CStringText, SubstringsClampTheirCounts)
{
    const CString text(u"Pelliton");
    EXPECT_EQ(text.Left(4), u"Pell");
    EXPECT_EQ(text.Left(99), u"Pelliton");
    EXPECT_EQ(text.Left(-1), u"");
    EXPECT_EQ(text.Right(3), u"ton");
    EXPECT_EQ(text.Mid(4), u"iton");
    EXPECT_EQ(text.Mid(4, 2), u"it");
    EXPECT_EQ(text.Mid(99), u"");
    EXPECT_EQ(text.Mid(-3, 2), u"Pe");
    EXPECT_EQ(text.GetAt(99), u'\0');
}

TEST(CStringText, SearchingAndComparing)
{
    const CString text(u"a.b.c");
    EXPECT_EQ(text.Find(u'.'), 1);
    // The dots are at 1 and 3. A search from 2 skips the first, and the result is an index into
    // the whole string, not an offset from the start position.
    EXPECT_EQ(text.Find(u'.', 2), 3);
    EXPECT_EQ(text.Find(u"b.c"), 2);
    EXPECT_EQ(text.Find(u'x'), -1);
    EXPECT_EQ(text.Find(u'.', 99), -1);
    EXPECT_EQ(text.ReverseFind(u'.'), 3);
    EXPECT_EQ(CString(u"Column").CompareNoCase(u"cOLUMN"), 0);
    // With case ignored, the third letters decide: c sorts before d.
    EXPECT_LT(CString(u"abc").CompareNoCase(u"ABD"), 0);
    EXPECT_GT(CString(u"abc").Compare(u"ab"), 0);
    // Null is accepted and sorts before a string that has text.
    EXPECT_EQ(CString(u"abc").Compare(nullptr), 1);
    EXPECT_TRUE(CString(u"x") == u"x");
    EXPECT_TRUE(CString(u"x") != CString(u"y"));
}

TEST(CStringText, ConcatenationAndEditing)
{
    CString text = CString(u"a") + u"b" + u'c';
    text += CString(u"d");
    EXPECT_EQ(text, u"abcd");
    EXPECT_EQ(text.GetLength(), 4);
    // Returns the number of replacements made, not a length.
    EXPECT_EQ(text.Replace(u"bc", u"-"), 1);
    EXPECT_EQ(text, u"a-d");
    CString spaced(u"  x  ");
    EXPECT_EQ(spaced.Trim(), u"x");
    text.Empty();
    EXPECT_TRUE(text.IsEmpty());
    // An emptied string must still give a valid, terminated pointer.
    EXPECT_EQ(static_cast<LPCTSTR>(text)[0], u'\0');
}

TEST(CStringText, BufferWritesBecomeTheText)
{
    CString text(u"ab");
    // Asks for room beyond the current two characters, so that the writes below stay inside the
    // buffer.
    LPTSTR buffer = text.GetBuffer(10);
    EXPECT_EQ(buffer[0], u'a') << "the text stays in the buffer";
    buffer[2] = u'c';
    // ReleaseBuffer() without a length finds the end by this terminator, so it must be written
    // first.
    buffer[3] = u'\0';
    text.ReleaseBuffer();
    EXPECT_EQ(text, u"abc");
    // Overwrites the second character, making "aXc". The explicit length 2 then drops the c
    // without any terminator being written.
    text.GetBuffer(5)[1] = u'X';
    text.ReleaseBuffer(2);
    EXPECT_EQ(text, u"aX");
}

TEST(CStringLoad, AMissingStringIsFalseAndLeavesTheText)
{
    CString text(u"kept");
    EXPECT_FALSE(text.LoadString(0xBEEF));
    EXPECT_EQ(text, u"kept");
    // The two calls treat a missing resource differently: LoadString leaves the old text in place,
    // Format clears it.
    text.Format(0xBEEFu, 1);
    EXPECT_TRUE(text.IsEmpty()) << "a format from a missing resource gives an empty string";
}

}  // namespace
