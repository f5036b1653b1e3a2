// The printf-style formatting engine: parses each conversion and prints its argument.
#include "platform/afx/StringFormat.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace {

// Turns a printf-style format and an array of tagged arguments into UTF-16 text. AfxFormatInto
// hands both to a Formatter, whose run copies plain text and sends each conversion through parse
// and then convert, which picks a method by the conversion letter. Arguments are taken strictly in
// order through next, including those for *. A conversion that cannot be carried out is copied to
// the output as written. AfxWidenUtf8 decodes the narrow strings.
std::u16string widen(const char* text, int maxUnits) { return AfxWidenUtf8(text, maxUnits); }

// One conversion as parse reads it; a * has already been replaced by its number, and convert may
// still add a '-' flag.
struct FormatDirective {
    std::string flags;
    int width = -1;  // -1: none
    int precision = -1;  // -1: none
    std::string length;  // as written: "", "h", "hh", "l", "ll", "I64", ...
    char16_t conversion = 0;
};

void appendAscii(std::u16string& out, const char* text)
{
    // Going through unsigned char keeps a byte above 0x7F from being sign-extended into a wrong
    // unit.
    for (; *text; ++text)
        out.push_back(static_cast<char16_t>(static_cast<unsigned char>(*text)));
}

// Serves a single pass over one format. It keeps a reference to the output and a view of the
// arguments, so both must outlive it.
class Formatter {
public:
    Formatter(std::u16string& out, std::span<const AfxFormatArg> args) : m_out(out), m_args(args) {}

    void run(const char16_t* p)
    {
        while (*p) {
            if (*p != u'%') {
                // The text up to the next conversion in one piece.
                const char16_t* start = p;
                while (*p && *p != u'%')
                    ++p;
                m_out.append(start, p);
                continue;
            }
            // Remembers the percent sign, so that a failed conversion can be copied from there up
            // to where reading stopped.
            const char16_t* start = p++;
            // A doubled percent sign prints one and takes no argument.
            if (*p == u'%') {
                m_out.push_back(u'%');
                ++p;
                continue;
            }
            FormatDirective directive;
            if (!parse(p, directive)) {
                m_out.append(start, p);  // an unfinished conversion at the end
                continue;
            }
            // An argument of the wrong kind is still used up, so later conversions keep their
            // places: "%d %d" with a double and 7 prints "%d 7".
            if (!convert(directive))
                m_out.append(start, p);
        }
    }

private:
    // Reads the parts in their fixed order and moves p along, so the caller can see how far it
    // got. "%-08.3lld" gives flags "-0", width 8, precision 3, length "ll" and conversion 'd'.
    bool parse(const char16_t*& p, FormatDirective& directive)
    {
        // Zeros before the width are taken as flags, so "%05d" has flag '0' and width 5.
        while (*p == u'-' || *p == u'+' || *p == u' ' || *p == u'0' || *p == u'#')
            directive.flags.push_back(static_cast<char>(*p++));
        directive.width = parseCount(p);
        // The * has been passed by now: "%*d" without arguments copies "%*" here, and run then
        // adds "d" as plain text.
        if (directive.width == -2) {
            directive.width = -1;
            return false;
        }
        if (*p == u'.') {
            ++p;
            directive.precision = parseCount(p);
            if (directive.precision == -1)
                directive.precision = 0;  // "." alone means zero
            if (directive.precision == -2)
                return false;
        }
        parseLength(p, directive.length);
        // The terminator is not stepped over, because the loop in run has to find it.
        if (*p == 0)
            return false;
        directive.conversion = *p++;
        return true;
    }

    // Digits, or * taken from the arguments; -1 when absent, -2 when * has no integer argument.
    int parseCount(const char16_t*& p)
    {
        if (*p == u'*') {
            ++p;
            const AfxFormatArg* arg = next();
            if (arg == nullptr ||
                (arg->kind != AfxFormatArg::Kind::Signed && arg->kind != AfxFormatArg::Kind::Unsigned))
                return -2;
            long long value = arg->kind == AfxFormatArg::Kind::Signed ? arg->i : static_cast<long long>(arg->u);
            // A negative width means left alignment: -8 for "%*d" acts like "%-8d". The flag waits
            // in m_pendingLeftAlign until convert adds it.
            if (value < 0) {
                m_pendingLeftAlign = true;
                value = -value;
            }
            return static_cast<int>(std::min<long long>(value, 4096));
        }
        if (*p < u'0' || *p > u'9')
            return -1;
        long long value = 0;
        // Limiting the value at each step keeps it at 40969 or less before the cut, so a long run
        // of digits cannot overflow.
        while (*p >= u'0' && *p <= u'9')
            value = std::min<long long>(value * 10 + (*p++ - u'0'), 4096);
        return static_cast<int>(value);
    }

    static void parseLength(const char16_t*& p, std::string& length)
    {
        // Most conversions have none.
        if (std::u16string_view(u"IhlLzjtwq").find(*p) == std::u16string_view::npos)
            return;
        // A longer modifier must come before its own prefix, or "ll" would match as "l" and leave
        // the second letter to be read as the conversion.
        static const char* const lengths[] = {"I64", "I32", "hh", "ll", "h", "l", "L", "I", "z", "j", "t", "w", "q"};
        for (const char* candidate : lengths) {
            size_t n = 0;
            // Stops at the first difference, so the format's terminator is never passed.
            while (candidate[n] && p[n] == static_cast<char16_t>(candidate[n]))
                ++n;
            if (candidate[n] == 0) {
                length = candidate;
                p += n;
                return;
            }
        }
    }

    // Null once the arguments have run out. What is returned counts as used, whether or not the
    // caller can print it.
    const AfxFormatArg* next() { return m_next < m_args.size() ? &m_args[m_next++] : nullptr; }

    bool convert(FormatDirective& directive)
    {
        if (m_pendingLeftAlign && directive.flags.find('-') == std::string::npos)
            directive.flags.push_back('-');
        m_pendingLeftAlign = false;
        switch (directive.conversion) {
        case u'd':
        case u'i':
        case u'u':
        case u'o':
        case u'x':
        case u'X': return convertInteger(directive);
        case u'e':
        case u'E':
        case u'f':
        case u'F':
        case u'g':
        case u'G':
        case u'a':
        case u'A': return convertDouble(directive);
        case u'c':
        case u'C': return convertChar(directive);
        case u's':
        case u'S': return convertString(directive);
        case u'p': return convertPointer(directive);
        // An unknown letter takes no argument and is printed as written.
        default: return false;
        }
    }

    // Follows the Windows rule for wide formats: %s and %c are wide, %S and %C narrow. A length
    // overrides the letter, so %hs is narrow and %ls is wide.
    bool isWide(const FormatDirective& directive) const
    {
        if (directive.length == "l" || directive.length == "w")
            return true;
        if (directive.length == "h")
            return false;
        return directive.conversion == u's' || directive.conversion == u'c';
    }

    bool convertInteger(const FormatDirective& directive)
    {
        const AfxFormatArg* arg = next();
        if (arg == nullptr || (arg->kind != AfxFormatArg::Kind::Signed && arg->kind != AfxFormatArg::Kind::Unsigned))
            return false;
        unsigned long long bits =
            arg->kind == AfxFormatArg::Kind::Signed ? static_cast<unsigned long long>(arg->i) : arg->u;
        // Without a length, and for "l", a value has 32 bits, as int and long do on Windows.
        int width = 32;
        if (directive.length == "hh")
            width = 8;
        else if (directive.length == "h")
            width = 16;
        else if (directive.length == "ll" || directive.length == "I64" || directive.length == "I" ||
                 directive.length == "z" || directive.length == "j" || directive.length == "t" ||
                 directive.length == "q")
            width = 64;
        // Cuts the value to its printed width: -1 under %u becomes 4294967295. The test also
        // avoids a shift by 64, which is undefined.
        if (width < 64)
            bits &= (1ULL << width) - 1;
        const bool isSigned = directive.conversion == u'd' || directive.conversion == u'i';
        // For %hd, 40000 is 0x9C40 with bit 15 set, so it prints as -25536.
        if (isSigned && width < 64 && (bits >> (width - 1)) & 1)
            bits |= ~((1ULL << width) - 1);  // sign-extended to 64 bits
        if (directive.flags.empty() && directive.width < 0 && directive.precision < 0 &&
            (isSigned || directive.conversion == u'u')) {
            appendDecimal(bits, isSigned && static_cast<long long>(bits) < 0);
            return true;
        }
        char buffer[128];
        // The value is 64 bits wide by now, so "ll" replaces the length as written: "%08x" is
        // passed on as "%08llx".
        std::string format = "%" + directive.flags + counts(directive) + "ll" + static_cast<char>(directive.conversion);
        if (isSigned) {
            std::snprintf(buffer, sizeof buffer, format.c_str(), static_cast<long long>(bits));
        } else {
            std::snprintf(buffer, sizeof buffer, format.c_str(), bits);
        }
        appendAscii(m_out, buffer);
        return true;
    }

    // A plain %d or %u, the common case, without building a format for snprintf.
    void appendDecimal(unsigned long long bits, bool negative)
    {
        // Negating as unsigned also works for the lowest 64-bit value, whose magnitude has no
        // signed form.
        unsigned long long magnitude = negative ? 0 - bits : bits;
        // Enough for the largest value, 18446744073709551615, which has 20 digits.
        char16_t digits[20];
        int count = 0;
        // Digits come out last one first and are appended in reverse below. The body runs at least
        // once, so zero prints as "0".
        do {
            digits[count++] = static_cast<char16_t>(u'0' + magnitude % 10);
            magnitude /= 10;
        } while (magnitude != 0);
        if (negative)
            m_out.push_back(u'-');
        while (count > 0)
            m_out.push_back(digits[--count]);
    }

    bool convertDouble(const FormatDirective& directive)
    {
        const AfxFormatArg* arg = next();
        if (arg == nullptr || arg->kind != AfxFormatArg::Kind::Double)
            return false;
        // The length is dropped because the argument is held as a double; an L passed on would
        // make snprintf expect a long double.
        std::string format = "%" + directive.flags + counts(directive) + static_cast<char>(directive.conversion);
        char buffer[512];
        std::snprintf(buffer, sizeof buffer, format.c_str(), arg->d);
        appendAscii(m_out, buffer);
        return true;
    }

    bool convertChar(const FormatDirective& directive)
    {
        const AfxFormatArg* arg = next();
        if (arg == nullptr || (arg->kind != AfxFormatArg::Kind::Signed && arg->kind != AfxFormatArg::Kind::Unsigned))
            return false;
        const unsigned long long bits =
            arg->kind == AfxFormatArg::Kind::Signed ? static_cast<unsigned long long>(arg->i) : arg->u;
        // One unit is printed: 0x20AC gives the euro sign under %c, but only its low byte 0xAC
        // under %hc.
        const char16_t unit =
            isWide(directive) ? static_cast<char16_t>(bits & 0xFFFF) : static_cast<char16_t>(bits & 0xFF);
        pad(std::u16string(1, unit), directive);
        return true;
    }

    bool convertString(const FormatDirective& directive)
    {
        const AfxFormatArg* arg = next();
        if (arg == nullptr)
            return false;
        std::u16string text;
        if (isWide(directive)) {
            // A null of pointer kind is accepted and printed as "(null)"; any other pointer is
            // refused, since its target is not known to be text.
            if (arg->kind != AfxFormatArg::Kind::WideString && !isNullPointer(*arg))
                return false;
            const char16_t* s = arg->kind == AfxFormatArg::Kind::WideString ? arg->ws : nullptr;
            if (s == nullptr) {
                text = u"(null)";
            } else {
                for (int n = 0; s[n] && (directive.precision < 0 || n < directive.precision); ++n)
                    text.push_back(s[n]);
            }
        } else {
            if (arg->kind != AfxFormatArg::Kind::NarrowString && !isNullPointer(*arg))
                return false;
            const char* s = arg->kind == AfxFormatArg::Kind::NarrowString ? arg->ns : nullptr;
            text = s == nullptr ? std::u16string(u"(null)") : widen(s, directive.precision);
        }
        // The precision limits the placeholder too: "%.3s" with a null prints "(nu". Decoding can
        // also overshoot by one unit, because it adds a surrogate pair whole.
        if (directive.precision >= 0 && static_cast<int>(text.size()) > directive.precision)
            text.resize(static_cast<size_t>(directive.precision));
        pad(text, directive);
        return true;
    }

    bool convertPointer(const FormatDirective& directive)
    {
        const AfxFormatArg* arg = next();
        if (arg == nullptr)
            return false;
        const void* value = nullptr;
        // Strings are accepted as well and print their address, not their text.
        if (arg->kind == AfxFormatArg::Kind::Pointer)
            value = arg->p;
        else if (arg->kind == AfxFormatArg::Kind::WideString)
            value = arg->ws;
        else if (arg->kind == AfxFormatArg::Kind::NarrowString)
            value = arg->ns;
        else
            return false;
        char buffer[64];
        // Fixed at 16 upper-case hexadecimal digits without a prefix: 0x1F prints as
        // 000000000000001F.
        std::snprintf(buffer, sizeof buffer, "%016llX",
                      static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(value)));
        pad(widen(buffer, -1), directive);
        return true;
    }

    static bool isNullPointer(const AfxFormatArg& arg)
    {
        return arg.kind == AfxFormatArg::Kind::Pointer && arg.p == nullptr;
    }

    // Writes width and precision back as plain digits for snprintf, leaving out those that are
    // absent: width 8 and precision 2 give "8.2".
    static std::string counts(const FormatDirective& directive)
    {
        std::string text;
        if (directive.width >= 0)
            text += std::to_string(directive.width);
        if (directive.precision >= 0) {
            // Appended piece by piece: g++ 12 at -O2 takes '"." + std::string' for an overlapping copy.
            text += '.';
            text += std::to_string(directive.precision);
        }
        return text;
    }

    void pad(const std::u16string& text, const FormatDirective& directive)
    {
        // Without a width this is negative and nothing is added; text longer than the width is not
        // cut. Filling is by spaces, whatever the flags: "%-5s" with "ab" gives "ab" and three
        // spaces.
        const int fill = directive.width - static_cast<int>(text.size());
        const bool left = directive.flags.find('-') != std::string::npos;
        if (!left && fill > 0)
            m_out.append(static_cast<size_t>(fill), u' ');
        m_out += text;
        if (left && fill > 0)
            m_out.append(static_cast<size_t>(fill), u' ');
    }

    std::u16string& m_out;
    std::span<const AfxFormatArg> m_args;
    size_t m_next = 0;
    // Set by parseCount and used up by convert, so it applies to one conversion.
    bool m_pendingLeftAlign = false;
};

}  // namespace

// A negative maxUnits means no limit. Malformed bytes do not stop the decoding.
std::u16string AfxWidenUtf8(const char* text, int maxUnits)
{
    std::u16string out;
    if (text == nullptr)
        return out;
    const auto* s = reinterpret_cast<const unsigned char*>(text);
    while (*s && (maxUnits < 0 || static_cast<int>(out.size()) < maxUnits)) {
        unsigned c = *s;
        // The lead byte tells how many continuation bytes follow.
        int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
        unsigned code = extra == 3 ? (c & 0x07) : extra == 2 ? (c & 0x0F) : extra == 1 ? (c & 0x1F) : c;
        bool ok = c < 0x80 || extra > 0;
        for (int k = 1; ok && k <= extra; ++k) {
            // The terminating NUL is not a continuation byte either, so a sequence cut off by the
            // end of the text fails here and nothing behind it is read.
            if ((s[k] & 0xC0) != 0x80)
                ok = false;
            else
                code = (code << 6) | (s[k] & 0x3F);
        }
        if (!ok) {
            // The bad byte becomes the unit of the same value and decoding resumes at the next
            // byte: 0xE9 before "a" gives U+00E9 and "a".
            out.push_back(static_cast<char16_t>(c));
            ++s;
            continue;
        }
        s += extra + 1;
        if (code >= 0x10000) {
            // Splits the code into a surrogate pair: U+1F600 leaves 0xF600, which gives 0xD83D and
            // 0xDE00.
            code -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (code >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(code));
        }
    }
    return out;
}

// Appends to out without clearing it; a null format adds nothing.
void AfxFormatInto(std::u16string& out, const char16_t* pszFormat, std::span<const AfxFormatArg> args)
{
    if (pszFormat == nullptr)
        return;
    Formatter(out, args).run(pszFormat);
}
