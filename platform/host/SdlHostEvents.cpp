// The SDL2 host's input: SDL's mouse, keyboard, text and window events as InputEvents, with the
// releases SDL misses when a window loses the pointer grab.
#include <SDL.h>

#include <optional>

#include "platform/host/SdlCursors.h"
#include "platform/host/SdlHost.h"
#include "platform/host/SdlKeyMap.h"
#include "platform/host/SdlX11Buttons.h"
#include "platform/host/SdlX11Desktop.h"

namespace platform::host {

namespace {

std::optional<MouseButton> buttonFromSdl(std::uint8_t button) {
    switch (button) {
    case SDL_BUTTON_LEFT: return MouseButton::Left;
    case SDL_BUTTON_RIGHT: return MouseButton::Right;
    case SDL_BUTTON_MIDDLE: return MouseButton::Middle;
    default: return std::nullopt;
    }
}

std::uint32_t buttonMask(MouseButton button) {
    switch (button) {
    case MouseButton::Left: return SDL_BUTTON_LMASK;
    case MouseButton::Right: return SDL_BUTTON_RMASK;
    case MouseButton::Middle: return SDL_BUTTON_MMASK;
    }
    return 0;
}

std::uint8_t sdlButton(MouseButton button) {
    switch (button) {
    case MouseButton::Left: return SDL_BUTTON_LEFT;
    case MouseButton::Right: return SDL_BUTTON_RIGHT;
    case MouseButton::Middle: return SDL_BUTTON_MIDDLE;
    }
    return 0;
}

// Window changes after which a held button's release may have gone to another window: the pointer grab
// ends when the window is unmapped or another takes over, and SDL then keeps the button held for good.
bool mayHaveMissedARelease(std::uint8_t windowEvent) {
    switch (windowEvent) {
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_HIDDEN:
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_FOCUS_GAINED:
    case SDL_WINDOWEVENT_FOCUS_LOST: return true;
    default: return false;
    }
}

}  // namespace

gfx::Point SdlHost::pointerOnScreen(SDL_Window* window, gfx::Point inWindow) const {
    if (m_buttonsDown != 0 && !windowManagerRunning())
        if (const auto pointer = x11PointerPosition(window)) return {pointer->first, pointer->second};
    return windowOrigin(window).offset(inWindow.x, inWindow.y);
}

InputEvent SdlHost::makeEvent(InputEvent::Kind kind, SurfaceId surface, std::uint32_t time) const {
    return InputEvent::of(kind, surface, m_pointer, modifiersFromSdl(SDL_GetModState()), time);
}

// The window system's own record of the buttons is the truth here: SDL only counts the presses and
// releases it was sent. A release it never saw is reported where the pointer was last seen, so a drag
// ends where the user left it rather than following the pointer with no button held. SDL is told too:
// while it counts the button held it drops the next press of it, and the next click would be lost.
void SdlHost::queueMissedReleases(SDL_Window* window, SurfaceId surface, std::uint32_t time) {
    if (m_buttonsDown == 0) return;
    const std::uint32_t held = SDL_GetGlobalMouseState(nullptr, nullptr);
    const std::uint32_t heldForSdl = SDL_GetMouseState(nullptr, nullptr);
    for (MouseButton button : {MouseButton::Left, MouseButton::Right, MouseButton::Middle}) {
        const std::uint32_t mask = buttonMask(button);
        if (!(m_buttonsDown & mask) || (held & mask)) continue;
        queueRelease(button, surface, time);
        // The release SDL reads back from this is dropped as one already reported.
        if (heldForSdl & mask) resendButtonRelease(window, sdlButton(button));
    }
}

void SdlHost::queueRelease(MouseButton button, SurfaceId surface, std::uint32_t time) {
    m_buttonsDown &= ~buttonMask(button);
    InputEvent release = makeEvent(InputEvent::Kind::MouseUp, surface, time);
    release.button = button;
    if (button == MouseButton::Left) leftPressOver(release, false);
    m_pending.push_back(release);
}

std::optional<InputEvent> SdlHost::translate(const SDL_Event& event) {
    watchHandedDrag(event);
    if (event.type != SDL_KEYDOWN && event.type != SDL_KEYUP) m_keyReplays.otherEvent();
    switch (event.type) {
    case SDL_WINDOWEVENT: return translateWindowEvent(event);
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEWHEEL: return translateMouse(event);
    case SDL_KEYDOWN:
    case SDL_KEYUP: return translateKey(event);
    case SDL_TEXTINPUT: return translateText(event);
    case SDL_SYSWMEVENT: return translateWindowSystemMessage(event);
    default: return std::nullopt;
    }
}

std::optional<InputEvent> SdlHost::translateWindowEvent(const SDL_Event& event) {
    SurfaceId id = 0;
    Surface* surface = findByWindowId(event.window.windowID, id);
    if (!surface) return std::nullopt;
    const auto showEvent = [&](ShowState state) {
        return followWindowManager(id, *surface, state, event.window.timestamp);
    };
    if (mayHaveMissedARelease(event.window.event)) queueMissedReleases(surface->window, id, event.window.timestamp);
    gfx::Rect rect = surface->rect;
    // The bar of a minimised window is the host's own: its geometry is nothing the program should follow.
    const bool geometry =
        event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || event.window.event == SDL_WINDOWEVENT_MOVED;
    if (geometry && showsBar(*surface)) return std::nullopt;
    switch (event.window.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        rect = gfx::Rect::fromPointSize(windowOrigin(surface->window), {event.window.data1, event.window.data2});
        break;
    case SDL_WINDOWEVENT_MOVED:
        rect = gfx::Rect::fromPointSize({event.window.data1, event.window.data2}, rect.size());
        break;
    case SDL_WINDOWEVENT_EXPOSED: blit(*surface); return std::nullopt;
    case SDL_WINDOWEVENT_CLOSE: return makeEvent(InputEvent::Kind::Close, id, event.window.timestamp);
    case SDL_WINDOWEVENT_MINIMIZED: return showEvent(ShowState::Minimized);
    case SDL_WINDOWEVENT_MAXIMIZED: return showEvent(ShowState::Maximized);
    case SDL_WINDOWEVENT_RESTORED: return showEvent(ShowState::Normal);
    case SDL_WINDOWEVENT_FOCUS_GAINED:
    case SDL_WINDOWEVENT_FOCUS_LOST: return translateFocus(event, id, *surface);
    case SDL_WINDOWEVENT_ENTER:
    case SDL_WINDOWEVENT_LEAVE: m_cursors->refresh(windows()); return std::nullopt;  // SDL put its own back
    default: return std::nullopt;
    }
    if (!isMaximizedOrMinimized(surface->state)) surface->normalRect = rect;
    // A change the window manager made itself comes back from SDL too; only news is reported.
    if (rect == surface->rect) return std::nullopt;
    surface->rect = rect;
    InputEvent resize = makeEvent(InputEvent::Kind::Resize, id, event.window.timestamp);
    resize.screenRect = rect;
    return resize;
}

std::optional<InputEvent> SdlHost::translateMouse(const SDL_Event& event) {
    SurfaceId id = 0;
    Surface* surface = nullptr;
    switch (event.type) {
    case SDL_MOUSEMOTION: {
        surface = findByWindowId(event.motion.windowID, id);
        if (surface && showsBar(*surface)) return std::nullopt;
        if (surface) m_pointer = pointerOnScreen(surface->window, {event.motion.x, event.motion.y});
        return makeEvent(InputEvent::Kind::MouseMove, id, event.motion.timestamp);
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        const std::optional<MouseButton> button = buttonFromSdl(event.button.button);
        if (!button) return std::nullopt;
        surface = findByWindowId(event.button.windowID, id);
        if (surface && showsBar(*surface)) {
            // The minimised window's bar: a click restores it.
            if (event.type != SDL_MOUSEBUTTONUP || *button != MouseButton::Left) return std::nullopt;
            return restoreFromBar(id, *surface, event.button.timestamp);
        }
        if (surface) m_pointer = pointerOnScreen(surface->window, {event.button.x, event.button.y});
        const auto kind = event.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Kind::MouseDown : InputEvent::Kind::MouseUp;
        const std::uint32_t mask = buttonMask(*button);
        if (kind == InputEvent::Kind::MouseUp) {
            // Its release was already reported, when the press was found to be over.
            if (!(m_buttonsDown & mask)) return std::nullopt;
            m_buttonsDown &= ~mask;
        } else {
            if (m_buttonsDown & mask) queueRelease(*button, id, event.button.timestamp);
            m_buttonsDown |= mask;
        }
        InputEvent press = makeEvent(kind, id, event.button.timestamp);
        press.button = *button;
        if (kind == InputEvent::Kind::MouseUp && *button == MouseButton::Left) leftPressOver(press, true);
        return press;
    }
    default: {
        if (event.wheel.y == 0) return std::nullopt;  // sideways scrolling has no message here
        findByWindowId(event.wheel.windowID, id);
        const int notches = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y;
        InputEvent wheel = makeEvent(InputEvent::Kind::Wheel, id, event.wheel.timestamp);
        wheel.wheelDelta = notches * 120;
        return wheel;
    }
    }
}

bool SdlHost::isKeyNews(const SDL_Event& event) {
    const int scancode = event.key.keysym.scancode;
    if (event.type == SDL_KEYUP) return m_keyReplays.release(scancode);
    return m_keyReplays.press(scancode, isModifierKey(event.key.keysym.sym), event.key.repeat != 0,
                              event.key.timestamp);
}

std::optional<InputEvent> SdlHost::translateKey(const SDL_Event& event) {
    if (!isKeyNews(event)) return std::nullopt;
    const unsigned vk = virtualKeyFromSdl(event.key.keysym.sym, event.key.keysym.scancode);
    if (vk == 0) return std::nullopt;
    SurfaceId id = 0;
    findByWindowId(event.key.windowID, id);
    InputEvent key = makeEvent(event.type == SDL_KEYDOWN ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp, id,
                               event.key.timestamp);
    key.virtualKey = vk;
    key.keyCharacter = keyCharacterFromSdl(event.key.keysym.sym);
    key.modifiers = modifiersFromSdl(event.key.keysym.mod);
    key.autoRepeat = event.key.repeat != 0;
    return key;
}

// SDL sends the text a key typed right after the key's own event, and the order is kept.
std::optional<InputEvent> SdlHost::translateText(const SDL_Event& event) {
    std::u16string text = textFromSdl(event.text.text);
    if (text.empty()) return std::nullopt;
    SurfaceId id = 0;
    findByWindowId(event.text.windowID, id);
    InputEvent typed = makeEvent(InputEvent::Kind::Text, id, event.text.timestamp);
    typed.text = std::move(text);
    return typed;
}

}  // namespace platform::host
