// Test window procedures slipped above or below the control on a list window.
#include "tests/control/WindowTaps.h"

#include <algorithm>

namespace {

// Swaps a list window's procedure for a static one that records messages and forwards them with
// CallWindowProcW to the procedure it replaced. A static callback carries no object, so each tap
// class finds its instance through its own s_active, which allows one live instance per class.
// Where a tap sits in the chain depends on when it is constructed relative to other subclassing.
// The recorded vectors are read back by the tests through the accessors.
WNDPROC replaceProcedure(HWND hwnd, WNDPROC procedure)
{
    return reinterpret_cast<WNDPROC>(SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(procedure)));
}

WNDPROC currentProcedure(HWND hwnd) { return reinterpret_cast<WNDPROC>(GetWindowLongPtrW(hwnd, GWLP_WNDPROC)); }

std::vector<int> widthsOf(HWND list)
{
    const HWND header = reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0));
    const int count = static_cast<int>(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0));
    std::vector<int> widths;
    for (int i = 0; i < count; ++i)
        widths.push_back(static_cast<int>(SendMessageW(list, LVM_GETCOLUMNWIDTH, i, 0)));
    return widths;
}

// Header codes count down from HDN_FIRST as unsigned values, so the range runs from HDN_FIRST - 39
// up to HDN_FIRST itself.
bool isHeaderCode(UINT code) { return code <= HDN_FIRST && code > HDN_FIRST - 40; }

// The ANSI code of a header notification lies 20 above its Unicode code.
UINT ansiOf(UINT codeW) { return codeW + 20; }

}  // namespace

KeyTap* KeyTap::s_active = nullptr;

KeyTap::KeyTap(HWND list) : m_list(list), m_previous(nullptr)
{
    // Set before the swap, because the procedure sends messages to DefWindowProcW, past the list's
    // own procedure, while s_active is null.
    s_active = this;
    m_previous = replaceProcedure(list, &KeyTap::procedure);
}

KeyTap::~KeyTap()
{
    // Restores only while this tap is still the outermost procedure; writing m_previous back
    // otherwise would cut out whatever was subclassed on top of it.
    if (IsWindow(m_list) && currentProcedure(m_list) == &KeyTap::procedure)
        replaceProcedure(m_list, m_previous);
    s_active = nullptr;
}

int KeyTap::keyDowns(UINT vk) const { return static_cast<int>(std::count(m_keys.begin(), m_keys.end(), vk)); }

LRESULT CALLBACK KeyTap::procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    KeyTap* tap = s_active;
    if (tap == nullptr)
        return DefWindowProcW(hwnd, message, wParam, lParam);
    if (message == WM_KEYDOWN)
        tap->m_keys.push_back(static_cast<UINT>(wParam));
    // Logged before forwarding, so a message sent during the handling of another follows it in the
    // list.
    tap->m_arrivals.emplace_back(message, wParam);
    return CallWindowProcW(tap->m_previous, hwnd, message, wParam, lParam);
}

NotifyTap* NotifyTap::s_active = nullptr;

NotifyTap::NotifyTap(HWND list) : m_list(list), m_previous(nullptr)
{
    s_active = this;
    m_previous = replaceProcedure(list, &NotifyTap::procedure);
}

NotifyTap::~NotifyTap()
{
    if (IsWindow(m_list) && currentProcedure(m_list) == &NotifyTap::procedure)
        replaceProcedure(m_list, m_previous);
    s_active = nullptr;
}

std::vector<NotifyRecord> NotifyTap::withCode(UINT codeW) const
{
    std::vector<NotifyRecord> found;
    for (const NotifyRecord& record : m_records)
        if (record.code == codeW || record.code == ansiOf(codeW))
            found.push_back(record);
    return found;
}

LRESULT CALLBACK NotifyTap::procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    NotifyTap* tap = s_active;
    if (tap == nullptr)
        return DefWindowProcW(hwnd, message, wParam, lParam);
    const auto* hdr = reinterpret_cast<const NMHDR*>(lParam);
    // The code is read only once the message is known to be WM_NOTIFY, as lParam need not be a
    // pointer for other messages.
    if (message != WM_NOTIFY || hdr == nullptr || !isHeaderCode(hdr->code))
        return CallWindowProcW(tap->m_previous, hwnd, message, wParam, lParam);

    const auto* nm = reinterpret_cast<const NMHEADERW*>(lParam);
    // An index, not a reference: a notification nested in the forwarding call appends to m_records
    // and may reallocate it. With an outer record at 0 and a nested one at 1, the nested one has
    // depth 1 and gets its result first.
    const std::size_t index = tap->m_records.size();
    NotifyRecord record;
    record.code = hdr->code;
    record.item = nm->iItem;
    record.hasWidth = nm->pitem != nullptr && (nm->pitem->mask & HDI_WIDTH) != 0;
    record.cxy = record.hasWidth ? nm->pitem->cxy : 0;
    record.depth = tap->m_depth;
    tap->m_records.push_back(record);

    ++tap->m_depth;
    const LRESULT result = CallWindowProcW(tap->m_previous, hwnd, message, wParam, lParam);
    --tap->m_depth;
    tap->m_records[index].result = result;
    // These queries pass through this procedure again, but are not WM_NOTIFY and so add no
    // records.
    tap->m_records[index].widthsAfter = widthsOf(hwnd);
    return result;
}

PositionTap* PositionTap::s_active = nullptr;

PositionTap::PositionTap(HWND list) : m_list(list), m_previous(nullptr)
{
    s_active = this;
    m_previous = replaceProcedure(list, &PositionTap::procedure);
}

PositionTap::~PositionTap()
{
    if (IsWindow(m_list) && currentProcedure(m_list) == &PositionTap::procedure)
        replaceProcedure(m_list, m_previous);
    s_active = nullptr;
}

// The pointer leads into m_snapshots, so a later snapshot can invalidate it.
const PositionSnapshot* PositionTap::first(UINT message) const
{
    for (const PositionSnapshot& s : m_snapshots)
        if (s.message == message)
            return &s;
    return nullptr;
}

PositionSnapshot PositionTap::snapshot(UINT message) const
{
    PositionSnapshot s;
    s.message = message;
    GetWindowRect(m_list, &s.windowRect);
    s.widths = widthsOf(m_list);
    s.topIndex = static_cast<int>(SendMessageW(m_list, LVM_GETTOPINDEX, 0, 0));
    s.scrollX = GetScrollPos(m_list, SB_HORZ);
    s.style = static_cast<DWORD>(GetWindowLongW(m_list, GWL_STYLE));
    return s;
}

LRESULT CALLBACK PositionTap::procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    PositionTap* tap = s_active;
    if (tap == nullptr)
        return DefWindowProcW(hwnd, message, wParam, lParam);
    // Taken before forwarding, so the widths and scroll position are those from before the
    // procedures below respond to the new size.
    if (message == WM_SIZE)
        tap->m_snapshots.push_back(tap->snapshot(WM_SIZE));
    const LRESULT result = CallWindowProcW(tap->m_previous, hwnd, message, wParam, lParam);
    if (message == WM_WINDOWPOSCHANGING)
        tap->m_snapshots.push_back(tap->snapshot(WM_WINDOWPOSCHANGING));
    return result;
}
