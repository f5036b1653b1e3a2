// The recording parent window and the header fixture.
#include "tests/header/HeaderFixture.h"

#include <sstream>

namespace header_test {

namespace {

// Runs a header control inside a parent window whose procedure turns each WM_NOTIFY into an Event.
// The log belongs to the fixture and is reached through the parent's user data, which is set
// before the header is created and cleared before the windows are destroyed. Layout calls from the
// observer go into the same list, so tests can check their order against the notifications. The
// helpers query and change the header by messages, and trace() turns the log into comparable text.
constexpr const WCHAR* kParentClass = u"HeaderTestParent";

LRESULT CALLBACK parentProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // Null before SetUp stores the pointer and after TearDown clears it; notifications then take
    // the default path.
    auto* log = reinterpret_cast<ParentLog*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (message == WM_NOTIFY && log) {
        const auto* record = reinterpret_cast<const NMHEADERW*>(lParam);
        Event event;
        event.code = record->hdr.code;
        event.item = record->iItem;
        event.from = record->hdr.hwndFrom;
        event.id = record->hdr.idFrom;
        // Some notifications carry no item, such as the end of a drag whose item was deleted. The
        // fields are copied because the record belongs to the sender.
        if (record->pitem) {
            event.hasItem = true;
            event.mask = record->pitem->mask;
            event.cxy = record->pitem->cxy;
        }
        // Logged before the answer runs, so the entry is there even when the answer destroys the
        // header.
        log->events.push_back(event);
        return log->answer ? log->answer(record->hdr.hwndFrom, *record) : 0;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

void registerParentClass() {
    WNDCLASSW parentClass{};
    parentClass.lpfnWndProc = parentProc;
    parentClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    parentClass.lpszClassName = kParentClass;
    RegisterClassW(&parentClass);  // already registered by an earlier test: fine
}

const char* nameOf(UINT code) {
    switch (code) {
    case 0: return "layout";
    case HDN_ITEMCHANGINGW: return "changing";
    case HDN_ITEMCHANGEDW: return "changed";
    case HDN_BEGINTRACKW: return "begin";
    case HDN_ENDTRACKW: return "end";
    case HDN_DIVIDERDBLCLICKW: return "divdblclick";
    case HDN_ITEMCLICKW: return "click";
    default: return "other";
    }
}

}  // namespace

// A width of 150 for item 0 reads "changing 0 w150". The mask is added only when it is not exactly
// HDI_WIDTH, so a change that carries other fields stands out in a trace.
std::string describe(const Event& event) {
    std::ostringstream text;
    text << nameOf(event.code);
    if (event.code == 0) return text.str();
    text << ' ' << event.item;
    if (event.hasItem) {
        text << " w" << event.cxy;
        if (event.mask != HDI_WIDTH) text << " mask" << event.mask;
    }
    return text.str();
}

void HeaderTest::SetUp() {
    HeadlessTest::SetUp();
    platform::comctl::registerHeaderClass();
    registerParentClass();
    m_parent = CreateWindowExW(0, kParentClass, u"parent", WS_POPUP | WS_VISIBLE, 0, 0, kParentWidth, 200, nullptr,
                               nullptr, nullptr, nullptr);
    // A failed assertion leaves SetUp early, and TearDown still runs, hence its IsWindow checks.
    ASSERT_NE(m_parent, nullptr);
    SetWindowLongPtrW(m_parent, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&m_log));
    m_height = platform::comctl::headerHeight(platform::gfx::Font{});
    m_header = CreateWindowExW(0, WC_HEADERW, u"", WS_CHILD | WS_VISIBLE | HDS_HORZ | HDS_BUTTONS, 0, 0, kHeaderWidth,
                               m_height, m_parent, nullptr, nullptr, nullptr);
    ASSERT_NE(m_header, nullptr);
    platform::comctl::setHeaderObserver(m_header, this);
    pump();
}

void HeaderTest::TearDown() {
    // A test may already have destroyed the header. Otherwise the observer is detached first, so
    // destruction cannot call back into the fixture.
    if (IsWindow(m_header)) platform::comctl::setHeaderObserver(m_header, nullptr);
    if (IsWindow(m_parent)) {
        SetWindowLongPtrW(m_parent, GWLP_USERDATA, 0);
        // The window manager's reset drops windows without WM_NCDESTROY; destroy them properly so
        // that the header's own state is released.
        DestroyWindow(m_parent);
    }
    HeadlessTest::TearDown();
}

// Code 0 marks an observer call; the item stays -1 and no width is recorded.
void HeaderTest::headerLayoutChanged(HWND header) {
    Event event;
    event.from = header;
    m_log.events.push_back(event);
}

void HeaderTest::insertItems(const std::vector<int>& widths) {
    for (size_t i = 0; i < widths.size(); ++i) {
        // Gives a single digit, so the texts are numbered properly for up to ten items.
        std::u16string text = u"Item " + std::u16string(1, static_cast<char16_t>(u'0' + i));
        HDITEMW item{};
        item.mask = HDI_WIDTH | HDI_TEXT | HDI_FORMAT;
        item.cxy = widths[i];
        item.pszText = text.data();
        item.fmt = HDF_LEFT | HDF_STRING;
        SendMessageW(m_header, HDM_INSERTITEMW, i, reinterpret_cast<LPARAM>(&item));
    }
    // Pending messages are handled before the log is cleared, so tests start without traces of the
    // insertion.
    pump();
    clearLog();
}

int HeaderTest::width(int item) const {
    HDITEMW data{};
    data.mask = HDI_WIDTH;
    // Stays in place if the header does not fill in a width, so a failed query is not mistaken for
    // a real one.
    data.cxy = -12345;
    SendMessageW(m_header, HDM_GETITEMW, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&data));
    return data.cxy;
}

RECT HeaderTest::itemRect(int item) const {
    RECT rect{-1, -1, -1, -1};
    SendMessageW(m_header, HDM_GETITEMRECT, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&rect));
    return rect;
}

// Goes through the ordinary message, so whatever the header sends in response is logged; clear the
// log afterwards if only later events matter.
BOOL HeaderTest::setWidth(int item, int width) const {
    HDITEMW data{};
    data.mask = HDI_WIDTH;
    data.cxy = width;
    return static_cast<BOOL>(
        SendMessageW(m_header, HDM_SETITEMW, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&data)));
}

std::string HeaderTest::trace() const {
    std::string text;
    for (const Event& event : m_log.events) {
        if (!text.empty()) text += ", ";
        text += describe(event);
    }
    return text;
}

// Observer calls appear here as 0.
std::vector<UINT> HeaderTest::codes() const {
    std::vector<UINT> result;
    for (const Event& event : m_log.events) result.push_back(event.code);
    return result;
}

}  // namespace header_test
