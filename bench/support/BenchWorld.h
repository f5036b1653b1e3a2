// A headless window manager with one frame window and report-view lists in it, for the benchmarks.
#pragma once

#include <benchmark/benchmark.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/gfx/Geometry.h"
#include "platform/host/HeadlessHost.h"
#include "platform/win32/Win32.h"

namespace pelliton::bench {

// Lists get a 300 x 200 client, the geometry the benchmarks' aims are stated for: 10 rows all but
// fill it, so 10 against 10,000 rows compares the same rows in view, with and without the bar.
inline constexpr int kListClientWidth = 300;
inline constexpr int kListClientHeight = 200;

class BenchWorld {
public:
    // Every present copies the whole frame, so a benchmark keeps its frame size to stay comparable.
    explicit BenchWorld(platform::gfx::Size frame);
    ~BenchWorld();
    BenchWorld(const BenchWorld&) = delete;
    BenchWorld& operator=(const BenchWorld&) = delete;

    // A bordered report-view list with `columns` columns "Column i", 100 px wide; with LVS_OWNERDATA
    // in style the frame answers its texts as addRows would have set them.
    HWND createList(DWORD extendedStyle, int columns = 3, DWORD style = 0);
    // Rows "item(j)" with "sub-item(j, k)" in the next two columns that exist.
    static void addRows(HWND list, int rows, int columns = 3);

    // One measured pointer move. The callgrind script counts instructions inside this function only.
    void pointAt(HWND hwnd, int x, int y);
    // A pointer move that sets up the next step and is left out of the instruction count.
    void placePointer(HWND hwnd, int x, int y);
    // A measured double-click: press, release, press, release at the window's client point.
    void doubleClick(HWND hwnd, int x, int y);
    // A measured resize by the user of the surface's outer rectangle, up to the presented frame.
    void resizeSurface(platform::host::SurfaceId surface, platform::gfx::Rect screenRect);
    void press();
    void release();
    void ctrlNumPadPlus();
    platform::host::HeadlessHost& host() { return *m_host; }
    static void pump();

private:
    platform::host::HeadlessHost* m_host = nullptr;
    HWND m_frame = nullptr;
};

// Paints of each named window (WM_PAINT handled) and presents of every surface while counting,
// reported per step as benchmark counters, so that an extra paint shows as a number.
class PaintCounter {
public:
    PaintCounter(BenchWorld& world, std::vector<std::pair<std::string, HWND>> windows);
    void start();  // counts from here ...
    void stop();  // ... to here, adding up over any number of start/stop pairs
    void report(benchmark::State& state) const;

private:
    int presents() const;

    BenchWorld& m_world;
    std::vector<std::pair<std::string, HWND>> m_windows;
    std::vector<long> m_paints;
    std::vector<int> m_paintsAtStart;
    long m_presents = 0;
    int m_presentsAtStart = 0;
};

}  // namespace pelliton::bench
