// The SDL2 host on SDL's dummy video driver: windows, blitted frames, and SDL events as InputEvents.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <memory>

#include "platform/gfx/Image.h"
#include "platform/host/SdlHost.h"
#include "platform/win32/Messages.h"

namespace platform::host {
namespace {

class SdlHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        std::string error;
        host = SdlHost::create(error);
        if (!host) GTEST_SKIP() << "no SDL dummy video driver: " << error;
    }

    SDL_Window* windowOf(SurfaceId surface) const { return SDL_GetWindowFromID(host->windowId(surface)); }

    // The pixel SDL holds in the window's surface, as 0xRRGGBB.
    std::uint32_t windowPixel(SurfaceId surface, int x, int y) const {
        SDL_Surface* target = SDL_GetWindowSurface(windowOf(surface));
        if (!target) return 0xDEADBEEF;
        std::uint32_t raw = 0;
        const auto* row = static_cast<const std::uint8_t*>(target->pixels) + y * target->pitch;
        std::memcpy(&raw, row + x * target->format->BytesPerPixel, target->format->BytesPerPixel);
        std::uint8_t r = 0, g = 0, b = 0;
        SDL_GetRGB(raw, target->format, &r, &g, &b);
        return (std::uint32_t{r} << 16) | (std::uint32_t{g} << 8) | b;
    }

    std::vector<InputEvent> drain() {
        std::vector<InputEvent> events;
        while (auto event = host->pollEvent()) events.push_back(*event);
        return events;
    }

    std::unique_ptr<SdlHost> host;
};

TEST_F(SdlHostTest, PresentShowsTheWindowAndBlitsTheFrame) {
    const SurfaceId surface = host->createSurface({50, 60, 170, 140}, u"Pelliton");
    ASSERT_NE(surface, 0u);
    EXPECT_STREQ(SDL_GetWindowTitle(windowOf(surface)), "Pelliton");
    EXPECT_TRUE(SDL_GetWindowFlags(windowOf(surface)) & SDL_WINDOW_HIDDEN);

    gfx::Image frame(gfx::Size{120, 80});
    frame.fill({10, 20, 30});
    frame.setPixel(119, 79, {200, 100, 50});
    host->present(surface, frame);

    EXPECT_FALSE(SDL_GetWindowFlags(windowOf(surface)) & SDL_WINDOW_HIDDEN);
    EXPECT_EQ(windowPixel(surface, 0, 0), 0x0A141Eu);
    EXPECT_EQ(windowPixel(surface, 119, 79), 0xC86432u);
}

TEST_F(SdlHostTest, UserResizeIsReportedOnceAndTheHostsOwnMoveIsNot) {
    const SurfaceId surface = host->createSurface({50, 60, 170, 140}, u"Pelliton");
    host->showSurface(surface, ShowState::Normal);
    drain();

    host->moveSurface(surface, {50, 60, 250, 200});  // the window manager's own change
    EXPECT_TRUE(drain().empty());

    SDL_SetWindowSize(windowOf(surface), 300, 220);  // as if the user dragged the frame
    const std::vector<InputEvent> events = drain();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, InputEvent::Kind::Resize);
    EXPECT_EQ(events[0].surface, surface);
    EXPECT_EQ(events[0].screenRect, (gfx::Rect{50, 60, 350, 280}));

    // A frame smaller than the window: the rest shows the uncovered colour, not stale pixels.
    gfx::Image frame(gfx::Size{200, 140});
    frame.fill({0, 0, 0});
    host->present(surface, frame);
    EXPECT_EQ(windowPixel(surface, 10, 10), 0u);
    EXPECT_EQ(windowPixel(surface, 250, 10), 0xF0F0F0u);
}

TEST_F(SdlHostTest, MouseAndKeyEventsArriveAtScreenCoordinatesWithModifiers) {
    const SurfaceId surface = host->createSurface({50, 60, 170, 140}, u"Pelliton");
    host->showSurface(surface, ShowState::Normal);
    drain();
    const Uint32 windowId = host->windowId(surface);

    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.windowID = windowId;
    motion.motion.x = 7;
    motion.motion.y = 9;
    SDL_PushEvent(&motion);

    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button.windowID = windowId;
    press.button.button = SDL_BUTTON_RIGHT;
    press.button.x = 8;
    press.button.y = 9;
    SDL_PushEvent(&press);

    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.windowID = windowId;
    wheel.wheel.y = -2;
    SDL_PushEvent(&wheel);

    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.windowID = windowId;
    key.key.repeat = 1;
    key.key.keysym.sym = SDLK_KP_PLUS;
    key.key.keysym.scancode = SDL_SCANCODE_KP_PLUS;
    key.key.keysym.mod = KMOD_LCTRL;
    SDL_PushEvent(&key);

    SDL_Event close{};
    close.type = SDL_WINDOWEVENT;
    close.window.windowID = windowId;
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    SDL_PushEvent(&close);

    ASSERT_TRUE(host->waitForEvent());
    const std::vector<InputEvent> events = drain();
    ASSERT_EQ(events.size(), 5u);
    EXPECT_EQ(events[0].kind, InputEvent::Kind::MouseMove);
    EXPECT_EQ(events[0].screenPos, (gfx::Point{57, 69}));
    EXPECT_EQ(events[1].kind, InputEvent::Kind::MouseDown);
    EXPECT_EQ(events[1].button, MouseButton::Right);
    EXPECT_EQ(events[1].screenPos, (gfx::Point{58, 69}));
    EXPECT_EQ(events[2].kind, InputEvent::Kind::Wheel);
    EXPECT_EQ(events[2].wheelDelta, -240);
    EXPECT_EQ(events[2].screenPos, (gfx::Point{58, 69}));
    EXPECT_EQ(events[3].kind, InputEvent::Kind::KeyDown);
    EXPECT_EQ(events[3].virtualKey, unsigned(VK_ADD));
    EXPECT_EQ(events[3].modifiers, unsigned(ModControl));
    EXPECT_TRUE(events[3].autoRepeat);
    EXPECT_EQ(events[4].kind, InputEvent::Kind::Close);
    for (const InputEvent& event : events) EXPECT_EQ(event.surface, surface);
}

// A German keyboard's ä key: SDL's key event, then the text it typed; a dead key types nothing itself.
TEST_F(SdlHostTest, TextInputArrivesAsTextAfterTheKeyThatTypedIt) {
    const SurfaceId surface = host->createSurface({50, 60, 170, 140}, u"Pelliton");
    host->showSurface(surface, ShowState::Normal);
    drain();
    EXPECT_TRUE(SDL_IsTextInputActive());
    const Uint32 windowId = host->windowId(surface);
    const auto pushKey = [&](SDL_Keycode keycode, SDL_Scancode scancode) {
        SDL_Event key{};
        key.type = SDL_KEYDOWN;
        key.key.windowID = windowId;
        key.key.keysym.sym = keycode;
        key.key.keysym.scancode = scancode;
        SDL_PushEvent(&key);
    };
    const auto pushText = [&](const char* utf8) {
        SDL_Event text{};
        text.type = SDL_TEXTINPUT;
        text.text.windowID = windowId;
        std::strncpy(text.text.text, utf8, sizeof text.text.text - 1);
        SDL_PushEvent(&text);
    };
    pushKey(0xE4, SDL_SCANCODE_APOSTROPHE);
    pushText("\xC3\xA4");  // ä
    pushKey(SDLK_e, SDL_SCANCODE_E);
    pushText("\xC3\xAA\xF0\x9F\x98\x80");  // ê and a character outside the BMP in one event

    ASSERT_TRUE(host->waitForEvent());
    const std::vector<InputEvent> events = drain();
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].kind, InputEvent::Kind::KeyDown);
    EXPECT_EQ(events[0].virtualKey, unsigned(VK_OEM_7));
    EXPECT_EQ(events[0].keyCharacter, U'\u00E4');
    EXPECT_TRUE(events[0].text.empty()) << "a key event carries no text of its own";
    EXPECT_EQ(events[1].kind, InputEvent::Kind::Text);
    EXPECT_EQ(events[1].text, u"\u00E4");
    EXPECT_EQ(events[2].kind, InputEvent::Kind::KeyDown);
    EXPECT_EQ(events[2].virtualKey, unsigned('E'));
    EXPECT_EQ(events[3].kind, InputEvent::Kind::Text);
    EXPECT_EQ(events[3].text, u"\u00EA\U0001F600");
    for (const InputEvent& event : events) EXPECT_EQ(event.surface, surface);
}

// Regression: the system menu that Alt+Space opened closed again at once without a window manager.
// The menu takes the keyboard as it shows, and SDL then replays the Alt held a moment ago as a fresh
// press, and its release: the host takes such a replay for what it is, not for the user's keys.
// Regression: under load, the Up typed into the menu just opened was read in the same millisecond as
// the focus change and taken for a replay too.
TEST_F(SdlHostTest, KeysReplayedAsAMenuTakesTheFocusAreNoPressesAndTheUsersNextKeyIs) {
    const SurfaceId dialog = host->createSurface({50, 60, 170, 140}, u"Pelliton");
    host->showSurface(dialog, ShowState::Normal);
    const SurfaceId menu = host->createPopupSurface({60, 80, 120, 100});
    host->showSurface(menu, ShowState::Normal);
    drain();
    const Uint32 windowId = host->windowId(menu);
    const auto push = [&](Uint32 type, SDL_Keycode keycode, SDL_Scancode scancode) {
        SDL_Event key{};
        key.type = type;
        key.key.windowID = windowId;
        key.key.keysym.sym = keycode;
        key.key.keysym.scancode = scancode;
        SDL_PushEvent(&key);
    };
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.windowID = windowId;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    SDL_PushEvent(&focus);
    push(SDL_KEYDOWN, SDLK_LALT, SDL_SCANCODE_LALT);  // replayed with the focus
    push(SDL_KEYDOWN, SDLK_UP, SDL_SCANCODE_UP);  // the user's, in the same tick
    push(SDL_KEYUP, SDLK_LALT, SDL_SCANCODE_LALT);
    push(SDL_KEYUP, SDLK_UP, SDL_SCANCODE_UP);
    push(SDL_KEYDOWN, SDLK_LALT, SDL_SCANCODE_LALT);  // the user's own Alt, after their Up
    push(SDL_KEYUP, SDLK_LALT, SDL_SCANCODE_LALT);
    ASSERT_TRUE(host->waitForEvent());
    std::vector<std::pair<InputEvent::Kind, unsigned>> keys;
    for (const InputEvent& event : drain())
        if (event.kind == InputEvent::Kind::KeyDown || event.kind == InputEvent::Kind::KeyUp)
            keys.emplace_back(event.kind, event.virtualKey);
    using Kind = InputEvent::Kind;
    EXPECT_EQ(keys,
              (std::vector<std::pair<Kind, unsigned>>{
                  {Kind::KeyDown, VK_UP}, {Kind::KeyUp, VK_UP}, {Kind::KeyDown, VK_MENU}, {Kind::KeyUp, VK_MENU}}));
}

// Regression: each restore of a maximised window under a reparenting window manager moved it one frame
// border down and right, because the host asked SDL to move it back while SDL still held the maximised
// frame's borders. The window system restores the place itself; the host leaves that to it.
TEST_F(SdlHostTest, RestoringAMaximisedWindowLeavesItsPlaceToTheWindowSystem) {
    const gfx::Rect normal{100, 120, 740, 520};
    const SurfaceId surface = host->createSurface(normal, u"Pelliton");
    host->showSurface(surface, ShowState::Normal);
    drain();
    SDL_Window* window = windowOf(surface);
    const auto pushWindowEvent = [&](SDL_WindowEventID id) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.windowID = host->windowId(surface);
        event.window.event = static_cast<Uint8>(id);
        SDL_PushEvent(&event);
    };
    const auto position = [&] {
        int x = 0, y = 0;
        SDL_GetWindowPosition(window, &x, &y);
        return gfx::Point{x, y};
    };

    // The user maximises it: the window system reports the state, then the new place.
    pushWindowEvent(SDL_WINDOWEVENT_MAXIMIZED);
    SDL_SetWindowPosition(window, 0, 19);
    SDL_SetWindowSize(window, 1024, 749);
    std::vector<InputEvent> events = drain();
    ASSERT_GE(events.size(), 2u);
    EXPECT_EQ(events.front().kind, InputEvent::Kind::Show);
    EXPECT_EQ(events.front().showState, ShowState::Maximized);
    EXPECT_EQ(events.back().screenRect, (gfx::Rect{0, 19, 1024, 768}));

    // And restores it: the state arrives before the place, and the window manager puts the window
    // back where it was before that place is known.
    pushWindowEvent(SDL_WINDOWEVENT_RESTORED);
    events = drain();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].showState, ShowState::Normal);
    host->moveSurface(surface, normal);
    EXPECT_EQ(position(), (gfx::Point{0, 19})) << "the host moved the window itself";

    // The window system's own restore then comes back as no news.
    SDL_SetWindowSize(window, normal.width(), normal.height());
    SDL_SetWindowPosition(window, normal.left, normal.top);
    EXPECT_TRUE(drain().empty());

    // Anywhere else is still the host's to move to.
    host->moveSurface(surface, normal.offset(30, 0));
    EXPECT_EQ(position(), (gfx::Point{130, 120}));
}

// The window manager moves and sizes the undecorated windows when the program hands it a held press;
// on a display it cannot be asked on (SDL's dummy one), nothing is handed and the program drags itself.
TEST_F(SdlHostTest, WindowsAreUndecoratedAndADragIsHandedOverOnlyWhereTheWindowManagerIsAsked) {
    const SurfaceId surface = host->createSurface({50, 60, 250, 200}, u"Pelliton");
    host->showSurface(surface, ShowState::Normal);
    drain();
    const std::uint32_t flags = SDL_GetWindowFlags(windowOf(surface));
    EXPECT_TRUE(flags & SDL_WINDOW_BORDERLESS);
    EXPECT_TRUE(flags & SDL_WINDOW_RESIZABLE);
    EXPECT_TRUE(host->windowManagerRunning()) << "a display other than X11 always has one";
    EXPECT_TRUE(host->windowManagerDrags());

    EXPECT_FALSE(host->beginWindowManagerDrag(surface, HitArea::Caption, {60, 65})) << "no button is held";
    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button.windowID = host->windowId(surface);
    press.button.button = SDL_BUTTON_LEFT;
    press.button.state = SDL_PRESSED;
    press.button.x = 10;
    press.button.y = 5;
    SDL_PushEvent(&press);
    ASSERT_EQ(drain().size(), 1u);
    EXPECT_FALSE(host->beginWindowManagerDrag(surface, HitArea::Caption, {60, 65})) << "not an X11 window";
    EXPECT_FALSE(host->beginWindowManagerDrag(surface + 100, HitArea::Caption, {60, 65})) << "no such surface";
}

TEST_F(SdlHostTest, FocusGainedAndLostArriveAsActivation) {
    const SurfaceId surface = host->createSurface({100, 120, 400, 300}, u"Pelliton");
    host->showSurface(surface, ShowState::Normal);
    drain();
    for (const auto& [sdlEvent, active] :
         {std::pair{SDL_WINDOWEVENT_FOCUS_LOST, false}, std::pair{SDL_WINDOWEVENT_FOCUS_GAINED, true}}) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.windowID = host->windowId(surface);
        event.window.event = static_cast<Uint8>(sdlEvent);
        SDL_PushEvent(&event);
        std::vector<InputEvent> activations;
        for (const InputEvent& e : drain())
            if (e.kind == InputEvent::Kind::Activate) activations.push_back(e);
        ASSERT_EQ(activations.size(), 1u);
        EXPECT_EQ(activations[0].active, active);
        EXPECT_EQ(activations[0].surface, surface);
    }
}

TEST_F(SdlHostTest, CursorShapesAndIconAreAcceptedAndStaleSurfacesIgnored) {
    const SurfaceId surface = host->createSurface({0, 0, 100, 100}, u"Pelliton");
    for (CursorShape shape : {CursorShape::SizeWE, CursorShape::Arrow, CursorShape::ColumnResize, CursorShape::SizeWE})
        host->setCursor(shape);
    gfx::Image icon(gfx::Size{32, 32});
    icon.fill({0, 128, 0});
    host->setIcon(surface, icon);
    host->destroySurface(surface);
    host->present(surface, icon);
    host->moveSurface(surface, {0, 0, 10, 10});
    EXPECT_EQ(host->windowId(surface), 0u);
    EXPECT_GT(host->screenSize().width, 0);
}

// The loop's sleep until its next timer: with nothing coming it ends when the time is up, and an event
// that comes ends it at once and is the next one polled. Only a generous bound on the time it took.
TEST_F(SdlHostTest, TimedWaitEndsAtTheTimeoutOrWithAnEvent) {
    const SurfaceId surface = host->createSurface({50, 60, 170, 140}, u"Pelliton");
    host->showSurface(surface, ShowState::Normal);
    drain();
    const Uint32 started = SDL_GetTicks();
    EXPECT_EQ(host->waitForEventFor(20), WaitResult::TimedOut);
    EXPECT_LT(SDL_GetTicks() - started, 10'000u);
    EXPECT_TRUE(drain().empty());

    SDL_Event close{};
    close.type = SDL_WINDOWEVENT;
    close.window.windowID = host->windowId(surface);
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    SDL_PushEvent(&close);
    EXPECT_EQ(host->waitForEventFor(60'000), WaitResult::Input);
    const std::vector<InputEvent> events = drain();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, InputEvent::Kind::Close);
}

}  // namespace
}  // namespace platform::host

namespace platform::host {
namespace {

// Regression: with no windowing system SDL picked its offscreen driver, and the program ran on showing
// nothing instead of saying that no display could be opened.
TEST(SdlHostCreateTest, NoDisplayIsAClearErrorRatherThanAnOffscreenFallback) {
    const char* savedDisplay = std::getenv("DISPLAY");
    const std::string display = savedDisplay ? savedDisplay : "";
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    unsetenv("SDL_VIDEODRIVER");
    std::string error;
    std::unique_ptr<SdlHost> host = SdlHost::create(error);
    if (savedDisplay) setenv("DISPLAY", display.c_str(), 1);
    if (host) {
        const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
        ASSERT_NE(driver, "offscreen");
        ASSERT_NE(driver, "dummy");
        GTEST_SKIP() << "the " << driver << " video driver found a screen";
    }
    EXPECT_NE(error.find("cannot open a display"), std::string::npos) << error;
}

}  // namespace
}  // namespace platform::host
