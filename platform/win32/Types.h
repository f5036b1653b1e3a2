// Basic types, handles and packing macros of the platform's C interface.
#pragma once

#include <cstddef>
#include <cstdint>

// A native 64-bit process: BOOL, int, UINT and LONG stay 32-bit; the message parameters are
// pointer-sized.
using BOOL = int;
using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using UINT = unsigned int;
using INT = int;
using LONG = std::int32_t;
using ULONG = std::uint32_t;
using SHORT = std::int16_t;
using USHORT = std::uint16_t;
using INT_PTR = std::intptr_t;
using UINT_PTR = std::uintptr_t;
using LONG_PTR = std::intptr_t;
using ULONG_PTR = std::uintptr_t;
using DWORD_PTR = std::uintptr_t;
using WPARAM = UINT_PTR;
using LPARAM = LONG_PTR;
using LRESULT = LONG_PTR;
using PUINT = UINT*;
using LPVOID = void*;
using LPCVOID = const void*;
using LPBYTE = BYTE*;
using ATOM = WORD;
using COLORREF = DWORD;

using WCHAR = char16_t;
using LPWSTR = WCHAR*;
using LPCWSTR = const WCHAR*;
using TCHAR = WCHAR;
using LPTSTR = LPWSTR;
using LPCTSTR = LPCWSTR;
using CHAR = char;
using LPSTR = char*;
using LPCSTR = const char*;

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif
#ifndef CALLBACK
#define CALLBACK
#endif
#ifndef WINAPI
#define WINAPI
#endif

// The prefix is pasted onto the argument before any macro in it is expanded, so this works on a
// string literal but not on the name of a macro that stands for one.
#define _T(text) u##text
#define TEXT(text) u##text

// Opaque handles: each is a distinct pointer type so that they cannot be mixed up.
#define PELLITON_DECLARE_HANDLE(name) \
    struct name##__;                  \
    using name = name##__*
PELLITON_DECLARE_HANDLE(HWND);
PELLITON_DECLARE_HANDLE(HDC);
PELLITON_DECLARE_HANDLE(HICON);
PELLITON_DECLARE_HANDLE(HMENU);
PELLITON_DECLARE_HANDLE(HINSTANCE);
PELLITON_DECLARE_HANDLE(HBRUSH);
// Converts to HGDIOBJ, a void pointer, without a cast, but the way back, as with the result of
// SelectObject, needs one.
PELLITON_DECLARE_HANDLE(HFONT);
PELLITON_DECLARE_HANDLE(HBITMAP);
PELLITON_DECLARE_HANDLE(HRSRC);
PELLITON_DECLARE_HANDLE(HGLOBAL);
PELLITON_DECLARE_HANDLE(HRGN);
#undef PELLITON_DECLARE_HANDLE
using HCURSOR = HICON;
using HMODULE = HINSTANCE;
using HGDIOBJ = void*;
using HANDLE = void*;

using WNDPROC = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);
using TIMERPROC = void (*)(HWND, UINT, UINT_PTR, DWORD);
using DLGPROC = INT_PTR (*)(HWND, UINT, WPARAM, LPARAM);

// Yields an unsigned 16-bit value: 0x12345678 gives 0x5678 here and 0x1234 from HIWORD.
#define LOWORD(l) ((WORD)(((DWORD_PTR)(l)) & 0xffff))
#define HIWORD(l) ((WORD)((((DWORD_PTR)(l)) >> 16) & 0xffff))
#define LOBYTE(w) ((BYTE)(((DWORD_PTR)(w)) & 0xff))
// Both halves are cut to 16 bits first, so a negative low half cannot spill into the high one:
// MAKELONG(-10, 20) is 0x0014FFF6.
#define MAKELONG(a, b) \
    ((LONG)(((WORD)(((DWORD_PTR)(a)) & 0xffff)) | ((DWORD)((WORD)(((DWORD_PTR)(b)) & 0xffff))) << 16))
#define MAKEWPARAM(l, h) ((WPARAM)(DWORD)MAKELONG(l, h))
// The step through DWORD keeps the upper 32 bits zero. Without it a high half with its top bit set
// would be sign-extended, because MAKELONG is a signed LONG.
#define MAKELPARAM(l, h) ((LPARAM)(DWORD)MAKELONG(l, h))
#define MAKELRESULT(l, h) ((LRESULT)(DWORD)MAKELONG(l, h))
// The cast to short restores the sign, which coordinates left of or above the origin need: 0xFFF6
// becomes -10, where LOWORD alone would give 65526.
#define GET_X_LPARAM(lp) ((int)(short)LOWORD(lp))
#define GET_Y_LPARAM(lp) ((int)(short)HIWORD(lp))
#define GET_WHEEL_DELTA_WPARAM(wParam) ((short)HIWORD(wParam))
#define GET_KEYSTATE_WPARAM(wParam) (LOWORD(wParam))
// Stores a 16-bit id in the pointer itself. Such a value must never be read as a string; test it
// with IS_INTRESOURCE first, which is also true for null.
#define MAKEINTRESOURCEW(i) ((LPWSTR)((ULONG_PTR)((WORD)(i))))
#define MAKEINTRESOURCE MAKEINTRESOURCEW
#define IS_INTRESOURCE(r) ((((ULONG_PTR)(r)) >> 16) == 0)
// Red takes the lowest byte and blue the third: RGB(1, 2, 3) is 0x00030201. Each argument is cut
// to a byte, so 256 turns into 0.
#define RGB(r, g, b) ((COLORREF)(((BYTE)(r) | ((WORD)((BYTE)(g)) << 8)) | (((DWORD)(BYTE)(b)) << 16)))
#define GetRValue(rgb) (LOBYTE(rgb))
#define GetGValue(rgb) (LOBYTE(((WORD)(rgb)) >> 8))
#define GetBValue(rgb) (LOBYTE((rgb) >> 16))
