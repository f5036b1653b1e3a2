// Geometry: window and client rectangles from the style, SetWindowPos/MoveWindow and their messages.
#include <functional>
#include <vector>

#include "platform/user/MessageSpy.h"
#include "platform/user/WindowManager.h"
#include "tests/support/HeadlessFixture.h"
#include "tests/user/TestWindow.h"

using platform::user::MessageSpy;

namespace {

// A record of one message, taken while it is being handled. The position is copied because the
// WINDOWPOS belongs to the sender and may be gone once the message returns; for those messages
// lParam must not be followed later.
struct Seen {
    UINT message;
    WINDOWPOS pos;  // WM_WINDOWPOSCHANGING/CHANGED
    RECT windowRect;  // GetWindowRect while the message is handled
    WPARAM wParam;
    LPARAM lParam;
};

class GeometryTest : public testwin::WindowTest {
protected:
    // The parent covers (100, 50) to (500, 350) on the screen. Its handler is left to each test,
    // so a handler set later sees nothing of this creation.
    void SetUp() override {
        HeadlessTest::SetUp();
        testwin::registerClass(u"GeoTest");
        parent = testwin::create(u"GeoTest", WS_OVERLAPPED | WS_VISIBLE, 100, 50, 400, 300);
    }
    // Makes a 200 x 100 child at (10, 20) in the parent, with the given style bits added, that
    // records its geometry messages in seen. Tests that read seen by index clear it after this
    // call, so that index 0 is the first message of the request under test.
    HWND makeChild(DWORD style) {
        return testwin::create(
            u"GeoTest", WS_CHILD | WS_VISIBLE | style, 10, 20, 200, 100, parent, 1,
            [this](HWND h, UINT m, WPARAM w, LPARAM l) -> std::optional<LRESULT> {
                if (m == WM_WINDOWPOSCHANGING || m == WM_WINDOWPOSCHANGED || m == WM_SIZE || m == WM_MOVE) {
                    Seen s{m, {}, {}, w, l};
                    if (m == WM_WINDOWPOSCHANGING || m == WM_WINDOWPOSCHANGED) s.pos = *reinterpret_cast<WINDOWPOS*>(l);
                    // Asking for the rectangle inside the handler shows whether the window has
                    // already taken its new place when the message arrives.
                    GetWindowRect(h, &s.windowRect);
                    seen.push_back(s);
                }
                // The handler only watches and gives no result. In Windows, WM_SIZE and WM_MOVE
                // come from the default handling of WM_WINDOWPOSCHANGED, so answering that message
                // here would keep them from being sent.
                return std::nullopt;
            });
    }
    HWND parent = nullptr;
    std::vector<Seen> seen;
};

// The outer size stays 200 x 100 while the style takes its share of the client area: a border
// costs 1 on each side and a bar 17 on one side. With all of them that is 200 - 2 - 17 = 181 by
// 100 - 2 - 17 = 81.
TEST_F(GeometryTest, ClientAreaLosesBorderAndScrollBars) {
    struct Case {
        const char* name;
        DWORD style;
        RECT client;
    };
    const Case cases[] = {
        {"plain", 0, {0, 0, 200, 100}},
        {"border", WS_BORDER, {0, 0, 198, 98}},
        {"vertical bar", WS_VSCROLL, {0, 0, 183, 100}},
        {"horizontal bar", WS_HSCROLL, {0, 0, 200, 83}},
        {"border and both bars", WS_BORDER | WS_VSCROLL | WS_HSCROLL, {0, 0, 181, 81}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HWND child = makeChild(c.style);
        RECT client{};
        ASSERT_TRUE(GetClientRect(child, &client));
        EXPECT_EQ(client.right, c.client.right);
        EXPECT_EQ(client.bottom, c.client.bottom);
        RECT window{};
        GetWindowRect(child, &window);
        EXPECT_EQ(window.left, 110);  // the parent has no frame of ours: its client starts at its corner
        EXPECT_EQ(window.top, 70);
        POINT origin{0, 0};
        ClientToScreen(child, &origin);
        // Only the border shifts the client's origin. The scroll bars take their room from the
        // right and bottom edges, so they change the size but not the corner.
        const int border = (c.style & WS_BORDER) ? 1 : 0;
        EXPECT_EQ(origin.x, 110 + border);
        EXPECT_EQ(origin.y, 70 + border);
        DestroyWindow(child);
    }
}

// The metrics a caller reads are the ones the frame is built from: other scroll-bar and border sizes
// give other client areas, and the named metrics have their documented defaults.
TEST_F(GeometryTest, FrameFollowsTheBorderAndScrollBarMetrics) {
    auto& manager = platform::user::WindowManager::instance();
    struct Case {
        int border;
        int vscroll;
        int hscroll;
    };
    for (const Case& c : {Case{1, 17, 17}, Case{1, 20, 12}, Case{3, 17, 17}}) {
        SCOPED_TRACE(testing::Message() << c.border << " " << c.vscroll << " " << c.hscroll);
        // The metrics are set before the child is made, so that its frame is built from them. For
        // Case{3, 17, 17} the client is 200 - 6 - 17 = 177 wide and 100 - 6 - 17 = 77 high.
        manager.setSystemMetric(SM_CXBORDER, c.border);
        manager.setSystemMetric(SM_CYBORDER, c.border);
        manager.setSystemMetric(SM_CXVSCROLL, c.vscroll);
        manager.setSystemMetric(SM_CYHSCROLL, c.hscroll);
        EXPECT_EQ(GetSystemMetrics(SM_CXVSCROLL), c.vscroll);
        EXPECT_EQ(GetSystemMetrics(SM_CYHSCROLL), c.hscroll);
        EXPECT_EQ(GetSystemMetrics(SM_CXBORDER), c.border);
        HWND child = makeChild(WS_BORDER | WS_VSCROLL | WS_HSCROLL);
        RECT client{};
        GetClientRect(child, &client);
        EXPECT_EQ(client.right, 200 - 2 * c.border - c.vscroll);
        EXPECT_EQ(client.bottom, 100 - 2 * c.border - c.hscroll);
        DestroyWindow(child);
    }
    // The loop does not touch these metrics, so they still show their defaults.
    EXPECT_EQ(GetSystemMetrics(SM_CXICON), 32);
    EXPECT_EQ(GetSystemMetrics(SM_CYICON), 32);
    EXPECT_EQ(GetSystemMetrics(SM_CXCURSOR), 32);
}

// Follows one resize through its three messages: the request with the old rectangle still in
// force, the notice with the new one, then the client size. The order matters to a handler that
// compares old and new sizes.
TEST_F(GeometryTest, MoveWindowAnnouncesNewOuterSizeWhileOldRectStandsThenSendsClientSize) {
    HWND child = makeChild(WS_BORDER | WS_VSCROLL);
    seen.clear();
    ASSERT_TRUE(MoveWindow(child, 10, 20, 300, 150, TRUE));
    // Stops the test here if messages are missing, since the checks below index the first three.
    ASSERT_GE(seen.size(), 3u);
    EXPECT_EQ(seen[0].message, static_cast<UINT>(WM_WINDOWPOSCHANGING));
    EXPECT_EQ(seen[0].pos.cx, 300);
    EXPECT_EQ(seen[0].pos.cy, 150);
    EXPECT_EQ(seen[0].windowRect.right - seen[0].windowRect.left, 200);  // still the old one
    EXPECT_EQ(seen[0].pos.flags & SWP_NOSIZE, 0u);
    EXPECT_NE(seen[0].pos.flags & SWP_NOMOVE, 0u);  // same position
    EXPECT_EQ(seen[1].message, static_cast<UINT>(WM_WINDOWPOSCHANGED));
    EXPECT_EQ(seen[1].windowRect.right - seen[1].windowRect.left, 300);
    EXPECT_EQ(seen[2].message, static_cast<UINT>(WM_SIZE));
    // WM_SIZE carries the client size, not the outer one: 300 - 2 - 17 = 281 in the low word and
    // 150 - 2 = 148 in the high word.
    EXPECT_EQ(LOWORD(seen[2].lParam), 300 - 2 - 17);
    EXPECT_EQ(HIWORD(seen[2].lParam), 150 - 2);
    EXPECT_EQ(seen[2].wParam, static_cast<WPARAM>(SIZE_RESTORED));
}

TEST_F(GeometryTest, PureMoveSetsNoSizeAndSendsMoveButNoSize) {
    HWND child = makeChild(0);
    seen.clear();
    // The size passed is the one the child already has, so the window manager must notice this
    // itself and set SWP_NOSIZE; MoveWindow has no flags to say so.
    MoveWindow(child, 30, 40, 200, 100, TRUE);
    ASSERT_FALSE(seen.empty());
    EXPECT_NE(seen[0].pos.flags & SWP_NOSIZE, 0u);
    EXPECT_EQ(seen[0].pos.flags & SWP_NOMOVE, 0u);
    bool sized = false, moved = false;
    for (const Seen& s : seen) {
        sized |= s.message == WM_SIZE;
        if (s.message == WM_MOVE) {
            moved = true;
            // WM_MOVE gives the client's corner relative to the parent's client area. This child
            // has no border, so it equals the position asked for.
            EXPECT_EQ(GET_X_LPARAM(s.lParam), 30);
            EXPECT_EQ(GET_Y_LPARAM(s.lParam), 40);
        }
    }
    EXPECT_FALSE(sized);
    EXPECT_TRUE(moved);
}

TEST_F(GeometryTest, HandlerOfWindowPosChangingMayAlterTheSize) {
    HWND child = makeChild(0);
    testwin::setHandler(child, [](HWND, UINT m, WPARAM, LPARAM l) -> std::optional<LRESULT> {
        // lParam points at the request itself, so what the handler writes is what gets applied:
        // the width of 250 becomes 50, while the height of 90 stays. Without a frame, the client
        // size equals the outer size.
        if (m == WM_WINDOWPOSCHANGING) reinterpret_cast<WINDOWPOS*>(l)->cx = 50;
        return std::nullopt;
    });
    SetWindowPos(child, nullptr, 0, 0, 250, 90, SWP_NOMOVE | SWP_NOZORDER);
    RECT client{};
    GetClientRect(child, &client);
    EXPECT_EQ(client.right, 50);
    EXPECT_EQ(client.bottom, 90);
}

// Sends negative sizes through three entry points and expects each side to be clamped on its own,
// so a width of -1 becomes 0 while a height of 50 survives.
TEST_F(GeometryTest, NegativeSizesClampToZero) {
    struct Case {
        const char* name;
        // A function instead of a ready window, so that the window is made inside the loop, after
        // seen has been cleared for its case. The loop destroys what it returns.
        std::function<HWND()> make;  // returns the window to measure
        int width, height;
    };
    const Case cases[] = {
        {"MoveWindow",
         [this] {
             HWND h = makeChild(WS_BORDER | WS_VSCROLL | WS_HSCROLL);
             MoveWindow(h, 10, 20, -40, -5, TRUE);
             return h;
         },
         0, 0},
        {"SetWindowPos",
         [this] {
             HWND h = makeChild(WS_BORDER);
             SetWindowPos(h, nullptr, 0, 0, -1, 50, SWP_NOMOVE | SWP_NOZORDER);
             return h;
         },
         0, 50},
        {"CreateWindowExW", [this] { return testwin::create(u"GeoTest", WS_CHILD, 0, 0, -10, -20, parent, 2); }, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        seen.clear();
        HWND h = c.make();
        for (const Seen& s : seen)
            if (s.message == WM_WINDOWPOSCHANGING) {
                // The clamping must come before the message is sent: a handler must not be shown a
                // negative width, even if the final rectangle would be right.
                EXPECT_GE(s.pos.cx, 0);
            }
        RECT window{}, client{};
        ASSERT_TRUE(GetWindowRect(h, &window));
        GetClientRect(h, &client);
        EXPECT_EQ(window.right - window.left, c.width);
        EXPECT_EQ(window.bottom - window.top, c.height);
        EXPECT_GE(client.right, 0);  // the frame never makes the client area negative
        EXPECT_GE(client.bottom, 0);
        EXPECT_LE(client.right, c.width);
        DestroyWindow(h);
    }
}

TEST_F(GeometryTest, StyleChangeOfScrollBarBitsRecomputesTheFrameAndSendsSize) {
    HWND child = makeChild(0);
    seen.clear();
    // The new bit is added to the style read back, so WS_CHILD and the others stay set. The outer
    // width remains 200, and the new bar leaves 200 - 17 = 183 for the client.
    SetWindowLongW(child, GWL_STYLE, GetWindowLongW(child, GWL_STYLE) | WS_VSCROLL);
    RECT client{};
    GetClientRect(child, &client);
    EXPECT_EQ(client.right, 183);
    // Each WM_SIZE overwrites this, so the last one decides: a later message with another width
    // would turn it back to false.
    bool sized = false;
    for (const Seen& s : seen)
        if (s.message == WM_SIZE) sized = LOWORD(s.lParam) == 183;
    EXPECT_TRUE(sized);
}

TEST_F(GeometryTest, HostResizeOfTopLevelWindowGoesThroughTheSameMessages) {
    std::vector<UINT> order;
    int width = 0;
    testwin::setHandler(parent, [&](HWND, UINT m, WPARAM, LPARAM l) -> std::optional<LRESULT> {
        if (m == WM_WINDOWPOSCHANGING || m == WM_WINDOWPOSCHANGED || m == WM_SIZE) order.push_back(m);
        if (m == WM_SIZE) width = LOWORD(l);
        return std::nullopt;
    });
    // The parent is the only top-level window this test makes, so the last surface is taken as its
    // own.
    platform::host::SurfaceId surface = host().surfaces().back();
    // The rectangle holds edges, not sizes: from 100 to 600 is a width of 500, which is what
    // WM_SIZE must report below.
    host().resize(surface, {100, 50, 600, 350});
    // The messages and the new rectangle are checked only after the pump has let the program
    // handle what the host reported.
    pump();
    EXPECT_EQ(order, (std::vector<UINT>{WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED, WM_SIZE}));
    EXPECT_EQ(width, 500);
    RECT window{};
    GetWindowRect(parent, &window);
    EXPECT_EQ(window.right, 600);
}

TEST_F(GeometryTest, MinimisedWindowHasEmptyClientAreaAndRestoresItsSize) {
    std::vector<WPARAM> sizeTypes;
    testwin::setHandler(parent, [&](HWND, UINT m, WPARAM w, LPARAM) -> std::optional<LRESULT> {
        if (m == WM_SIZE) sizeTypes.push_back(w);
        return std::nullopt;
    });
    ShowWindow(parent, SW_MINIMIZE);
    EXPECT_TRUE(IsIconic(parent));
    RECT client{};
    GetClientRect(parent, &client);
    EXPECT_EQ(client.right, 0);
    EXPECT_EQ(client.bottom, 0);
    ShowWindow(parent, SW_RESTORE);
    EXPECT_FALSE(IsIconic(parent));
    GetClientRect(parent, &client);
    EXPECT_EQ(client.right, 400);
    // Comparing the whole list also rules out extra messages: minimising and restoring must send
    // one WM_SIZE each, with the kind of change in wParam.
    EXPECT_EQ(sizeTypes, (std::vector<WPARAM>{SIZE_MINIMIZED, SIZE_RESTORED}));
}

TEST_F(GeometryTest, MapWindowPointsBetweenSiblingsAndTheScreen) {
    HWND a = makeChild(WS_BORDER);
    HWND b = testwin::create(u"GeoTest", WS_CHILD | WS_VISIBLE, 250, 0, 50, 50, parent, 3);
    POINT p{0, 0};
    MapWindowPoints(a, b, &p, 1);
    // The first child's client corner lies at (10 + 1, 20 + 1) in the parent, the 1 being its
    // border. The second child starts at (250, 0), so the point becomes (-239, 21); a negative
    // result is right for a point left of the target.
    EXPECT_EQ(p.x, 10 + 1 - 250);
    EXPECT_EQ(p.y, 20 + 1);
    POINT s{0, 0};
    // A null window stands for the screen, so the parent's place is added: 100 + 250 = 350 across
    // and 50 + 0 = 50 down.
    MapWindowPoints(b, nullptr, &s, 1);
    EXPECT_EQ(s.x, 100 + 250);
    EXPECT_EQ(s.y, 50);
}

// Changes the show state from both sides, first from the host and then by system commands, and
// checks that window and surface agree. The steps build on each other: restoring once from
// minimised returns to maximised, and only the second restore returns to the normal 400 width.
TEST_F(GeometryTest, HostShowStatesAndSystemCommandsMinimiseMaximiseAndRestore) {
    std::vector<std::pair<WPARAM, int>> sizes;  // type, width
    testwin::setHandler(parent, [&](HWND, UINT m, WPARAM w, LPARAM l) -> std::optional<LRESULT> {
        if (m == WM_SIZE) sizes.push_back({w, LOWORD(l)});
        return std::nullopt;
    });
    const auto surface = host().surfaces().back();
    host().changeShowState(surface, platform::host::ShowState::Maximized);
    pump();
    EXPECT_TRUE(IsZoomed(parent));
    SendMessageW(parent, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    EXPECT_TRUE(IsIconic(parent));
    // The command came from the program, so the host's surface has to be told of it as well.
    EXPECT_EQ(host().surfaceShowState(surface), platform::host::ShowState::Minimized);
    SendMessageW(parent, WM_SYSCOMMAND, SC_RESTORE, 0);
    EXPECT_FALSE(IsIconic(parent));
    EXPECT_TRUE(IsZoomed(parent)) << "minimised from maximised, it is restored maximised";
    SendMessageW(parent, WM_SYSCOMMAND, SC_RESTORE, 0);
    EXPECT_FALSE(IsZoomed(parent));
    // One WM_SIZE is expected for each change. A minimised window reports width 0, and a maximised
    // one the screen's width of 1024.
    EXPECT_EQ(sizes, (std::vector<std::pair<WPARAM, int>>{
                         {SIZE_MAXIMIZED, 1024}, {SIZE_MINIMIZED, 0}, {SIZE_MAXIMIZED, 1024}, {SIZE_RESTORED, 400}}));
}

// A top-level window that keeps its outer size between 300x200 and 700x500, and logs what it is asked.
class TrackLimitTest : public GeometryTest {
protected:
    // The base set-up must run first, since it creates the parent that takes this handler. The
    // messages of that creation come too early to be logged, so order starts empty.
    void SetUp() override {
        GeometryTest::SetUp();
        testwin::setHandler(parent, [this](HWND, UINT m, WPARAM, LPARAM l) -> std::optional<LRESULT> {
            if (m == WM_GETMINMAXINFO || m == WM_WINDOWPOSCHANGING) order.push_back(m);
            if (m == WM_GETMINMAXINFO) {
                auto* info = reinterpret_cast<MINMAXINFO*>(l);
                // Only the two track sizes are replaced; the other members keep what the sender
                // filled in. Returning 0 marks the message as answered.
                info->ptMinTrackSize = POINT{300, 200};
                info->ptMaxTrackSize = POINT{700, 500};
                return 0;
            }
            return std::nullopt;
        });
    }
    // Reads the rectangle afresh at each call and gives width and height, so that a move alone
    // does not change the result.
    std::pair<int, int> outerSize() const {
        RECT r{};
        GetWindowRect(parent, &r);
        return {r.right - r.left, r.bottom - r.top};
    }
    std::vector<UINT> order;
};

// The user's resize begins at the host, so the limits have to travel back: if the window stops at
// 300 x 200, the surface that was dragged to 100 x 50 must take that size too.
TEST_F(TrackLimitTest, HostResizeStaysWithinTheTrackSizesAndTheSurfaceFollowsTheWindow) {
    struct Case {
        const char* name;
        int width, height;
        int expectedWidth, expectedHeight;
    };
    // Each side is limited on its own, so 10 x 450 becomes 300 x 450. The cases run on one window,
    // and each must ask for a size other than the one left by the case before, because an
    // unchanged size does not ask for the limits.
    const Case cases[] = {
        {"within", 600, 350, 600, 350},
        {"below the minimum", 100, 50, 300, 200},
        {"above the maximum", 900, 700, 700, 500},
        {"narrow but tall", 10, 450, 300, 450},
    };
    const platform::host::SurfaceId surface = host().surfaces().back();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        order.clear();
        host().resize(surface, {100, 50, 100 + c.width, 50 + c.height});
        pump();
        EXPECT_EQ(outerSize(), (std::pair<int, int>{c.expectedWidth, c.expectedHeight}));
        EXPECT_EQ(host().surfaceRect(surface).width(), c.expectedWidth);
        EXPECT_EQ(host().surfaceRect(surface).height(), c.expectedHeight);
        // The limits are asked for before the change is announced, so that WM_WINDOWPOSCHANGING
        // can already carry the limited size.
        EXPECT_EQ(order, (std::vector<UINT>{WM_GETMINMAXINFO, WM_WINDOWPOSCHANGING}));
    }
}

TEST_F(TrackLimitTest, OnlyASizeChangeOfATopLevelWindowAsksForTheLimits) {
    MoveWindow(parent, 100, 50, 50, 50, TRUE);
    EXPECT_EQ(outerSize(), (std::pair<int, int>{300, 200}));
    EXPECT_EQ(order, (std::vector<UINT>{WM_GETMINMAXINFO, WM_WINDOWPOSCHANGING}));

    order.clear();
    // The width and height are the ones the first move was clamped to, so the size stays the same
    // and no limits are needed.
    MoveWindow(parent, 20, 30, 300, 200, TRUE);  // a move only
    EXPECT_EQ(order, (std::vector<UINT>{WM_WINDOWPOSCHANGING}));

    order.clear();
    // The asked width of 250 differs from the current 300, so the limits are fetched before it is
    // known that the result is 300 again. That is why two messages are expected here, against one
    // for the plain move above.
    MoveWindow(parent, 20, 30, 250, 200, TRUE);  // clamped back to the size it has: no size change at all
    ASSERT_EQ(order.size(), 2u);
    EXPECT_EQ(outerSize(), (std::pair<int, int>{300, 200}));

    int childAsked = 0;
    HWND child = testwin::create(u"GeoTest", WS_CHILD | WS_VISIBLE, 0, 0, 50, 50, parent, 2,
                                 [&](HWND, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
                                     // The comparison adds 1 for each request for limits and 0 for
                                     // any other message.
                                     childAsked += m == WM_GETMINMAXINFO;
                                     return std::nullopt;
                                 });
    MoveWindow(child, 0, 0, 10, 10, TRUE);
    EXPECT_EQ(childAsked, 0);
    RECT r{};
    GetWindowRect(child, &r);
    // The parent's minimum width of 300 must not reach its child, which may shrink to 10.
    EXPECT_EQ(r.right - r.left, 10);
}

}  // namespace

namespace {

// A top-level window keeps its pixels whole: sized to 70000 by a caller or to 32767 by the user through
// the window system, normal, maximised or minimised, it must stop at the screen and its frame, not ask for
// gigabytes of pixels. A window's own WM_GETMINMAXINFO may allow more, up to what a 16-bit size can say.
TEST_F(GeometryTest, AWindowGrowsNoLargerThanTheScreenAndItsFrameUnlessItAsks) {
    // The frame is counted once on each side of the 1024 x 768 screen. Its thickness is read from
    // the metrics, so the expected size follows them.
    const std::pair<int, int> largest{1024 + 2 * GetSystemMetrics(SM_CXFRAME), 768 + 2 * GetSystemMetrics(SM_CYFRAME)};
    EXPECT_EQ(GetSystemMetrics(SM_CXMAXTRACK), largest.first);
    EXPECT_EQ(GetSystemMetrics(SM_CYMAXTRACK), largest.second);
    const auto outerSize = [this] {
        RECT r{};
        GetWindowRect(parent, &r);
        return std::pair<int, int>{r.right - r.left, r.bottom - r.top};
    };
    // The parent has no handler of its own yet, so this and the next steps meet the default
    // limits.
    SetWindowPos(parent, nullptr, 0, 0, 70000, 70000, SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_EQ(outerSize(), largest);
    // Back to an ordinary size first; otherwise the window would already be at its largest, and
    // the host's resize could do nothing and still pass.
    MoveWindow(parent, 0, 0, 400, 300, TRUE);
    host().resize(host().surfaces().back(), {0, 0, 32767, 32767});
    pump();
    EXPECT_EQ(outerSize(), largest);
    ShowWindow(parent, SW_MAXIMIZE);
    SetWindowPos(parent, nullptr, 0, 0, 32767, 32767, SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_EQ(outerSize(), largest) << "maximised, too";
    ShowWindow(parent, SW_MINIMIZE);
    // A minimised window is still given the size asked for, so the limit has to hold here as well
    // and not only once it is restored.
    MoveWindow(parent, 0, 0, 32767, 32767, TRUE);
    EXPECT_EQ(outerSize(), largest) << "minimised, too";
    // Restored before the last part, which tests a window's own limits in the normal state.
    ShowWindow(parent, SW_RESTORE);

    testwin::setHandler(parent, [](HWND, UINT m, WPARAM, LPARAM l) -> std::optional<LRESULT> {
        if (m != WM_GETMINMAXINFO) return std::nullopt;
        // Raises only the maximum, so the later request for 50000 is within what the window itself
        // allows.
        reinterpret_cast<MINMAXINFO*>(l)->ptMaxTrackSize = POINT{100000, 100000};
        return 0;
    });
    SetWindowPos(parent, nullptr, 0, 0, 50000, 40, SWP_NOMOVE | SWP_NOZORDER);
    // The width of 50000 is under the window's own 100000 but still ends at 32767, the largest
    // signed 16-bit number. The height of 40 passes unchanged, so cutting one side does not affect
    // the other.
    EXPECT_EQ(outerSize(), (std::pair<int, int>{32767, 40}));
}

}  // namespace
