// Clicks and activation under real input: NM_CLICK, NM_DBLCLK, NM_RCLICK and LVN_ITEMACTIVATE,
// each with the NMITEMACTIVATE the parent receives.
#include <functional>
#include <vector>

#include "tests/comctl/ListViewFixture.h"

namespace listview_test {
namespace {

// One click or activation notification as the parent saw it.
struct Activation {
    UINT code = 0;
    int item = -1;
    int subItem = -1;
    POINT point{};
    LPARAM data = 0;
    UINT keys = 0;
    friend bool operator==(const Activation& a, const Activation& b) {
        return a.code == b.code && a.item == b.item && a.subItem == b.subItem && a.point.x == b.point.x &&
               a.point.y == b.point.y && a.data == b.data && a.keys == b.keys;
    }
    friend std::ostream& operator<<(std::ostream& out, const Activation& a) {
        return out << "{code " << static_cast<int>(a.code) << ", item " << a.item << ", sub-item " << a.subItem
                   << ", at " << a.point.x << "," << a.point.y << ", data " << a.data << ", keys " << a.keys << "}";
    }
};

class ListViewActivate : public ListViewTest {
public:
    void SetUp() override {
        ListViewTest::SetUp();
        build();
    }
    // Five rows with data 100 + row: the client has room below them.
    void build() {
        if (m_list) DestroyWindow(m_list);
        ASSERT_NE(createList(), nullptr);
        send(LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LVS_EX_FULLROWSELECT);
        addColumns({100, 100, 100});
        addRows(kRows);
        for (int row = 0; row < kRows; ++row) {
            LVITEMW item{};
            item.mask = LVIF_PARAM;
            item.iItem = row;
            item.lParam = 100 + row;
            send(LVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&item));
        }
        m_answer = [this](const NMHDR& header) -> LRESULT {
            if (header.code == NM_CLICK || header.code == NM_DBLCLK || header.code == NM_RCLICK ||
                header.code == LVN_ITEMACTIVATE) {
                const auto& r = reinterpret_cast<const NMITEMACTIVATE&>(header);
                m_seen.push_back({r.hdr.code, r.iItem, r.iSubItem, r.ptAction, r.lParam, r.uKeyFlags});
            }
            return 0;
        };
        // Away from any earlier press, so that no gesture pairs into a double-click by chance.
        host().advanceTime(1000);
        pump();
        m_seen.clear();
    }
    void rightClick(int x, int y) {
        moveTo(m_list, x, y);
        host().mouseDown(platform::host::MouseButton::Right);
        pump();
        host().mouseUp(platform::host::MouseButton::Right);
        pump();
    }

    using HeadlessTest::click;
    using HeadlessTest::doubleClick;
    using HeadlessTest::host;
    using HeadlessTest::key;
    using HeadlessTest::pump;

    static constexpr int kRows = 5;
    std::vector<Activation> m_seen;
};

struct GestureCase {
    const char* name;
    std::function<void(ListViewActivate&)> gesture;
    std::function<std::vector<Activation>(ListViewActivate&)> expected;
};

TEST_F(ListViewActivate, EachGestureTellsTheParentWithItsRecord) {
    const std::vector<GestureCase> cases = {
        {"a click on a sub-item", [](auto& t) { t.click(t.m_list, 150, t.rowMiddle(2)); },
         [](auto& t) {
             return std::vector<Activation>{{NM_CLICK, 2, 1, {150, t.rowMiddle(2)}, 102, 0}};
         }},
        {"a click below the rows", [](auto& t) { t.click(t.m_list, 50, 180); },
         [](auto&) {
             return std::vector<Activation>{{NM_CLICK, -1, 0, {50, 180}, 0, 0}};
         }},
        {"a double-click activates its row", [](auto& t) { t.doubleClick(t.m_list, 250, t.rowMiddle(3)); },
         [](auto& t) {
             const POINT at{250, t.rowMiddle(3)};
             return std::vector<Activation>{
                 {NM_CLICK, 3, 2, at, 103, 0}, {NM_DBLCLK, 3, 2, at, 103, 0}, {LVN_ITEMACTIVATE, 3, 2, at, 103, 0}};
         }},
        {"a double-click below the rows activates nothing", [](auto& t) { t.doubleClick(t.m_list, 50, 180); },
         [](auto&) {
             return std::vector<Activation>{{NM_CLICK, -1, 0, {50, 180}, 0, 0}, {NM_DBLCLK, -1, 0, {50, 180}, 0, 0}};
         }},
        {"a right-click", [](auto& t) { t.rightClick(40, t.rowMiddle(4)); },
         [](auto& t) {
             return std::vector<Activation>{{NM_RCLICK, 4, 0, {40, t.rowMiddle(4)}, 104, 0}};
         }},
        {"a shift-click carries its key",
         [](auto& t) {
             t.host().keyDown(VK_SHIFT, platform::host::ModShift);
             t.click(t.m_list, 40, t.rowMiddle(1));
             t.host().keyUp(VK_SHIFT);
             t.pump();
         },
         [](auto& t) {
             return std::vector<Activation>{{NM_CLICK, 1, 0, {40, t.rowMiddle(1)}, 101, LVKF_SHIFT}};
         }},
        {"Enter activates the focused row",
         [](auto& t) {
             t.click(t.m_list, 40, t.rowMiddle(1));
             t.key(VK_DOWN);
             t.m_seen.clear();
             t.key(VK_RETURN);
         },
         [](auto&) {
             return std::vector<Activation>{{LVN_ITEMACTIVATE, 2, 0, {0, 0}, 102, 0}};
         }},
        {"Enter with no focused row activates nothing",
         [](auto& t) {
             SetFocus(t.m_list);
             t.key(VK_RETURN);
         },
         [](auto&) { return std::vector<Activation>{}; }},
    };
    for (const GestureCase& c : cases) {
        SCOPED_TRACE(c.name);
        build();
        c.gesture(*this);
        EXPECT_EQ(m_seen, c.expected(*this));
    }
}

TEST_F(ListViewActivate, AReleaseWithoutAPressInTheListIsNoClick) {
    // Pressed on the parent, released over the list.
    moveTo(m_parent, 5, 5);
    host().mouseDown();
    pump();
    moveTo(m_list, 150, rowMiddle(1));
    host().mouseUp();
    pump();
    EXPECT_TRUE(m_seen.empty());
}

TEST_F(ListViewActivate, TheParentSeesTheNewSelectionWhenItHearsOfTheClick) {
    int selectedWhenTold = -2;
    const auto record = m_answer;
    m_answer = [&](const NMHDR& header) -> LRESULT {
        if (header.code == NM_CLICK)
            selectedWhenTold = static_cast<int>(send(LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
        return record(header);
    };
    click(m_list, 150, rowMiddle(3));
    EXPECT_EQ(selectedWhenTold, 3);
}

}  // namespace
}  // namespace listview_test
