// Clipping by style: a parent with WS_CLIPCHILDREN leaves its children's pixels alone and sends them no
// WM_PAINT when it repaints; one without paints over them and they repaint; a window with
// WS_CLIPSIBLINGS does not paint over the siblings above it.
#include <optional>

#include "platform/gfx/Image.h"
#include "platform/user/MessageSpy.h"
#include "platform/user/WindowManager.h"
#include "tests/support/HeadlessFixture.h"
#include "tests/user/TestWindow.h"

using platform::gfx::Color;
using platform::gfx::Image;
using platform::user::MessageSpy;
using platform::user::WindowManager;

namespace {

const Color kRed{255, 0, 0};
const Color kBlue{0, 0, 255};
const Color kGreen{0, 255, 0};

// Fills the whole client area with one colour on every paint; `seen` (if given) gets the pixel at the
// client's middle as it was when WM_PAINT arrived, before this window painted anything.
testwin::Handler filler(Color color, std::optional<Color>* seen = nullptr) {
    return [color, seen](HWND h, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (m != WM_PAINT) return std::nullopt;
        RECT client;
        GetClientRect(h, &client);
        if (seen) {
            POINT middle{client.right / 2, client.bottom / 2};
            POINT origin{0, 0};
            ClientToScreen(h, &origin);
            RECT outer{};
            GetWindowRect(h, &outer);
            *seen = WindowManager::instance().windowPixels(h).pixel(middle.x + origin.x - outer.left,
                                                                    middle.y + origin.y - outer.top);
        }
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(h, &ps);
        FillRect(dc, &client, CreateSolidBrush(RGB(color.r, color.g, color.b)));
        EndPaint(h, &ps);
        return 0;
    };
}

int paintsOf(const MessageSpy& spy, HWND hwnd) {
    int n = 0;
    for (const auto& r : spy.records())
        if (r.hwnd == hwnd && r.message == WM_PAINT) ++n;
    return n;
}

bool samePixels(const Image& a, const Image& b) {
    if (a.size() != b.size()) return false;
    for (int y = 0; y < a.size().height; ++y)
        for (int x = 0; x < a.size().width; ++x)
            if (a.pixel(x, y) != b.pixel(x, y)) return false;
    return true;
}

Color pixelOf(HWND hwnd, int x, int y) { return WindowManager::instance().windowPixels(hwnd).pixel(x, y); }

class ClippingTest : public testwin::WindowTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        testwin::registerClass(u"ClippingTest", 0, nullptr, reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
    }
};

// Two bordered children side by side, like the dialog's two lists.
TEST_F(ClippingTest, AParentRepaintsOverItsChildrenOnlyWithoutClipChildren) {
    struct Case {
        const char* name;
        DWORD parentStyle;
        int childPaints;  // WM_PAINT to each child after the parent's repaint
        std::optional<Color> underChild;  // what a child found under it when its WM_PAINT came
    };
    const Case cases[] = {
        {"with WS_CLIPCHILDREN", WS_CLIPCHILDREN, 0, std::nullopt},
        {"without", 0, 1, kRed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const HWND parent =
            testwin::create(u"ClippingTest", WS_OVERLAPPED | WS_VISIBLE | c.parentStyle, 0, 0, 300, 200);
        std::optional<Color> seen[2];
        HWND children[2];
        for (int i = 0; i < 2; ++i)
            children[i] = testwin::create(u"ClippingTest", WS_CHILD | WS_VISIBLE | WS_BORDER, 20 + 140 * i, 30, 120,
                                          100, parent, 1 + i, filler(kBlue, &seen[i]));
        pump();
        const Image before[2] = {WindowManager::instance().windowPixels(children[0]),
                                 WindowManager::instance().windowPixels(children[1])};
        seen[0] = seen[1] = std::nullopt;

        testwin::setHandler(parent, filler(kRed));
        MessageSpy spy;
        InvalidateRect(parent, nullptr, TRUE);
        UpdateWindow(parent);
        pump();
        EXPECT_EQ(paintsOf(spy, parent), 1);
        EXPECT_EQ(pixelOf(parent, 5, 5), kRed);
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(paintsOf(spy, children[i]), c.childPaints) << "child " << i;
            EXPECT_EQ(seen[i], c.underChild) << "child " << i;
            // Either untouched or painted again: the children, borders included, look as before.
            EXPECT_TRUE(samePixels(WindowManager::instance().windowPixels(children[i]), before[i])) << "child " << i;
        }
        DestroyWindow(parent);
    }
}

TEST_F(ClippingTest, EraseAndGetDcOfAClipChildrenParentLeaveTheChildrenAlone) {
    // The default procedure erases with the class brush (white) and paints nothing more.
    const HWND parent = testwin::create(u"ClippingTest", WS_OVERLAPPED | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 300, 200);
    const HWND child =
        testwin::create(u"ClippingTest", WS_CHILD | WS_VISIBLE, 20, 30, 100, 80, parent, 1, filler(kBlue));
    pump();
    MessageSpy spy;
    InvalidateRect(parent, nullptr, TRUE);
    UpdateWindow(parent);
    EXPECT_EQ(pixelOf(parent, 5, 5), (Color{255, 255, 255}));
    EXPECT_EQ(pixelOf(child, 50, 40), kBlue);
    EXPECT_EQ(paintsOf(spy, child), 0);

    HDC dc = GetDC(parent);
    RECT all{0, 0, 300, 200};
    FillRect(dc, &all, CreateSolidBrush(RGB(0, 255, 0)));
    RECT clip{};
    EXPECT_EQ(GetClipBox(dc, &clip), COMPLEXREGION);  // the client area less the child
    ReleaseDC(parent, dc);
    EXPECT_EQ(pixelOf(parent, 5, 5), kGreen);
    EXPECT_EQ(pixelOf(child, 50, 40), kBlue);
}

// Asking for all children reaches them through WS_CLIPCHILDREN; asking for none keeps them out even
// without it. Validating reaches the children as invalidating does.
TEST_F(ClippingTest, RedrawWindowChildFlagsOverrideTheStyle) {
    struct Case {
        const char* name;
        DWORD parentStyle;
        UINT flags;
        UINT validateFlags;  // a RedrawWindow of the whole parent after it; 0 for none
        bool childInvalid;
    };
    const Case cases[] = {
        {"clip children, all children", WS_CLIPCHILDREN, RDW_INVALIDATE | RDW_ALLCHILDREN, 0, true},
        {"clip children", WS_CLIPCHILDREN, RDW_INVALIDATE, 0, false},
        {"no clip, no children", 0, RDW_INVALIDATE | RDW_NOCHILDREN, 0, false},
        {"no clip", 0, RDW_INVALIDATE, 0, true},
        {"no clip, validated", 0, RDW_INVALIDATE, RDW_VALIDATE, false},
        {"no clip, validated without the children", 0, RDW_INVALIDATE, RDW_VALIDATE | RDW_NOCHILDREN, true},
        {"clip children, validated", WS_CLIPCHILDREN, RDW_INVALIDATE | RDW_ALLCHILDREN, RDW_VALIDATE, true},
        {"clip children, all validated", WS_CLIPCHILDREN, RDW_INVALIDATE | RDW_ALLCHILDREN,
         RDW_VALIDATE | RDW_ALLCHILDREN, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const HWND parent =
            testwin::create(u"ClippingTest", WS_OVERLAPPED | WS_VISIBLE | c.parentStyle, 0, 0, 300, 200);
        const HWND child = testwin::create(u"ClippingTest", WS_CHILD | WS_VISIBLE, 20, 30, 100, 80, parent, 1);
        pump();
        // Only the part of the parent over the child's left half.
        const RECT part{0, 0, 70, 200};
        RedrawWindow(parent, &part, nullptr, c.flags);
        if (c.validateFlags) RedrawWindow(parent, nullptr, nullptr, c.validateFlags);
        RECT update{};
        EXPECT_EQ(GetUpdateRect(child, &update, FALSE) != FALSE, c.childInvalid);
        if (c.childInvalid) {
            EXPECT_EQ(update.left, 0);
            EXPECT_EQ(update.right, 50);
        }
        EXPECT_EQ(GetUpdateRect(parent, nullptr, FALSE) != FALSE, c.validateFlags == 0);
        DestroyWindow(parent);
    }
}

// The lower of two overlapping siblings repaints; the upper one's pixels over it stay unless the lower
// one (or, for a child of it, its ancestor) does not clip its siblings.
TEST_F(ClippingTest, ALowerSiblingWithClipSiblingsDoesNotPaintOverTheUpperOne) {
    struct Case {
        const char* name;
        DWORD lowerStyle;
        DWORD upperStyle;
        bool viaGrandchild;  // the painting comes from a child of the lower sibling that covers it
        Color overlap;  // the overlapping pixels afterwards
    };
    const Case cases[] = {
        {"clip siblings", WS_CLIPSIBLINGS, 0, false, kBlue},
        {"no clip siblings", 0, 0, false, kRed},
        {"both clip siblings", WS_CLIPSIBLINGS, WS_CLIPSIBLINGS, false, kBlue},
        {"a child of a lower sibling that clips", WS_CLIPSIBLINGS, 0, true, kBlue},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const HWND parent = testwin::create(u"ClippingTest", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 300, 200);
        // Made first, so above the one made after it.
        const HWND upper = testwin::create(u"ClippingTest", WS_CHILD | WS_VISIBLE | c.upperStyle, 80, 60, 100, 80,
                                           parent, 1, filler(kBlue));
        const HWND lower = testwin::create(u"ClippingTest", WS_CHILD | WS_VISIBLE | c.lowerStyle, 20, 20, 100, 80,
                                           parent, 2, filler(kRed));
        const HWND painter = c.viaGrandchild ? testwin::create(u"ClippingTest", WS_CHILD | WS_VISIBLE, 0, 0, 100, 80,
                                                               lower, 3, filler(kRed))
                                             : lower;
        pump();
        ASSERT_EQ(pixelOf(upper, 10, 10), kBlue);  // the upper one on top after the first paint
        MessageSpy spy;
        InvalidateRect(painter, nullptr, TRUE);
        UpdateWindow(painter);
        pump();
        EXPECT_EQ(paintsOf(spy, upper), 0);
        EXPECT_EQ(pixelOf(upper, 10, 10), c.overlap);  // 90,70 in the parent: under both
        EXPECT_EQ(pixelOf(upper, 60, 60), kBlue);  // the upper one alone
        EXPECT_EQ(pixelOf(lower, 10, 10), kRed);  // the lower one alone
        DestroyWindow(parent);
    }
}

// A child that leaves its place, hidden or moved, leaves nothing of its picture there: the parent
// repaints what it uncovers, whether it clips its children or not.
TEST_F(ClippingTest, AChildHiddenOrMovedLeavesNoPictureBehind) {
    struct Case {
        const char* name;
        DWORD parentStyle;
        bool hide;  // else moved 150 pixels right
    };
    const Case cases[] = {
        {"hidden, with WS_CLIPCHILDREN", WS_CLIPCHILDREN, true},
        {"hidden, without", 0, true},
        {"moved, with WS_CLIPCHILDREN", WS_CLIPCHILDREN, false},
        {"moved, without", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const HWND parent = testwin::create(u"ClippingTest", WS_OVERLAPPED | WS_VISIBLE | c.parentStyle, 0, 0, 300, 200,
                                            nullptr, 0, filler(kRed));
        const HWND child =
            testwin::create(u"ClippingTest", WS_CHILD | WS_VISIBLE, 20, 30, 100, 80, parent, 1, filler(kBlue));
        pump();
        ASSERT_EQ(pixelOf(parent, 70, 70), kBlue);
        if (c.hide) ShowWindow(child, SW_HIDE);
        else MoveWindow(child, 170, 30, 100, 80, TRUE);
        pump();
        EXPECT_EQ(pixelOf(parent, 70, 70), kRed) << "the child's picture stayed at its old place";
        EXPECT_EQ(pixelOf(parent, 21, 31), kRed);
        if (!c.hide) {
            EXPECT_EQ(pixelOf(parent, 220, 70), kBlue) << "the child is not at its new place";
        }
        DestroyWindow(parent);
    }
}

// A parent that does not clip its children paints over them; a child updated first, while its parent
// still waits to paint, paints all the same, and is painted again once the parent has painted.
TEST_F(ClippingTest, AChildUpdatedBeforeItsParentPaints) {
    const HWND parent =
        testwin::create(u"ClippingTest", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 300, 200, nullptr, 0, filler(kRed));
    const HWND child =
        testwin::create(u"ClippingTest", WS_CHILD | WS_VISIBLE, 20, 30, 100, 80, parent, 1, filler(kBlue));
    pump();
    testwin::setHandler(child, filler(kGreen));
    InvalidateRect(parent, nullptr, TRUE);
    InvalidateRect(child, nullptr, TRUE);
    MessageSpy spy;
    UpdateWindow(child);
    EXPECT_EQ(paintsOf(spy, child), 1);
    EXPECT_EQ(pixelOf(child, 50, 40), kGreen);
    pump();
    EXPECT_EQ(paintsOf(spy, parent), 1);
    EXPECT_EQ(pixelOf(child, 50, 40), kGreen) << "the parent's paint left the child painted over";
    DestroyWindow(parent);
}

}  // namespace
