// Moving and sizing top-level windows with the mouse, and tracking the caption buttons.
#include "platform/user/MoveSizeLoop.h"

#include <algorithm>
#include <cstdlib>

#include "platform/user/RectConversion.h"
#include "platform/user/StockObjects.h"
#include "platform/user/WindowManager.h"

namespace platform::user {

using Kind = host::InputEvent::Kind;

namespace {

// Which edges a WMSZ_ code moves.
struct Edges {
    // Declaration order matters here: edgesOf fills the four flags by position, as left, top,
    // right, bottom. Two flags set together mean a corner.
    bool left = false, top = false, right = false, bottom = false;
};

// Any code without a case of its own counts as the bottom-right corner. sizeCursor and sizeArea
// default the same way, so the rectangle, the cursor and the area handed to the host agree.
Edges edgesOf(int wmsz) {
    switch (wmsz) {
    case WMSZ_LEFT: return {true, false, false, false};
    case WMSZ_RIGHT: return {false, false, true, false};
    case WMSZ_TOP: return {false, true, false, false};
    case WMSZ_TOPLEFT: return {true, true, false, false};
    case WMSZ_TOPRIGHT: return {false, true, true, false};
    case WMSZ_BOTTOM: return {false, false, false, true};
    case WMSZ_BOTTOMLEFT: return {true, false, false, true};
    default: return {false, false, true, true};  // WMSZ_BOTTOMRIGHT
    }
}

// Opposite corners share a diagonal, so WMSZ_TOPLEFT falls to the default along with
// WMSZ_BOTTOMRIGHT.
WORD sizeCursor(int wmsz) {
    switch (wmsz) {
    case WMSZ_LEFT:
    case WMSZ_RIGHT: return 32644;  // IDC_SIZEWE
    case WMSZ_TOP:
    case WMSZ_BOTTOM: return 32645;  // IDC_SIZENS
    case WMSZ_TOPRIGHT:
    case WMSZ_BOTTOMLEFT: return 32643;  // IDC_SIZENESW
    default: return 32642;  // IDC_SIZENWSE
    }
}

host::HitArea sizeArea(int wmsz) {
    using host::HitArea;
    switch (wmsz) {
    case WMSZ_LEFT: return HitArea::Left;
    case WMSZ_RIGHT: return HitArea::Right;
    case WMSZ_TOP: return HitArea::Top;
    case WMSZ_TOPLEFT: return HitArea::TopLeft;
    case WMSZ_TOPRIGHT: return HitArea::TopRight;
    case WMSZ_BOTTOM: return HitArea::Bottom;
    case WMSZ_BOTTOMLEFT: return HitArea::BottomLeft;
    default: return HitArea::BottomRight;
    }
}

}  // namespace

MoveSizeLoop::MoveSizeLoop(WindowManager& manager) : m_manager(manager) {}

void MoveSizeLoop::beginMove(HWND hwnd) { beginTracking(hwnd, Mode::Move, 0); }

void MoveSizeLoop::beginSize(HWND hwnd, int edge) {
    beginTracking(hwnd, Mode::Size, edge >= WMSZ_LEFT && edge <= WMSZ_BOTTOMRIGHT ? edge : WMSZ_BOTTOMRIGHT);
}

// Every refusal comes before the first field is written, so a refused start leaves the loop as it
// was. Only a top-level window in its normal state can be tracked, one at a time.
void MoveSizeLoop::beginTracking(HWND hwnd, Mode mode, int edge) {
    Window* w = m_manager.find(hwnd);
    if (active() || !w || w->isChild() || w->showState != ShowState::Normal) return;
    gfx::Size minTrack, maxTrack;
    if (mode == Mode::Size && !m_manager.trackSizeLimits(hwnd, minTrack, maxTrack)) return;
    // Looked up afresh after the limits were asked for, so that the rectangle read below belongs
    // to a window that still exists.
    if (!(w = m_manager.find(hwnd))) return;
    m_mode = mode;
    m_hwnd = hwnd;
    m_edge = edge;
    m_minTrack = minTrack;
    m_maxTrack = maxTrack;
    // The high bit of the key state is set while the button is down. It decides how the loop ends:
    // by the release, or by a later click.
    m_byButton = (m_manager.input().asyncKeyState(VK_LBUTTON) & 0x8000) != 0;
    // Only a drag with the button held can go to the window manager; one begun without it is
    // stepped here from the start.
    m_handoff = m_byButton && m_manager.host().windowManagerDrags() ? Handoff::Awaiting : Handoff::None;
    m_start = m_manager.input().cursorPos();
    m_last = m_start;
    m_startRect = w->rect;
    m_manager.input().setCapture(hwnd);
    if (mode == Mode::Size) m_manager.input().setCursor(StockObjects::stockCursor(sizeCursor(edge)));
    // Sent once the state is complete, because the window procedure may destroy the window while
    // handling it. In that case end finds no window and sends no WM_EXITSIZEMOVE.
    m_manager.send(hwnd, WM_ENTERSIZEMOVE, 0, 0);
    if (!m_manager.find(hwnd)) end(false);
}

void MoveSizeLoop::beginButton(HWND hwnd, int hit) {
    if (active() || !m_manager.find(hwnd)) return;
    m_mode = Mode::Button;
    m_hwnd = hwnd;
    m_edge = hit;
    m_byButton = true;
    m_manager.input().setCapture(hwnd);
    setPressed(true);
}

bool MoveSizeLoop::handleMouse(const host::InputEvent& event) {
    if (!active()) return false;
    // The window has gone, so the loop ends and leaves the event to whoever comes next.
    if (!m_manager.find(m_hwnd)) {
        end(false);
        return false;
    }
    const bool left = event.button == host::MouseButton::Left;
    switch (event.kind) {
    case Kind::MouseMove:
        if (m_mode == Mode::Button) trackButton(event.screenPos);
        else dragTo(event.screenPos);
        break;
    case Kind::MouseUp:
        // Releases of other buttons don't count, nor does a left release when the loop began
        // without the button held.
        if (!left || !m_byButton) break;
        if (m_mode == Mode::Button) {
            // Tested once more at the release point, as the last move may have been elsewhere.
            trackButton(event.screenPos);
            // These three are read before end, which clears m_hwnd and, through setPressed,
            // m_overButton.
            const bool over = m_overButton;
            const HWND hwnd = m_hwnd;
            const UINT command = buttonCommand();
            end(false);
            // Sent when the loop is already idle, so that handling the command may begin another
            // loop or close the window. A release off the button sends nothing.
            if (over) m_manager.send(hwnd, WM_SYSCOMMAND, command, MAKELPARAM(event.screenPos.x, event.screenPos.y));
        } else {
            // Released within the threshold, it was a click. Handed over, the window manager has moved the
            // window, unless the release came before it took the pointer: then the drag is ours to finish.
            const bool ours =
                m_handoff == Handoff::None || (m_handoff == Handoff::Handed && !event.windowManagerHadRelease);
            // While still Awaiting, ours is false, so the small travel of a click never moves the
            // window.
            if (ours && event.screenPos != m_last) step(event.screenPos);
            end(false);
        }
        break;
    case Kind::MouseDown:
        // Begun from the keyboard, a click puts the window down.
        if (!m_byButton && left) end(false);
        break;
    default: break;
    }
    return true;  // everything else of the mouse waits until the loop is over
}

// Button tracking leaves the keyboard alone. A move or size takes every key, releases included,
// and once handed over it takes them without acting on them.
bool MoveSizeLoop::handleKey(unsigned vk, bool down) {
    if (!active() || m_mode == Mode::Button) return false;
    if (!down || m_handoff == Handoff::Handed) return true;
    // The arrows move the window, or the edge being sized, by a few pixels at a time (8 at 96 dpi).
    const int keyStep = m_manager.scale().pixels(8);
    switch (vk) {
    case VK_ESCAPE: end(true); break;
    case VK_RETURN: end(false); break;
    // Steps count from m_last, not from the real pointer, so they add up: with an 8 px step, two
    // presses of Right from x = 100 give 116, a travel of 16.
    case VK_LEFT: step(m_last.offset(-keyStep, 0)); break;
    case VK_RIGHT: step(m_last.offset(keyStep, 0)); break;
    case VK_UP: step(m_last.offset(0, -keyStep)); break;
    case VK_DOWN: step(m_last.offset(0, keyStep)); break;
    default: break;
    }
    return true;
}

void MoveSizeLoop::captureLost() {
    if (active()) end(false);
}

// Drops the state without sending messages, restoring the rectangle or releasing the capture,
// unlike end.
void MoveSizeLoop::forget(HWND hwnd) {
    if (m_hwnd == hwnd) {
        m_mode = Mode::Idle;
        m_hwnd = nullptr;
        m_handoff = Handoff::None;
    }
}

// Left edge example: the window spans 100 to 400, the minimum width is 120 and the pointer goes
// 250 to the right. The edge would land at 400 - (300 - 250) = 350, but is held at 400 - 120 =
// 280. std::clamp requires that the minimum not exceed the maximum.
gfx::Rect MoveSizeLoop::sizedRect(gfx::Point pointer) const {
    const int dx = pointer.x - m_start.x;
    const int dy = pointer.y - m_start.y;
    const Edges edges = edgesOf(m_edge);
    gfx::Rect r = m_startRect;
    // The edge that follows the pointer stops where the tracking limits say; the opposite one stays.
    if (edges.left)
        r.left =
            std::clamp(r.right - (m_startRect.width() - dx), r.right - m_maxTrack.width, r.right - m_minTrack.width);
    if (edges.right)
        r.right = std::clamp(r.left + m_startRect.width() + dx, r.left + m_minTrack.width, r.left + m_maxTrack.width);
    if (edges.top)
        r.top = std::clamp(r.bottom - (m_startRect.height() - dy), r.bottom - m_maxTrack.height,
                           r.bottom - m_minTrack.height);
    if (edges.bottom)
        r.bottom = std::clamp(r.top + m_startRect.height() + dy, r.top + m_minTrack.height, r.top + m_maxTrack.height);
    return r;
}

// Awaiting is left at most once per drag: past the threshold it becomes Handed, after which moves
// are ignored, or None, and this same move is already stepped.
void MoveSizeLoop::dragTo(gfx::Point pointer) {
    if (m_handoff == Handoff::Handed) return;
    if (m_handoff == Handoff::Awaiting) {
        if (!beyondDragThreshold(pointer)) return;
        // A window manager that cannot be asked leaves the drag to us, from the press on.
        m_handoff = handToWindowManager() ? Handoff::Handed : Handoff::None;
        if (m_handoff == Handoff::Handed) return;
    }
    step(pointer);
}

bool MoveSizeLoop::beyondDragThreshold(gfx::Point pointer) const {
    // Strictly more than the metric, on either axis: with a metric of 4, a travel of 4 is still a
    // click and 5 begins the drag.
    return std::abs(pointer.x - m_start.x) > m_manager.systemMetric(SM_CXDRAG) ||
           std::abs(pointer.y - m_start.y) > m_manager.systemMetric(SM_CYDRAG);
}

bool MoveSizeLoop::handToWindowManager() {
    const Window* w = m_manager.find(m_hwnd);
    if (!w) return false;
    const host::HitArea area = m_mode == Mode::Move ? host::HitArea::Caption : sizeArea(m_edge);
    // From where the button went down, so that the point grabbed stays under the pointer.
    return m_manager.host().beginWindowManagerDrag(w->surface, area, m_start);
}

void MoveSizeLoop::step(gfx::Point pointer) {
    // Copied, since handling the messages below may end the loop and clear m_hwnd.
    const HWND hwnd = m_hwnd;
    m_last = pointer;
    gfx::Rect target =
        m_mode == Mode::Move ? m_startRect.offset(pointer.x - m_start.x, pointer.y - m_start.y) : sizedRect(pointer);
    // The window procedure gets a pointer to this local and may change it; the changed rectangle
    // is read back below.
    RECT proposed = toRECT(target);
    if (m_mode == Mode::Move) m_manager.send(hwnd, WM_MOVING, 0, reinterpret_cast<LPARAM>(&proposed));
    else m_manager.send(hwnd, WM_SIZING, static_cast<WPARAM>(m_edge), reinterpret_cast<LPARAM>(&proposed));
    Window* w = m_manager.find(hwnd);
    // The handler may have destroyed the window or ended the loop; either way nothing more is
    // applied.
    if (!w || !active()) return;
    target = fromRECT(proposed);
    // Typical when a limit holds the edge while the pointer travels on.
    if (target == w->rect) return;
    UINT flags = SWP_NOZORDER | SWP_NOACTIVATE;
    // A move takes only the position from the WM_MOVING handler; a size it changed is ignored.
    if (m_mode == Mode::Move) flags |= SWP_NOSIZE;
    m_manager.setWindowPos(hwnd, nullptr, target.left, target.top, target.width(), target.height(), flags);
}

void MoveSizeLoop::trackButton(gfx::Point pointer) {
    // The window itself is asked, so a procedure with its own hit testing decides what counts as
    // over the button. Leaving the button lifts it and coming back presses it again.
    const LRESULT hit = m_manager.send(m_hwnd, WM_NCHITTEST, 0, MAKELPARAM(pointer.x, pointer.y));
    if (!active()) return;
    setPressed(static_cast<int>(hit) == m_edge);
}

// Code 0 means that no caption button is shown pressed.
void MoveSizeLoop::setPressed(bool pressed) {
    m_overButton = pressed;
    if (Window* w = m_manager.find(m_hwnd)) m_manager.setPressedCaptionButton(*w, pressed ? m_edge : 0);
}

UINT MoveSizeLoop::buttonCommand() const {
    switch (m_edge) {
    case HTCLOSE: return SC_CLOSE;
    case HTMINBUTTON: return SC_MINIMIZE;
    default: {
        const Window* w = m_manager.find(m_hwnd);
        // The maximise button doubles as restore, depending on the state at the release.
        return w && w->showState == ShowState::Maximized ? SC_RESTORE : SC_MAXIMIZE;
    }
    }
}

// The fields are copied and reset before the capture is released or a message sent, so whatever
// those calls set off finds the loop idle, and a captureLost then does nothing.
void MoveSizeLoop::end(bool restore) {
    const Mode mode = m_mode;
    const HWND hwnd = m_hwnd;
    const gfx::Rect startRect = m_startRect;
    // Has to come before m_hwnd is cleared, since setPressed finds the window through it.
    if (mode == Mode::Button) setPressed(false);
    m_mode = Mode::Idle;
    m_hwnd = nullptr;
    m_handoff = Handoff::None;
    if (m_manager.input().capture() == hwnd) m_manager.input().releaseCapture();
    // Button tracking sent no WM_ENTERSIZEMOVE, so it sends no WM_EXITSIZEMOVE either.
    if (mode == Mode::Button || !m_manager.find(hwnd)) return;
    if (restore)
        m_manager.setWindowPos(hwnd, nullptr, startRect.left, startRect.top, startRect.width(), startRect.height(),
                               SWP_NOZORDER | SWP_NOACTIVATE);
    if (m_manager.find(hwnd)) m_manager.send(hwnd, WM_EXITSIZEMOVE, 0, 0);
}

}  // namespace platform::user
