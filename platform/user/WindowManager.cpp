// The window manager's core: the instance, the host, messages and the loop, creation and destruction,
// window longs and styles. Geometry and scroll bars are in WindowManagerGeometry.cpp.
#include "platform/user/WindowManager.h"

#include <algorithm>
#include <cstring>

#include "platform/user/Failure.h"
#include "platform/user/HandleTags.h"
#include "platform/user/MessageSpy.h"
#include "platform/user/NullHost.h"

namespace platform::user {

namespace {

// Runs the life of windows and the flow of messages between the host and window procedures. Host
// events become input messages; peek picks the next message, and dispatch and send end in
// callProcedure. A procedure may destroy windows or reset the manager while it runs, so handles
// are looked up again after a call. m_depth counts the procedures on the stack, and a record
// removed while it is above zero waits in m_graveyard until the outermost one returns.
bool inRange(UINT message, UINT first, UINT last) {
    return (first == 0 && last == 0) || (message >= first && message <= last);
}

// Notification codes are negative numbers held unsigned, so the upper bound is the one nearer
// zero: 0U - 320U is in the range, 0U - 299U is not.
bool isHeaderNotification(UINT code) { return code <= (0U - 300U) && code >= (0U - 399U); }

}  // namespace

WindowManager& WindowManager::instance() {
    static WindowManager manager;
    registerStartupClasses();
    return manager;
}

WindowManager::WindowManager() : m_windows(kWindowTag), m_painter(*this), m_input(*this), m_dialogs(*this) {}

WindowManager::~WindowManager() = default;

void WindowManager::setHost(std::unique_ptr<host::Host> host) {
    // The windows go the ordinary way while the host that holds their surfaces still exists.
    destroyEveryWindow();
    forgetEverything();
    m_host = std::move(host);
    m_scale = DisplayScale(m_host ? m_host->dpi() : DisplayScale::kBaseDpi);
    m_stock.setScale(m_scale);
}

// Creates a NullHost on first need, so callers get a usable reference without a check. This does
// not go through setHost, so the scale stays as it was.
host::Host& WindowManager::host() {
    if (!m_host) m_host = std::make_unique<NullHost>();
    return *m_host;
}

// The host, the registered classes and the spies survive a reset; windows, queues, timers, hooks
// and metric overrides do not.
void WindowManager::reset() {
    // A procedure that resets from inside its own destruction: the reset under way finishes the job.
    if (m_destroyingEverything) return;
    destroyEveryWindow();
    forgetEverything();
    m_metrics.clearOverrides();
}

void WindowManager::destroyEveryWindow() {
    if (m_destroyingEverything) return;
    m_destroyingEverything = true;
    // A procedure may create new windows while it is destroyed; after a few rounds the rest are dropped.
    constexpr int kMaxRounds = 8;
    // If destroying A makes its procedure create B, round 0 removes A and round 1 removes B.
    for (int round = 0; round < kMaxRounds && !m_topLevels.empty(); ++round) {
        // A copy, since destroy edits m_topLevels. An owned window may already be gone when its
        // turn comes; destroy then just returns false.
        const std::vector<HWND> topLevels = m_topLevels;
        for (HWND hwnd : topLevels) destroy(hwnd);
    }
    m_destroyingEverything = false;
}

void WindowManager::forgetEverything() {
    // What the ordinary destruction left (windows a misbehaving procedure kept making, or windows whose
    // destruction is still under way further up the stack) goes silently.
    std::vector<HWND> left;
    // The handles are collected first so that records are not removed from the table while it is
    // being walked.
    m_windows.forEach([&left](Window& w) { left.push_back(w.handle); });
    for (HWND hwnd : left) {
        auto record = m_windows.remove(reinterpret_cast<std::uintptr_t>(hwnd));
        if (record->surface && m_host) m_host->destroySurface(record->surface);
        if (m_depth > 0) m_graveyard.push_back(std::move(record));
    }
    // With the records gone, whatever could still name one of their handles is emptied too, from
    // queued messages and timers to focus and hooks.
    m_painter.clear();
    m_topLevels.clear();
    m_posted.clear();
    m_inputMessages.clear();
    m_hostEvents.clear();
    m_timers.clear();
    m_quitCode.reset();
    m_input.clear();
    m_dialogs.clear();
    m_hooks.clear();
    m_menus.clear();
    m_active = nullptr;
    // A procedure that is still running keeps the records it may look at until the stack unwinds.
    if (m_depth == 0) m_graveyard.clear();
}

void WindowManager::processPendingMessages() {
    // A window that invalidates itself in every paint would keep the loop busy forever; tests must end.
    constexpr int kMaxMessages = 1'000'000;
    MSG msg;
    // Does not wait: it ends when peek finds nothing. Quit is left out, so a pending exit code
    // stays for a later get.
    for (int i = 0; i < kMaxMessages && peek(msg, nullptr, 0, 0, true, false); ++i) {
        translate(msg);
        dispatch(msg);
    }
    // Needed when the loop stops at the limit, because peek presents only once it has run out of
    // messages.
    m_painter.presentChanged();
}

// -1 marks an unknown window, as distinct from 0 for one that has not been painted.
int WindowManager::paintCount(HWND hwnd) const {
    const Window* w = find(hwnd);
    return w ? w->paintCount : -1;
}

int WindowManager::systemMetric(int index) const {
    // Reads m_host directly because asking for a metric must not create a host; without one the
    // screen counts as 1024x768.
    const gfx::Size screen = m_host ? m_host->screenSize() : gfx::Size{1024, 768};
    return m_metrics.get(index, screen.width, screen.height, m_scale);
}

FrameMetrics WindowManager::frameMetrics() const {
    FrameMetrics m;
    m.border = systemMetric(SM_CXBORDER);
    m.vscrollWidth = systemMetric(SM_CXVSCROLL);
    m.hscrollHeight = systemMetric(SM_CYHSCROLL);
    m.sizingFrameX = systemMetric(SM_CXFRAME);
    m.sizingFrameY = systemMetric(SM_CYFRAME);
    m.dialogFrameX = systemMetric(SM_CXDLGFRAME);
    m.dialogFrameY = systemMetric(SM_CYDLGFRAME);
    m.captionHeight = systemMetric(SM_CYCAPTION);
    m.buttonWidth = systemMetric(SM_CXSIZE);
    m.buttonHeight = systemMetric(SM_CYSIZE);
    m.smallIconX = systemMetric(SM_CXSMICON);
    m.smallIconY = systemMetric(SM_CYSMICON);
    // The gap has no system metric, so the default value of the structure is scaled here.
    m.captionGap = m_scale.pixels(FrameMetrics{}.captionGap);
    return m;
}

NonClientFrame WindowManager::frameOf(const Window& window) const {
    // A modal frame shows an icon only when it was given one, and then keeps no place for it either.
    const bool iconGiven = window.smallIcon || window.bigIcon ||
                           (window.windowClass && (window.windowClass->smallIcon || window.windowClass->icon));
    const bool iconPlace = iconGiven || !(window.exStyle & WS_EX_DLGMODALFRAME);
    return NonClientFrame(window.rect.size(), window.style, !window.isChild(), frameMetrics(), window.exStyle,
                          iconPlace);
}

gfx::Image WindowManager::windowPixels(HWND hwnd) const {
    const Window* w = find(hwnd);
    if (!w) return {};
    // Children have no backing of their own, so their pixels are cut out of the top-level window's
    // image. The cast only satisfies root, which does not change the window.
    const Window& top = root(const_cast<Window&>(*w));
    if (top.backing.isNull()) return {};
    const gfx::Point at = offsetInRoot(*w);
    return top.backing.copy(gfx::Rect::fromPointSize(at, w->rect.size()));
}

Window* WindowManager::find(HWND hwnd) const { return m_windows.find(reinterpret_cast<std::uintptr_t>(hwnd)); }

Window& WindowManager::root(Window& window) const {
    Window* w = &window;
    while (w->isChild()) {
        Window* parent = find(w->parent);
        // With a parent that no longer exists, the highest window still found counts as the root.
        if (!parent) break;
        w = parent;
    }
    return *w;
}

// ---- Messages ----

void WindowManager::addSpy(MessageSpy* spy) { m_spies.push_back(spy); }

void WindowManager::removeSpy(MessageSpy* spy) { std::erase(m_spies, spy); }

void WindowManager::recordSpy(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, bool posted) const {
    if (m_spies.empty()) return;
    SpyRecord record;
    record.hwnd = hwnd;
    record.message = message;
    record.wParam = wParam;
    record.lParam = lParam;
    // The depth before the call itself: a message sent from outside any procedure records 0, one
    // sent from its handler records 1.
    record.depth = m_depth;
    record.posted = posted;
    // The record is read only where the message defines lParam as a pointer to one: a sent WM_NOTIFY.
    // A posted one outlives its sender's record, so its lParam may point at nothing.
    if (message == WM_NOTIFY && !posted && lParam) {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        record.notifyCode = header->code;
        record.notifyId = header->idFrom;
        if (isHeaderNotification(header->code)) {
            // NMHEADERW begins with the NMHDR, so the same address serves for both once the code
            // shows which kind it is.
            const auto* notify = reinterpret_cast<const NMHEADERW*>(lParam);
            record.headerItem = notify->iItem;
            if (notify->pitem) {
                record.hasHeaderItem = true;
                record.headerMask = notify->pitem->mask;
                record.headerCxy = notify->pitem->cxy;
            }
        }
    }
    // A spy must not add or remove spies from inside record, since that would change the list
    // during this walk.
    for (MessageSpy* spy : m_spies) spy->record(record);
}

LRESULT WindowManager::callProcedure(Window& window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Taken before the call, because the window may be destroyed while its procedure runs.
    const HWND hwnd = window.handle;
    const WNDPROC procedure = window.procedure ? window.procedure : &DefWindowProcW;
    ++m_depth;
    LRESULT result = 0;
    try {
        result = procedure(hwnd, message, wParam, lParam);
    } catch (...) {
        // A procedure must not let an exception escape into the caller's message traffic.
        reportHandlerException(hwnd, message);
        result = 0;
    }
    --m_depth;
    PELLITON_ASSERT(m_depth >= 0);
    // Only the outermost return frees removed records; an inner one could still pull a record from
    // under a caller further up.
    if (m_depth == 0) collectGarbage();
    return result;
}

LRESULT WindowManager::send(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    Window* w = find(hwnd);
    if (!w) return 0;
    // Recorded before the procedure runs, so a message appears ahead of those its handler sends.
    recordSpy(hwnd, message, wParam, lParam, false);
    return callProcedure(*w, message, wParam, lParam);
}

LRESULT WindowManager::dispatch(const MSG& msg) {
    // A timer with a callback goes first, before the window lookup below could drop it for want of
    // a window.
    if (msg.message == WM_TIMER && msg.lParam) return dispatchTimerProcedure(msg);
    Window* w = find(msg.hwnd);
    if (!w) return 0;
    m_messageTime = msg.time;
    // The painter takes over here, so this path neither records the message nor calls the
    // procedure itself.
    if (msg.message == WM_PAINT) {
        m_painter.paintNow(msg.hwnd, true);
        return 0;
    }
    recordSpy(msg.hwnd, msg.message, msg.wParam, msg.lParam, true);
    return callProcedure(*w, msg.message, msg.wParam, msg.lParam);
}

bool WindowManager::post(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // A null window is allowed and queues a message that belongs to none.
    if (hwnd && !find(hwnd)) return false;
    const auto pos = m_input.cursorPos();
    m_posted.push_back(MSG{hwnd, message, wParam, lParam, host().now(), POINT{pos.x, pos.y}});
    return true;
}

// Stores the code instead of queueing a message. A second call before peek has taken it replaces
// the first code.
void WindowManager::postQuit(int exitCode) { m_quitCode = exitCode; }

bool WindowManager::takeFrom(std::deque<MSG>& queue, MSG& msg, HWND filter, UINT first, UINT last, bool remove) {
    for (auto it = queue.begin(); it != queue.end(); ++it) {
        // A filter lets through messages for the window itself and for its descendants.
        if (filter && it->hwnd != filter && !isDescendant(filter, it->hwnd)) continue;
        if (!inRange(it->message, first, last)) continue;
        msg = *it;
        if (remove) queue.erase(it);
        return true;
    }
    return false;
}

// The order of the sources sets the priority: posted messages, quit, input, timers, painting, and
// then a new event from the host. After a host event the search starts over, since the event may
// have queued a message or posted one.
bool WindowManager::peek(MSG& msg, HWND filter, UINT first, UINT last, bool remove, bool includeQuit) {
    for (;;) {
        if (takeFrom(m_posted, msg, filter, first, last, remove)) break;
        // Quit waits for matching posted messages and ignores the message range, but is held back
        // while a window filter is set.
        if (includeQuit && m_quitCode && !filter) {
            msg = MSG{nullptr, WM_QUIT, static_cast<WPARAM>(*m_quitCode), 0, host().now(), {}};
            if (remove) m_quitCode.reset();
            break;
        }
        if (takeFrom(m_inputMessages, msg, filter, first, last, remove)) break;
        if (timerDue(filter, first, last)) {
            // Input still waiting at the host comes before a timer.
            if (auto event = m_hostEvents.next(host())) {
                m_input.handle(*event, m_inputMessages);
                // Starting over lets the messages from this event be found ahead of the timer.
                continue;
            }
            if (takeTimer(msg, filter, first, last, remove)) break;
        }
        if (inRange(WM_PAINT, first, last)) {
            // WM_PAINT is made up here and sits in no queue, so remove has no effect on it: the
            // painter decides whether the window is still due next time.
            if (HWND target = m_painter.nextWindowToPaint(filter)) {
                msg = MSG{target, WM_PAINT, 0, 0, host().now(), {}};
                break;
            }
        }
        // Idle after the previous input event's work: show it before taking the next event.
        m_painter.presentChanged();
        auto event = m_hostEvents.next(host());
        // No event at the host means nothing to do; waiting is left to get.
        if (!event) return false;
        m_input.handle(*event, m_inputMessages);
    }
    m_messageTime = msg.time;
    return true;
}

bool WindowManager::get(MSG& msg, HWND filter, UINT first, UINT last) {
    for (;;) {
        // False is the signal for a message loop to end, and msg then holds WM_QUIT with the exit
        // code.
        if (peek(msg, filter, first, last, true)) return msg.message != WM_QUIT;
        if (!waitForInputOrTimer(filter, first, last)) {
            // A host that cannot wait will never bring more input: the session has run dry.
            msg = MSG{nullptr, WM_QUIT, 0, 0, host().now(), {}};
            return false;
        }
    }
}

// One key may yield several characters. They are pushed to the front in reverse: for ab, b goes
// first and then a, which leaves a ahead of b. They keep the time and position of the key message.
bool WindowManager::translate(const MSG& msg) {
    const std::u16string characters = m_input.typedKeys().charactersOf(msg, m_input.heldModifiers());
    if (characters.empty()) return false;
    const UINT charMessage = msg.message == WM_SYSKEYDOWN ? WM_SYSCHAR : WM_CHAR;
    // Next in the queue, in the order typed.
    for (auto it = characters.rbegin(); it != characters.rend(); ++it)
        m_posted.push_front(MSG{msg.hwnd, charMessage, *it, msg.lParam, msg.time, msg.pt});
    return true;
}

// To be called only when no window procedure is running, as callProcedure makes sure by checking
// the depth.
void WindowManager::collectGarbage() { m_graveyard.clear(); }

// ---- Windows ----

HWND WindowManager::create(const CreateParams& p) {
    // The record shares ownership of the class, so the class data lives at least as long as the
    // window.
    auto windowClass = m_classes.find(p.className);
    if (!windowClass) return nullptr;
    const bool child = (p.style & WS_CHILD) != 0;
    if (p.parent && !find(p.parent)) return nullptr;
    // For a child the parent is required. For any other window it is optional and becomes the
    // owner.
    if (child && !p.parent) return nullptr;

    auto record = std::make_unique<Window>();
    record->windowClass = windowClass;
    record->procedure = windowClass->procedure;
    // These bits are held back, so the window starts hidden and in its normal state; showWindow
    // applies them at the end from the requested style.
    record->style = p.style & ~(WS_VISIBLE | WS_MINIMIZE | WS_MAXIMIZE);
    record->exStyle = p.exStyle;
    record->instance = p.instance;
    record->id = child ? reinterpret_cast<LONG_PTR>(p.menu) : 0;
    record->extraBytes.resize(static_cast<std::size_t>(windowClass->windowExtraBytes));
    int x = p.x, y = p.y, cx = p.width, cy = p.height;
    // A default x decides y as well, so any y passed with it is ignored: a top-level window goes
    // to 100,100, a child to 0,0.
    if (x == CW_USEDEFAULT) x = y = child ? 0 : 100;
    if (cx == CW_USEDEFAULT) {
        cx = child ? 0 : 640;
        cy = child ? 0 : 480;
    }
    // A negative size becomes zero: x 100 with width -5 gives a rectangle from 100 to 100.
    record->rect = gfx::Rect{x, y, x + std::max(0, cx), y + std::max(0, cy)};
    record->restoreRect = record->rect;

    const HWND hwnd = reinterpret_cast<HWND>(m_windows.insert(std::move(record)));
    Window* w = find(hwnd);
    w->handle = hwnd;
    if (child) {
        w->parent = p.parent;
        find(p.parent)->children.push_back(hwnd);  // a new child goes to the bottom: creation order is tab order
    } else {
        w->owner = p.parent;
        // The front of the list is the top of the z-order, so a new top-level window starts above
        // the others.
        m_topLevels.insert(m_topLevels.begin(), hwnd);
        // A window that never takes activation and has no caption (a popup menu) is a transient surface.
        const bool popup = (p.exStyle & WS_EX_NOACTIVATE) && (p.style & WS_CAPTION) != WS_CAPTION;
        w->surface = popup ? host().createPopupSurface(w->rect)
                           : host().createSurface(w->rect, p.windowName ? p.windowName : u"");
        host().showSurface(w->surface, host::ShowState::Hidden);
        // The backing image exists before the first message, since handlers may already draw.
        m_painter.resizeBacking(*w);
    }

    // The fields run cy, cx, y, x. The style is the one asked for, including the bits held back
    // from the record.
    CREATESTRUCTW cs{p.param,      p.instance,  p.menu,   p.parent, cy, cx, y, x, static_cast<LONG>(p.style),
                     p.windowName, p.className, p.exStyle};
    if (!m_hooks.empty()) {
        // A creation hook may take the window over before its first message, or refuse it.
        CBT_CREATEWNDW created{&cs, HWND_TOP};
        const bool refused =
            m_hooks.callFirst(HCBT_CREATEWND, reinterpret_cast<WPARAM>(hwnd), reinterpret_cast<LPARAM>(&created)) != 0;
        // The hook may have destroyed the window itself, which counts as a refusal too.
        if (refused || !find(hwnd)) {
            if (find(hwnd)) destroy(hwnd);
            return nullptr;
        }
    }
    // A window refused here has not seen WM_CREATE, so it gets WM_NCDESTROY without WM_DESTROY.
    // The destroying flag makes a destroy call from that handler do nothing.
    if (!send(hwnd, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs))) {
        if (find(hwnd)) {
            find(hwnd)->destroying = true;
            send(hwnd, WM_NCDESTROY, 0, 0);
            releaseWindowRecord(hwnd);
        }
        return nullptr;
    }
    if (!find(hwnd)) return nullptr;
    // Done between the two creation messages so that a WM_CREATE handler can already ask for the
    // client size.
    computeClientArea(*find(hwnd), false);
    // From here on a refusal takes the full destruction, with WM_DESTROY and the children that
    // were made in the handler.
    if (send(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
        destroy(hwnd);
        return nullptr;
    }
    if (!find(hwnd)) return nullptr;
    sendSizeAndMove(hwnd, 0);  // the first WM_SIZE and WM_MOVE tell the size and place it was created with
    if (!find(hwnd)) return nullptr;
    if (p.style & WS_VISIBLE) {
        // With both bits given, maximised wins over minimised.
        const int command = (p.style & WS_MAXIMIZE)   ? SW_SHOWMAXIMIZED
                            : (p.style & WS_MINIMIZE) ? SW_SHOWMINIMIZED
                                                      : SW_SHOW;
        showWindow(hwnd, command);
    }
    return find(hwnd) ? hwnd : nullptr;
}

bool WindowManager::destroy(HWND hwnd) {
    Window* w = find(hwnd);
    // The flag stops a WM_DESTROY handler that destroys its own window from starting the work
    // twice.
    if (!w || w->destroying) return false;
    if (!w->isChild()) {
        // Owned top-level windows go first.
        std::vector<HWND> owned;
        // Gathered first, because destroying an owned window removes it from the list being
        // walked.
        for (HWND top : m_topLevels)
            if (Window* t = find(top); t && t->owner == hwnd) owned.push_back(top);
        for (HWND o : owned) destroy(o);
        // A handler of an owned window may have destroyed this one as well; the request is then
        // fulfilled.
        if (!(w = find(hwnd))) return true;
    }
    w->destroying = true;
    // Checked while the window is still linked and visible; afterwards its place in the parent
    // could not be told.
    if (isShown(*w) && w->isChild())
        if (Window* parent = find(w->parent)) {
            const gfx::Rect area = w->rect;  // already in the parent's client coordinates
            m_painter.invalidate(*parent, &area, true);
        }
    // Both values are saved now, since destroyTree removes the record and clears m_active.
    const HWND owner = w->owner;
    const bool wasActive = m_active == hwnd;
    destroyTree(hwnd);
    if (wasActive) {
        m_active = nullptr;
        if (Window* o = find(owner); o && isShown(*o)) setActive(owner);
    }
    return true;
}

// WM_DESTROY goes from parent to child and WM_NCDESTROY from child to parent. For P with child C:
// P and C get WM_DESTROY, then C and P get WM_NCDESTROY.
void WindowManager::destroyTree(HWND hwnd) {
    send(hwnd, WM_DESTROY, 0, 0);
    Window* w = find(hwnd);
    if (!w) return;
    // A copy, because each child takes itself out of the parent's list as it goes.
    const std::vector<HWND> children = w->children;
    for (HWND child : children) {
        if (Window* c = find(child); c && !c->destroying) {
            c->destroying = true;
            destroyTree(child);
        }
    }
    m_input.forget(hwnd);
    send(hwnd, WM_NCDESTROY, 0, 0);
    releaseWindowRecord(hwnd);
}

void WindowManager::releaseWindowRecord(HWND hwnd) {
    Window* w = find(hwnd);
    if (!w) return;
    // Comes before the record is removed, since finding the sibling list needs the window's style
    // and parent.
    unlink(*w);
    if (w->surface) host().destroySurface(w->surface);
    if (m_active == hwnd) m_active = nullptr;
    // Repeated after destroyTree, as the WM_NCDESTROY handler ran in between; a window refused at
    // WM_NCCREATE is forgotten only here.
    m_input.forget(hwnd);
    m_timers.forget(hwnd);
    m_dialogs.forget(hwnd);
    m_menus.forgetWindow(hwnd);
    // Messages still queued for the window are dropped, so peek does not hand out one for a dead
    // handle.
    std::erase_if(m_posted, [hwnd](const MSG& m) { return m.hwnd == hwnd; });
    std::erase_if(m_inputMessages, [hwnd](const MSG& m) { return m.hwnd == hwnd; });
    auto record = m_windows.remove(reinterpret_cast<std::uintptr_t>(hwnd));
    // A procedure further up the stack may still look at the record: keep it until the stack unwinds.
    if (m_depth > 0) m_graveyard.push_back(std::move(record));
}

// The list that holds the window's place in the z-order. A child whose parent is gone falls back
// to the top-level list.
std::vector<HWND>& WindowManager::siblingsOf(Window& window) {
    if (window.isChild())
        if (Window* parent = find(window.parent)) return parent->children;
    return m_topLevels;
}

void WindowManager::unlink(Window& window) { std::erase(siblingsOf(window), window.handle); }

// A window is not its own descendant. Only parent links are followed, so an owned window does not
// count as below its owner.
bool WindowManager::isDescendant(HWND ancestor, HWND hwnd) const {
    const Window* w = find(hwnd);
    while (w && w->isChild()) {
        if (w->parent == ancestor) return true;
        w = find(w->parent);
    }
    return false;
}

HWND WindowManager::related(HWND hwnd, UINT relation) const {
    Window* w = find(hwnd);
    if (!w) return nullptr;
    if (relation == GW_CHILD) return w->children.empty() ? nullptr : w->children.front();
    if (relation == GW_OWNER) return w->isChild() ? nullptr : w->owner;
    // The cast is needed because siblingsOf returns a list that can be changed; here it is only
    // read.
    const std::vector<HWND>& siblings = const_cast<WindowManager*>(this)->siblingsOf(*w);
    auto it = std::find(siblings.begin(), siblings.end(), hwnd);
    if (it == siblings.end()) return nullptr;
    switch (relation) {
    case GW_HWNDFIRST: return siblings.front();
    case GW_HWNDLAST: return siblings.back();
    // Next means one place lower in the z-order, as the lists run from the top down.
    case GW_HWNDNEXT: return it + 1 == siblings.end() ? nullptr : *(it + 1);
    case GW_HWNDPREV: return it == siblings.begin() ? nullptr : *(it - 1);
    default: return nullptr;
    }
}

// Looks at direct children only; if two share an id, the one higher in the z-order is returned.
HWND WindowManager::childById(HWND parent, LONG_PTR id) const {
    const Window* w = find(parent);
    if (!w) return nullptr;
    for (HWND child : w->children)
        if (const Window* c = find(child); c && c->id == id) return child;
    return nullptr;
}

void WindowManager::setText(Window& window, std::u16string text) {
    // Unchanged text causes neither a call to the host nor a repaint of the frame.
    if (window.text == text) return;
    window.text = std::move(text);
    if (!window.isChild() && window.surface) host().setTitle(window.surface, window.text);
    if (NonClientFrame::hasCaption(window.style, !window.isChild())) m_painter.invalidateFrame(window);
}

LONG_PTR WindowManager::windowLong(HWND hwnd, int index, bool pointerSized) const {
    const Window* w = find(hwnd);
    if (!w) return 0;
    switch (index) {
    case GWLP_WNDPROC: return reinterpret_cast<LONG_PTR>(w->procedure);
    case GWLP_HINSTANCE: return reinterpret_cast<LONG_PTR>(w->instance);
    case GWLP_HWNDPARENT: return reinterpret_cast<LONG_PTR>(w->isChild() ? w->parent : w->owner);
    case GWLP_ID: return w->id;
    case GWLP_USERDATA: return w->userData;
    // Goes through LONG, so a style with the top bit set comes back negative: 0x80000000 gives
    // -2147483648.
    case GWL_STYLE: return static_cast<LONG>(w->style);
    case GWL_EXSTYLE: return static_cast<LONG>(w->exStyle);
    default: break;
    }
    const std::size_t size = pointerSized ? sizeof(LONG_PTR) : sizeof(LONG);
    // The whole value must lie inside the extra bytes. With 8 bytes, a 4-byte LONG at index 4 ends
    // at 8 and fits, while an 8-byte pointer there would end at 12 and yields 0.
    if (index < 0 || static_cast<std::size_t>(index) + size > w->extraBytes.size()) return 0;
    if (pointerSized) {
        LONG_PTR value = 0;
        // Copied bytewise because the caller picks the offset, which need not be aligned for the
        // type.
        std::memcpy(&value, w->extraBytes.data() + index, size);
        return value;
    }
    LONG value = 0;
    std::memcpy(&value, w->extraBytes.data() + index, size);
    return value;
}

LONG_PTR WindowManager::setWindowLong(HWND hwnd, int index, LONG_PTR value, bool pointerSized) {
    Window* w = find(hwnd);
    if (!w) return 0;
    // Read before anything is changed, since the callers expect the previous value back.
    const LONG_PTR old = windowLong(hwnd, index, pointerSized);
    switch (index) {
    case GWLP_WNDPROC:
        if (!value) return 0;  // a window always has a procedure
        w->procedure = reinterpret_cast<WNDPROC>(value);
        return old;
    case GWLP_HINSTANCE: w->instance = reinterpret_cast<HINSTANCE>(value); return old;
    case GWLP_HWNDPARENT:
        if (w->isChild()) return old;  // re-parenting a child is not supported: keep the tree intact
        // A handle that names no window clears the owner.
        w->owner = find(reinterpret_cast<HWND>(value)) ? reinterpret_cast<HWND>(value) : nullptr;
        return old;
    case GWLP_ID: w->id = value; return old;
    case GWLP_USERDATA: w->userData = value; return old;
    case GWL_STYLE: setStyle(hwnd, static_cast<DWORD>(value)); return old;
    case GWL_EXSTYLE: {
        // The handler gets a pointer to this record and may alter styleNew, so the value stored
        // below is read back from it.
        STYLESTRUCT change{w->exStyle, static_cast<DWORD>(value)};
        send(hwnd, WM_STYLECHANGING, static_cast<WPARAM>(GWL_EXSTYLE), reinterpret_cast<LPARAM>(&change));
        if (!(w = find(hwnd))) return old;
        w->exStyle = change.styleNew;
        send(hwnd, WM_STYLECHANGED, static_cast<WPARAM>(GWL_EXSTYLE), reinterpret_cast<LPARAM>(&change));
        return old;
    }
    default: break;
    }
    const std::size_t size = pointerSized ? sizeof(LONG_PTR) : sizeof(LONG);
    if (index < 0 || static_cast<std::size_t>(index) + size > w->extraBytes.size()) return 0;
    if (pointerSized) {
        std::memcpy(w->extraBytes.data() + index, &value, size);
    } else {
        // Narrowed first so that the copied bytes are those of the LONG, whatever the byte order.
        const LONG narrow = static_cast<LONG>(value);
        std::memcpy(w->extraBytes.data() + index, &narrow, size);
    }
    return old;
}

void WindowManager::setStyle(HWND hwnd, DWORD style) {
    Window* w = find(hwnd);
    if (!w) return;
    STYLESTRUCT change{w->style, style};
    send(hwnd, WM_STYLECHANGING, static_cast<WPARAM>(GWL_STYLE), reinterpret_cast<LPARAM>(&change));
    if (!(w = find(hwnd))) return;
    // Read after WM_STYLECHANGING, whose handler may itself have changed the style.
    const DWORD old = w->style;
    // Being a child or not is fixed at creation; the tree depends on it.
    w->style = (change.styleNew & ~WS_CHILD) | (old & WS_CHILD);
    // The bits that differ between the old and the stored style; they decide below whether the
    // frame is worked out anew and what is repainted.
    const DWORD changed = old ^ w->style;
    send(hwnd, WM_STYLECHANGED, static_cast<WPARAM>(GWL_STYLE), reinterpret_cast<LPARAM>(&change));
    if (!(w = find(hwnd))) return;
    // These styles add or remove parts of the frame, which can move the client area.
    if (changed & (WS_BORDER | WS_DLGFRAME | WS_THICKFRAME | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_HSCROLL |
                   WS_VSCROLL))
        frameChanged(hwnd);
    if (changed & WS_VISIBLE) {
        // Looked up again, because the frame change may have run handlers that destroyed the
        // window.
        if (Window* again = find(hwnd)) {
            if (again->isChild())
                if (Window* parent = find(again->parent)) {
                    // The parent's area is repainted as well, since a child that was just hidden
                    // uncovers what lies beneath it.
                    const gfx::Rect area = again->rect;
                    m_painter.invalidate(*parent, &area, true);
                }
            m_painter.invalidateTree(*again, true);
        }
    }
}

}  // namespace platform::user
