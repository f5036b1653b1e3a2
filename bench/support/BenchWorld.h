// A headless window manager with one frame window and report-view lists in it, for the benchmarks.
#pragma once

#include "platform/gfx/Geometry.h"
#include "platform/host/HeadlessHost.h"
#include "platform/win32/Win32.h"

namespace pelliton::bench {

// Lists get a 300 x 400 client, as the benchmarks' aims are stated for.
inline constexpr int kListClientWidth = 300;
inline constexpr int kListClientHeight = 400;

class BenchWorld {
public:
    // Every present copies the whole frame, so a benchmark keeps its frame size to stay comparable.
    explicit BenchWorld(platform::gfx::Size frame);
    ~BenchWorld();
    BenchWorld(const BenchWorld&) = delete;
    BenchWorld& operator=(const BenchWorld&) = delete;

    // A bordered report-view list with `columns` columns "Column i", 100 px wide.
    HWND createList(DWORD extendedStyle, int columns = 3);
    // Rows "item(j)" with "sub-item(j, k)" in the next two columns that exist.
    static void addRows(HWND list, int rows, int columns = 3);

    void pointAt(HWND hwnd, int x, int y);
    void press();
    void release();
    void ctrlNumPadPlus();
    platform::host::HeadlessHost& host() { return *m_host; }
    static void pump();

private:
    platform::host::HeadlessHost* m_host = nullptr;
    HWND m_frame = nullptr;
};

}  // namespace pelliton::bench
