// Benchmarks of the Pelliton dialog: a one-pixel resize step, start-up to the first complete paint
// against one empty window, and the heap the dialog holds.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <optional>

#include "bench/support/BenchWorld.h"
#include "bench/support/HeapCounter.h"
#include "demo/PellitonDlg.h"
#include "demo/res/PellitonResources.h"

namespace {

using pelliton::bench::BenchWorld;
using pelliton::bench::HeapCounter;
using pelliton::bench::PaintCounter;

// A small frame of the bench world's own, painted before any figure is taken.
constexpr platform::gfx::Size kFrame{100, 100};

HWND headerOf(HWND list) { return reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0)); }

// The headless world with the program's resources and the common controls, as the program starts.
class DialogWorld {
public:
    DialogWorld() : m_world(kFrame)
    {
        LoadPellitonResources();
        BenchWorld::pump();
    }
    BenchWorld& world() { return m_world; }

private:
    BenchWorld m_world;
};

// The dialog created and painted, outside what start-up measures.
void openDialog(CPellitonDlg& dlg)
{
    dlg.Create(IDD_PELLITON_DIALOG);
    BenchWorld::pump();
}

// The dialog up to its first complete paint; what start-up measures.
[[gnu::noinline]] void startDialog(CPellitonDlg& dlg)
{
    dlg.Create(IDD_PELLITON_DIALOG);
    BenchWorld::pump();
}

// One empty top-level window of the given outer size, shown and painted; start-up's yardstick.
[[gnu::noinline]] HWND startEmptyWindow(int width, int height)
{
    const HWND hwnd = CreateWindowExW(0, u"PellitonBenchFrame", u"Empty", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, width,
                                      height, nullptr, nullptr, nullptr, nullptr);
    BenchWorld::pump();
    return hwnd;
}

// Both lists of the dialog refilled with `rows` rows of the demo's texts.
void fillLists(HWND dialog, int rows)
{
    for (const int id : {IDC_LIST_PLAIN, IDC_LIST_FILL}) {
        const HWND list = GetDlgItem(dialog, id);
        SendMessageW(list, LVM_DELETEALLITEMS, 0, 0);
        BenchWorld::addRows(list, rows);
    }
    BenchWorld::pump();
}

// One pixel of resize by the user, wider or narrower, from the same size at every step: the
// layout of both lists, both refits and the repaint, up to the presented frame.
void resizeStep(benchmark::State& state, int direction)
{
    DialogWorld setUp;
    BenchWorld& world = setUp.world();
    CPellitonDlg dlg;
    openDialog(dlg);
    const HWND dialog = dlg.GetSafeHwnd();
    fillLists(dialog, static_cast<int>(state.range(0)));
    const auto surface = world.host().surfaces().back();
    const platform::gfx::Rect from = world.host().surfaceRect(surface);
    const platform::gfx::Rect to{from.left, from.top, from.right + direction, from.bottom};
    const HWND plain = GetDlgItem(dialog, IDC_LIST_PLAIN);
    const HWND fill = GetDlgItem(dialog, IDC_LIST_FILL);
    PaintCounter paints(world, {{"dialog", dialog},
                                {"plain_list", plain},
                                {"plain_header", headerOf(plain)},
                                {"fill_list", fill},
                                {"fill_header", headerOf(fill)}});
    // One step ahead of the measured ones, so that every measured step finds the same caches.
    world.host().resize(surface, to);
    BenchWorld::pump();
    for (auto _ : state) {
        state.PauseTiming();
        world.host().resize(surface, from);
        BenchWorld::pump();
        paints.start();
        state.ResumeTiming();
        world.resizeSurface(surface, to);
        state.PauseTiming();
        paints.stop();
        state.ResumeTiming();
    }
    paints.report(state);
    dlg.DestroyWindow();
    BenchWorld::pump();
}

void BM_ResizeStepWider(benchmark::State& state) { resizeStep(state, +1); }
void BM_ResizeStepNarrower(benchmark::State& state) { resizeStep(state, -1); }
BENCHMARK(BM_ResizeStepWider)->Arg(10)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ResizeStepNarrower)->Arg(10)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The dialog created modeless with its ten rows a list, up to its first complete paint.
void BM_StartupDialog(benchmark::State& state)
{
    DialogWorld setUp;
    {
        CPellitonDlg warmUp;  // the fonts and caches a start-up after the first one finds
        openDialog(warmUp);
        warmUp.DestroyWindow();
        BenchWorld::pump();
    }
    for (auto _ : state) {
        CPellitonDlg dlg;
        startDialog(dlg);
        state.PauseTiming();
        dlg.DestroyWindow();
        BenchWorld::pump();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartupDialog)->Unit(benchmark::kMicrosecond);

// One empty top-level window of the dialog's outer size, created and painted.
void BM_StartupEmptyWindow(benchmark::State& state)
{
    DialogWorld setUp;
    RECT outer{};
    {
        CPellitonDlg dlg;  // also the fonts and caches a start-up after the first one finds
        openDialog(dlg);
        GetWindowRect(dlg.GetSafeHwnd(), &outer);
        dlg.DestroyWindow();
        BenchWorld::pump();
    }
    const int width = outer.right - outer.left;
    const int height = outer.bottom - outer.top;
    DestroyWindow(CreateWindowExW(0, u"PellitonBenchFrame", u"Empty", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, width,
                                  height, nullptr, nullptr, nullptr, nullptr));
    BenchWorld::pump();
    for (auto _ : state) {
        const HWND hwnd = startEmptyWindow(width, height);
        state.PauseTiming();
        DestroyWindow(hwnd);
        BenchWorld::pump();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartupEmptyWindow)->Unit(benchmark::kMicrosecond);

// The heap the dialog's first start-up takes at its peak and still holds after its first complete
// paint, over the world it starts in; fonts and caches loaded on the way count.
void BM_DialogHeap(benchmark::State& state)
{
    DialogWorld setUp;
    double held = 0;
    double peak = 0;
    double mallinfoHeld = 0;
    for (auto _ : state) {
        const auto before = HeapCounter::inUse();
        const auto mallinfoBefore = mallinfo2().uordblks + mallinfo2().hblkhd;
        HeapCounter::resetPeak();
        CPellitonDlg dlg;
        openDialog(dlg);
        held = static_cast<double>(HeapCounter::inUse() - before);
        peak = static_cast<double>(HeapCounter::peak() - before);
        mallinfoHeld = static_cast<double>(mallinfo2().uordblks + mallinfo2().hblkhd - mallinfoBefore);
        dlg.DestroyWindow();
        BenchWorld::pump();
    }
    state.counters["heap_bytes"] = held;
    state.counters["peak_heap_bytes"] = peak;
    state.counters["mallinfo_bytes"] = mallinfoHeld;
}
BENCHMARK(BM_DialogHeap)->Iterations(1)->Unit(benchmark::kMillisecond);

// The same with 10,000 rows in each list: the peak while the dialog starts and its lists are filled
// and painted, and what it holds after that paint.
void BM_DialogHeap10000Rows(benchmark::State& state)
{
    constexpr int kRows = 10000;
    DialogWorld setUp;
    double held = 0;
    double peak = 0;
    for (auto _ : state) {
        const auto before = HeapCounter::inUse();
        HeapCounter::resetPeak();
        CPellitonDlg dlg;
        openDialog(dlg);
        fillLists(dlg.GetSafeHwnd(), kRows);
        held = static_cast<double>(HeapCounter::inUse() - before);
        peak = static_cast<double>(HeapCounter::peak() - before);
        dlg.DestroyWindow();
        BenchWorld::pump();
    }
    state.counters["heap_bytes"] = held;
    state.counters["peak_heap_bytes"] = peak;
    state.counters["rows"] = kRows;
}
BENCHMARK(BM_DialogHeap10000Rows)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
