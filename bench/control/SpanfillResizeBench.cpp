// Benchmarks of the column-fill list on its own: a one-pixel resize step.
#include <benchmark/benchmark.h>

#include "bench/support/BenchWorld.h"
#include "control/SpanfillCtrl.h"

namespace {

using pelliton::bench::BenchWorld;
using pelliton::bench::PaintCounter;

constexpr platform::gfx::Size kFrame{800, 600};
// The geometry the resize figure is held to: a 300 x 200 client inside a 1-pixel border.
constexpr int kOuterWidth = 302;
constexpr int kOuterHeight = 202;

HWND headerOf(HWND list) { return reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0)); }

// A column-fill list as the demo fills it, with the given rows and columns, the last one filled.
HWND createColumnFillList(BenchWorld& world, CSpanfillCtrl& ctrl, int rows, int columns)
{
    const HWND list = world.createList(LVS_EX_DOUBLEBUFFER | LVS_EX_FULLROWSELECT | LVS_EX_CHECKBOXES, columns);
    BenchWorld::addRows(list, rows, columns);
    ctrl.SubclassWindow(list);
    SetWindowPos(list, nullptr, 0, 0, kOuterWidth, kOuterHeight, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    BenchWorld::pump();
    return list;
}

// What the callgrind script counts: one resize of the list by its parent, up to the presented frame.
[[gnu::noinline]] void resizeListStep(HWND list, int width, int height)
{
    SetWindowPos(list, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    BenchWorld::pump();
}

// One pixel of resize of the column-fill list, wider or narrower, from the same size at every
// step: the narrowing ahead of a shrink, the list's layout, the refill and the repaint.
void resizeStep(benchmark::State& state, int direction)
{
    BenchWorld world(kFrame);
    CSpanfillCtrl ctrl;
    const HWND list = createColumnFillList(world, ctrl, static_cast<int>(state.range(0)), 3);
    PaintCounter paints(world, {{"list", list}, {"header", headerOf(list)}});
    // One step ahead of the measured ones, so that every measured step finds the same caches.
    // The warm-up and the size every step starts from are left out of the count: inline code,
    // never a function that the compiler might fold into the measured one.
    SetWindowPos(list, nullptr, 0, 0, kOuterWidth + direction, kOuterHeight,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    BenchWorld::pump();
    for (auto _ : state) {
        state.PauseTiming();
        SetWindowPos(list, nullptr, 0, 0, kOuterWidth, kOuterHeight, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        BenchWorld::pump();
        paints.start();
        state.ResumeTiming();
        resizeListStep(list, kOuterWidth + direction, kOuterHeight);
        state.PauseTiming();
        paints.stop();
        state.ResumeTiming();
    }
    paints.report(state);
}

void BM_ResizeStepColumnFillWider(benchmark::State& state) { resizeStep(state, +1); }
void BM_ResizeStepColumnFillNarrower(benchmark::State& state) { resizeStep(state, -1); }

}  // namespace

BENCHMARK(BM_ResizeStepColumnFillWider)->Arg(10)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ResizeStepColumnFillNarrower)->Arg(10)->Arg(10000)->Unit(benchmark::kMicrosecond);
