// The window manager's geometry: screen positions, SetWindowPos and its messages, showing,
// minimising and maximising, hit testing of windows, the scroll bars' state, and activation.
#include <algorithm>

#include "platform/user/RectConversion.h"
#include "platform/user/WindowManager.h"

namespace platform::user {

namespace {

// Supplies the wParam of WM_SIZE in sendSizeAndMove, so it reports the state the window has when
// the message goes out.
WPARAM sizeType(const Window& w) {
    switch (w.showState) {
    case ShowState::Minimized: return SIZE_MINIMIZED;
    case ShowState::Maximized: return SIZE_MAXIMIZED;
    default: return SIZE_RESTORED;
    }
}

// The largest outer size a window may be given whatever its WM_GETMINMAXINFO says: what fits in a
// 16-bit coordinate, as WM_SIZE tells sizes. Unless it says otherwise, the screen is the limit.
constexpr LONG kLargestTrackSize = 32767;

}  // namespace

// `client` is kept relative to the outer rectangle's corner, so the outer rectangle must be put on
// the screen first.
gfx::Point WindowManager::clientOriginOnScreen(const Window& window) const {
    const gfx::Rect outer = windowRectOnScreen(window);
    return outer.topLeft().offset(window.client.left, window.client.top);
}

// A child's rect is relative to its parent's client area, a top-level rect is already in screen
// coordinates. This calls clientOriginOnScreen, which calls back here, one level up each time.
// With a top-level window at (100,50), its client area at (4,24) and a child at (10,5), the child
// lands at (114,79).
gfx::Rect WindowManager::windowRectOnScreen(const Window& window) const {
    if (!window.isChild()) return window.rect;
    const Window* parent = find(window.parent);
    if (!parent) return window.rect;
    const gfx::Point origin = clientOriginOnScreen(*parent);
    return window.rect.offset(origin.x, origin.y);
}

// Measured from the outer corner of the top-level window, not from its client area, so the frame
// is included: a child at (114,79) on screen under a window at (100,50) gives (14,29).
gfx::Point WindowManager::offsetInRoot(const Window& window) const {
    const Window& top = root(const_cast<Window&>(window));
    const gfx::Rect outer = windowRectOnScreen(window);
    return {outer.left - top.rect.left, outer.top - top.rect.top};
}

// The walk ends with true at the first visible window that is not a child. A child whose parent
// handle no longer resolves counts as not shown.
bool WindowManager::isShown(const Window& window) const {
    const Window* w = &window;
    while (w) {
        if (!w->isVisibleFlag()) return false;
        if (!w->isChild()) return true;
        w = find(w->parent);
    }
    return false;
}

// Settles the final size and place, lets the window amend them in WM_WINDOWPOSCHANGING, then
// leaves the change to applyPosition. Each message sent on the way can destroy the window, hence
// the repeated find() calls.
bool WindowManager::setWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags) {
    Window* w = find(hwnd);
    if (!w) return false;
    const gfx::Rect old = w->rect;
    if (flags & SWP_NOSIZE) {
        cx = old.width();
        cy = old.height();
    }
    if (flags & SWP_NOMOVE) {
        x = old.left;
        y = old.top;
    }
    cx = std::max(0, cx);
    cy = std::max(0, cy);
    // Only a real change of size asks for the limits, so a pure move sends no WM_GETMINMAXINFO.
    if ((cx != old.width() || cy != old.height()) && !keepWithinTrackSize(hwnd, cx, cy)) return false;
    if (!(w = find(hwnd))) return false;
    // Tested after the limits were applied: a window 300 wide with a minimum of 300, asked to
    // become 50 wide at the same height, is back at 300 here and is treated as not resized.
    if (cx == old.width() && cy == old.height()) flags |= SWP_NOSIZE;
    if (x == old.left && y == old.top) flags |= SWP_NOMOVE;
    WINDOWPOS pos{hwnd, insertAfter, x, y, cx, cy, flags};
    // The procedure may edit `pos` in place, and applyPosition works from the edited copy.
    // SWP_NOSENDCHANGING suppresses only this message; WM_WINDOWPOSCHANGED is still sent.
    if (!(flags & SWP_NOSENDCHANGING)) send(hwnd, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&pos));
    if (!(w = find(hwnd))) return false;
    applyPosition(*w, pos, false);
    return true;
}

MINMAXINFO WindowManager::defaultMinMaxInfo(const Window& window) {
    // A maximised top-level window fills the screen with its frame just outside it.
    const gfx::Size screen = host().screenSize();
    // The frame is measured with WS_MAXIMIZE added, because the window may not have that style yet
    // when the maximised size is worked out.
    const NonClientFrame frame(screen, window.style | WS_MAXIMIZE, !window.isChild(), frameMetrics(), window.exStyle);
    MINMAXINFO info{};
    // With a 1920x1080 screen and a frame 8 thick on each side, this gives a size of 1936x1096 at
    // position (-8,-8), which leaves exactly the screen for what lies inside the frame.
    info.ptMaxSize = POINT{screen.width + 2 * frame.frameX(), screen.height + 2 * frame.frameY()};
    info.ptMaxPosition = POINT{-frame.frameX(), -frame.frameY()};
    info.ptMinTrackSize = POINT{0, 0};
    if (NonClientFrame::hasCaption(window.style, !window.isChild()))
        info.ptMinTrackSize = POINT{systemMetric(SM_CXMINTRACK), systemMetric(SM_CYMINTRACK)};
    info.ptMaxTrackSize = POINT{systemMetric(SM_CXMAXTRACK), systemMetric(SM_CYMAXTRACK)};
    return info;
}

bool WindowManager::trackSizeLimits(HWND hwnd, gfx::Size& minSize, gfx::Size& maxSize) {
    Window* w = find(hwnd);
    if (!w) return false;
    // Filled in before sending, so a procedure that ignores the message leaves usable limits
    // behind.
    MINMAXINFO info = defaultMinMaxInfo(*w);
    send(hwnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    if (!find(hwnd)) return false;
    // The values come from the window's procedure and can be anything, so a negative minimum
    // becomes 0. The results always satisfy 0 <= minimum <= maximum <= 32767: a minimum of 400
    // with a maximum of 300 yields 400 for both.
    minSize = {std::clamp(static_cast<int>(info.ptMinTrackSize.x), 0, static_cast<int>(kLargestTrackSize)),
               std::clamp(static_cast<int>(info.ptMinTrackSize.y), 0, static_cast<int>(kLargestTrackSize))};
    // A maximum below the minimum gives way to the minimum.
    maxSize = {std::max(minSize.width, static_cast<int>(std::min(info.ptMaxTrackSize.x, kLargestTrackSize))),
               std::max(minSize.height, static_cast<int>(std::min(info.ptMaxTrackSize.y, kLargestTrackSize)))};
    return true;
}

bool WindowManager::keepWithinTrackSize(HWND hwnd, int& cx, int& cy) {
    Window* w = find(hwnd);
    if (!w) return false;
    // Children have no tracking limits. A minimised or maximised window has a size of its own, and is
    // held to the largest size only: a caller sizing it past the screen would ask for as many pixels.
    if (w->isChild()) return true;
    gfx::Size minSize, maxSize;
    if (!trackSizeLimits(hwnd, minSize, maxSize)) return false;
    // Minimising relies on this test: setShowState stores the new state before it asks for a 0x0
    // size, which would otherwise be raised to the minimum.
    if (w->showState == ShowState::Normal) {
        cx = std::max(cx, minSize.width);
        cy = std::max(cy, minSize.height);
    }
    cx = std::min(cx, maxSize.width);
    cy = std::min(cy, maxSize.height);
    return true;
}

// Carries out a change already agreed on, for setWindowPos and hostResized. The order matters:
// uncovered parent areas are marked first, then rectangle, z-order and visibility are updated,
// then the client area, the backing image and the host surface follow, and WM_WINDOWPOSCHANGED
// comes last, when all of them agree.
void WindowManager::applyPosition(Window& window, const WINDOWPOS& requested, bool fromHost) {
    WINDOWPOS pos = requested;
    // The WM_WINDOWPOSCHANGING handler had write access to the structure and may have overwritten
    // the handle.
    pos.hwnd = window.handle;
    // Copied because `window` must not be relied on once computeClientArea has run the window's
    // procedure; from there on the handle is looked up again.
    const HWND hwnd = window.handle;
    const gfx::Rect old = window.rect;
    // A caller's place and size may reach past an int's edge: the window then ends at that edge.
    const gfx::Point place = (pos.flags & SWP_NOMOVE) ? old.topLeft() : gfx::Point{pos.x, pos.y};
    const gfx::Size size = (pos.flags & SWP_NOSIZE) ? old.size() : gfx::Size{std::max(0, pos.cx), std::max(0, pos.cy)};
    const gfx::Rect next = gfx::Rect::fromPointSize(place, size);
    // Compared with the old rectangle rather than read from the flags, so a request for the
    // present size or place counts as no change.
    const bool sized = next.size() != old.size();
    const bool moved = next.topLeft() != old.topLeft();
    const bool redraw = !(pos.flags & SWP_NOREDRAW);

    // What the window covered in its parent may be uncovered now; its new place it paints itself.
    if ((sized || moved) && redraw && window.isChild() && isShown(window))
        if (Window* parent = find(window.parent)) m_painter.invalidateUncovered(*parent, hwnd, old, next);

    window.rect = next;
    bool exposed = false;  // newly shown, or raised above its siblings: paint it all
    if (!(pos.flags & SWP_NOZORDER)) {
        // A copy, since siblingsOf returns the live list that placeInZOrder alters. Any change of
        // order counts, a lowering too; raising a window that is already on top leaves the lists
        // equal and causes no repaint.
        const std::vector<HWND> before = siblingsOf(window);
        placeInZOrder(window, pos.hwndInsertAfter);
        exposed = before != siblingsOf(window);
    }
    if ((pos.flags & SWP_SHOWWINDOW) && !window.isVisibleFlag()) {
        window.style |= WS_VISIBLE;
        exposed = true;
        if (!window.isChild() && window.surface) host().showSurface(window.surface, toHostState(window.showState));
    }
    if ((pos.flags & SWP_HIDEWINDOW) && window.isVisibleFlag()) {
        window.style &= ~WS_VISIBLE;
        if (window.isChild()) {
            // The parent has to repaint what the child covered; `next` is already in the parent's
            // client coordinates.
            if (Window* parent = find(window.parent)) m_painter.invalidate(*parent, &next, true);
        } else if (window.surface) {
            host().showSurface(window.surface, host::ShowState::Hidden);
        }
    }
    if (exposed && redraw) m_painter.invalidateTree(window, true);
    // A forced frame change recomputes the client area even at the same outer size, as a style
    // change can add or remove a caption, border or scroll bar.
    if (sized || (pos.flags & SWP_FRAMECHANGED)) computeClientArea(window, true);

    Window* w = find(hwnd);
    if (!w) return;
    if (!w->isChild()) {
        if (sized) m_painter.resizeBacking(*w);
        // A change that came from the host is not sent back to it. A minimised window is left out
        // because its rectangle is 0x0 here, which is no size for a surface.
        if (!fromHost && (sized || moved) && w->surface && w->showState != ShowState::Minimized)
            host().moveSurface(w->surface, w->rect);
    }
    // A top-level window that only moved keeps its pixels, as its surface moves with it. A child
    // is drawn into the image of its top-level window, so it must be painted again at its new
    // place.
    if (redraw && (sized || (pos.flags & SWP_FRAMECHANGED) || (moved && w->isChild())))
        m_painter.invalidateTree(*w, true);

    // Reports the rectangle the window really has, which can differ from the request after
    // clamping or after a nested change during WM_NCCALCSIZE.
    pos.x = w->rect.left;
    pos.y = w->rect.top;
    pos.cx = w->rect.width();
    pos.cy = w->rect.height();
    send(hwnd, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&pos));
}

// The flags alone do not decide: the client area is also compared with what was last reported.
// When a scroll bar 16 wide appears in a client area 200 wide, the flags say SWP_NOSIZE, yet 184
// differs from the reported 200 and WM_SIZE is sent.
void WindowManager::sendSizeAndMove(HWND hwnd, UINT flags) {
    Window* w = find(hwnd);
    if (!w) return;
    // WM_MOVE gives a child's client origin in its parent's client coordinates and a top-level
    // window's in screen coordinates.
    const gfx::Point origin =
        w->isChild() ? w->rect.topLeft().offset(w->client.left, w->client.top) : clientOriginOnScreen(*w);
    const bool sizeDue = !(flags & SWP_NOSIZE) || w->client.size() != w->reportedClientSize;
    const bool moveDue = !(flags & SWP_NOMOVE) || origin != w->reportedClientPos;
    if (sizeDue) {
        // Recorded before sending, so that a nested change made by the WM_SIZE handler is compared
        // with the size being reported now, not with the one before it.
        w->reportedClientSize = w->client.size();
        send(hwnd, WM_SIZE, sizeType(*w), MAKELPARAM(w->client.width(), w->client.height()));
        if (!(w = find(hwnd))) return;
    }
    if (moveDue) {
        w->reportedClientPos = origin;
        send(hwnd, WM_MOVE, 0, MAKELPARAM(origin.x, origin.y));
    }
}

// The window's own procedure decides the client area by shrinking the outer rectangle it is given
// in WM_NCCALCSIZE. With an outer rectangle of (10,20)-(110,70) and an answer of (13,43)-(107,67),
// the stored client area is (3,23)-(97,47), relative to the outer corner.
void WindowManager::computeClientArea(Window& window, bool sizing) {
    const HWND hwnd = window.handle;
    const gfx::Rect outer = window.rect;
    gfx::Rect result;
    if (sizing) {
        NCCALCSIZE_PARAMS params{};
        params.rgrc[0] = toRECT(outer);
        params.rgrc[1] = toRECT(outer);
        params.rgrc[2] = toRECT(window.client.offset(outer.left, outer.top));
        send(hwnd, WM_NCCALCSIZE, TRUE, reinterpret_cast<LPARAM>(&params));
        result = fromRECT(params.rgrc[0]);
    } else {
        RECT rect = toRECT(outer);
        send(hwnd, WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&rect));
        result = fromRECT(rect);
    }
    Window* w = find(hwnd);
    if (!w) return;
    // The client area stays inside the outer rectangle, never with a negative size.
    gfx::Rect client = result.relativeTo(w->rect.topLeft());
    // Left and top are clamped first because they are the lower bounds for right and bottom; an
    // inverted answer therefore collapses to an empty area.
    client.left = std::clamp(client.left, 0, w->rect.width());
    client.top = std::clamp(client.top, 0, w->rect.height());
    client.right = std::clamp(client.right, client.left, w->rect.width());
    client.bottom = std::clamp(client.bottom, client.top, w->rect.height());
    w->client = client;
}

// Reorders the list shared by all siblings, in which the first entry is the topmost. An
// `insertAfter` that is the window itself or not a sibling leaves the order as it is.
void WindowManager::placeInZOrder(Window& window, HWND insertAfter) {
    std::vector<HWND>& siblings = siblingsOf(window);
    auto it = std::find(siblings.begin(), siblings.end(), window.handle);
    if (it == siblings.end()) return;
    if (insertAfter == window.handle) return;
    const bool known = insertAfter == HWND_TOP || insertAfter == HWND_BOTTOM ||
                       std::find(siblings.begin(), siblings.end(), insertAfter) != siblings.end();
    if (!known) return;
    // Removed first, so the search for `insertAfter` below runs on the shortened list: in A, B, C,
    // placing C after A gives A, C, B.
    siblings.erase(it);
    if (insertAfter == HWND_TOP) siblings.insert(siblings.begin(), window.handle);
    else if (insertAfter == HWND_BOTTOM) siblings.push_back(window.handle);
    else siblings.insert(std::find(siblings.begin(), siblings.end(), insertAfter) + 1, window.handle);
}

void WindowManager::frameChanged(HWND hwnd) {
    // The zeros are ignored thanks to SWP_NOSIZE and SWP_NOMOVE. SWP_NOZORDER is needed too,
    // because a null `insertAfter` equals HWND_TOP and would raise the window.
    setWindowPos(hwnd, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

// Returns whether the window was visible before, not whether the command succeeded.
bool WindowManager::showWindow(HWND hwnd, int command) {
    Window* w = find(hwnd);
    if (!w) return false;
    const bool wasVisible = w->isVisibleFlag();
    switch (command) {
    case SW_HIDE: {
        if (!wasVisible) return false;
        send(hwnd, WM_SHOWWINDOW, FALSE, 0);
        if (!(w = find(hwnd))) return true;
        w->style &= ~WS_VISIBLE;
        if (w->isChild()) {
            if (Window* parent = find(w->parent)) m_painter.invalidate(*parent, &w->rect, true);
        } else if (w->surface) {
            host().showSurface(w->surface, host::ShowState::Hidden);
        }
        // Focus must not stay inside a hidden tree, so it is dropped when it is on the window or
        // on any descendant.
        if (m_input.focus() == hwnd || isDescendant(hwnd, m_input.focus())) m_input.setFocus(nullptr);
        if (m_active == hwnd) setActive(nullptr);
        return true;
    }
    case SW_MINIMIZE:
    case SW_SHOWMINIMIZED: setShowState(hwnd, ShowState::Minimized); break;
    case SW_SHOWMAXIMIZED: setShowState(hwnd, ShowState::Maximized); break;
    case SW_RESTORE:
    case SW_SHOWNORMAL:
        // A window minimised while maximised first returns to maximised; a second restore then
        // brings it to its normal rectangle.
        setShowState(hwnd, w->showState == ShowState::Minimized && w->restoreToMaximized ? ShowState::Maximized
                                                                                         : ShowState::Normal);
        break;
    default: break;
    }
    if (!(w = find(hwnd))) return wasVisible;
    if (!w->isVisibleFlag()) {
        // Sent while WS_VISIBLE is still clear. The new show state was set above, so the host
        // surface is shown once, directly in that state.
        send(hwnd, WM_SHOWWINDOW, TRUE, 0);
        if (!(w = find(hwnd))) return wasVisible;
        w->style |= WS_VISIBLE;
        m_painter.invalidateTree(*w, true);
        if (!w->isChild() && w->surface) host().showSurface(w->surface, toHostState(w->showState));
    }
    const bool activate =
        command != SW_SHOWNA && command != SW_SHOWNOACTIVATE && command != SW_MINIMIZE && command != SW_SHOWMINIMIZED;
    if (!w->isChild() && activate && m_active != hwnd) setActive(hwnd);
    return wasVisible;
}

// Returns false when the window is already in the state, without sending anything. Otherwise it
// picks the target rectangle, records the state and lets setWindowPos do the resizing with its
// usual messages.
bool WindowManager::setShowState(HWND hwnd, ShowState state, std::optional<gfx::Rect> placed) {
    Window* w = find(hwnd);
    if (!w || w->showState == state) return false;
    // Saved only when leaving the normal state, so going from maximised to minimised does not
    // overwrite the rectangle to restore.
    if (w->showState == ShowState::Normal) w->restoreRect = w->rect;
    if (state == ShowState::Minimized) w->restoreToMaximized = w->showState == ShowState::Maximized;
    gfx::Rect target = placed.value_or(w->restoreRect);
    if (state == ShowState::Minimized) {
        target = gfx::Rect::fromPointSize(w->rect.topLeft(), {0, 0});
    } else if (state == ShowState::Maximized && !placed) {
        MINMAXINFO info = defaultMinMaxInfo(*w);
        // A maximised child fills its parent's client area instead of the screen; its position is
        // then relative to that area.
        if (w->isChild())
            if (Window* parent = find(w->parent)) {
                const gfx::Size area = parent->client.size();
                info.ptMaxSize = POINT{area.width, area.height};
                info.ptMaxPosition = POINT{0, 0};
            }
        send(hwnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
        if (!(w = find(hwnd))) return false;
        target = gfx::Rect{info.ptMaxPosition.x, info.ptMaxPosition.y, info.ptMaxPosition.x + info.ptMaxSize.x,
                           info.ptMaxPosition.y + info.ptMaxSize.y};
    }
    // State and style must be in place before setWindowPos below: the tracking limits, the WM_SIZE
    // type and the decision to move the host surface all read them.
    w->showState = state;
    w->style &= ~(WS_MINIMIZE | WS_MAXIMIZE);
    if (state == ShowState::Minimized) w->style |= WS_MINIMIZE;
    if (state == ShowState::Maximized) w->style |= WS_MAXIMIZE;
    w->reportedClientSize = {-1, -1};  // a new state is told with WM_SIZE even at the same size
    // Skipped while a state reported by the host is being followed, as the host is in that state
    // already. A hidden window is not shown here either; showWindow does that later.
    if (!w->isChild() && w->surface && w->isVisibleFlag() && !m_applyingHostState)
        host().showSurface(w->surface, toHostState(state));
    setWindowPos(hwnd, nullptr, target.left, target.top, target.width(), target.height(),
                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    return true;
}

// Gives the window the same chance to object as setWindowPos does, but applies the result as
// coming from the host. If the host makes the surface 100 wide and the minimum is 200, the window
// becomes 200 wide and the surface is moved to match.
void WindowManager::hostResized(HWND hwnd, gfx::Rect screenRect) {
    Window* w = find(hwnd);
    if (!w || w->isChild()) return;
    int cx = std::max(0, screenRect.width());
    int cy = std::max(0, screenRect.height());
    if ((cx != w->rect.width() || cy != w->rect.height()) && !keepWithinTrackSize(hwnd, cx, cy)) return;
    if (!(w = find(hwnd))) return;
    UINT flags = SWP_NOZORDER | SWP_NOACTIVATE;
    if (cx == w->rect.width() && cy == w->rect.height()) flags |= SWP_NOSIZE;
    if (screenRect.topLeft() == w->rect.topLeft()) flags |= SWP_NOMOVE;
    WINDOWPOS pos{hwnd, nullptr, screenRect.left, screenRect.top, cx, cy, flags};
    send(hwnd, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&pos));
    if (!(w = find(hwnd))) return;
    applyPosition(*w, pos, true);
    // A handler that refused part of the change: put the surface where the window is.
    if ((w = find(hwnd)) && w->rect != screenRect && w->surface) host().moveSurface(w->surface, w->rect);
}

void WindowManager::hostShowState(HWND hwnd, host::ShowState state, gfx::Rect placed) {
    const std::optional<gfx::Rect> where = placed.isEmpty() ? std::nullopt : std::optional(placed);
    // Stays set during the messages that setShowState sends, since those run before it returns.
    m_applyingHostState = true;
    switch (state) {
    // The host's rectangle is not passed on here: a minimised window keeps its corner and gets a
    // size of 0x0.
    case host::ShowState::Minimized: setShowState(hwnd, ShowState::Minimized); break;
    case host::ShowState::Maximized: setShowState(hwnd, ShowState::Maximized, where); break;
    case host::ShowState::Normal: setShowState(hwnd, ShowState::Normal, where); break;
    case host::ShowState::Hidden: break;
    }
    m_applyingHostState = false;
}

HWND WindowManager::deepestChildAt(HWND hwnd, gfx::Point screen) const {
    const Window* w = find(hwnd);
    if (!w) return nullptr;
    const gfx::Rect area = gfx::Rect::fromPointSize(clientOriginOnScreen(*w), w->client.size());
    // The caller has established that the point is within the outer rectangle, so a point outside
    // the client area is on this window's frame and belongs to the window itself.
    if (!area.contains(screen)) return hwnd;
    for (HWND child : w->children) {
        const Window* c = find(child);
        // Hidden and disabled children are passed over, so the point goes to a sibling beneath or,
        // failing that, to the parent.
        if (!c || !c->isVisibleFlag() || !c->isEnabledFlag()) continue;
        if (windowRectOnScreen(*c).contains(screen)) return deepestChildAt(child, screen);
    }
    return hwnd;
}

HWND WindowManager::windowFromPoint(gfx::Point screen) const {
    for (HWND top : m_topLevels) {
        const Window* t = find(top);
        if (!t || !t->isVisibleFlag() || t->showState == ShowState::Minimized) continue;
        if (!t->rect.contains(screen)) continue;
        // The search stops here instead of going on to windows further down, so a disabled window
        // still blocks what lies behind it.
        if (!t->isEnabledFlag()) return nullptr;  // e.g. the owner of a modal dialog
        return deepestChildAt(top, screen);
    }
    return nullptr;
}

// Looks at direct children only and, unlike windowFromPoint, also returns disabled ones. A point
// in the client area that hits no child gives the parent; one outside it gives null.
HWND WindowManager::childFromPoint(HWND parent, gfx::Point client, bool skipHidden) const {
    const Window* w = find(parent);
    if (!w) return nullptr;
    if (!gfx::Rect::fromPointSize({0, 0}, w->client.size()).contains(client)) return nullptr;
    for (HWND child : w->children) {
        const Window* c = find(child);
        if (!c || (skipHidden && !c->isVisibleFlag())) continue;
        if (c->rect.contains(client)) return child;
    }
    return parent;
}

// ---- Scroll bars ----

ScrollBarState* WindowManager::scrollBar(HWND hwnd, int bar) {
    Window* w = find(hwnd);
    if (!w) return nullptr;
    if (bar == SB_HORZ) return &w->hscroll;
    if (bar == SB_VERT) return &w->vscroll;
    return nullptr;
}

// Updates only the fields named in the mask, then brings page and position back into range and
// shows or hides the bar as needed. Returns the position after clamping.
int WindowManager::setScrollInfo(HWND hwnd, int bar, const SCROLLINFO& info, bool redraw) {
    ScrollBarState* s = scrollBar(hwnd, bar);
    if (!s) return 0;
    const ScrollBarState before = *s;
    if (info.fMask & SIF_RANGE) {
        s->min = info.nMin;
        s->max = std::max(info.nMin, info.nMax);
    }
    if (info.fMask & SIF_PAGE) s->page = info.nPage;
    // Computed in 64 bits, because a range spanning all of int has 4294967296 positions. For 0 to
    // 99 the range is 100, so a page of 150 is cut to 100.
    const long long range = static_cast<long long>(s->max) - s->min + 1;
    if (static_cast<long long>(s->page) > range) s->page = static_cast<unsigned>(range);
    if (info.fMask & SIF_POS) s->pos = info.nPos;
    // Taken from each call anew: a call without SIF_DISABLENOSCROLL clears it, and a bar that is
    // not needed is then hidden.
    s->disableNoScroll = (info.fMask & SIF_DISABLENOSCROLL) != 0;
    // Clamped even when no position was given, as a smaller range or a larger page can leave the
    // old one out of bounds.
    s->pos = s->clamp(s->pos);
    // Read before showScrollBar, whose messages may change the scroll state or destroy the window.
    const int pos = s->pos;
    const bool wanted = s->needed() || s->disableNoScroll;
    const DWORD bit = bar == SB_HORZ ? WS_HSCROLL : WS_VSCROLL;
    Window* w = find(hwnd);
    const bool shown = (w->style & bit) != 0;
    if (wanted != shown) showScrollBar(hwnd, bar, wanted);
    // Only a shown bar whose state changed looks different. The list view sets both bars on every
    // width change, several times in each step of a drag; repainting them each time would double
    // the non-client painting.
    else if (redraw && shown && !(before == *s)) m_painter.invalidateFrame(*w);
    return pos;
}

bool WindowManager::showScrollBar(HWND hwnd, int bar, bool show) {
    Window* w = find(hwnd);
    if (!w) return false;
    DWORD bits = 0;
    if (bar == SB_HORZ) bits = WS_HSCROLL;
    else if (bar == SB_VERT) bits = WS_VSCROLL;
    else if (bar == SB_BOTH) bits = WS_HSCROLL | WS_VSCROLL;
    else return false;
    const DWORD style = show ? (w->style | bits) : (w->style & ~bits);
    // Returning early here keeps repeated calls from sending a round of position messages and
    // repainting the frame.
    if (style == w->style) return true;
    w->style = style;
    // Like any change of the client size: WM_WINDOWPOSCHANGING/CHANGED, then WM_SIZE.
    frameChanged(hwnd);
    return true;
}

// ---- Activation ----

HWND WindowManager::setActive(HWND hwnd) {
    Window* w = find(hwnd);
    if (hwnd && !w) return nullptr;
    if (w) hwnd = root(*w).handle;
    const HWND old = m_active;
    if (old == hwnd) return old;
    // A window must be enabled to be activated: a disabled owner of a modal box takes no keys.
    if (w && (root(*w).style & WS_DISABLED)) return nullptr;
    // Changed before any message is sent, so handlers that ask for the active window see the new
    // one, and a nested request for the same window returns at once.
    m_active = hwnd;
    if (find(old)) {
        send(old, WM_NCACTIVATE, FALSE, 0);
        send(old, WM_ACTIVATE, WA_INACTIVE, reinterpret_cast<LPARAM>(hwnd));
    }
    // Looked up again because the handlers of the window being deactivated may have destroyed this
    // one.
    if (hwnd && find(hwnd)) {
        send(hwnd, WM_NCACTIVATE, TRUE, 0);
        send(hwnd, WM_ACTIVATE, WA_ACTIVE, reinterpret_cast<LPARAM>(old));
    }
    return old;
}

}  // namespace platform::user
