// What the platform does when its own code fails: a broken invariant stops the program (in Debug and
// sanitizer builds), and an exception that a window procedure lets out is reported and stops there.
#pragma once

#include "platform/win32/Win32.h"

namespace platform::user {

// Prints the condition, file and line on standard error and aborts.
[[noreturn]] void invariantFailed(const char* condition, const char* file, int line) noexcept;

// Called from inside a catch block around a procedure: reports the exception being handled, with
// its what() when it has one, the message and the window, on standard error. The catch block that
// calls it swallows the exception, so each exception is reported once, where it was stopped.
void reportHandlerException(HWND hwnd, UINT message) noexcept;

}  // namespace platform::user

// Asserts one of the platform's own invariants, never a caller's misuse (which gets the documented
// failure value). Compiled out, its condition unevaluated, in release builds.
#if defined(PELLITON_CHECK_INVARIANTS)
#define PELLITON_ASSERT(condition) \
    ((condition) ? static_cast<void>(0) : ::platform::user::invariantFailed(#condition, __FILE__, __LINE__))
#else
#define PELLITON_ASSERT(condition) static_cast<void>(sizeof(static_cast<bool>(condition)))
#endif
