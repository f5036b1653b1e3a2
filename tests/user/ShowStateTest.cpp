// Minimising, maximising and restoring a top-level window in various orders, asked by the program or
// done by the window system on its own: where the window ends, what it was told, and what the host
// was told, all agree.
#include <cctype>
#include <ostream>
#include <string>
#include <vector>

#include "platform/user/WindowManager.h"
#include "tests/support/HeadlessFixture.h"
#include "tests/user/TestWindow.h"

namespace {

using HostState = platform::host::ShowState;

// Each step is one action that take() carries out. The first five are requests by the program,
// through WM_SYSCOMMAND or ShowWindow; the Host ones go through the host object and change the
// surface directly.
enum class Step {
    Maximize,  // WM_SYSCOMMAND SC_MAXIMIZE, as the caption's button sends it
    Minimize,  // SC_MINIMIZE
    Restore,  // SC_RESTORE
    ShowRestore,  // ShowWindow(SW_RESTORE)
    ShowNormal,  // ShowWindow(SW_SHOWNORMAL)
    HostMaximizes,  // the window system maximises it on its own, to its own place
    HostMinimizes,
    HostRestores,  // the window system gives it back in the normal state, at its own place
};

// Maximized and HostMaximized are the same state for IsZoomed and the host; they differ only in
// the rectangle expected. The same holds for Normal and HostNormal.
enum class End { Normal, Maximized, Minimized, HostMaximized, HostNormal };

// The steps run in order on a newly created window, and only the state after the last one is
// checked. The name also becomes part of the test's name, so it must stay unique once punctuation
// is dropped.
struct Case {
    const char* name;
    std::vector<Step> steps;
    End end;
};

// GoogleTest finds this by argument-dependent lookup and prints the name for a failing parameter
// instead of its raw bytes.
void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

constexpr int kScreenWidth = 1024;
constexpr int kScreenHeight = 768;
// These are edges, not a position and size: the window is 400 wide and 300 high.
const RECT kNormal{100, 50, 500, 350};
// Where the window system puts the window when it maximises or restores it itself.
const platform::gfx::Rect kHostMaximized{0, 0, kScreenWidth, kScreenHeight};
// 440 by 300 and away from kNormal, so a window put back by the host can't be mistaken for one
// that returned to its own normal place.
const platform::gfx::Rect kHostNormal{200, 120, 640, 420};

// Restoring a minimised window leads back to the state it was minimised from, and only a further
// restore reaches normal. Maximise, minimise, restore therefore ends maximised, and a second
// restore ends at kNormal. SW_SHOWNORMAL follows the same rule. When the host maximises and
// minimises and the program then restores, the window is expected at the program's maximised
// place, not at the host's.
const Case kCases[] = {
    {"maximise, minimise, restore", {Step::Maximize, Step::Minimize, Step::Restore}, End::Maximized},
    {"maximise, minimise, restore twice", {Step::Maximize, Step::Minimize, Step::Restore, Step::Restore}, End::Normal},
    {"minimise, restore", {Step::Minimize, Step::Restore}, End::Normal},
    {"minimise, maximise", {Step::Minimize, Step::Maximize}, End::Maximized},
    {"maximise, minimise, maximise, restore",
     {Step::Maximize, Step::Minimize, Step::Maximize, Step::Restore},
     End::Normal},
    {"maximise, minimise twice, restore",
     {Step::Maximize, Step::Minimize, Step::Minimize, Step::Restore},
     End::Maximized},
    {"maximise, restore, minimise, restore",
     {Step::Maximize, Step::Restore, Step::Minimize, Step::Restore},
     End::Normal},
    {"maximise, minimise, SW_RESTORE", {Step::Maximize, Step::Minimize, Step::ShowRestore}, End::Maximized},
    {"maximise, minimise, SW_SHOWNORMAL", {Step::Maximize, Step::Minimize, Step::ShowNormal}, End::Maximized},
    {"maximise, SW_SHOWNORMAL", {Step::Maximize, Step::ShowNormal}, End::Normal},
    {"maximise, minimise, restore, minimise, restore",
     {Step::Maximize, Step::Minimize, Step::Restore, Step::Minimize, Step::Restore},
     End::Maximized},
    {"the host maximises", {Step::HostMaximizes}, End::HostMaximized},
    {"the host maximises, the program restores", {Step::HostMaximizes, Step::Restore}, End::Normal},
    {"the host maximises and minimises, the program restores",
     {Step::HostMaximizes, Step::HostMinimizes, Step::Restore},
     End::Maximized},
    {"maximised and minimised, the host gives it back maximised",
     {Step::Maximize, Step::Minimize, Step::HostMaximizes},
     End::HostMaximized},
    {"maximised, the host minimises, the program restores",
     {Step::Maximize, Step::HostMinimizes, Step::Restore},
     End::Maximized},
    {"maximised, the host restores", {Step::Maximize, Step::HostRestores}, End::HostNormal},
    {"minimised, the host restores", {Step::Minimize, Step::HostRestores}, End::HostNormal},
    {"the host minimises", {Step::HostMinimizes}, End::Minimized},
};

class ShowStateTest : public testwin::WindowTest, public ::testing::WithParamInterface<Case> {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        testwin::registerClass(u"ShowStateTest");
        const DWORD style =
            WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_VISIBLE;
        // The handler is in place while the window is being created, so a WM_SIZE sent then is
        // recorded too. It captures this, which stays valid because TearDown clears the handlers
        // before the fixture goes.
        window = testwin::create(u"ShowStateTest", style, kNormal.left, kNormal.top, kNormal.right - kNormal.left,
                                 kNormal.bottom - kNormal.top, nullptr, 0,
                                 [this](HWND, UINT m, WPARAM w, LPARAM l) -> std::optional<LRESULT> {
                                     if (m == WM_SIZE) lastSize = {w, LOWORD(l), HIWORD(l)};
                                     // Returning nothing lets the default procedure handle every
                                     // message, WM_SIZE included, so recording doesn't alter the
                                     // behaviour under test.
                                     return std::nullopt;
                                 });
        pump();
        // The newest surface is taken as this window's, so no other window may be created before
        // this line.
        surface = host().surfaces().back();
    }

    void take(Step step) {
        switch (step) {
        case Step::Maximize: SendMessageW(window, WM_SYSCOMMAND, SC_MAXIMIZE, 0); break;
        case Step::Minimize: SendMessageW(window, WM_SYSCOMMAND, SC_MINIMIZE, 0); break;
        case Step::Restore: SendMessageW(window, WM_SYSCOMMAND, SC_RESTORE, 0); break;
        case Step::ShowRestore: ShowWindow(window, SW_RESTORE); break;
        case Step::ShowNormal: ShowWindow(window, SW_SHOWNORMAL); break;
        case Step::HostMaximizes: host().changeShowState(surface, HostState::Maximized, kHostMaximized); break;
        case Step::HostMinimizes: host().changeShowState(surface, HostState::Minimized); break;
        case Step::HostRestores: host().changeShowState(surface, HostState::Normal, kHostNormal); break;
        }
        // Pumping after each step lets messages still queued be handled before the next step or
        // the final checks.
        pump();
    }

    // Where a window of this style goes when the program maximises it: the screen, its frame outside.
    RECT programMaximized() const {
        const int frameX = GetSystemMetrics(SM_CXFRAME);
        const int frameY = GetSystemMetrics(SM_CYFRAME);
        // With a frame 4 pixels wide and high this gives -4, -4, 1028, 772.
        return RECT{-frameX, -frameY, kScreenWidth + frameX, kScreenHeight + frameY};
    }

    struct SizeMessage {
        WPARAM type = 0;
        // LOWORD and HIWORD can't give -1, so a window that never received WM_SIZE fails the size
        // checks. The type alone wouldn't show it, since 0 is also SIZE_RESTORED.
        int width = -1, height = -1;
    };
    HWND window = nullptr;
    platform::host::SurfaceId surface = 0;
    SizeMessage lastSize;
};

RECT toRECT(const platform::gfx::Rect& r) { return RECT{r.left, r.top, r.right, r.bottom}; }

TEST_P(ShowStateTest, TheWindowTheProgramAndTheHostAgreeOnTheStateAtTheEnd) {
    const Case& c = GetParam();
    for (const Step step : c.steps) take(step);

    // Both flags come from the single end value, so they are never true together and the order of
    // the conditionals below doesn't matter.
    const bool maximized = c.end == End::Maximized || c.end == End::HostMaximized;
    const bool minimized = c.end == End::Minimized;
    EXPECT_EQ(IsZoomed(window) != FALSE, maximized);
    EXPECT_EQ(IsIconic(window) != FALSE, minimized);
    const HostState hostState = maximized ? HostState::Maximized : minimized ? HostState::Minimized : HostState::Normal;
    EXPECT_EQ(host().surfaceShowState(surface), hostState) << "the host was told another state";

    RECT expected{};
    switch (c.end) {
    case End::Normal: expected = kNormal; break;
    case End::Maximized: expected = programMaximized(); break;
    case End::HostMaximized: expected = toRECT(kHostMaximized); break;
    case End::HostNormal: expected = toRECT(kHostNormal); break;
    // No rectangle is set for a minimised end, because the position checks below are skipped for
    // it.
    case End::Minimized: break;
    }
    RECT rect{};
    GetWindowRect(window, &rect);
    RECT client{};
    GetClientRect(window, &client);
    if (!minimized) {
        // RECT has no equality operator; vectors supply one, and a failure prints all four edges.
        EXPECT_EQ(std::vector<LONG>({rect.left, rect.top, rect.right, rect.bottom}),
                  std::vector<LONG>({expected.left, expected.top, expected.right, expected.bottom}));
        const platform::gfx::Rect onHost = host().surfaceRect(surface);
        EXPECT_EQ(std::vector<LONG>({onHost.left, onHost.top, onHost.right, onHost.bottom}),
                  std::vector<LONG>({rect.left, rect.top, rect.right, rect.bottom}))
            << "the surface is elsewhere";
    }
    // The last WM_SIZE told the state and the client size the window has.
    const WPARAM type = maximized ? SIZE_MAXIMIZED : minimized ? SIZE_MINIMIZED : SIZE_RESTORED;
    EXPECT_EQ(lastSize.type, type);
    // A client rectangle starts at 0, 0, so its right and bottom are the width and height that
    // WM_SIZE carries. This is checked for minimised windows too.
    EXPECT_EQ(lastSize.width, client.right);
    EXPECT_EQ(lastSize.height, client.bottom);
}

// Test names may hold only letters, digits and underscores, so spaces become underscores and
// everything else is dropped, even an underscore already there: "maximise, SW_SHOWNORMAL" becomes
// maximise_SWSHOWNORMAL.
INSTANTIATE_TEST_SUITE_P(Orders, ShowStateTest, ::testing::ValuesIn(kCases), [](const auto& info) {
    std::string name;
    for (const char c : std::string(info.param.name))
        if (std::isalnum(static_cast<unsigned char>(c))) name += c;
        else if (c == ' ') name += '_';
    return name;
});

}  // namespace
