// The in-memory host: stacked surfaces with their last frames, and a queue of injected, time-stamped input.
#include "platform/host/HeadlessHost.h"

#include <algorithm>
#include <utility>

#include "platform/gfx/Canvas.h"
#include "platform/win32/Messages.h"

namespace platform::host {

namespace {

// Simulates a window system in memory. Injecting methods first update the pointer, keys or
// surface, then build an event through stamped and append it to one queue, which pollEvent empties
// from the front. Mouse input goes to the topmost shown surface under the pointer and keys to the
// topmost shown surface, or to surface 0 when there is none; window events go to the surface named
// and are dropped if it is unknown. The surface map and the stack must hold the same ids, as
// lookups through the stack use at(), which throws on a missing one.
unsigned modifierOfKey(unsigned vk) {
    switch (vk) {
    case VK_SHIFT: return ModShift;
    case VK_CONTROL: return ModControl;
    case VK_MENU: return ModAlt;
    default: return 0;
    }
}

// Virtual key codes of letters and digits equal their ASCII capitals and digits, so 'A' gives 'a'.
// The result is unshifted whatever modifiers are held, and 0 means the key has no character.
char32_t usKeyCharacter(unsigned vk) {
    if (vk >= 'A' && vk <= 'Z') return U'a' + (vk - 'A');
    if ((vk >= '0' && vk <= '9') || vk == VK_SPACE) return vk;
    return 0;
}

// Where the next character starts: after a surrogate pair, or after one unit of anything else.
std::size_t nextCharacter(std::u16string_view text, std::size_t at) {
    // The length is tested first so that a high surrogate at the very end is not read past; like
    // any unpaired surrogate, it counts as one unit.
    const bool pair = at + 1 < text.size() && text[at] >= 0xD800 && text[at] <= 0xDBFF && text[at + 1] >= 0xDC00 &&
                      text[at + 1] <= 0xDFFF;
    return at + (pair ? 2 : 1);
}

// Surfaces in other states get no pointer or key input and are left out of screenshots.
bool isShown(ShowState state) { return state == ShowState::Normal || state == ShowState::Maximized; }

}  // namespace

HeadlessHost::HeadlessHost(gfx::Size screen, int dpi) : m_screen(screen), m_dpi(dpi) {}

SurfaceId HeadlessHost::createSurface(gfx::Rect screenRect, std::u16string_view title) {
    // Ids start at 1 and are not reused, which leaves 0 free to mean no surface.
    const SurfaceId id = m_nextId++;
    Surface surface;
    surface.rect = screenRect;
    surface.title = std::u16string(title);
    m_surfaces.emplace(id, std::move(surface));
    m_stack.push_back(id);
    return id;
}

void HeadlessHost::destroySurface(SurfaceId surface) {
    // An unknown id, 0 included, stops here, so events already addressed to no window are kept.
    if (m_surfaces.erase(surface) == 0) return;
    m_stack.erase(std::remove(m_stack.begin(), m_stack.end(), surface), m_stack.end());
    // Input still queued for a window that is gone has nowhere to go; but a release still lets go of what
    // the user holds, so it comes for no window in particular, as a window system reports it.
    for (InputEvent& e : m_events)
        if (e.surface == surface && (e.kind == InputEvent::Kind::MouseUp || e.kind == InputEvent::Kind::KeyUp))
            e.surface = 0;
    // This must follow the loop above: releases readdressed to 0 no longer match and survive,
    // while the surface's other events are removed.
    std::erase_if(m_events, [&](const InputEvent& e) { return e.surface == surface; });
}

// Changes the place without queuing an event, unlike resize, which plays the user's part.
void HeadlessHost::moveSurface(SurfaceId surface, gfx::Rect screenRect) {
    if (Surface* found = find(surface)) found->rect = screenRect;
}

void HeadlessHost::setTitle(SurfaceId surface, std::u16string_view title) {
    if (Surface* found = find(surface)) found->title = std::u16string(title);
}

void HeadlessHost::showSurface(SurfaceId surface, ShowState state) {
    if (Surface* found = find(surface)) found->state = state;
}

void HeadlessHost::present(SurfaceId surface, const gfx::Image& pixels) {
    Surface* found = find(surface);
    if (!found) return;
    found->frame = pixels;
    ++found->presents;
}

void HeadlessHost::presentChange(SurfaceId surface, const gfx::Image& pixels, const gfx::Rect& changed) {
    Surface* found = find(surface);
    if (!found) return;
    // When copyArea reports failure the whole image is taken instead, so the kept frame is
    // complete either way. It counts as one present in both cases.
    if (!found->frame.copyArea(pixels, changed)) found->frame = pixels;
    ++found->presents;
}

void HeadlessHost::setIcon(SurfaceId surface, const gfx::Image& icon) {
    if (Surface* found = find(surface)) found->icon = icon;
}

void HeadlessHost::setCursor(CursorShape shape) { m_cursor = shape; }

bool HeadlessHost::beginWindowManagerDrag(SurfaceId surface, HitArea area, gfx::Point from) {
    if (!m_windowManager || !find(surface)) return false;
    m_handedDrags.push_back({surface, area, from});
    // Stays set until the next left release, which mouseUp then marks as the window manager's.
    m_dragHanded = true;
    return true;
}

std::optional<InputEvent> HeadlessHost::pollEvent() {
    if (m_events.empty()) return std::nullopt;
    InputEvent event = m_events.front();
    m_events.pop_front();
    return event;
}

bool HeadlessHost::waitForEvent() {
    // An endless wait has no timeout, so an earlier one is cleared, lest lastWaitTimeout report
    // it.
    m_lastWaitTimeout.reset();
    return false;
}

WaitResult HeadlessHost::waitForEventFor(std::uint32_t timeoutMs) {
    m_lastWaitTimeout = timeoutMs;
    return WaitResult::CannotWait;
}

// The clock moves before the event is made, so the first one on a new host is stamped 10. Pointer
// and modifiers are read as they stand, which is why callers update them beforehand.
InputEvent HeadlessHost::stamped(InputEvent::Kind kind, SurfaceId surface) {
    m_clock += kEventSpacingMs;
    return InputEvent::of(kind, surface, m_pointer, m_modifiers, m_clock);
}

void HeadlessHost::mouseMove(gfx::Point screen) {
    m_pointer = screen;
    m_events.push_back(stamped(InputEvent::Kind::MouseMove, surfaceAt(screen)));
}

void HeadlessHost::mouseDown(MouseButton button) {
    InputEvent event = stamped(InputEvent::Kind::MouseDown, surfaceAt(m_pointer));
    event.button = button;
    m_events.push_back(event);
}

void HeadlessHost::mouseUp(MouseButton button) {
    InputEvent event = stamped(InputEvent::Kind::MouseUp, surfaceAt(m_pointer));
    event.button = button;
    // Only the left button uses up the handed drag; a right release in between leaves the mark for
    // the left one.
    if (button == MouseButton::Left) {
        event.windowManagerHadRelease = m_dragHanded;
        m_dragHanded = false;
    }
    m_events.push_back(event);
}

void HeadlessHost::mouseUpBeforeWindowManager() {
    // Cleared first, so that mouseUp reports a release the window manager did not have.
    m_dragHanded = false;
    mouseUp(MouseButton::Left);
}

void HeadlessHost::wheel(int delta) {
    InputEvent event = stamped(InputEvent::Kind::Wheel, surfaceAt(m_pointer));
    event.wheelDelta = delta;
    m_events.push_back(event);
}

void HeadlessHost::queueKey(InputEvent::Kind kind, unsigned vk, unsigned modifiers) {
    InputEvent event = stamped(kind, topSurface());
    event.virtualKey = vk;
    event.keyCharacter = keyCharacter(vk);
    // Adds modifiers for this one event; those held, in m_modifiers, stay unchanged.
    event.modifiers |= modifiers;
    m_events.push_back(event);
}

char32_t HeadlessHost::keyCharacter(unsigned vk) const {
    const auto found = m_layout.find(vk);
    // A layout entry of 0 is still found and returned, so it silences the key instead of falling
    // back to the US character.
    return found != m_layout.end() ? found->second : usKeyCharacter(vk);
}

void HeadlessHost::keyDown(unsigned vk, unsigned modifiers) {
    // insert fails for a key that is already down, which marks a second press without a release as
    // auto-repeat.
    const bool repeat = !m_keysDown.insert(vk).second;
    // Set before queuing, so a Shift press already carries ModShift; keyUp clears it before
    // queuing, so the release does not.
    m_modifiers |= modifierOfKey(vk);
    queueKey(InputEvent::Kind::KeyDown, vk, modifiers);
    // back() is the event queueKey has just appended; nothing may be queued in between.
    m_events.back().autoRepeat = repeat;
}

void HeadlessHost::keyUp(unsigned vk, unsigned modifiers) {
    m_keysDown.erase(vk);
    m_modifiers &= ~modifierOfKey(vk);
    queueKey(InputEvent::Kind::KeyUp, vk, modifiers);
}

void HeadlessHost::text(std::u16string_view characters) {
    // Nothing is queued and the clock stays put, so typeKey with no characters is a plain press
    // and release, 20 ms instead of 30.
    if (characters.empty()) return;
    InputEvent event = stamped(InputEvent::Kind::Text, topSurface());
    event.text = std::u16string(characters);
    m_events.push_back(event);
}

void HeadlessHost::typeKey(unsigned vk, std::u16string_view characters, unsigned modifiers) {
    keyDown(vk, modifiers);
    text(characters);
    keyUp(vk, modifiers);
}

void HeadlessHost::typeText(std::u16string_view characters) {
    for (std::size_t at = 0; at < characters.size();) {
        const std::size_t next = nextCharacter(characters, at);
        // One letter followed by an emoji is three units but two rounds, of one unit and of two.
        // The release inside typeKey keeps the second VK_PACKET press from counting as a repeat.
        typeKey(VK_PACKET, characters.substr(at, next - at));
        at = next;
    }
}

void HeadlessHost::resize(SurfaceId surface, gfx::Rect screenRect) {
    Surface* found = find(surface);
    if (!found) return;
    // The surface has its new place at once, before the program polls the event that tells of it.
    found->rect = screenRect;
    InputEvent event = stamped(InputEvent::Kind::Resize, surface);
    event.screenRect = screenRect;
    m_events.push_back(event);
}

void HeadlessHost::close(SurfaceId surface) {
    if (!hasSurface(surface)) return;
    m_events.push_back(stamped(InputEvent::Kind::Close, surface));
}

void HeadlessHost::activate(SurfaceId surface, bool active) {
    if (!hasSurface(surface)) return;
    InputEvent event = stamped(InputEvent::Kind::Activate, surface);
    event.active = active;
    m_events.push_back(event);
}

void HeadlessHost::changeShowState(SurfaceId surface, ShowState state, gfx::Rect placed) {
    Surface* found = find(surface);
    if (!found) return;
    found->state = state;
    // An empty rectangle keeps the old place, but the event still carries it, so the program can
    // tell that placing is left to it.
    if (!placed.isEmpty()) found->rect = placed;
    InputEvent event = stamped(InputEvent::Kind::Show, surface);
    event.showState = state;
    event.screenRect = placed;
    m_events.push_back(event);
}

const HeadlessHost::Surface* HeadlessHost::find(SurfaceId surface) const {
    auto found = m_surfaces.find(surface);
    return found == m_surfaces.end() ? nullptr : &found->second;
}

HeadlessHost::Surface* HeadlessHost::find(SurfaceId surface) {
    // as_const selects the const overload; without it this would call itself forever. Casting
    // const away is allowed because this object is not const here.
    return const_cast<Surface*>(std::as_const(*this).find(surface));
}

SurfaceId HeadlessHost::surfaceAt(gfx::Point screen) const {
    // The stack is bottom first, so it is walked backwards to let the upper of two overlapping
    // surfaces win.
    for (auto it = m_stack.rbegin(); it != m_stack.rend(); ++it) {
        const Surface& surface = m_surfaces.at(*it);
        if (isShown(surface.state) && surface.rect.contains(screen)) return *it;
    }
    return 0;
}

// Stacking alone decides who gets the keys: activate only queues an event and does not redirect
// them.
SurfaceId HeadlessHost::topSurface() const {
    for (auto it = m_stack.rbegin(); it != m_stack.rend(); ++it)
        if (isShown(m_surfaces.at(*it).state)) return *it;
    return 0;
}

const gfx::Image* HeadlessHost::surfacePixels(SurfaceId surface) const {
    const Surface* found = find(surface);
    // The pointer lasts until the surface is destroyed, as map entries do not move, but the next
    // present changes the image behind it.
    return found && !found->frame.isNull() ? &found->frame : nullptr;
}

int HeadlessHost::presentCount(SurfaceId surface) const {
    const Surface* found = find(surface);
    return found ? found->presents : 0;
}

bool HeadlessHost::writePng(SurfaceId surface, const std::string& path) const {
    const gfx::Image* pixels = surfacePixels(surface);
    return pixels && pixels->writePng(path);
}

gfx::Image HeadlessHost::screenshot() const {
    gfx::Image screen(m_screen);
    screen.fill({0, 0, 0});
    gfx::Canvas canvas(screen);
    // Painting bottom first lets newer surfaces cover older ones. A frame is drawn from the
    // surface's top left corner; the rectangle's size is not consulted, so a frame not yet redrawn
    // after a resize appears as presented.
    for (SurfaceId id : m_stack) {
        const Surface& surface = m_surfaces.at(id);
        if (isShown(surface.state) && !surface.frame.isNull()) canvas.drawImage(surface.rect.topLeft(), surface.frame);
    }
    return screen;
}

gfx::Rect HeadlessHost::surfaceRect(SurfaceId surface) const {
    const Surface* found = find(surface);
    return found ? found->rect : gfx::Rect{};
}

std::u16string HeadlessHost::surfaceTitle(SurfaceId surface) const {
    const Surface* found = find(surface);
    return found ? found->title : std::u16string{};
}

ShowState HeadlessHost::surfaceShowState(SurfaceId surface) const {
    const Surface* found = find(surface);
    // An unknown surface reads as Hidden, like one that is really hidden; hasSurface tells them
    // apart.
    return found ? found->state : ShowState::Hidden;
}

const gfx::Image* HeadlessHost::surfaceIcon(SurfaceId surface) const {
    const Surface* found = find(surface);
    return found && !found->icon.isNull() ? &found->icon : nullptr;
}

}  // namespace platform::host
