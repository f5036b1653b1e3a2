// A broken invariant's report and abort; the report of an exception stopped at a window procedure.
#include "platform/user/Failure.h"

#include <cstdio>
#include <cstdlib>
#include <exception>

namespace platform::user {

// Reports failures on standard error: invariantFailed then ends the process, while
// reportHandlerException returns to the catch block that called it.
void invariantFailed(const char* condition, const char* file, int line) noexcept {
    std::fprintf(stderr, "Pelliton: invariant broken: %s (%s:%d)\n", condition, file, line);
    std::fflush(stderr);
    std::abort();
}

void reportHandlerException(HWND hwnd, UINT message) noexcept {
    const void* window = hwnd;
    try {
        // Rethrows the exception being handled so that the clauses below can sort it by type. With
        // none being handled, this would end the program through std::terminate.
        throw;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "Pelliton: message 0x%04X to window %p raised an exception: %s; its result is 0\n",
                     message, window, error.what());
    } catch (...) {
        std::fprintf(stderr,
                     "Pelliton: message 0x%04X to window %p raised an exception of unknown type; "
                     "its result is 0\n",
                     message, window);
    }
    std::fflush(stderr);
}

}  // namespace platform::user
