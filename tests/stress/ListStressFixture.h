// The stress fixture: a frame with a plain list and a column-fill list, the random operations a
// caller or a user applies to them, and the invariants checked after every operation.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "tests/control/ColumnListFixture.h"
#include "tests/invariants/ListInvariants.h"
#include "tests/stress/StressRandom.h"

class ListStressTest : public ColumnListTest, public ::testing::WithParamInterface<std::uint32_t> {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs `count` random operations from `seed`, checking the invariants after each; stops at the
    // first broken one and reports the seed, the operation's index and the operations so far.
    void run(std::uint32_t seed, int count);

    bool m_snapResizes = false;  // half the resizes fit the list to just its rows and columns

private:
    struct Target {
        HWND list = nullptr;
        HWND header = nullptr;
        bool fill = false;
    };

    // Picks and applies one operation; returns what it did, for the replay log.
    std::string applyRandomOperation();

    // Operations (StressOperations.cpp, StressInput.cpp).
    std::string columnRequest(const Target& t);
    std::string rowRequest(const Target& t);
    std::string queryRequest(const Target& t);
    std::string headerRequest(const Target& t);
    std::string scrollRequest(const Target& t);
    std::string styleRequest(const Target& t);
    std::string redrawAround(const Target& t);
    std::string resize(const Target& t);
    std::string snapResize(const Target& t);
    std::string mouse(const Target& t);
    std::string dividerGesture(const Target& t);
    std::string keys(const Target& t);
    void advanceAndClick(HWND hwnd, int x, int y);
    // Moves the pointer with no button held: nothing may change any column's width.
    void hover(const Target& t, HWND hwnd, int x, int y);

    // What a caller of the column-fill control does after changing its columns behind its back.
    void refillAsCaller(const Target& t);
    // Notes a caller's request that may change a column while a drag of the column-fill list is held.
    void noteCallerChangingColumns(const Target& t);

    // The invariants, checked once the loop is idle (ListStressFixture.cpp, over the shared ones of
    // tests/invariants). Each returns an empty string when it holds, else what broke.
    std::string checkInvariants();
    std::string checkList(const Target& t);

    static int listColumnCount(HWND list);
    int dividerX(const Target& t, int column) const;

    Target pickTarget();

    std::unique_ptr<StressRandom> m_random;
    Target m_plain;
    Target m_fill;
    SpanfillProbe m_ctrl;
    bool m_leftDown = false;
    bool m_rightDown = false;
    bool m_callerChangedColumnsInDrag = false;  // a column or header request while a drag is held
    std::string m_inputFault;  // what an input operation saw go wrong, reported by the next check
};
