// Where pixels go and input comes from: one small interface with a headless and an SDL2
// implementation. The window manager owns exactly one host.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/gfx/Geometry.h"

namespace platform::gfx {
class Image;
}

namespace platform::host {

using SurfaceId = std::uint64_t;

// SizeWE sizes a window at its left or right edge; ColumnResize moves a divider between columns.
enum class CursorShape {
    Arrow,
    IBeam,
    Wait,
    Cross,
    SizeWE,
    SizeNS,
    SizeNWSE,
    SizeNESW,
    SizeAll,
    No,
    Hand,
    ColumnResize
};
enum class MouseButton { Left, Right, Middle };
enum class ShowState { Hidden, Normal, Minimized, Maximized };
enum class WaitResult { Input, TimedOut, CannotWait };

// Modifier bits carried with input events.
enum Modifier : unsigned { ModShift = 1, ModControl = 2, ModAlt = 4 };

struct InputEvent {
    // Text: characters the host's text input made of the keys (the layout, dead keys, an input method).
    // It comes after the KeyDown that typed it, if a key did.
    enum class Kind { MouseMove, MouseDown, MouseUp, Wheel, KeyDown, KeyUp, Text, Resize, Close, Show, Activate };
    Kind kind = Kind::MouseMove;
    SurfaceId surface = 0;  // the surface the event belongs to (0: none in particular)
    gfx::Point screenPos;  // pointer position in screen coordinates
    MouseButton button = MouseButton::Left;
    int wheelDelta = 0;  // multiples of 120, positive away from the user
    unsigned virtualKey = 0;  // the platform's VK_ code
    char32_t keyCharacter = 0;  // KeyDown, KeyUp: what the layout puts on the key, unshifted (0: none)
    // Text: UTF-16, possibly several characters or a surrogate pair. Hosts leave it empty on a KeyDown;
    // the window manager puts there the text that came right after the key.
    std::u16string text;
    unsigned modifiers = 0;  // Modifier bits held during the event
    bool autoRepeat = false;
    // Resize: the surface's new outer rectangle on the screen; Show: where the window system has put it
    // in its new state (empty: it leaves that to the program).
    gfx::Rect screenRect;
    ShowState showState = ShowState::Normal;  // Show: minimised, maximised or restored by the user
    bool active = false;  // Activate: the surface gained the user's focus (or lost it)
    // MouseUp of a left press handed to the window manager: whether the window manager had the release,
    // and so the drag. False when the release came before it took the pointer: nothing was moved then.
    bool windowManagerHadRelease = false;
    std::uint32_t time = 0;  // milliseconds, on the host's clock

    // What every event carries; the fields of its kind are left for the host to fill.
    static InputEvent of(Kind kind, SurfaceId surface, gfx::Point screenPos, unsigned modifiers, std::uint32_t time) {
        InputEvent event;
        event.kind = kind;
        event.surface = surface;
        event.screenPos = screenPos;
        event.modifiers = modifiers;
        event.time = time;
        return event;
    }
};

// What a drag handed to the window system does: the caption moves the window, an edge or corner sizes it.
enum class HitArea { Normal, Caption, Left, Right, Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight };

class Host {
public:
    virtual ~Host() = default;

    // Whether a window manager moves and sizes the top-level surfaces. With one, the program hands it a
    // held press on a caption or frame once the press has become a drag; without, its own loop does it.
    virtual bool windowManagerDrags() const { return false; }
    // Hands the held left button, pressed at `from` (screen coordinates), to the window manager, which
    // moves the surface (Caption) or sizes it by that edge until the button's release. The host reports
    // the release as usual once it knows of it, however the window manager took it. False where the
    // window manager cannot be asked: the program then moves and sizes by itself.
    virtual bool beginWindowManagerDrag(SurfaceId /*surface*/, HitArea /*area*/, gfx::Point /*from*/) { return false; }

    virtual SurfaceId createSurface(gfx::Rect screenRect, std::u16string_view title) = 0;
    // A surface for a transient popup (a menu): no decoration, above the others, never focused by the
    // window system. Hosts without such a distinction make an ordinary surface.
    virtual SurfaceId createPopupSurface(gfx::Rect screenRect) { return createSurface(screenRect, u""); }
    virtual void destroySurface(SurfaceId surface) = 0;
    virtual void moveSurface(SurfaceId surface, gfx::Rect screenRect) = 0;
    virtual void setTitle(SurfaceId surface, std::u16string_view title) = 0;
    virtual void showSurface(SurfaceId surface, ShowState state) = 0;
    // Shows a top-level window's pixels; the image covers the window's outer rectangle.
    virtual void present(SurfaceId surface, const gfx::Image& pixels) = 0;
    // The same, where only `changed` (in the image's pixels) differs from the pixels presented last
    // for the surface; a host that keeps them may take just that area.
    virtual void presentChange(SurfaceId surface, const gfx::Image& pixels, const gfx::Rect& /*changed*/) {
        present(surface, pixels);
    }
    virtual void setIcon(SurfaceId surface, const gfx::Image& icon) = 0;
    virtual void setCursor(CursorShape shape) = 0;

    // The next input event, if any, without waiting.
    virtual std::optional<InputEvent> pollEvent() = 0;
    // Blocks until input may be there. A host that cannot wait (headless) returns false.
    virtual bool waitForEvent() = 0;
    // Blocks until input may be there or the timeout has passed, without using the processor meanwhile;
    // the message loop sleeps here until its next timer is due. A host that cannot wait says so at once.
    virtual WaitResult waitForEventFor(std::uint32_t timeoutMs) = 0;

    virtual gfx::Size screenSize() const = 0;
    virtual std::uint32_t now() const = 0;
    // The desktop's dots per inch, which the platform scales its metrics, fonts and layouts by; the
    // classic 96 where the host knows no better.
    virtual int dpi() const { return 96; }
};

}  // namespace platform::host
