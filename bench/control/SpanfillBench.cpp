// Benchmarks of the column-fill control against a plain list: a divider drag step, Ctrl+NumPad+.
#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <string>

#include "control/SpanfillCtrl.h"
#include "platform/host/HeadlessHost.h"
#include "platform/user/WindowManager.h"
#include "platform/win32/Win32.h"

namespace {

using platform::user::WindowManager;

constexpr int kClientWidth = 300;
constexpr int kClientHeight = 400;

// A headless window manager with one frame window, torn down after each benchmark.
class BenchWorld {
public:
    BenchWorld()
    {
        auto host = std::make_unique<platform::host::HeadlessHost>();
        m_host = host.get();
        WindowManager::instance().setHost(std::move(host));
        WindowManager::instance().reset();
        INITCOMMONCONTROLSEX icc{sizeof(INITCOMMONCONTROLSEX), ICC_WIN95_CLASSES};
        InitCommonControlsEx(&icc);
        WNDCLASSW wc{};
        wc.lpfnWndProc = DefWindowProcW;
        wc.lpszClassName = u"PellitonBenchFrame";
        RegisterClassW(&wc);
        m_frame = CreateWindowExW(0, wc.lpszClassName, u"Bench", WS_POPUP | WS_VISIBLE, 0, 0, 800, 600, nullptr,
                                  nullptr, nullptr, nullptr);
    }
    ~BenchWorld()
    {
        DestroyWindow(m_frame);  // the ordinary way, so every window's own clean-up runs
        pump();
        WindowManager::instance().reset();
    }

    // A 300 x 400 report-view list with the given rows and columns (100 px, the last filled).
    HWND createList(int rows, int columns)
    {
        const HWND list = CreateWindowExW(0, WC_LISTVIEWW, u"",
                                          WS_CHILD | WS_VISIBLE | WS_BORDER | LVS_REPORT | LVS_SHOWSELALWAYS, 10,
                                          10, kClientWidth + 2, kClientHeight + 2, m_frame, nullptr, nullptr, nullptr);
        SendMessageW(list, LVM_SETEXTENDEDLISTVIEWSTYLE, 0,
                     LVS_EX_DOUBLEBUFFER | LVS_EX_FULLROWSELECT | LVS_EX_CHECKBOXES);
        for (int i = 0; i < columns; ++i) {
            std::u16string text = u"Column " + toText(i);
            LVCOLUMNW column{};
            column.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT;
            column.cx = 100;
            column.pszText = text.data();
            SendMessageW(list, LVM_INSERTCOLUMNW, i, reinterpret_cast<LPARAM>(&column));
        }
        for (int j = 0; j < rows; ++j) {
            std::u16string text = u"item(" + toText(j) + u")";
            LVITEMW item{};
            item.mask = LVIF_TEXT;
            item.iItem = j;
            item.pszText = text.data();
            SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
            for (int k = 1; k < columns && k < 3; ++k) {
                std::u16string sub = u"sub-item(" + toText(j) + u", " + toText(k) + u")";
                LVITEMW subItem{};
                subItem.iSubItem = k;
                subItem.pszText = sub.data();
                SendMessageW(list, LVM_SETITEMTEXTW, j, reinterpret_cast<LPARAM>(&subItem));
            }
        }
        SendMessageW(list, LVM_SETCOLUMNWIDTH, columns - 1, MAKELPARAM(LVSCW_AUTOSIZE_USEHEADER, 0));
        pump();
        return list;
    }

    void pointAt(HWND hwnd, int x, int y)
    {
        POINT p{x, y};
        ClientToScreen(hwnd, &p);
        m_host->mouseMove({p.x, p.y});
        pump();
    }
    void press()
    {
        m_host->mouseDown();
        pump();
    }
    void release()
    {
        m_host->mouseUp();
        pump();
    }
    void ctrlNumPadPlus()
    {
        m_host->keyDown(VK_ADD, platform::host::ModControl);
        m_host->keyUp(VK_ADD, platform::host::ModControl);
        pump();
    }
    static void pump() { WindowManager::instance().processPendingMessages(); }

private:
    static std::u16string toText(int n)
    {
        const std::string s = std::to_string(n);
        return std::u16string(s.begin(), s.end());
    }

    platform::host::HeadlessHost* m_host = nullptr;
    HWND m_frame = nullptr;
};

HWND headerOf(HWND list) { return reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0)); }

// One pointer move of a divider drag, with everything it causes up to the presented frame:
// the header's changing/changed cycle, the control's refill of the last column and the repaint.
void dragStep(benchmark::State& state, bool columnFill)
{
    BenchWorld world;
    const HWND list = world.createList(static_cast<int>(state.range(0)), 3);
    std::optional<CSpanfillCtrl> ctrl;
    if (columnFill) {
        ctrl.emplace();
        ctrl->SubclassWindow(list);
    }
    const HWND header = headerOf(list);
    world.pointAt(header, 100, 5);
    world.press();
    int x = 130;
    for (auto _ : state) {
        world.pointAt(header, x, 5);
        x = x == 130 ? 131 : 130;  // grow and shrink in turn
    }
    world.release();
    state.SetLabel(columnFill ? "column-fill" : "plain");
}

void BM_DragStepPlain(benchmark::State& state) { dragStep(state, false); }
void BM_DragStepColumnFill(benchmark::State& state) { dragStep(state, true); }

void BM_CtrlNumPadPlus(benchmark::State& state)
{
    BenchWorld world;
    const HWND list = world.createList(10, static_cast<int>(state.range(0)));
    CSpanfillCtrl ctrl;
    ctrl.SubclassWindow(list);
    SetFocus(list);
    BenchWorld::pump();
    for (auto _ : state)
        world.ctrlNumPadPlus();
}

}  // namespace

// 10 rows leave most of the 400 px client empty; 100 rows already fill it, so 100 against 10,000
// shows whether the step grows with the row count or only with the rows in view.
BENCHMARK(BM_DragStepPlain)->Arg(10)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DragStepColumnFill)->Arg(10)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CtrlNumPadPlus)->Arg(3)->Arg(50)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
