// BenchWorld: the headless set-up the benchmarks share, and the lists they measure.
#include "bench/support/BenchWorld.h"

#include <algorithm>
#include <memory>
#include <string>

#include "platform/user/WindowManager.h"

namespace pelliton::bench {

namespace {

using platform::user::WindowManager;

// Decimal digits and the minus sign are ASCII, so widening each char gives valid UTF-16.
std::u16string number(int value)
{
    const std::string digits = std::to_string(value);
    return std::u16string(digits.begin(), digits.end());
}

// Owner-data lists ask the frame for their texts: the same texts addRows gives a list of its own.
LRESULT CALLBACK frameProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The lists are children of the frame, so their notifications arrive here. Only the text
    // request is answered; the rest falls through to DefWindowProcW.
    if (message == WM_NOTIFY && reinterpret_cast<const NMHDR*>(lParam)->code == LVN_GETDISPINFOW) {
        LVITEMW& item = reinterpret_cast<NMLVDISPINFOW*>(lParam)->item;
        const std::u16string text = item.iSubItem == 0
                                        ? u"item(" + number(item.iItem) + u")"
                                        : u"sub-item(" + number(item.iItem) + u", " + number(item.iSubItem) + u")";
        // One place is kept for the terminator: with cchTextMax 5, "item(12)" is cut to "item".
        const std::size_t copied = std::min(text.size(), static_cast<std::size_t>(std::max(item.cchTextMax - 1, 0)));
        std::copy_n(text.begin(), copied, item.pszText);
        item.pszText[copied] = u'\0';
        return 0;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

}  // namespace

BenchWorld::BenchWorld(platform::gfx::Size frame)
{
    auto host = std::make_unique<platform::host::HeadlessHost>();
    // The window manager takes ownership of the host below, so the plain pointer has to be fetched
    // before the move.
    m_host = host.get();
    WindowManager::instance().setHost(std::move(host));
    WindowManager::instance().reset();
    INITCOMMONCONTROLSEX icc{sizeof(INITCOMMONCONTROLSEX), ICC_WIN95_CLASSES};
    InitCommonControlsEx(&icc);
    WNDCLASSW wc{};
    wc.lpfnWndProc = frameProc;
    // The dialog benchmarks create their empty window from this class by name, so the two
    // spellings must match.
    wc.lpszClassName = u"PellitonBenchFrame";
    RegisterClassW(&wc);
    m_frame = CreateWindowExW(0, wc.lpszClassName, u"Bench", WS_POPUP | WS_VISIBLE, 0, 0, frame.width, frame.height,
                              nullptr, nullptr, nullptr, nullptr);
}

BenchWorld::~BenchWorld()
{
    // Takes the child lists down with the frame; the pump then handles what that leaves queued
    // before the manager is reset.
    DestroyWindow(m_frame);
    pump();
    WindowManager::instance().reset();
}

HWND BenchWorld::createList(DWORD extendedStyle, int columns, DWORD style)
{
    // The 2 extra pixels are the border, one on each side, so the client area is exactly
    // kListClientWidth by kListClientHeight.
    const HWND list = CreateWindowExW(
        0, WC_LISTVIEWW, u"", WS_CHILD | WS_VISIBLE | WS_BORDER | LVS_REPORT | LVS_SHOWSELALWAYS | style, 10, 10,
        kListClientWidth + 2, kListClientHeight + 2, m_frame, nullptr, nullptr, nullptr);
    // A zero mask in wParam applies the whole style word.
    SendMessageW(list, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, static_cast<LPARAM>(extendedStyle));
    for (int i = 0; i < columns; ++i) {
        std::u16string text = u"Column " + number(i);
        LVCOLUMNW column{};
        column.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT;
        // Puts the first divider at header x 100, which is why the drag benchmarks press at 99 or
        // 100.
        column.cx = 100;
        column.pszText = text.data();
        SendMessageW(list, LVM_INSERTCOLUMNW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&column));
    }
    return list;
}

void BenchWorld::addRows(HWND list, int rows, int columns)
{
    // Columns past the third stay without text: a list of 50 columns gets texts in columns 0 to 2.
    const int textColumns = std::min(columns, 3);
    for (int j = 0; j < rows; ++j) {
        std::u16string text = u"item(" + number(j) + u")";
        LVITEMW item{};
        item.mask = LVIF_TEXT;
        // Row j goes in at index j, so the list should be empty beforehand; otherwise the new rows
        // land ahead of the old ones.
        item.iItem = j;
        item.pszText = text.data();
        SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
        for (int k = 1; k < textColumns; ++k) {
            std::u16string sub = u"sub-item(" + number(j) + u", " + number(k) + u")";
            LVITEMW subItem{};
            subItem.iSubItem = k;
            subItem.pszText = sub.data();
            SendMessageW(list, LVM_SETITEMTEXTW, static_cast<WPARAM>(j), reinterpret_cast<LPARAM>(&subItem));
        }
    }
}

// Same steps as placePointer; the drag benchmarks use this one for the timed move and placePointer
// for the untimed ones.
void BenchWorld::pointAt(HWND hwnd, int x, int y)
{
    POINT p{x, y};
    ClientToScreen(hwnd, &p);
    m_host->mouseMove({p.x, p.y});
    pump();
}

void BenchWorld::placePointer(HWND hwnd, int x, int y)
{
    POINT p{x, y};
    ClientToScreen(hwnd, &p);
    m_host->mouseMove({p.x, p.y});
    pump();
}

void BenchWorld::doubleClick(HWND hwnd, int x, int y)
{
    placePointer(hwnd, x, y);
    for (int i = 0; i < 2; ++i) {
        // Each press and release is pumped on its own, so the list handles one before the next is
        // sent.
        m_host->mouseDown();
        pump();
        m_host->mouseUp();
        pump();
    }
}

void BenchWorld::resizeSurface(platform::host::SurfaceId surface, platform::gfx::Rect screenRect)
{
    m_host->resize(surface, screenRect);
    pump();
}

// Leaves the button down, so pointer moves that follow are a drag until release().
void BenchWorld::press()
{
    m_host->mouseDown();
    pump();
}

void BenchWorld::release()
{
    m_host->mouseUp();
    pump();
}

void BenchWorld::ctrlNumPadPlus()
{
    m_host->keyDown(VK_ADD, platform::host::ModControl);
    m_host->keyUp(VK_ADD, platform::host::ModControl);
    pump();
}

void BenchWorld::pump() { WindowManager::instance().processPendingMessages(); }

// The count vectors are sized from m_windows, as the parameter has been moved from; m_windows must
// therefore be declared before them. The world is held by reference and must outlive the counter.
PaintCounter::PaintCounter(BenchWorld& world, std::vector<std::pair<std::string, HWND>> windows)
    : m_world(world), m_windows(std::move(windows)), m_paints(m_windows.size(), 0), m_paintsAtStart(m_windows.size(), 0)
{
}

int PaintCounter::presents() const
{
    // Sums over the surfaces that exist now, so one closed between start() and stop() would take
    // its presents out of the difference.
    int total = 0;
    for (const auto surface : m_world.host().surfaces())
        total += m_world.host().presentCount(surface);
    return total;
}

void PaintCounter::start()
{
    for (std::size_t i = 0; i < m_windows.size(); ++i)
        m_paintsAtStart[i] = WindowManager::instance().paintCount(m_windows[i].second);
    m_presentsAtStart = presents();
}

void PaintCounter::stop()
{
    // Adds to the total, so start and stop can bracket each step: counts of 7 at start and 9 at
    // stop add 2.
    for (std::size_t i = 0; i < m_windows.size(); ++i)
        m_paints[i] += WindowManager::instance().paintCount(m_windows[i].second) - m_paintsAtStart[i];
    m_presents += presents() - m_presentsAtStart;
}

void PaintCounter::report(benchmark::State& state) const
{
    // Averages per iteration, so 3 paints in 2 iterations report 1.5; the floor of 1 avoids
    // dividing by zero when none ran.
    const double steps = std::max<double>(1, static_cast<double>(state.iterations()));
    for (std::size_t i = 0; i < m_windows.size(); ++i)
        state.counters["paints_" + m_windows[i].first] = static_cast<double>(m_paints[i]) / steps;
    state.counters["presents"] = static_cast<double>(m_presents) / steps;
}

}  // namespace pelliton::bench
