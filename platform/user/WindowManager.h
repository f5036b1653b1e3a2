// The window manager: the one instance that owns every window, class, queued message and the host.
//
// Call flow: the C functions of platform/win32/Functions.h unpack their arguments and call in here.
// SendMessageW -> send() calls the procedure at once (re-entrant, depth tracked, spied).
// The loop (GetMessageW/PeekMessageW/processPendingMessages) takes posted messages first, then input
// converted from one host event at a time (InputRouter), then WM_PAINT for windows with something to
// paint (PaintEngine); when nothing is left it presents the top-level windows whose pixels changed.
// A due timer (TimerQueue) becomes WM_TIMER after the input and before WM_PAINT; GetMessageW sleeps
// in the host until input comes or the next timer is due.
#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <vector>

#include "platform/gfx/Image.h"
#include "platform/host/Host.h"
#include "platform/user/ClassRegistry.h"
#include "platform/user/DialogManager.h"
#include "platform/user/DisplayScale.h"
#include "platform/user/HandleTable.h"
#include "platform/user/HookChain.h"
#include "platform/user/HostEventReader.h"
#include "platform/user/InputRouter.h"
#include "platform/user/MenuTable.h"
#include "platform/user/NonClientFrame.h"
#include "platform/user/PaintEngine.h"
#include "platform/user/StockObjects.h"
#include "platform/user/SystemMetrics.h"
#include "platform/user/TimerQueue.h"
#include "platform/user/Window.h"
#include "platform/win32/Win32.h"

namespace platform::user {

class MessageSpy;

// Arguments of CreateWindowExW.
struct CreateParams {
    DWORD exStyle = 0;
    LPCWSTR className = nullptr;
    LPCWSTR windowName = nullptr;
    DWORD style = 0;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    HWND parent = nullptr;
    HMENU menu = nullptr;
    HINSTANCE instance = nullptr;
    LPVOID param = nullptr;
};

class WindowManager {
public:
    static WindowManager& instance();

    WindowManager(const WindowManager&) = delete;
    WindowManager& operator=(const WindowManager&) = delete;

    // ---- Public API for the program's start-up and for tests ----
    void setHost(std::unique_ptr<host::Host> host);
    // The host set last; a host that shows nothing and delivers no input until one is set.
    host::Host& host();
    // Destroys every window the ordinary way (DestroyWindow with its messages), then forgets posted
    // messages, capture, focus, the quit request and the metrics that tests fixed. setHost() destroys
    // the windows likewise before it changes the host.
    void reset();
    // Runs posted messages, host input and paints until idle, then presents; WM_QUIT is left pending.
    void processPendingMessages();
    // WM_PAINT handled by the window (BeginPaint calls); -1 for a handle that is not a window.
    int paintCount(HWND hwnd) const;
    void setSystemMetric(int index, int value) { m_metrics.set(index, value); }
    int systemMetric(int index) const;
    // The display's scale, taken from the host when it is set: what metrics, fonts and layouts follow.
    const DisplayScale& scale() const { return m_scale; }
    // The border and scroll-bar sizes that non-client areas are laid out with, from the metrics.
    FrameMetrics frameMetrics() const;
    // The window's non-client layout at its present size and style.
    NonClientFrame frameOf(const Window& window) const;
    // The pixels the window's outer rectangle occupies in its top-level window's backing image.
    gfx::Image windowPixels(HWND hwnd) const;

    // ---- Internal API used by the C edge and by the parts of the window manager ----
    Window* find(HWND hwnd) const;
    Window& root(Window& window) const;  // the top-level ancestor
    ClassRegistry& classes() { return m_classes; }
    PaintEngine& painter() { return m_painter; }
    InputRouter& input() { return m_input; }
    StockObjects& stock() { return m_stock; }
    DialogManager& dialogs() { return m_dialogs; }
    HookChain& hooks() { return m_hooks; }
    MenuTable& menus() { return m_menus; }
    const SystemMetrics& metrics() const { return m_metrics; }
    template <typename Visit>
    void forEachTopLevel(Visit visit) const {
        for (HWND hwnd : m_topLevels)
            if (Window* w = find(hwnd)) visit(*w);
    }

    // Messages.
    LRESULT send(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT dispatch(const MSG& msg);
    bool post(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    void postQuit(int exitCode);
    // Returns the next message if there is one; with remove, takes it out of the queue.
    bool peek(MSG& msg, HWND filter, UINT first, UINT last, bool remove, bool includeQuit = true);
    // Sleeps in the host until input comes or a timer is due; a host that cannot wait ends the wait with
    // WM_QUIT (returns false), as it never brings more input nor moves its clock by itself.
    bool get(MSG& msg, HWND filter, UINT first, UINT last);
    // What get() does between messages, for loops of their own (a menu's): sleeps until input may be
    // there or a timer is due; false at once for a host that cannot wait.
    bool waitForMessage() { return waitForInputOrTimer(nullptr, 0, 0); }
    // TranslateMessage: the characters a key press typed become WM_CHAR (WM_SYSCHAR with Alt), taken next.
    bool translate(const MSG& msg);
    int depth() const { return m_depth; }
    DWORD messageTime() const { return m_messageTime; }
    void recordSpy(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, bool posted) const;
    LRESULT callProcedure(Window& window, UINT message, WPARAM wParam, LPARAM lParam);
    void addSpy(MessageSpy* spy);
    void removeSpy(MessageSpy* spy);

    // Timers (WindowManagerTimers.cpp). A system timer is the platform's own: WM_SYSTIMER, its own ids.
    UINT_PTR setTimer(HWND hwnd, UINT_PTR id, UINT elapse, TIMERPROC procedure, bool system = false);
    bool killTimer(HWND hwnd, UINT_PTR id, bool system = false);

    // Windows.
    HWND create(const CreateParams& params);
    bool destroy(HWND hwnd);
    bool isDescendant(HWND ancestor, HWND hwnd) const;
    HWND related(HWND hwnd, UINT relation) const;
    HWND childById(HWND parent, LONG_PTR id) const;
    void setText(Window& window, std::u16string text);
    LONG_PTR windowLong(HWND hwnd, int index, bool pointerSized) const;
    LONG_PTR setWindowLong(HWND hwnd, int index, LONG_PTR value, bool pointerSized);
    void setStyle(HWND hwnd, DWORD style);

    // Geometry: screen positions and the non-client frame.
    gfx::Point clientOriginOnScreen(const Window& window) const;
    gfx::Rect windowRectOnScreen(const Window& window) const;
    gfx::Point offsetInRoot(const Window& window) const;  // outer top-left within the top-level window
    bool isShown(const Window& window) const;  // visible with every ancestor, not minimised
    bool setWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags);
    bool showWindow(HWND hwnd, int command);
    void frameChanged(HWND hwnd);  // recomputes the client area after a style change
    // The default WM_WINDOWPOSCHANGED: WM_SIZE and WM_MOVE when they changed (or the flags say so).
    void sendSizeAndMove(HWND hwnd, UINT flags);
    // Follows a host resize of a top-level surface (no moveSurface back to the host).
    void hostResized(HWND hwnd, gfx::Rect screenRect);
    // Follows the window system's own change of a top-level window's state; `placed`, where it put the
    // window (empty: where the window manager would put it in that state).
    void hostShowState(HWND hwnd, host::ShowState state, gfx::Rect placed);
    // The window's tracking limits from WM_GETMINMAXINFO; false when the window is gone afterwards.
    bool trackSizeLimits(HWND hwnd, gfx::Size& minSize, gfx::Size& maxSize);
    HWND windowFromPoint(gfx::Point screen) const;  // deepest shown, enabled window; null outside all
    HWND childFromPoint(HWND parent, gfx::Point client, bool skipHidden) const;

    // Scroll bars of the non-client area.
    ScrollBarState* scrollBar(HWND hwnd, int bar);
    int setScrollInfo(HWND hwnd, int bar, const SCROLLINFO& info, bool redraw);
    bool showScrollBar(HWND hwnd, int bar, bool show);

    // Activation and focus.
    HWND activeWindow() const { return m_active; }
    HWND setActive(HWND hwnd);

    // A window's state as other parts change it (WindowManagerState.cpp); nothing happens when
    // nothing changes. WS_DISABLED cleared or set, the caller telling the window and repainting it;
    // whether the window was disabled before.
    bool setEnabled(Window& window, bool enabled);
    // The caption drawn in the active or the inactive colours; its frame is repainted.
    void setCaptionActive(Window& window, bool active);
    // The caption button shown held down, by its hit code (0 for none); its frame is repainted.
    void setPressedCaptionButton(Window& window, int hit);

private:
    WindowManager();
    ~WindowManager();

    void destroyTree(HWND hwnd);
    void releaseWindowRecord(HWND hwnd);
    void unlink(Window& window);
    void applyPosition(Window& window, const WINDOWPOS& pos, bool fromHost);
    // Asks a top-level window in the normal state for its tracking limits (WM_GETMINMAXINFO) and keeps a
    // new outer size within them; false when the window is gone afterwards.
    bool keepWithinTrackSize(HWND hwnd, int& cx, int& cy);
    // What WM_GETMINMAXINFO starts from: the screen (frame outside it) when maximised, no tracking limits
    // but a captioned window's smallest size.
    MINMAXINFO defaultMinMaxInfo(const Window& window);
    void computeClientArea(Window& window, bool sizing);
    void placeInZOrder(Window& window, HWND insertAfter);
    // `placed`: the outer rectangle in the new state, where the window system has put it already.
    bool setShowState(HWND hwnd, ShowState state, std::optional<gfx::Rect> placed = std::nullopt);
    HWND deepestChildAt(HWND hwnd, gfx::Point screen) const;
    std::vector<HWND>& siblingsOf(Window& window);
    // The first message of a queue for the filter's window (or one of its descendants) within the range.
    bool takeFrom(std::deque<MSG>& queue, MSG& msg, HWND filter, UINT first, UINT last, bool remove);
    void collectGarbage();
    // Timers as the loop sees them: due ones for the filter, their messages, and the wait for the next.
    TimerQueue::Accept timersFor(HWND filter, UINT first, UINT last) const;
    bool timerDue(HWND filter, UINT first, UINT last) const;
    bool takeTimer(MSG& msg, HWND filter, UINT first, UINT last, bool remove);
    LRESULT dispatchTimerProcedure(const MSG& msg);
    bool waitForInputOrTimer(HWND filter, UINT first, UINT last);
    void destroyEveryWindow();
    void forgetEverything();

    std::unique_ptr<host::Host> m_host;
    HandleTable<Window> m_windows;
    std::vector<HWND> m_topLevels;  // z-order, top first
    ClassRegistry m_classes;
    PaintEngine m_painter;
    InputRouter m_input;
    HostEventReader m_hostEvents;
    StockObjects m_stock;
    DialogManager m_dialogs;
    HookChain m_hooks;
    MenuTable m_menus;
    SystemMetrics m_metrics;
    DisplayScale m_scale;
    TimerQueue m_timers;
    std::deque<MSG> m_posted;
    std::deque<MSG> m_inputMessages;  // converted from host events, waiting to be taken
    std::optional<int> m_quitCode;
    std::vector<MessageSpy*> m_spies;
    std::vector<std::unique_ptr<Window>> m_graveyard;  // destroyed while a procedure may still run
    HWND m_active = nullptr;
    bool m_applyingHostState = false;
    bool m_destroyingEverything = false;  // the host changed the show state: do not tell it back
    int m_depth = 0;
    DWORD m_messageTime = 0;
};

// The one window manager, for the C edge and the parts that are not handed it.
inline WindowManager& manager() { return WindowManager::instance(); }

}  // namespace platform::user
