// Benchmarks of the list view: a repaint that must not grow with the rows, inserting 100,000 rows
// with their memory per row, and one divider drag step of a plain list.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>

#include "bench/support/BenchWorld.h"
#include "bench/support/HeapCounter.h"
#include "platform/comctl/ListView.h"

namespace {

using pelliton::bench::BenchWorld;

// The frame the list benchmarks have always measured in: every present copies all of it.
constexpr platform::gfx::Size kFrame{600, 500};
constexpr DWORD kDemoStyles = LVS_EX_DOUBLEBUFFER | LVS_EX_FULLROWSELECT | LVS_EX_CHECKBOXES;

// Heap bytes in use, the large blocks that malloc maps on their own included.
std::size_t heapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

void BM_Repaint(benchmark::State& state)
{
    BenchWorld world(kFrame);
    const HWND list = world.createList(kDemoStyles);
    BenchWorld::addRows(list, static_cast<int>(state.range(0)));
    BenchWorld::pump();
    for (auto _ : state) {
        InvalidateRect(list, nullptr, TRUE);
        UpdateWindow(list);
    }
    // Only the rows on the page are painted: from a full page on, the cost stays flat.
    const auto perPage = static_cast<double>(SendMessageW(list, LVM_GETCOUNTPERPAGE, 0, 0));
    state.counters["rows"] = static_cast<double>(state.range(0));
    state.counters["rows_on_page"] = std::min(static_cast<double>(state.range(0)), perPage + 1);
}
BENCHMARK(BM_Repaint)->Arg(10)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

void BM_Insert100000Rows(benchmark::State& state)
{
    constexpr int kRows = 100000;
    double heapPerRow = 0;
    double storedPerRow = 0;
    double peakPerRow = 0;
    for (auto _ : state) {
        state.PauseTiming();
        BenchWorld world(kFrame);
        const HWND list = world.createList(0);
        const auto heapBefore = heapInUse();
        const auto countedBefore = pelliton::bench::HeapCounter::inUse();
        pelliton::bench::HeapCounter::resetPeak();
        state.ResumeTiming();
        BenchWorld::addRows(list, kRows);
        state.PauseTiming();
        heapPerRow = static_cast<double>(heapInUse() - heapBefore) / kRows;
        peakPerRow = static_cast<double>(pelliton::bench::HeapCounter::peak() - countedBefore) / kRows;
        storedPerRow = static_cast<double>(platform::comctl::ListView::rowBytes(list)) / kRows;
        state.ResumeTiming();
    }
    state.counters["heap_bytes_per_row"] = heapPerRow;
    state.counters["stored_bytes_per_row"] = storedPerRow;
    state.counters["peak_heap_bytes_per_row"] = peakPerRow;
}
BENCHMARK(BM_Insert100000Rows)->Unit(benchmark::kMillisecond)->Iterations(3);

// One step of a live divider drag: the header's changing, change and changed, and the repaint.
void BM_DividerDragStep(benchmark::State& state)
{
    BenchWorld world(kFrame);
    const HWND list = world.createList(kDemoStyles);
    BenchWorld::addRows(list, 10);
    BenchWorld::pump();
    const HWND header = reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0));
    POINT divider{99, 5};
    ClientToScreen(header, &divider);
    world.host().mouseMove({divider.x, divider.y});
    world.host().mouseDown();
    BenchWorld::pump();
    int step = 0;
    for (auto _ : state) {
        step = (step + 1) % 40;
        world.host().mouseMove({divider.x + step, divider.y});
        BenchWorld::pump();
    }
    world.host().mouseUp();
    BenchWorld::pump();
}
BENCHMARK(BM_DividerDragStep)->Unit(benchmark::kMicrosecond);

// A divider double-click that fits column 0 to the widest of 100,000 distinct texts: every row is
// measured. One fit only: a second one finds the texts' layouts cached.
void BM_AutoFit100000Rows(benchmark::State& state)
{
    constexpr int kRows = 100000;
    BenchWorld world(kFrame);
    const HWND list = world.createList(kDemoStyles);
    BenchWorld::addRows(list, kRows);
    BenchWorld::pump();
    const HWND header = reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0));
    pelliton::bench::PaintCounter paints(world, {{"list", list}, {"header", header}});
    double heapLeft = 0;
    for (auto _ : state) {
        state.PauseTiming();
        SendMessageW(list, LVM_SETCOLUMNWIDTH, 0, MAKELPARAM(100, 0));
        world.host().advanceTime(1000);  // not a double-click with the previous one
        BenchWorld::pump();
        paints.start();
        const auto heapBefore = pelliton::bench::HeapCounter::inUse();
        state.ResumeTiming();
        world.doubleClick(header, 99, 5);
        state.PauseTiming();
        heapLeft = static_cast<double>(pelliton::bench::HeapCounter::inUse()) - static_cast<double>(heapBefore);
        paints.stop();
        state.ResumeTiming();
    }
    paints.report(state);
    // What the fit leaves on the heap (caches of measured texts, say), per row.
    state.counters["heap_left_bytes_per_row"] = heapLeft / kRows;
    state.counters["rows"] = kRows;
    state.counters["fitted_width"] = static_cast<double>(SendMessageW(list, LVM_GETCOLUMNWIDTH, 0, 0));
}
BENCHMARK(BM_AutoFit100000Rows)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
