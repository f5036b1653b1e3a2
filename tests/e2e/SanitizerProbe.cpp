// A program that starts what the demo starts (text through fontconfig, SDL's video on the display) and
// ends it again, then commits the fault its argument names: "leak" loses a block of its own, "overflow"
// overflows an int. The sanitizer tests run it to see that such faults of ours are still reported.
#include <climits>
#include <cstdlib>
#include <iostream>
#include <string>

#include "platform/gfx/Canvas.h"
#include "platform/host/SdlHost.h"

namespace {

struct Record {
    int values[32];
};

Record* volatile g_record = nullptr;

// Loses the only pointer to the block it allocates. Done first, so that everything after it writes
// over the stack where the pointer was, and no stale copy there keeps the block in view.
[[gnu::noinline]] void loseARecord() {
    g_record = new Record{};
    g_record->values[0] = 1;
    g_record = nullptr;
}

[[gnu::noinline]] int overflowed(int value) { return value + INT_MAX; }

}  // namespace

int main(int argc, char** argv) {
    const std::string fault = argc > 1 ? argv[1] : "";
    if (fault == "leak") loseARecord();

    const platform::gfx::Size size = platform::gfx::measureText(platform::gfx::Font{}, u"Pelliton");
    std::string error;
    auto host = platform::host::SdlHost::create(error);
    if (!host) {
        std::cerr << error << '\n';
        return 2;
    }
    host.reset();

    if (fault == "overflow") {
        const int result = overflowed(argc);
        std::cout << "went on with " << result << '\n';
        return 3;
    }
    std::cout << "measured " << size.width << "x" << size.height << '\n';
    return 0;
}
