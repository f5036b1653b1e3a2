// The stress fixture's frame, its run loop and its checks over the shared list invariants.
#include "tests/stress/ListStressFixture.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <utility>

namespace {

// Set PELLITON_STRESS_TRACE to see every operation as it runs: the last line before a crash
// names the operation that made it.
bool traceWanted() { return std::getenv("PELLITON_STRESS_TRACE") != nullptr; }

// Drives two lists on one frame, a plain one and one under the column-fill control, through a
// seeded series of operations. SetUp builds the lists, and run() then repeats three steps: apply
// an operation, pump the loop until it is idle, check the invariants. It stops at the first broken
// one with the log that led there. The held-button flags outlive a single operation and decide
// which checks apply; TearDown releases what is still held.
std::string fail(const char* list, const std::string& what) { return std::string(list) + " list: " + what; }

}  // namespace

void ListStressTest::SetUp()
{
    ColumnListTest::SetUp();
    // A fatal failure in the base SetUp returns from that function alone, so it has to be tested
    // for before the frame is used.
    if (HasFatalFailure())
        return;
    m_plain.list = createList();
    m_fill.list = createList();
    ASSERT_TRUE(m_ctrl.SubclassWindow(m_fill.list));
    m_plain.header = headerOf(m_plain.list);
    m_fill.header = headerOf(m_fill.list);
    m_fill.fill = true;
    pump();
}

void ListStressTest::TearDown()
{
    // A button still held would leave a drag or a capture open while the windows are being
    // destroyed.
    if (m_leftDown)
        host().mouseUp();
    if (m_rightDown)
        host().mouseUp(platform::host::MouseButton::Right);
    pump();
    ColumnListTest::TearDown();
}

void ListStressTest::run(std::uint32_t seed, int count)
{
    // A new generator for each run makes the operations depend on the seed alone.
    m_random = std::make_unique<StressRandom>(seed);
    const bool trace = traceWanted();
    std::vector<std::string> log;
    for (int i = 0; i < count; ++i) {
        // Printed before the operation, so that a crash inside it still leaves its index on
        // stderr.
        if (trace)
            std::fprintf(stderr, "seed %u op %d ...\n", seed, i);
        const std::string done = applyRandomOperation();
        log.push_back(done);
        if (trace)
            std::fprintf(stderr, "seed %u op %d: %s\n", seed, i, done.c_str());
        // The invariants are promised for an idle loop, so posted work has to finish before the
        // check.
        pump();
        const std::string broken = checkInvariants();
        if (!broken.empty()) {
            std::ostringstream out;
            out << "seed " << seed << ", operation " << i << ": " << done << "\n  broke: " << broken
                << "\n  operations so far:\n";
            for (std::size_t k = 0; k < log.size(); ++k)
                out << "    " << k << ": " << log[k] << "\n";
            ADD_FAILURE() << out.str();
            return;
        }
    }
}

ListStressTest::Target ListStressTest::pickTarget() { return m_random->chance(70) ? m_fill : m_plain; }

void ListStressTest::refillAsCaller(const Target& t)
{
    if (!t.fill)
        return;
    // With this width the last column takes the room the others leave. A list without columns has
    // no last one to send it for.
    const int count = listColumnCount(t.list);
    if (count > 0)
        SendMessageW(t.list, LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(count - 1),
                     MAKELPARAM(LVSCW_AUTOSIZE_USEHEADER, 0));
}

// The leading :: picks the free function; without it the method would call itself.
int ListStressTest::listColumnCount(HWND list) { return ::listColumnCount(list); }

int ListStressTest::dividerX(const Target& t, int column) const { return headerDividerX(t.header, column); }

std::string ListStressTest::checkInvariants()
{
    // Comes first because the later checks send messages to windows that go with the frame.
    if (!IsWindow(frame()))
        return "the frame is gone";
    if (!m_leftDown && !m_rightDown) {
        std::string capture = checkNoCaptureWithButtonsUp();
        if (!capture.empty())
            return capture;
    }
    // Taking the text out also clears it, so one fault is reported once.
    if (!m_inputFault.empty())
        return std::exchange(m_inputFault, std::string());
    for (const Target* t : {&m_plain, &m_fill}) {
        std::string broken = checkList(*t);
        if (!broken.empty())
            return broken;
    }
    return {};
}

// The shared list invariants, and the control's own: the last column filling, at every step of a
// held drag as well, and no drag left open once the buttons are up.
std::string ListStressTest::checkList(const Target& t)
{
    const CheckedList checked{t.list, t.header, t.fill ? "column-fill" : "plain"};
    std::string broken = ::checkList(checked);
    // The plain list promises nothing about filling, so its check ends here.
    if (!broken.empty() || !t.fill)
        return broken;
    if (!m_leftDown && !m_rightDown) {
        // The release ends the excuse: from this check on the last column must fill again.
        m_callerChangedColumnsInDrag = false;
        if (m_ctrl.m_bTracking)
            return fail(checked.name, "still tracking with no button down");
    } else if (m_callerChangedColumnsInDrag) {
        return {};
    }
    return checkFill(checked);
}
