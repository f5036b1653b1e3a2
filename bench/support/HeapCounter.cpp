// HeapCounter: malloc, free and their kin interposed in the benchmark binary, forwarding to the C
// library's own and counting the usable bytes, so that a figure can read the peak of a step.
#include "bench/support/HeapCounter.h"

#include <malloc.h>

#include <atomic>
#include <cerrno>
#include <cstring>

extern "C" {
// The C library's own entry points: calling malloc by its plain name from the wrappers below would
// recurse into them.
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* block, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
void __libc_free(void* block);
}

namespace {

// Constant-initialised, so allocations made before static constructors run are counted too.
std::atomic<std::size_t> g_inUse{0};
std::atomic<std::size_t> g_peak{0};

void* counted(void* block)
{
    if (!block)
        return block;
    // fetch_add returns the total before the addition, so the size is added once more to get the
    // new one.
    const std::size_t now =
        g_inUse.fetch_add(malloc_usable_size(block), std::memory_order_relaxed) + malloc_usable_size(block);
    std::size_t peak = g_peak.load(std::memory_order_relaxed);
    // A failed exchange reloads peak, so the loop ends once this total is stored or another thread
    // has stored one at least as high.
    while (now > peak && !g_peak.compare_exchange_weak(peak, now, std::memory_order_relaxed)) {}
    return block;
}

void uncount(void* block)
{
    if (block)
        g_inUse.fetch_sub(malloc_usable_size(block), std::memory_order_relaxed);
}

}  // namespace

extern "C" {

void* malloc(std::size_t size) { return counted(__libc_malloc(size)); }

void* calloc(std::size_t count, std::size_t size) { return counted(__libc_calloc(count, size)); }

void* realloc(void* block, std::size_t size)
{
    // The size must be read while the block still exists; a moving realloc may free it.
    uncount(block);
    void* moved = __libc_realloc(block, size);
    // With size 0 a null result means the block was freed, so it stays uncounted.
    if (!moved && size != 0 && block) {  // the old block stays
        counted(block);
        return nullptr;
    }
    return counted(moved);
}

void free(void* block)
{
    uncount(block);
    __libc_free(block);
}

void* memalign(std::size_t alignment, std::size_t size) { return counted(__libc_memalign(alignment, size)); }

void* aligned_alloc(std::size_t alignment, std::size_t size) { return memalign(alignment, size); }

int posix_memalign(void** result, std::size_t alignment, std::size_t size)
{
    void* block = memalign(alignment, size);
    if (!block && size != 0)
        return ENOMEM;
    *result = block;
    return 0;
}

}  // extern "C"

namespace pelliton::bench {

std::size_t HeapCounter::inUse() { return g_inUse.load(std::memory_order_relaxed); }

std::size_t HeapCounter::peak() { return g_peak.load(std::memory_order_relaxed); }

// Starts from the bytes in use, not zero, so peak() minus an inUse() read just before gives the
// growth of the step.
void HeapCounter::resetPeak() { g_peak.store(inUse(), std::memory_order_relaxed); }

}  // namespace pelliton::bench
