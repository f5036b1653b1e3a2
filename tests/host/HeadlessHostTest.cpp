// The headless host: event order, clock, pointer and modifiers carried by events, surfaces and frames.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/gfx/Image.h"
#include "platform/host/HeadlessHost.h"
#include "platform/win32/Messages.h"

namespace platform::host {
namespace {

using Kind = InputEvent::Kind;

// Drives a HeadlessHost through injected input, clock moves and surface calls, then checks the
// events it queues and the state it keeps. Each test builds its own host, so neither clock nor
// queue carries over from one test to the next. The input tests inject first, then empty the queue
// through pollEvent and compare by index, so expected values must follow injection order. The
// frame tests present images of one colour and read pixels back from the host, a screenshot or a
// PNG file.
std::vector<InputEvent> drain(HeadlessHost& host) {
    std::vector<InputEvent> events;
    while (auto event = host.pollEvent()) events.push_back(*event);
    return events;
}

// The colour covers the whole image, so one pixel read back at a corner or an edge tells which
// frame it came from.
gfx::Image filled(gfx::Size size, gfx::Color color) {
    gfx::Image image(size);
    image.fill(color);
    return image;
}

TEST(HeadlessHostTest, EventsComeOutInInjectionOrderStampedTenMillisecondsApart) {
    HeadlessHost host;
    // The rectangle is left, top, right, bottom. The pointer position used below must lie inside
    // it, or the mouse events would not carry this surface.
    const SurfaceId window = host.createSurface({100, 100, 300, 200}, u"Window");
    host.mouseMove({150, 120});
    host.mouseDown();
    // The jump queues no event. It moves the clock from 20 to 1020, so the release that follows is
    // stamped 1030.
    host.advanceTime(1000);
    host.mouseUp(MouseButton::Right);
    host.wheel(-120);
    host.resize(window, {100, 100, 400, 250});
    host.close(window);
    // Six injected events at 10 ms each plus the jump of 1000 make 1060; creating the surface
    // takes no time.
    EXPECT_EQ(host.now(), 1060u);

    const std::vector<InputEvent> events = drain(host);
    // An ASSERT, because the code below indexes the vector and a short one would be read past its
    // end.
    ASSERT_EQ(events.size(), 6u);
    const Kind kinds[] = {Kind::MouseMove, Kind::MouseDown, Kind::MouseUp, Kind::Wheel, Kind::Resize, Kind::Close};
    const std::uint32_t times[] = {10, 20, 1030, 1040, 1050, 1060};
    for (std::size_t i = 0; i < events.size(); ++i) {
        EXPECT_EQ(events[i].kind, kinds[i]) << i;
        EXPECT_EQ(events[i].time, times[i]) << i;
        EXPECT_EQ(events[i].surface, window) << i;
    }
    // mouseDown was given no position: it takes the one the last mouseMove left.
    EXPECT_EQ(events[1].screenPos, (gfx::Point{150, 120}));
    EXPECT_EQ(events[2].button, MouseButton::Right);
    EXPECT_EQ(events[3].wheelDelta, -120);
    EXPECT_EQ(events[4].screenRect, (gfx::Rect{100, 100, 400, 250}));
    EXPECT_EQ(host.surfaceRect(window), (gfx::Rect{100, 100, 400, 250}));
    EXPECT_FALSE(host.pollEvent().has_value());
}

// The host tracks held modifiers itself. A modifier's own press already carries its bit and its
// own release no longer does, so event 4, the release of Control, carries Shift alone.
TEST(HeadlessHostTest, ModifierKeysAreCarriedByLaterEventsUntilReleased) {
    HeadlessHost host;
    host.keyDown(VK_CONTROL);
    host.mouseDown();
    host.keyDown(VK_SHIFT);
    host.keyDown('A');
    host.keyUp(VK_CONTROL);
    // Shift is still held, so this event has Shift and Alt together; the next one is back to 0,
    // which shows that Alt was not remembered.
    host.keyUp('A', ModAlt);  // an explicit modifier for this event only
    host.keyUp(VK_SHIFT);
    host.mouseUp();

    const std::vector<InputEvent> events = drain(host);
    const unsigned expected[] = {
        ModControl, ModControl, ModControl | ModShift, ModControl | ModShift, ModShift, ModShift | ModAlt, 0, 0};
    ASSERT_EQ(events.size(), std::size(expected));
    for (std::size_t i = 0; i < events.size(); ++i) EXPECT_EQ(events[i].modifiers, expected[i]) << i;
    EXPECT_EQ(events[3].virtualKey, unsigned('A'));
    EXPECT_EQ(host.modifiers(), 0u);
}

TEST(HeadlessHostTest, KeysCarryTheLayoutsCharacterAndOnlyTextBringsText) {
    HeadlessHost host;
    // Gives the key a character for the presses that follow. VK_OEM_7 gets none here, so its press
    // below carries 0 even though it types text.
    host.setKeyCharacter(VK_OEM_1, U'\u00F6');  // a German layout's ö
    host.keyDown('Q');
    host.keyDown(VK_OEM_1);
    host.keyDown(VK_LEFT);
    // One call queues three events: the press, the text, the release.
    host.typeKey(VK_OEM_7, u"\u00E4");
    // Text without a key is split by character, each wrapped in a VK_PACKET press and release. The
    // second character takes two UTF-16 units but stays in one Text event, so the call queues six
    // events, not nine.
    host.typeText(u"e\U0001F600");

    const std::vector<InputEvent> events = drain(host);
    using Kind = InputEvent::Kind;
    struct Expected {
        Kind kind;
        unsigned vk;
        char32_t keyCharacter;
        std::u16string text;
    };
    const Expected expected[] = {
        {Kind::KeyDown, 'Q', U'q', u""},    {Kind::KeyDown, VK_OEM_1, U'\u00F6', u""},
        {Kind::KeyDown, VK_LEFT, 0, u""},   {Kind::KeyDown, VK_OEM_7, 0, u""},
        {Kind::Text, 0, 0, u"\u00E4"},      {Kind::KeyUp, VK_OEM_7, 0, u""},
        {Kind::KeyDown, VK_PACKET, 0, u""}, {Kind::Text, 0, 0, u"e"},
        {Kind::KeyUp, VK_PACKET, 0, u""},   {Kind::KeyDown, VK_PACKET, 0, u""},
        {Kind::Text, 0, 0, u"\U0001F600"},  {Kind::KeyUp, VK_PACKET, 0, u""},
    };
    ASSERT_EQ(events.size(), std::size(expected));
    for (std::size_t i = 0; i < events.size(); ++i) {
        EXPECT_EQ(events[i].kind, expected[i].kind) << i;
        EXPECT_EQ(events[i].virtualKey, expected[i].vk) << i;
        EXPECT_EQ(events[i].keyCharacter, expected[i].keyCharacter) << i;
        EXPECT_EQ(events[i].text, expected[i].text) << i;
    }
}

// The release in between decides: the second press finds the key still down and is a repeat, while
// the last one follows a release and is a fresh press.
TEST(HeadlessHostTest, HeldKeyPressedAgainIsAnAutoRepeat) {
    HeadlessHost host;
    host.keyDown(VK_DOWN);
    host.keyDown(VK_DOWN);
    host.keyUp(VK_DOWN);
    host.keyDown(VK_DOWN);
    const std::vector<InputEvent> events = drain(host);
    ASSERT_EQ(events.size(), 4u);
    EXPECT_FALSE(events[0].autoRepeat);
    EXPECT_TRUE(events[1].autoRepeat);
    EXPECT_FALSE(events[3].autoRepeat);
}

TEST(HeadlessHostTest, MouseEventsBelongToTheTopmostShownSurfaceUnderThePointer) {
    HeadlessHost host;
    const SurfaceId below = host.createSurface({0, 0, 200, 200}, u"below");
    // The surface created later lies on top. The two overlap from 100 to 200 on both axes, so
    // (150, 150) hits both and (50, 50) only the lower one.
    const SurfaceId above = host.createSurface({100, 100, 300, 300}, u"above");
    host.mouseMove({150, 150});
    host.mouseMove({50, 50});
    host.mouseMove({500, 500});
    // Minimizing takes the surface out of the search under the pointer. This call queues no event,
    // hence five events in all.
    host.showSurface(above, ShowState::Minimized);
    host.mouseMove({150, 150});
    host.keyDown(VK_SPACE);  // keys go to the topmost shown surface

    const std::vector<InputEvent> events = drain(host);
    ASSERT_EQ(events.size(), 5u);
    EXPECT_EQ(events[0].surface, above);
    EXPECT_EQ(events[1].surface, below);
    // Over no surface the event is still delivered, with surface 0.
    EXPECT_EQ(events[2].surface, 0u);
    EXPECT_EQ(events[3].surface, below);
    EXPECT_EQ(events[4].surface, below);
    // A minimized surface stays in the list and keeps its place, bottom to top.
    EXPECT_EQ(host.surfaces(), (std::vector<SurfaceId>{below, above}));
}

TEST(HeadlessHostTest, PresentKeepsACopyOfTheLastFrameAndCountsPresents) {
    HeadlessHost host;
    const SurfaceId window = host.createSurface({10, 20, 50, 40}, u"Window");
    EXPECT_EQ(host.surfacePixels(window), nullptr);
    EXPECT_EQ(host.presentCount(window), 0);

    gfx::Image frame = filled({40, 20}, {255, 0, 0});
    host.present(window, frame);
    frame.fill({0, 0, 255});  // the host kept its own copy
    host.present(window, filled({40, 20}, {0, 255, 0}));
    host.present(999, frame);  // unknown surface: ignored

    EXPECT_EQ(host.presentCount(window), 2);
    ASSERT_NE(host.surfacePixels(window), nullptr);
    EXPECT_EQ(host.surfacePixels(window)->pixel(5, 5), (gfx::Color{0, 255, 0}));

    // The screenshot places each frame at its surface's left and top: (10, 20) is the frame's
    // first pixel, and (9, 20), one to the left, is black background.
    const gfx::Image screen = host.screenshot();
    EXPECT_EQ(screen.size(), (gfx::Size{1024, 768}));
    EXPECT_EQ(screen.pixel(10, 20), (gfx::Color{0, 255, 0}));
    EXPECT_EQ(screen.pixel(9, 20), (gfx::Color{0, 0, 0}));
}

TEST(HeadlessHostTest, PresentedChangeReplacesOnlyItsAreaOfAFrameOfTheSameSize) {
    HeadlessHost host;
    const SurfaceId window = host.createSurface({0, 0, 40, 20}, u"Window");
    host.presentChange(window, filled({40, 20}, {255, 0, 0}), {0, 0, 1, 1});  // no frame yet: all of it
    ASSERT_NE(host.surfacePixels(window), nullptr);
    EXPECT_EQ(host.surfacePixels(window)->pixel(39, 19), (gfx::Color{255, 0, 0}));

    // Right and bottom are exclusive: the area covers x 10 to 19 and y 5 to 7. The checks below
    // read its two opposite corners, then a pixel just beyond the right, bottom and left edges.
    host.presentChange(window, filled({40, 20}, {0, 255, 0}), {10, 5, 20, 8});
    const gfx::Image& kept = *host.surfacePixels(window);
    EXPECT_EQ(kept.pixel(10, 5), (gfx::Color{0, 255, 0}));
    EXPECT_EQ(kept.pixel(19, 7), (gfx::Color{0, 255, 0}));
    EXPECT_EQ(kept.pixel(20, 7), (gfx::Color{255, 0, 0}));
    EXPECT_EQ(kept.pixel(19, 8), (gfx::Color{255, 0, 0}));
    EXPECT_EQ(kept.pixel(9, 5), (gfx::Color{255, 0, 0}));

    host.presentChange(window, filled({30, 10}, {0, 0, 255}), {0, 0, 1, 1});  // another size: all of it
    EXPECT_EQ(host.surfacePixels(window)->size(), (gfx::Size{30, 10}));
    // The last pixel lies far outside the one-pixel area passed in, so it is blue only if the
    // whole frame was taken.
    EXPECT_EQ(host.surfacePixels(window)->pixel(29, 9), (gfx::Color{0, 0, 255}));
    // A partial present counts like a full one.
    EXPECT_EQ(host.presentCount(window), 3);
}

TEST(HeadlessHostTest, WritePngWritesTheLastPresentedFrame) {
    HeadlessHost host;
    const SurfaceId window = host.createSurface({0, 0, 8, 6}, u"Window");
    const std::string path = (std::filesystem::temp_directory_path() / "pelliton-headless-shot.png").string();
    EXPECT_FALSE(host.writePng(window, path));  // nothing presented yet
    host.present(window, filled({8, 6}, {1, 2, 3}));
    ASSERT_TRUE(host.writePng(window, path));
    // The image is read before the file is removed, and the checks then work on the copy in
    // memory.
    const gfx::Image back = gfx::Image::readPng(path);
    std::filesystem::remove(path);
    EXPECT_EQ(back.size(), (gfx::Size{8, 6}));
    EXPECT_EQ(back.pixel(7, 5), (gfx::Color{1, 2, 3}));
}

TEST(HeadlessHostTest, DestroyedSurfaceForgetsItsStateAndItsQueuedInputButReleases) {
    HeadlessHost host;
    const SurfaceId window = host.createSurface({0, 0, 100, 100}, u"Window");
    host.setTitle(window, u"Renamed");
    EXPECT_EQ(host.surfaceTitle(window), u"Renamed");
    host.mouseMove({10, 10});
    host.mouseDown();
    // Closing only queues a request; the surface lives on until destroySurface, so the input below
    // still has a surface to go to.
    host.close(window);
    // A window closed by a press (a double-click on its icon, say) leaves its release, and the release
    // of a key held meanwhile, queued: the user still lets go of them.
    host.keyDown(VK_ESCAPE);
    host.mouseUp();
    host.keyUp(VK_ESCAPE);
    // Six events are queued here. The move, both presses and the close go with the surface; the
    // two releases stay, in order, with their surface set to 0.
    host.destroySurface(window);
    // Destroying it again must change nothing, neither the queue nor the releases kept.
    host.destroySurface(window);
    EXPECT_FALSE(host.hasSurface(window));
    ASSERT_EQ(host.pendingEvents(), 2u);
    const auto release = host.pollEvent();
    EXPECT_EQ(release->kind, InputEvent::Kind::MouseUp);
    EXPECT_EQ(release->surface, 0u);
    const auto keyRelease = host.pollEvent();
    EXPECT_EQ(keyRelease->kind, InputEvent::Kind::KeyUp);
    EXPECT_EQ(keyRelease->surface, 0u);
    host.close(window);  // stale: no event
    host.resize(window, {0, 0, 5, 5});
    EXPECT_EQ(host.pendingEvents(), 0u);
    EXPECT_EQ(host.presentCount(window), 0);
}

TEST(HeadlessHostTest, CursorShapeAndShowStateAreRecorded) {
    HeadlessHost host;
    EXPECT_EQ(host.cursor(), CursorShape::Arrow);
    host.setCursor(CursorShape::SizeWE);
    EXPECT_EQ(host.cursor(), CursorShape::SizeWE);

    const SurfaceId window = host.createSurface({0, 0, 100, 100}, u"Window");
    // Unlike showSurface, this reports the change as a Show event, as well as recording the new
    // state.
    host.changeShowState(window, ShowState::Minimized);
    EXPECT_EQ(host.surfaceShowState(window), ShowState::Minimized);
    const std::vector<InputEvent> events = drain(host);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, Kind::Show);
    EXPECT_EQ(events[0].showState, ShowState::Minimized);
    // With the queue empty and nobody to fill it, the wait returns false instead of blocking.
    EXPECT_FALSE(host.waitForEvent());
}

// Time on the headless host moves only when a test moves it: a wait cannot pass it, and ends at once.
TEST(HeadlessHostTest, TimedWaitEndsAtOnceAndLeavesTheClock) {
    HeadlessHost host;
    host.advanceTime(500);
    EXPECT_EQ(host.waitForEventFor(100), WaitResult::CannotWait);
    EXPECT_EQ(host.now(), 500u);
    // The requested timeout is recorded even though no time passed, so a test can check how long a
    // loop meant to sleep.
    EXPECT_EQ(host.lastWaitTimeout(), 100u);
    EXPECT_FALSE(host.waitForEvent());
    // A wait without a limit replaces the recorded 100 with no value.
    EXPECT_EQ(host.lastWaitTimeout(), std::nullopt);
}

}  // namespace
}  // namespace platform::host
