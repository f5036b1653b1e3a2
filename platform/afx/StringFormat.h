// The printf-style formatting engine behind CString::Format: typed arguments and the formatter.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <type_traits>

#include "platform/win32/Win32.h"

// One argument of a format call, captured with its kind so that a conversion can check it.
struct AfxFormatArg {
    enum class Kind { Signed, Unsigned, Double, WideString, NarrowString, Pointer };
    Kind kind;
    union {
        long long i;
        unsigned long long u;
        double d;
        const char16_t* ws;
        const char* ns;
        const void* p;
    };
};

template <class T>
requires(std::is_arithmetic_v<T> || std::is_enum_v<T>) inline AfxFormatArg AfxMakeFormatArg(T value)
{
    AfxFormatArg arg{};
    if constexpr (std::is_enum_v<T>) {
        return AfxMakeFormatArg(static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (std::is_floating_point_v<T>) {
        arg.kind = AfxFormatArg::Kind::Double;
        arg.d = static_cast<double>(value);
    } else if constexpr (std::is_signed_v<T>) {
        arg.kind = AfxFormatArg::Kind::Signed;
        arg.i = static_cast<long long>(value);
    } else {
        arg.kind = AfxFormatArg::Kind::Unsigned;
        arg.u = static_cast<unsigned long long>(value);
    }
    return arg;
}
inline AfxFormatArg AfxMakeFormatArg(const char16_t* value)
{
    AfxFormatArg arg{};
    arg.kind = AfxFormatArg::Kind::WideString;
    arg.ws = value;
    return arg;
}
inline AfxFormatArg AfxMakeFormatArg(const char* value)
{
    AfxFormatArg arg{};
    arg.kind = AfxFormatArg::Kind::NarrowString;
    arg.ns = value;
    return arg;
}
inline AfxFormatArg AfxMakeFormatArg(const std::u16string& value) { return AfxMakeFormatArg(value.c_str()); }
inline AfxFormatArg AfxMakeFormatArg(const void* value)
{
    AfxFormatArg arg{};
    arg.kind = AfxFormatArg::Kind::Pointer;
    arg.p = value;
    return arg;
}
inline AfxFormatArg AfxMakeFormatArg(std::nullptr_t) { return AfxMakeFormatArg(static_cast<const void*>(nullptr)); }

// Appends pszFormat, with its conversions filled from args, to out. The conversions are
// %d %i %u %o %x %X %c %C %s %S %e %E %f %F %g %G %a %A %p and %%, with the flags - + space 0 #,
// a width and a precision (digits or *), and the lengths hh h l ll I32 I64 I z j t.
// %s, %ls and %ws take a UTF-16 string, %S and %hs a narrow UTF-8 one; %c takes a UTF-16 unit,
// %C and %hc a narrow char. Without a length, and with l, an integer is 32 bits wide (LONG is 32-bit).
// Never fails: an unknown conversion (such as %n) is printed as written and takes no argument;
// a conversion whose argument is missing or of the wrong kind is printed as written
// (a wrong-kind argument is used up). A null string prints "(null)".
void AfxFormatInto(std::u16string& out, const char16_t* pszFormat, std::span<const AfxFormatArg> args);

// UTF-8 to UTF-16, at most maxUnits units (all when negative); a malformed byte stands for
// itself as one unit. A null text gives an empty string.
std::u16string AfxWidenUtf8(const char* text, int maxUnits = -1);
