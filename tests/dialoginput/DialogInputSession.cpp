// DialogInputSession: the world the dialog runs in, the idle callback that checks and steps, the spy
// that bounds the traffic, and the invariants of the dialog over those of its lists.
#include "tests/dialoginput/DialogInputSession.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "demo/PellitonDlg.h"
#include "demo/res/PellitonResources.h"
#include "platform/user/MessageSpy.h"
#include "platform/user/WindowManager.h"
#include "tests/dialoginput/DialogInputActions.h"
#include "tests/dialoginput/DialogInputHost.h"
#include "tests/invariants/ListInvariants.h"

using platform::user::WindowManager;

namespace {

// Set PELLITON_DIALOG_INPUT_TRACE to see every step as it runs: the last line before a crash names
// the step that made it.
bool traceWanted() {
    static const bool wanted = std::getenv("PELLITON_DIALOG_INPUT_TRACE") != nullptr;
    return wanted;
}

// The program's dialog, with the column-fill list's drag state open to the checks.
class DialogUnderInput : public CPellitonDlg {
public:
    using CPellitonDlg::m_listFill;
};

class TrackingState : public CSpanfillCtrl {
public:
    static bool tracking(const CSpanfillCtrl& list) { return list.*(&TrackingState::m_bTracking) != FALSE; }
};

std::vector<int> columnWidths(HWND list) {
    std::vector<int> widths;
    const int count = listColumnCount(list);
    for (int i = 0; i < count; ++i)
        widths.push_back(static_cast<int>(SendMessageW(list, LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(i), 0)));
    return widths;
}

// Counts each step's messages and watches their nesting; a storm never comes back to an idle moment,
// so it is reported from here, with the steps that led to it.
class TrafficSpy : public platform::user::MessageSpy {
public:
    explicit TrafficSpy(DialogInputOutcome& outcome) : m_outcome(outcome) {}

    void record(const platform::user::SpyRecord& record) override {
        ++m_messages;
        m_outcome.deepestNesting = std::max(m_outcome.deepestNesting, record.depth);
        if (record.depth > DialogInputSession::kMaxNesting)
            storm("messages nested " + std::to_string(record.depth) + " deep", record);
        if (m_messages > DialogInputSession::kMaxMessagesPerStep)
            storm(std::to_string(m_messages) + " messages without the loop going idle", record);
    }
    // At an idle moment: the step's traffic is over.
    void idle() {
        m_outcome.busiestStep = std::max(m_outcome.busiestStep, m_messages);
        m_messages = 0;
    }

private:
    [[noreturn]] void storm(const std::string& what, const platform::user::SpyRecord& record) {
        m_outcome.violation = what + " (the last one 0x" + hex(record.message) + ")";
        m_outcome.failedStep = static_cast<int>(m_outcome.steps.size()) - 1;
        std::fprintf(stderr, "%s", m_outcome.report().c_str());
        std::abort();
    }
    static std::string hex(unsigned value) {
        char text[16];
        std::snprintf(text, sizeof text, "%04x", value);
        return text;
    }

    DialogInputOutcome& m_outcome;
    int m_messages = 0;
};

class Session {
public:
    Session(DialogInputHost& host, std::span<const std::uint8_t> bytes, DialogInputOutcome& outcome)
        : m_host(host), m_in(bytes), m_actions(host, m_in), m_outcome(outcome), m_spy(outcome) {}

    void run() {
        m_host.onIdle([this] { return idle(); });
        AfxGetApp()->m_pMainWnd = &m_dlg;
        m_dlg.DoModal();
        AfxGetApp()->m_pMainWnd = nullptr;
        m_host.onIdle(nullptr);
    }

private:
    // Checks what the last step left, then runs the next one; false ends the session.
    bool idle() {
        m_spy.idle();
        if (!m_outcome.violation.empty()) return false;
        const HWND dialog = m_dlg.GetSafeHwnd();
        if (!dialog) return false;
        std::string broken = check(DialogScene::of(dialog));
        if (!broken.empty()) {
            if (traceWanted()) traceState(DialogScene::of(dialog));
            m_outcome.violation = std::move(broken);
            m_outcome.failedStep = static_cast<int>(m_outcome.steps.size()) - 1;
            return false;
        }
        if (traceWanted()) traceState(DialogScene::of(dialog));
        if (m_in.exhausted() || static_cast<int>(m_outcome.steps.size()) >= DialogInputSession::kMaxSteps) return false;
        const DialogScene scene = DialogScene::of(dialog);
        m_sizingBefore = WindowManager::instance().input().moveSize().active();
        m_widthsBefore[0] = columnWidths(scene.plain);
        m_widthsBefore[1] = columnWidths(scene.fill);
        const std::size_t index = m_outcome.steps.size();
        m_outcome.steps.emplace_back();  // reserved, so that a storm names the step that caused it
        std::string done = m_actions.step(scene);
        if (traceWanted()) std::fprintf(stderr, "step %zu: %s\n", index, done.c_str());
        m_outcome.steps[index] = std::move(done);
        return true;
    }

    static void traceState(const DialogScene& scene) {
        for (HWND list : {scene.plain, scene.fill}) {
            RECT client{};
            GetClientRect(list, &client);
            std::fprintf(stderr, "  %s list %d x %d, widths", list == scene.plain ? "plain" : "fill",
                         static_cast<int>(client.right), static_cast<int>(client.bottom));
            for (int width : columnWidths(list)) std::fprintf(stderr, " %d", width);
            std::fprintf(stderr, ", %d rows, top %d\n", static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0)),
                         static_cast<int>(SendMessageW(list, LVM_GETTOPINDEX, 0, 0)));
        }
        if (scene.about) std::fprintf(stderr, "  the About box is open\n");
        if (scene.menu) std::fprintf(stderr, "  a menu is open\n");
    }

    // The focus lives in the active window, and the buttons down are the ones the person holds.
    std::string checkFocusAndButtons() const {
        const HWND focus = GetFocus();
        const HWND active = GetActiveWindow();
        if (focus && focus != active && !IsChild(active, focus)) return "the focus is outside the active window";
        const bool left = (GetKeyState(VK_LBUTTON) & 0x8000) != 0;
        const bool right = (GetKeyState(VK_RBUTTON) & 0x8000) != 0;
        if (left != m_actions.leftHeld() || right != m_actions.rightHeld())
            return std::string("the left button reads ") + (left ? "down" : "up") + ", the right " +
                   (right ? "down" : "up") + ", unlike the person's";
        return {};
    }

    std::string check(const DialogScene& scene) const {
        if (!IsWindow(scene.plain) || !IsWindow(scene.fill)) return "a list of the dialog is gone";
        const int boxes = DialogScene::aboutBoxCount();
        if (boxes > 1) return std::to_string(boxes) + " About boxes open at once";
        if (boxes == 1 && IsWindowEnabled(scene.dialog)) return "the dialog takes input while the About box is open";
        if (std::string broken = checkFocusAndButtons(); !broken.empty()) return broken;
        const CheckedList plain{scene.plain, scene.plainHeader, "plain"};
        const CheckedList fill{scene.fill, scene.fillHeader, "column-fill"};
        for (const CheckedList* list : {&plain, &fill})
            if (std::string broken = checkList(*list); !broken.empty()) return broken;
        // A move or size begun from the system menu follows the pointer with no button held.
        const bool sizing = m_sizingBefore || WindowManager::instance().input().moveSize().active();
        if (m_actions.lastStepHovered() && !sizing &&
            (columnWidths(scene.plain) != m_widthsBefore[0] || columnWidths(scene.fill) != m_widthsBefore[1]))
            return "a move with no button held changed a width";
        if (m_actions.buttonHeld()) return {};
        if (TrackingState::tracking(m_dlg.m_listFill)) return "column-fill list: still tracking with no button down";
        if (std::string broken = checkFill(fill); !broken.empty()) return broken;
        return WindowManager::instance().input().moveSize().active() ? std::string() : checkNoCaptureWithButtonsUp();
    }

    DialogInputHost& m_host;
    InputBytes m_in;
    DialogInputActions m_actions;
    DialogInputOutcome& m_outcome;
    TrafficSpy m_spy;
    DialogUnderInput m_dlg;
    std::vector<int> m_widthsBefore[2];
    bool m_sizingBefore = false;
};

// The figures the tests fix, whatever a machine would say.
void fixMetrics(WindowManager& manager) {
    manager.setSystemMetric(SM_CXCURSOR, 32);
    manager.setSystemMetric(SM_CYCURSOR, 32);
    manager.setSystemMetric(SM_CXVSCROLL, 17);
    manager.setSystemMetric(SM_CYHSCROLL, 17);
}

}  // namespace

std::string DialogInputOutcome::report() const {
    std::string out = "broke after step " + std::to_string(failedStep) + ": " + violation + "\n  steps:\n";
    for (std::size_t i = 0; i < steps.size(); ++i) out += "    " + std::to_string(i) + ": " + steps[i] + "\n";
    return out;
}

DialogInputOutcome DialogInputSession::run(std::span<const std::uint8_t> bytes) {
    DialogInputOutcome outcome;
    WindowManager& manager = WindowManager::instance();
    auto owned = std::make_unique<DialogInputHost>();
    DialogInputHost& host = *owned;
    manager.setHost(std::move(owned));
    manager.reset();
    fixMetrics(manager);
    static const bool loaded = LoadPellitonResources();
    if (!loaded) {
        outcome.violation = "the program's resources do not load";
        return outcome;
    }
    INITCOMMONCONTROLSEX icc{sizeof(INITCOMMONCONTROLSEX), ICC_WIN95_CLASSES};
    InitCommonControlsEx(&icc);
    {
        Session session(host, bytes, outcome);
        session.run();
        // Whatever is left goes the ordinary way while the session's objects still exist.
        manager.reset();
    }
    return outcome;
}
