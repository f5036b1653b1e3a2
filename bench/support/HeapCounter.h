// Heap bytes in use and their peak, counted by the allocator that the benchmark binaries interpose.
#pragma once

#include <cstddef>

namespace pelliton::bench {

class HeapCounter {
public:
    // Bytes handed out by malloc and its kin and not yet freed, usable sizes included.
    static std::size_t inUse();
    // The most that was in use since the last resetPeak().
    static std::size_t peak();
    static void resetPeak();
};

}  // namespace pelliton::bench
