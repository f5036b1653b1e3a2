// A host without a display: a virtual screen in memory, input injected by tests, presented frames kept
// for inspection and PNG screenshots.
//
// Every injected event is stamped with the host clock, which each injection advances by 10 ms, and
// carries the current pointer position and the modifiers held (Shift, Ctrl and Alt follow their own
// key presses). Surfaces are stacked in creation order, the newest on top.
//
// Keys and text are separate, as with a real keyboard: a key press carries the character its layout
// puts on the key (a US keyboard's letters, digits and space unless a test sets another layout), and
// only text() or the typing helpers bring text, the characters the user typed.
#pragma once

#include <deque>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/gfx/Image.h"
#include "platform/host/Host.h"

namespace platform::host {

class HeadlessHost : public Host {
public:
    static constexpr unsigned kEventSpacingMs = 10;

    // `dpi` stands for the desktop's scale, so that tests can run at any without a display.
    explicit HeadlessHost(gfx::Size screen = {1024, 768}, int dpi = 96);

    // Host
    SurfaceId createSurface(gfx::Rect screenRect, std::u16string_view title) override;
    void destroySurface(SurfaceId surface) override;
    void moveSurface(SurfaceId surface, gfx::Rect screenRect) override;
    void setTitle(SurfaceId surface, std::u16string_view title) override;
    void showSurface(SurfaceId surface, ShowState state) override;
    void present(SurfaceId surface, const gfx::Image& pixels) override;
    void presentChange(SurfaceId surface, const gfx::Image& pixels, const gfx::Rect& changed) override;
    void setIcon(SurfaceId surface, const gfx::Image& icon) override;
    void setCursor(CursorShape shape) override;
    std::optional<InputEvent> pollEvent() override;
    // The headless host cannot wait: time moves only when a test advances it, never by itself, so a
    // wait returns at once and the clock stays where it is. The timeout asked for is kept for tests.
    bool waitForEvent() override;
    WaitResult waitForEventFor(std::uint32_t timeoutMs) override;
    gfx::Size screenSize() const override { return m_screen; }
    std::uint32_t now() const override { return m_clock; }
    int dpi() const override { return m_dpi; }
    bool windowManagerDrags() const override { return m_windowManager; }
    bool beginWindowManagerDrag(SurfaceId surface, HitArea area, gfx::Point from) override;

    // Injected input, queued for pollEvent.
    void mouseMove(gfx::Point screen);
    void mouseDown(MouseButton button = MouseButton::Left);
    void mouseUp(MouseButton button = MouseButton::Left);
    void wheel(int delta);
    void keyDown(unsigned vk, unsigned modifiers = 0);
    void keyUp(unsigned vk, unsigned modifiers = 0);
    // What the host's text input made of the keys, as it comes after the key press that typed it.
    void text(std::u16string_view characters);
    // A key press that types the characters, then its release.
    void typeKey(unsigned vk, std::u16string_view characters, unsigned modifiers = 0);
    // Text as an input method commits it: a VK_PACKET press, the text and the release for each character.
    void typeText(std::u16string_view characters);
    // The layout: the character on a key, unshifted; 0 takes it off.
    void setKeyCharacter(unsigned vk, char32_t character) { m_layout[vk] = character; }
    void resize(SurfaceId surface, gfx::Rect screenRect);  // the user drags the frame
    void close(SurfaceId surface);  // the user closes the window
    void activate(SurfaceId surface, bool active);  // the user turns to the window or away from it
    // The user minimises, maximises or restores through the window system, which puts the window at
    // `placed` (empty: leaves the place to the program).
    void changeShowState(SurfaceId surface, ShowState state, gfx::Rect placed = {});
    void advanceTime(unsigned ms) { m_clock += ms; }
    // As if a window manager ran: drags are handed to it and recorded here. It takes the release of a
    // drag handed to it (see InputEvent::windowManagerHadRelease); the surfaces stay where they are, as
    // its moves would come back as resizes.
    void setWindowManager(bool running) { m_windowManager = running; }
    // The left button's release of a drag just handed over, come before the window manager took the pointer.
    void mouseUpBeforeWindowManager();
    struct HandedDrag {
        SurfaceId surface = 0;
        HitArea area = HitArea::Normal;
        gfx::Point from;
        friend bool operator==(const HandedDrag&, const HandedDrag&) = default;
    };
    const std::vector<HandedDrag>& handedDrags() const { return m_handedDrags; }

    // What the user would see.
    CursorShape cursor() const { return m_cursor; }
    const gfx::Image* surfacePixels(SurfaceId surface) const;  // the last presented frame; null before one
    int presentCount(SurfaceId surface) const;
    bool writePng(SurfaceId surface, const std::string& path) const;
    gfx::Image screenshot() const;  // every shown surface's last frame, in stacking order

    // The surfaces, bottom first, and what the window manager last told the host about each.
    std::vector<SurfaceId> surfaces() const { return m_stack; }
    bool hasSurface(SurfaceId surface) const { return m_surfaces.count(surface) != 0; }
    gfx::Rect surfaceRect(SurfaceId surface) const;
    std::u16string surfaceTitle(SurfaceId surface) const;
    ShowState surfaceShowState(SurfaceId surface) const;
    const gfx::Image* surfaceIcon(SurfaceId surface) const;
    gfx::Point pointer() const { return m_pointer; }
    unsigned modifiers() const { return m_modifiers; }
    std::size_t pendingEvents() const { return m_events.size(); }
    // The timeout of the last wait asked of the host; none when it was an endless one, or none was asked.
    std::optional<std::uint32_t> lastWaitTimeout() const { return m_lastWaitTimeout; }

private:
    struct Surface {
        gfx::Rect rect;
        std::u16string title;
        ShowState state = ShowState::Normal;
        gfx::Image frame;
        gfx::Image icon;
        int presents = 0;
    };

    Surface* find(SurfaceId surface);
    const Surface* find(SurfaceId surface) const;
    SurfaceId surfaceAt(gfx::Point screen) const;
    SurfaceId topSurface() const;
    InputEvent stamped(InputEvent::Kind kind, SurfaceId surface);
    void queueKey(InputEvent::Kind kind, unsigned vk, unsigned modifiers);
    char32_t keyCharacter(unsigned vk) const;

    gfx::Size m_screen;
    int m_dpi;
    std::map<SurfaceId, Surface> m_surfaces;
    std::vector<SurfaceId> m_stack;  // bottom first
    SurfaceId m_nextId = 1;
    std::deque<InputEvent> m_events;
    std::uint32_t m_clock = 0;
    gfx::Point m_pointer;
    unsigned m_modifiers = 0;
    std::set<unsigned> m_keysDown;
    std::map<unsigned, char32_t> m_layout;  // keys whose character differs from a US keyboard's
    CursorShape m_cursor = CursorShape::Arrow;
    std::optional<std::uint32_t> m_lastWaitTimeout;
    bool m_windowManager = false;
    bool m_dragHanded = false;  // a drag was handed to the window manager, whose release is to come
    std::vector<HandedDrag> m_handedDrags;
};

}  // namespace platform::host
