// The main dialog, its lists or the About box destroyed while the dialog's own code is running.
#include <gtest/gtest.h>

#include <ostream>

#include "tests/demo/DemoFixture.h"
#include "tests/support/DestroyTap.h"

namespace {

enum class Point { AboutBoxLoop, DialogSize, BetweenTheMoves };
enum class Victim { Dialog, AboutBox, PlainList, FillList, FillHeader };

struct DestroyCase {
    const char* name;
    Point point;
    Victim victim;
};

std::ostream& operator<<(std::ostream& os, const DestroyCase& c) { return os << c.name; }

const DestroyCase kCases[] = {
    // While the About box's modal loop waits for input.
    {"AboutBoxLoop_Dialog", Point::AboutBoxLoop, Victim::Dialog},
    {"AboutBoxLoop_AboutBox", Point::AboutBoxLoop, Victim::AboutBox},
    {"AboutBoxLoop_FillList", Point::AboutBoxLoop, Victim::FillList},
    // The dialog's WM_SIZE, before its OnSize runs.
    {"DialogSize_Dialog", Point::DialogSize, Victim::Dialog},
    {"DialogSize_FillList", Point::DialogSize, Victim::FillList},
    // OnSize between its two MoveWindow calls: the plain list's WM_SIZE.
    {"BetweenTheMoves_Dialog", Point::BetweenTheMoves, Victim::Dialog},
    {"BetweenTheMoves_PlainList", Point::BetweenTheMoves, Victim::PlainList},
    {"BetweenTheMoves_FillList", Point::BetweenTheMoves, Victim::FillList},
    {"BetweenTheMoves_FillHeader", Point::BetweenTheMoves, Victim::FillHeader},
};

HWND headerOf(HWND list) { return reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0)); }

class DestroyedWhileRunningTest : public MainDialogTest, public ::testing::WithParamInterface<DestroyCase> {
protected:
    HWND victimFor(Victim victim, HWND about) const {
        switch (victim) {
        case Victim::Dialog: return dialog();
        case Victim::AboutBox: return about;
        case Victim::PlainList: return plainList();
        case Victim::FillList: return fillList();
        case Victim::FillHeader: return headerOf(fillList());
        }
        return nullptr;
    }

    void resizeDialog(int grow) {
        RECT rc{};
        GetClientRect(dialog(), &rc);
        setClientSize(dialog(), rc.right + grow, rc.bottom);
        pump();
    }
};

TEST_P(DestroyedWhileRunningTest, DestroyedWindowsAreRefusedAndTheRestStillWork) {
    const DestroyCase& c = GetParam();
    const HWND dlg = dialog();
    const HWND plain = plainList();
    const HWND fill = fillList();
    const HWND fillHeader = headerOf(fill);
    HWND about = nullptr;
    HWND victim = nullptr;

    if (c.point == Point::AboutBoxLoop) {
        script().then([&](ScriptedHost&) {
            const auto boxes = windowsTitled(u"About Pelliton");
            ASSERT_EQ(boxes.size(), 1u);
            about = boxes.front();
            victim = victimFor(c.victim, about);
            DestroyWindow(victim);
        });
        // A box that is still up once the loop has taken the destruction in is closed by Escape (a
        // loop that finds no more input would end on its own).
        script().then([&](ScriptedHost& host) {
            if (c.victim != Victim::AboutBox && c.victim != Victim::Dialog) {
                EXPECT_TRUE(IsWindow(about)) << "the box went with a window it does not own";
            }
            host.keyDown(VK_ESCAPE);
            host.keyUp(VK_ESCAPE);
        });
        // Returns only once the box's loop has ended.
        SendMessageW(dlg, WM_SYSCOMMAND, IDM_ABOUTBOX, 0);
        pump();
        EXPECT_EQ(script().stepsLeft(), 0u);
        ASSERT_NE(about, nullptr);
        EXPECT_FALSE(IsWindow(about));
        EXPECT_TRUE(windowsTitled(u"About Pelliton").empty());
    } else {
        victim = victimFor(c.victim, nullptr);
        DestroyTap tap(c.point == Point::DialogSize ? dlg : plain, WM_SIZE, 0, -1, victim);
        resizeDialog(40);
        EXPECT_TRUE(tap.fired()) << "the point was never reached";
    }

    // Idle: nothing is left queued but the quit that the end of the main window posts.
    MSG msg;
    if (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        EXPECT_EQ(msg.message, static_cast<UINT>(WM_QUIT)) << "the loop did not go idle";
        EXPECT_EQ(c.victim, Victim::Dialog);
    }
    EXPECT_FALSE(PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(GetCapture(), nullptr);

    // The victim and everything it held are refused.
    std::vector<HWND> gone{victim};
    if (c.victim == Victim::Dialog) gone.insert(gone.end(), {plain, fill, fillHeader});
    if (c.victim == Victim::FillList) gone.push_back(fillHeader);
    for (HWND hwnd : gone) {
        EXPECT_FALSE(IsWindow(hwnd));
        EXPECT_EQ(SendMessageW(hwnd, LVM_GETCOLUMNWIDTH, 0, 0), 0);
        EXPECT_EQ(SendMessageW(hwnd, WM_GETDLGCODE, 0, 0), 0);
    }
    if (c.victim == Victim::Dialog) {
        EXPECT_EQ(m_dlg.GetSafeHwnd(), nullptr) << "the dialog object let go of its window";
        return;
    }

    // What is left still works: the dialog takes input, a resize refits both lists while both are
    // there (the dialog lays out only a pair), and a list left alone still fills its last column.
    EXPECT_TRUE(IsWindowEnabled(dlg));
    resizeDialog(-60);
    for (HWND list : {plain, fill}) {
        if (!IsWindow(list) || !IsWindow(headerOf(list))) continue;
        const int last = static_cast<int>(SendMessageW(headerOf(list), HDM_GETITEMCOUNT, 0, 0)) - 1;
        if (!IsWindow(plain) || !IsWindow(fill))
            SendMessageW(list, LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(last), MAKELPARAM(LVSCW_AUTOSIZE_USEHEADER, 0));
        EXPECT_EQ(columnsTotal(list), clientWidth(list));
    }
}

INSTANTIATE_TEST_SUITE_P(Points, DestroyedWhileRunningTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

// OnSize asked the plain list for its header after the first move, from whose WM_SIZE a handler had
// destroyed the list: the framework gave no header, and OnSize called through the null pointer.
TEST_F(MainDialogTest, DialogSizeAskedADestroyedPlainListForItsHeader) {
    const HWND plain = plainList();
    {
        DestroyTap tap(plain, WM_SIZE, 0, -1, plain);
        RECT rc{};
        GetClientRect(dialog(), &rc);
        setClientSize(dialog(), rc.right + 40, rc.bottom);
        pump();
        ASSERT_TRUE(tap.fired());
    }
    EXPECT_FALSE(IsWindow(plain));
    EXPECT_TRUE(IsWindow(fillList()));
    EXPECT_EQ(columnsTotal(fillList()), clientWidth(fillList()));
}
