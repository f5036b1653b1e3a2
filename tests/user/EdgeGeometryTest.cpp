// A caller's places and sizes at an int's edge: the window stops at the edge instead of wrapping, and
// ordinary values keep their results exactly. The sanitizer preset stops at any overflow here.
#include <climits>
#include <ostream>
#include <string>

#include "tests/support/HeadlessFixture.h"
#include "tests/user/TestWindow.h"

namespace {

// The parent's client starts at (100, 50) on the screen; the child starts at (10, 20), 200 x 100.
constexpr int kOriginX = 100;
constexpr int kOriginY = 50;

struct EdgeCase {
    const char* name;
    bool move;  // MoveWindow, else SetWindowPos with SWP_NOMOVE
    int x, y, cx, cy;
    RECT onScreen;  // as asked, or as far as an int goes
    SIZE client;
};

// Named by its case in test listings and failure messages.
void PrintTo(const EdgeCase& c, std::ostream* os) { *os << c.name; }

class EdgeGeometry : public testwin::WindowTest, public ::testing::WithParamInterface<EdgeCase> {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        testwin::registerClass(u"EdgeGeoTest");
        m_parent = testwin::create(u"EdgeGeoTest", WS_POPUP | WS_VISIBLE, kOriginX, kOriginY, 400, 300);
        m_child = testwin::create(u"EdgeGeoTest", WS_CHILD | WS_VISIBLE, 10, 20, 200, 100, m_parent, 1);
        ASSERT_NE(m_child, nullptr);
    }
    HWND m_parent = nullptr;
    HWND m_child = nullptr;
};

TEST_P(EdgeGeometry, TheChildEndsWhereAnIntEnds) {
    const EdgeCase& c = GetParam();
    if (c.move) ASSERT_TRUE(MoveWindow(m_child, c.x, c.y, c.cx, c.cy, TRUE));
    else ASSERT_TRUE(SetWindowPos(m_child, nullptr, c.x, c.y, c.cx, c.cy, SWP_NOMOVE | SWP_NOZORDER));
    pump();

    RECT rect{};
    ASSERT_TRUE(GetWindowRect(m_child, &rect));
    EXPECT_EQ(rect.left, c.onScreen.left);
    EXPECT_EQ(rect.top, c.onScreen.top);
    EXPECT_EQ(rect.right, c.onScreen.right);
    EXPECT_EQ(rect.bottom, c.onScreen.bottom);
    RECT client{};
    ASSERT_TRUE(GetClientRect(m_child, &client));
    EXPECT_EQ(client.right, c.client.cx);
    EXPECT_EQ(client.bottom, c.client.cy);

    // The conversions meet at the same corner, and come back from it as far as an int goes.
    POINT corner{0, 0};
    ASSERT_TRUE(ClientToScreen(m_child, &corner));
    EXPECT_EQ(corner.x, c.onScreen.left);
    EXPECT_EQ(corner.y, c.onScreen.top);
    ASSERT_TRUE(ScreenToClient(m_child, &corner));
    EXPECT_EQ(corner.x, 0);
    POINT far{INT_MIN, INT_MAX};
    ASSERT_NE(MapWindowPoints(m_child, nullptr, &far, 1), 0);
    EXPECT_EQ(far.x, c.onScreen.left < 0 ? INT_MIN : INT_MIN + c.onScreen.left);
    EXPECT_EQ(far.y, c.onScreen.top > 0 ? INT_MAX : INT_MAX + c.onScreen.top);
}

constexpr int kLeft = kOriginX + 10;  // the child's place on the screen before the request
constexpr int kTop = kOriginY + 20;

INSTANTIATE_TEST_SUITE_P(
    Requests, EdgeGeometry,
    ::testing::Values(
        EdgeCase{"OrdinaryMove",
                 true,
                 -30,
                 40,
                 70,
                 80,
                 {kOriginX - 30, kOriginY + 40, kOriginX + 40, kOriginY + 120},
                 {70, 80}},
        EdgeCase{"OrdinarySize", false, 0, 0, 70, 80, {kLeft, kTop, kLeft + 70, kTop + 80}, {70, 80}},
        EdgeCase{"MoveToIntMin",
                 true,
                 INT_MIN,
                 INT_MIN,
                 50,
                 60,
                 {INT_MIN + kOriginX, INT_MIN + kOriginY, INT_MIN + kOriginX + 50, INT_MIN + kOriginY + 60},
                 {50, 60}},
        EdgeCase{"MoveToIntMax", true, INT_MAX, INT_MAX, 50, 60, {INT_MAX, INT_MAX, INT_MAX, INT_MAX}, {0, 0}},
        EdgeCase{"SizeToIntMaxRightOfZero",
                 false,
                 0,
                 0,
                 INT_MAX,
                 INT_MAX,
                 {kLeft, kTop, INT_MAX, INT_MAX},
                 {INT_MAX - 10, INT_MAX - 20}},
        EdgeCase{"MoveToIntMinAtIntMaxSize",
                 true,
                 INT_MIN,
                 0,
                 INT_MAX,
                 10,
                 {INT_MIN + kOriginX, kOriginY, kOriginX - 1, kOriginY + 10},
                 {INT_MAX, 10}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
