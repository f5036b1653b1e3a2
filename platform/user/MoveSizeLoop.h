// The platform's own move and size loop for top-level windows, and the tracking of a pressed caption
// button: a small state machine fed with the host's mouse and key events while it holds the capture.
//
// Call flow: the default WM_SYSCOMMAND (SC_MOVE, SC_SIZE) or WM_NCLBUTTONDOWN (a caption button) begins;
// InputRouter hands it every mouse event (and Escape) until it ends. Each step of a move or a resize
// computes the rectangle from the one at the start and the pointer's travel since, so it never drifts,
// passes it through WM_MOVING or WM_SIZING and the tracking limits, and applies it with SetWindowPos,
// so that the window hears WM_WINDOWPOSCHANGING and WM_SIZE and repaints during the drag. A release,
// Escape or a lost capture ends it, with WM_EXITSIZEMOVE after WM_ENTERSIZEMOVE.
//
// Where a window manager moves and sizes the windows, a press held on the caption or frame stays put
// until the pointer passes the drag threshold (SM_CXDRAG, SM_CYDRAG); then it is handed to the window
// manager, and the loop only waits for the release. A press released sooner is a click, as without one.
#pragma once

#include "platform/gfx/Geometry.h"
#include "platform/host/Host.h"
#include "platform/win32/Win32.h"

namespace platform::user {

class WindowManager;

class MoveSizeLoop {
public:
    explicit MoveSizeLoop(WindowManager& manager);

    bool active() const { return m_mode != Mode::Idle; }
    HWND window() const { return m_hwnd; }

    // SC_MOVE and SC_SIZE (edge: a WMSZ_ code; 0 sizes at the bottom-right). With the left button
    // held the loop ends at its release; begun without (from the system menu) it follows the pointer
    // until a click or Enter.
    void beginMove(HWND hwnd);
    void beginSize(HWND hwnd, int edge);
    // A press on a caption button (HTMINBUTTON, HTMAXBUTTON, HTCLOSE).
    void beginButton(HWND hwnd, int hit);

    // A host event while active; true when the loop took it. Keys: the arrows step 8 px, Enter ends,
    // Escape puts the window back where it was.
    bool handleMouse(const host::InputEvent& event);
    bool handleKey(unsigned vk, bool down);
    // The capture went elsewhere: the loop ends where it is.
    void captureLost();
    void forget(HWND hwnd);

private:
    enum class Mode { Idle, Move, Size, Button };
    // Whether a move or size is the window manager's: not, not yet (still a click), or handed to it.
    enum class Handoff { None, Awaiting, Handed };

    void beginTracking(HWND hwnd, Mode mode, int edge);
    void dragTo(gfx::Point pointer);
    bool beyondDragThreshold(gfx::Point pointer) const;
    bool handToWindowManager();
    void step(gfx::Point pointer);
    void trackButton(gfx::Point pointer);
    gfx::Rect sizedRect(gfx::Point pointer) const;
    void end(bool restore);
    void setPressed(bool pressed);
    UINT buttonCommand() const;

    WindowManager& m_manager;
    Mode m_mode = Mode::Idle;
    HWND m_hwnd = nullptr;
    int m_edge = 0;  // WMSZ_* of a resize; the hit code of a tracked button
    bool m_byButton = true;  // begun with the left button held
    Handoff m_handoff = Handoff::None;
    gfx::Point m_start;  // the pointer at the start
    gfx::Point m_last;  // the pointer at the last step
    gfx::Rect m_startRect;  // the window's outer rectangle at the start
    gfx::Size m_minTrack, m_maxTrack;
    bool m_overButton = false;
};

}  // namespace platform::user
