// The update area is a region: invalidations add to it, a partial validate removes only what it covers,
// BeginPaint clips to it and reports its bounds, and region objects name areas for all of these.
#include <optional>
#include <vector>

#include "platform/gfx/Canvas.h"
#include "platform/user/MessageSpy.h"
#include "platform/user/WindowManager.h"
#include "tests/support/HeadlessFixture.h"
#include "tests/user/TestWindow.h"

using platform::gfx::Color;
using platform::user::MessageSpy;
using platform::user::WindowManager;

namespace {

// Finds out which pixels of a window get repainted by painting it blue, marking areas, painting it
// red and reading pixels back. The filler handler fills the whole client area on each WM_PAINT and
// stores rcPaint and fErase in the fixture, so where red appears is decided by the clip and not by
// what the handler draws. The blue paint must be finished before the red handler is installed.
// Other tests check the region objects themselves: how they combine and how dead handles are
// refused.
const Color kRed{255, 0, 0};
const Color kBlue{0, 0, 255};
const Color kWhite{255, 255, 255};

const RECT kA{10, 10, 30, 30};
const RECT kB{60, 40, 80, 60};
const POINT kInA{20, 20};
const POINT kInB{70, 50};
const POINT kBetween{45, 35};  // inside the bounds of A and B, in neither

bool sameRect(const RECT& a, const RECT& b) { return EqualRect(&a, &b) != FALSE; }

// Counts over the spy's whole record, so a second call after more painting gives the total so far,
// not just what is new.
int countOf(const MessageSpy& spy, HWND hwnd, UINT message) {
    int n = 0;
    for (const auto& r : spy.records())
        if (r.hwnd == hwnd && r.message == message) ++n;
    return n;
}

// A top-level window painted blue once; from then on each paint fills its whole client area red, so
// that only the pixels of the update region turn red.
class UpdateRegionTest : public testwin::WindowTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        // A class brush may be given as a system colour index plus one in place of a real brush
        // handle. The last test sees this brush as white.
        testwin::registerClass(u"UpdateRegionTest", 0, nullptr, reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
        top =
            testwin::create(u"UpdateRegionTest", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 200, 100, nullptr, 0, filler(kBlue));
        // The first paint has to happen here, while the blue handler is still in place; swapped
        // earlier, the window would start out red.
        pump();
        testwin::setHandler(top, filler(kRed));
    }
    testwin::Handler filler(Color color) {
        // The colour is copied into the handler, but this is captured as a pointer, so the handler
        // must not run after the fixture is gone.
        return [this, color](HWND h, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
            if (m != WM_PAINT) return std::nullopt;
            PAINTSTRUCT ps;
            // BeginPaint also validates the update region, so without it the window would go on
            // asking to be painted.
            HDC dc = BeginPaint(h, &ps);
            lastPaint = ps.rcPaint;
            lastErase = ps.fErase;
            RECT client;
            GetClientRect(h, &client);
            FillRect(dc, &client, CreateSolidBrush(RGB(color.r, color.g, color.b)));
            EndPaint(h, &ps);
            return 0;
        };
    }
    Color at(POINT p) const { return WindowManager::instance().windowPixels(top).pixel(p.x, p.y); }
    int paints() const { return WindowManager::instance().paintCount(top); }

    HWND top = nullptr;
    // Holds the values of the most recent paint, the one in SetUp included, so a test must cause a
    // paint of its own before reading them.
    RECT lastPaint{};
    BOOL lastErase = TRUE;
};

TEST_F(UpdateRegionTest, PartialValidateLeavesTheRestOfTheRegionToPaint) {
    struct Case {
        const char* name;
        std::optional<RECT> validated;  // nullopt: ValidateRect(NULL)
        bool paints;
        // The bounds of what is left. Validating 10,10-20,30 leaves 20,10-30,30 of A and all of B
        // at 60,40-80,60, which together span 20,10-80,60.
        RECT rcPaint;
        std::vector<POINT> red, blue;
    };
    const Case cases[] = {
        {"validating one rectangle leaves the other", kA, true, kB, {kInB}, {kInA, kBetween}},
        {"validating half of one leaves its other half",
         RECT{10, 10, 20, 30},
         true,
         RECT{20, 10, 80, 60},
         {{25, 20}, kInB},
         {{15, 20}, kBetween}},
        {"validating a rectangle over both leaves nothing", RECT{0, 0, 100, 100}, false, {}, {}, {kInA, kInB}},
        {"validating all leaves nothing", std::nullopt, false, {}, {}, {kInA, kInB}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case left red pixels, so the whole window is painted blue again.
        // Invalidating without erase keeps the white class brush out of the picture.
        testwin::setHandler(top, filler(kBlue));
        InvalidateRect(top, nullptr, FALSE);
        UpdateWindow(top);
        testwin::setHandler(top, filler(kRed));

        InvalidateRect(top, &kA, FALSE);
        InvalidateRect(top, &kB, FALSE);
        // A null rectangle means the whole client area, which is how the case without a rectangle
        // validates all.
        ValidateRect(top, c.validated ? &*c.validated : nullptr);
        RECT update{};
        EXPECT_EQ(GetUpdateRect(top, &update, FALSE) != FALSE, c.paints);
        if (c.paints) {
            EXPECT_TRUE(sameRect(update, c.rcPaint));
        }

        // UpdateWindow sends WM_PAINT only when something is left to paint, so the count must
        // stand still in the cases that validated everything.
        const int before = paints();
        UpdateWindow(top);
        EXPECT_EQ(paints(), before + (c.paints ? 1 : 0));
        if (c.paints) {
            EXPECT_TRUE(sameRect(lastPaint, c.rcPaint));
        }
        for (POINT p : c.red) EXPECT_EQ(at(p), kRed) << p.x << "," << p.y;
        for (POINT p : c.blue) EXPECT_EQ(at(p), kBlue) << p.x << "," << p.y;
        // Painting used up the region; otherwise the remainder would leak into the next case. With
        // a null rectangle the call only tells whether there is an update area.
        EXPECT_FALSE(GetUpdateRect(top, nullptr, FALSE));
    }
}

TEST_F(UpdateRegionTest, TheUpdateAreaIsTheUnionOfItsRectanglesNotTheirBounds) {
    InvalidateRect(top, &kA, FALSE);
    InvalidateRect(top, &kB, FALSE);
    RECT bounds{};
    ASSERT_TRUE(GetUpdateRect(top, &bounds, FALSE));
    EXPECT_TRUE(sameRect(bounds, RECT{10, 10, 80, 60}));

    // GetUpdateRgn writes into a region that exists already, so an empty one is made to receive
    // the copy.
    HRGN update = CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(GetUpdateRgn(top, update, FALSE), COMPLEXREGION);
    EXPECT_TRUE(PtInRegion(update, kInA.x, kInA.y));
    EXPECT_TRUE(PtInRegion(update, kInB.x, kInB.y));
    // The point 45,35 lies within the bounds 10,10-80,60, but A ends at x = 30 and B begins at x =
    // 60.
    EXPECT_FALSE(PtInRegion(update, kBetween.x, kBetween.y));
    EXPECT_TRUE(DeleteObject(update));

    UpdateWindow(top);
    EXPECT_TRUE(sameRect(lastPaint, bounds));  // rcPaint: the region's bounds
    EXPECT_EQ(at(kInA), kRed);
    EXPECT_EQ(at(kInB), kRed);
    EXPECT_EQ(at(kBetween), kBlue);  // the DC's clip is the region itself
}

// Each way of naming an area by a region object invalidates just that area.
TEST_F(UpdateRegionTest, RegionObjectsNameTheAreaToInvalidateOrValidate) {
    struct Case {
        const char* name;
        void (*act)(HWND, HRGN);
    };
    const Case cases[] = {
        {"InvalidateRgn", [](HWND h, HRGN r) { InvalidateRgn(h, r, FALSE); }},
        {"RedrawWindow with a region", [](HWND h, HRGN r) { RedrawWindow(h, nullptr, r, RDW_INVALIDATE); }},
        {"ValidateRgn of the rest",
         [](HWND h, HRGN r) {
             // Works from the other side: everything is invalidated, then the client area minus r
             // is validated, so exactly r remains. The 200 by 100 rectangle has the size given to
             // the window in SetUp.
             InvalidateRect(h, nullptr, FALSE);
             HRGN rest = CreateRectRgn(0, 0, 200, 100);
             CombineRgn(rest, rest, r, RGN_DIFF);
             ValidateRgn(h, rest);
             DeleteObject(rest);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testwin::setHandler(top, filler(kBlue));
        InvalidateRect(top, nullptr, FALSE);
        UpdateWindow(top);
        testwin::setHandler(top, filler(kRed));

        HRGN area = CreateRectRgnIndirect(&kA);
        HRGN b = CreateRectRgnIndirect(&kB);
        ASSERT_EQ(CombineRgn(area, area, b, RGN_OR), COMPLEXREGION);
        c.act(top, area);
        // Both regions are deleted before the paint, so the update area must not depend on the
        // caller's handles staying alive.
        DeleteObject(area);
        DeleteObject(b);
        UpdateWindow(top);
        EXPECT_EQ(at(kInA), kRed);
        EXPECT_EQ(at(kInB), kRed);
        EXPECT_EQ(at(kBetween), kBlue);
        // This point lies outside the bounds of both rectangles and would turn red if a call had
        // invalidated the whole window.
        EXPECT_EQ(at(POINT{150, 80}), kBlue);
    }
}

TEST_F(UpdateRegionTest, RegionObjectsCombineAsTheModeSays) {
    struct Case {
        const char* name;
        int mode;
        // The kind tells one rectangle from several. A minus B loses only the corner 5,5-10,10, so
        // it is an L shape, complex, whose box is still 0,0-10,10.
        int kind;
        RECT box;
        // Right and bottom edges do not belong to a region, which is why 10,10 is outside a copy
        // of A while 0,0 is inside.
        std::vector<POINT> inside, outside;
    };
    // A is 0,0-10,10 and B is 5,5-15,15.
    const Case cases[] = {
        {"and", RGN_AND, SIMPLEREGION, {5, 5, 10, 10}, {{5, 5}, {9, 9}}, {{2, 2}, {12, 12}}},
        {"or", RGN_OR, COMPLEXREGION, {0, 0, 15, 15}, {{2, 2}, {12, 12}, {7, 7}}, {{12, 2}, {2, 12}}},
        {"xor", RGN_XOR, COMPLEXREGION, {0, 0, 15, 15}, {{2, 2}, {12, 12}}, {{7, 7}, {12, 2}}},
        {"diff", RGN_DIFF, COMPLEXREGION, {0, 0, 10, 10}, {{2, 2}, {9, 4}}, {{7, 7}, {12, 12}}},
        {"copy", RGN_COPY, SIMPLEREGION, {0, 0, 10, 10}, {{7, 7}, {0, 0}}, {{10, 10}, {12, 12}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HRGN a = CreateRectRgn(0, 0, 10, 10);
        HRGN b = CreateRectRgn(15, 15, 5, 5);  // corners in either order
        // CombineRgn replaces the contents of an existing region and makes none itself, so the
        // target needs a valid handle first.
        HRGN result = CreateRectRgn(0, 0, 0, 0);
        EXPECT_EQ(CombineRgn(result, a, b, c.mode), c.kind);
        RECT box{};
        EXPECT_EQ(GetRgnBox(result, &box), c.kind);
        EXPECT_TRUE(sameRect(box, c.box));
        for (POINT p : c.inside) EXPECT_TRUE(PtInRegion(result, p.x, p.y)) << p.x << "," << p.y;
        for (POINT p : c.outside) EXPECT_FALSE(PtInRegion(result, p.x, p.y)) << p.x << "," << p.y;
        for (HRGN r : {a, b, result}) EXPECT_TRUE(DeleteObject(r));
    }
}

TEST_F(UpdateRegionTest, RegionObjectsRefuseStaleHandlesAndBadModes) {
    HRGN a = CreateRectRgn(0, 0, 10, 10);
    HRGN b = CreateRectRgn(20, 0, 30, 10);
    // The gap touches both rectangles, but a ends before x = 10 and the gap ends before b begins
    // at x = 20, so sharing an edge is no overlap. The second rectangle reaches into a from x = 5
    // to 10.
    const RECT gap{10, 0, 20, 10};
    const RECT overlapping{5, 5, 25, 6};
    EXPECT_FALSE(RectInRegion(a, &gap));
    EXPECT_TRUE(RectInRegion(a, &overlapping));
    // The refused mode must leave a as it was; the EqualRgn checks below still rely on it being
    // 0,0-10,10.
    EXPECT_EQ(CombineRgn(a, a, b, 99), ERROR);
    // Moves b from 20,0-30,10 to 0,5-10,15, the same size as a but 5 lower, so the two are not yet
    // equal.
    EXPECT_EQ(OffsetRgn(b, -20, 5), SIMPLEREGION);
    EXPECT_FALSE(EqualRgn(a, b));
    EXPECT_TRUE(SetRectRgn(b, 0, 0, 10, 10));
    EXPECT_TRUE(EqualRgn(a, b));

    // From here on b is a stale handle. It last covered 0,0-10,10, so the point 5,5 and the
    // overlapping rectangle would both hit if its old contents were still consulted.
    EXPECT_TRUE(DeleteObject(b));
    RECT box{1, 1, 1, 1};
    EXPECT_EQ(CombineRgn(a, a, b, RGN_OR), ERROR);
    EXPECT_EQ(GetRgnBox(b, &box), ERROR);
    EXPECT_FALSE(PtInRegion(b, 5, 5));
    EXPECT_FALSE(RectInRegion(b, &overlapping));
    EXPECT_FALSE(SetRectRgn(b, 0, 0, 1, 1));
    EXPECT_FALSE(InvalidateRgn(top, b, FALSE));
    // A dead region must not be taken for a null one, which would mean the whole client area.
    EXPECT_FALSE(RedrawWindow(top, nullptr, b, RDW_INVALIDATE));
    EXPECT_EQ(GetUpdateRgn(top, b, FALSE), ERROR);
    EXPECT_FALSE(GetUpdateRect(top, nullptr, FALSE));  // nothing was invalidated by the refused calls
    EXPECT_EQ(CreateRectRgnIndirect(nullptr), nullptr);
    EXPECT_TRUE(DeleteObject(a));
}

TEST_F(UpdateRegionTest, GetUpdateRectWithEraseErasesNowAndOnlyWhatIsToPaint) {
    InvalidateRect(top, &kA, TRUE);
    MessageSpy spy;
    RECT update{};
    ASSERT_TRUE(GetUpdateRect(top, &update, TRUE));
    EXPECT_EQ(countOf(spy, top, WM_ERASEBKGND), 1);
    EXPECT_EQ(at(kInA), kWhite);  // the class brush, at once
    EXPECT_EQ(at(kBetween), kBlue);  // clipped to the update region
    UpdateWindow(top);
    EXPECT_EQ(countOf(spy, top, WM_ERASEBKGND), 1);  // not a second time in BeginPaint
    EXPECT_FALSE(lastErase);
    // Erasing early does not validate: A was still waiting to be painted, and UpdateWindow turned
    // it from white to red.
    EXPECT_EQ(at(kInA), kRed);
}

}  // namespace
