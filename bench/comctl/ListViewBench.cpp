// Benchmarks of the list view: a repaint that must not grow with the rows, inserting 100,000 rows
// with their memory per row, and one divider drag step of a plain list.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <memory>
#include <string>

#include "platform/comctl/ListView.h"
#include "platform/host/HeadlessHost.h"
#include "platform/user/WindowManager.h"
#include "platform/win32/Win32.h"

namespace {

using platform::user::WindowManager;

constexpr int kClientWidth = 300;
constexpr int kClientHeight = 400;

std::u16string number(int value) {
    const std::string digits = std::to_string(value);
    return std::u16string(digits.begin(), digits.end());
}

// A headless window manager with one top-level window, torn down after each benchmark.
class World {
public:
    World() {
        auto host = std::make_unique<platform::host::HeadlessHost>();
        m_host = host.get();
        WindowManager::instance().setHost(std::move(host));
        WindowManager::instance().reset();
        INITCOMMONCONTROLSEX icc{sizeof(INITCOMMONCONTROLSEX), ICC_LISTVIEW_CLASSES};
        InitCommonControlsEx(&icc);
        WNDCLASSW wc{};
        wc.lpfnWndProc = DefWindowProcW;
        wc.lpszClassName = u"ListViewBenchFrame";
        RegisterClassW(&wc);
        m_frame = CreateWindowExW(0, wc.lpszClassName, u"bench", WS_POPUP | WS_VISIBLE, 0, 0, 600, 500, nullptr,
                                  nullptr, nullptr, nullptr);
    }
    ~World() {
        DestroyWindow(m_frame);  // releases every control's state
        WindowManager::instance().reset();
    }
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    HWND createList(DWORD extended) {
        const HWND list = CreateWindowExW(0, WC_LISTVIEWW, u"", WS_CHILD | WS_VISIBLE | WS_BORDER | LVS_REPORT |
                                          LVS_SHOWSELALWAYS, 10, 10, kClientWidth + 2, kClientHeight + 2, m_frame,
                                          nullptr, nullptr, nullptr);
        SendMessageW(list, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, static_cast<LPARAM>(extended));
        for (int i = 0; i < 3; ++i) {
            std::u16string text = u"Column " + number(i);
            LVCOLUMNW column{};
            column.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT;
            column.cx = 100;
            column.pszText = text.data();
            SendMessageW(list, LVM_INSERTCOLUMNW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&column));
        }
        return list;
    }

    static void addRows(HWND list, int rows) {
        for (int j = 0; j < rows; ++j) {
            std::u16string text = u"item(" + number(j) + u")";
            LVITEMW item{};
            item.mask = LVIF_TEXT;
            item.iItem = j;
            item.pszText = text.data();
            SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
            for (int k = 1; k < 3; ++k) {
                std::u16string sub = u"sub-item(" + number(j) + u", " + number(k) + u")";
                LVITEMW subItem{};
                subItem.iSubItem = k;
                subItem.pszText = sub.data();
                SendMessageW(list, LVM_SETITEMTEXTW, static_cast<WPARAM>(j), reinterpret_cast<LPARAM>(&subItem));
            }
        }
    }

    platform::host::HeadlessHost& host() { return *m_host; }
    void pump() { WindowManager::instance().processPendingMessages(); }

private:
    platform::host::HeadlessHost* m_host = nullptr;
    HWND m_frame = nullptr;
};

// Heap bytes in use, the large blocks that malloc maps on their own included.
std::size_t heapInUse() {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

void BM_Repaint(benchmark::State& state) {
    World world;
    const HWND list = world.createList(LVS_EX_DOUBLEBUFFER | LVS_EX_FULLROWSELECT | LVS_EX_CHECKBOXES);
    World::addRows(list, static_cast<int>(state.range(0)));
    world.pump();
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

void BM_Insert100000Rows(benchmark::State& state) {
    constexpr int kRows = 100000;
    double heapPerRow = 0;
    double storedPerRow = 0;
    for (auto _ : state) {
        state.PauseTiming();
        World world;
        const HWND list = world.createList(0);
        const auto heapBefore = heapInUse();
        state.ResumeTiming();
        World::addRows(list, kRows);
        state.PauseTiming();
        heapPerRow = static_cast<double>(heapInUse() - heapBefore) / kRows;
        storedPerRow = static_cast<double>(platform::comctl::ListView::rowBytes(list)) / kRows;
        state.ResumeTiming();
    }
    state.counters["heap_bytes_per_row"] = heapPerRow;
    state.counters["stored_bytes_per_row"] = storedPerRow;
}
BENCHMARK(BM_Insert100000Rows)->Unit(benchmark::kMillisecond)->Iterations(3);

// One step of a live divider drag: the header's changing, change and changed, and the repaint.
void BM_DividerDragStep(benchmark::State& state) {
    World world;
    const HWND list = world.createList(LVS_EX_DOUBLEBUFFER | LVS_EX_FULLROWSELECT | LVS_EX_CHECKBOXES);
    World::addRows(list, 10);
    world.pump();
    const HWND header = reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0));
    POINT divider{99, 5};
    ClientToScreen(header, &divider);
    world.host().mouseMove({divider.x, divider.y});
    world.host().mouseDown();
    world.pump();
    int step = 0;
    for (auto _ : state) {
        step = (step + 1) % 40;
        world.host().mouseMove({divider.x + step, divider.y});
        world.pump();
    }
    world.host().mouseUp();
    world.pump();
}
BENCHMARK(BM_DividerDragStep)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
