// Benchmarks of the column-fill control against a plain list: a divider drag step, Ctrl+NumPad+.
#include <benchmark/benchmark.h>

#include <optional>

#include "bench/support/BenchWorld.h"
#include "control/SpanfillCtrl.h"

namespace {

using pelliton::bench::BenchWorld;
using pelliton::bench::PaintCounter;

// The frame the control benchmarks have always measured in: every present copies all of it.
constexpr platform::gfx::Size kFrame{800, 600};

// A list as the demo fills it: the given rows and columns, 100 px wide, the last one filled.
HWND createFilledList(BenchWorld& world, int rows, int columns, bool ownerData = false)
{
    const DWORD extended = LVS_EX_DOUBLEBUFFER | LVS_EX_FULLROWSELECT | LVS_EX_CHECKBOXES;
    const HWND list = world.createList(extended, columns, ownerData ? LVS_OWNERDATA : 0);
    if (ownerData)
        SendMessageW(list, LVM_SETITEMCOUNT, static_cast<WPARAM>(rows), 0);
    else
        BenchWorld::addRows(list, rows, columns);
    SendMessageW(list, LVM_SETCOLUMNWIDTH, columns - 1, MAKELPARAM(LVSCW_AUTOSIZE_USEHEADER, 0));
    BenchWorld::pump();
    return list;
}

HWND headerOf(HWND list) { return reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0)); }

// One pointer move of a divider drag, with everything it causes up to the presented frame:
// the header's changing/changed cycle, the control's refill of the last column and the repaint.
// Every step starts from the same width, so a rightward and a leftward step each measure alike.
void dragStep(benchmark::State& state, bool columnFill, int direction, bool ownerData = false)
{
    BenchWorld world(kFrame);
    const HWND list = createFilledList(world, static_cast<int>(state.range(0)), 3, ownerData);
    std::optional<CSpanfillCtrl> ctrl;
    if (columnFill) {
        ctrl.emplace();
        ctrl->SubclassWindow(list);
    }
    const HWND header = headerOf(list);
    world.placePointer(header, 100, 5);
    world.press();
    // 10 px right of where the drag began, with the last column keeping some width, as in most
    // drags.
    const int from = direction > 0 ? 110 : 111;
    PaintCounter paints(world, {{"list", list}, {"header", header}});
    // One step ahead of the measured ones, so that every measured step finds the same caches.
    world.placePointer(header, from + direction, 5);
    for (auto _ : state) {
        state.PauseTiming();
        world.placePointer(header, from, 5);
        paints.start();
        state.ResumeTiming();
        world.pointAt(header, from + direction, 5);
        state.PauseTiming();
        paints.stop();
        state.ResumeTiming();
    }
    world.release();
    paints.report(state);
    state.SetLabel(columnFill ? "column-fill" : "plain");
}

// A drag that keeps going: every step takes the divider one pixel further, so that the ellipsised texts
// of the refilled last column meet a width not drawn lately, as in a real drag. After 60 px it starts
// over, one long step in sixty.
void dragSweep(benchmark::State& state, bool columnFill)
{
    BenchWorld world(kFrame);
    const HWND list = createFilledList(world, static_cast<int>(state.range(0)), 3);
    std::optional<CSpanfillCtrl> ctrl;
    if (columnFill) {
        ctrl.emplace();
        ctrl->SubclassWindow(list);
    }
    const HWND header = headerOf(list);
    world.placePointer(header, 100, 5);
    world.press();
    PaintCounter paints(world, {{"list", list}, {"header", header}});
    constexpr int kSweep = 60;
    int offset = 0;
    for (auto _ : state) {
        offset = offset % kSweep + 1;
        state.PauseTiming();
        paints.start();
        state.ResumeTiming();
        world.pointAt(header, 100 + offset, 5);
        state.PauseTiming();
        paints.stop();
        state.ResumeTiming();
    }
    world.release();
    paints.report(state);
    state.SetLabel(columnFill ? "column-fill" : "plain");
}

void BM_DragSweepColumnFill(benchmark::State& state) { dragSweep(state, true); }

void BM_DragStepRightPlain(benchmark::State& state) { dragStep(state, false, +1); }
void BM_DragStepLeftPlain(benchmark::State& state) { dragStep(state, false, -1); }
void BM_DragStepRightColumnFill(benchmark::State& state) { dragStep(state, true, +1); }
// The same step on owner data: the parent answers each painted cell's text.
void BM_DragStepRightColumnFillVirtual(benchmark::State& state) { dragStep(state, true, +1, true); }
void BM_DragStepLeftColumnFill(benchmark::State& state) { dragStep(state, true, -1); }

// Ctrl+NumPad+ over the given rows, on as many columns as the benchmark's argument.
void ctrlNumPadPlus(benchmark::State& state, int rows)
{
    BenchWorld world(kFrame);
    const HWND list = createFilledList(world, rows, static_cast<int>(state.range(0)));
    CSpanfillCtrl ctrl;
    ctrl.SubclassWindow(list);
    SetFocus(list);
    BenchWorld::pump();
    // The first press refits the columns; the measured ones find them fitted, as a repeated press does.
    world.host().keyDown(VK_ADD, platform::host::ModControl);
    world.host().keyUp(VK_ADD, platform::host::ModControl);
    BenchWorld::pump();
    PaintCounter paints(world, {{"list", list}, {"header", headerOf(list)}});
    paints.start();
    for (auto _ : state)
        world.ctrlNumPadPlus();
    paints.stop();
    paints.report(state);
}

void BM_CtrlNumPadPlus(benchmark::State& state) { ctrlNumPadPlus(state, 10); }
void BM_CtrlNumPadPlus10000Rows(benchmark::State& state) { ctrlNumPadPlus(state, 10000); }

}  // namespace

// 10 rows all but fill the 200 px client; 100 rows fill it, so 100 against 10,000 shows whether
// the step grows with the row count or only with the rows in view.
BENCHMARK(BM_DragStepRightPlain)->Arg(10)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DragStepLeftPlain)->Arg(10)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DragStepRightColumnFill)->Arg(10)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DragStepLeftColumnFill)->Arg(10)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DragStepRightColumnFillVirtual)->Arg(10)->Arg(1000000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DragSweepColumnFill)->Arg(10)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CtrlNumPadPlus)->Arg(3)->Arg(50)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CtrlNumPadPlus10000Rows)->Arg(3)->Arg(50)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
