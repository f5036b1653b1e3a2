// A seeded stress run of a plain list and a column-fill list: random requests, resizes and input,
// with the invariants checked after every operation. A failure names its seed and operation.
#include <cstdlib>

#include "tests/stress/ListStressFixture.h"

namespace {

constexpr int kOperationsPerSeed = 300;

// PELLITON_STRESS_SEED_OFFSET=<k> shifts every seed by k, to explore further seeds by hand.
std::uint32_t seedOffset()
{
    const char* offset = std::getenv("PELLITON_STRESS_SEED_OFFSET");
    return offset ? static_cast<std::uint32_t>(std::strtoul(offset, nullptr, 10)) : 0;
}

// PELLITON_STRESS_OPERATIONS=<n> runs n operations a seed instead, to reach deeper states by hand.
int operationsPerSeed()
{
    const char* count = std::getenv("PELLITON_STRESS_OPERATIONS");
    return count ? static_cast<int>(std::strtol(count, nullptr, 10)) : kOperationsPerSeed;
}

}  // namespace

TEST_P(ListStressTest, RandomOperationsKeepEveryInvariant) { run(GetParam() + seedOffset(), operationsPerSeed()); }

// Seeds 1 to 20; --gtest_filter='Seeds/ListStressTest.*/4' replays seed 5 alone, and
// PELLITON_STRESS_TRACE=1 prints each operation as it runs.
INSTANTIATE_TEST_SUITE_P(Seeds, ListStressTest, ::testing::Range<std::uint32_t>(1, 21));

// The same with half the resizes fitting the list to just what its rows and columns need, where
// the bars' decisions depend on each other. Seeds 1 to 20 again, on a stream of their own.
class ListStressSnapTest : public ListStressTest {
protected:
    void SetUp() override
    {
        ListStressTest::SetUp();
        m_snapResizes = true;
    }
};

TEST_P(ListStressSnapTest, RandomOperationsWithSnugResizesKeepEveryInvariant)
{
    run(GetParam() + seedOffset(), operationsPerSeed());
}

INSTANTIATE_TEST_SUITE_P(Seeds, ListStressSnapTest, ::testing::Range<std::uint32_t>(1, 21));

// A fault a seed finds becomes a small test of what broke, named after the fault, in tests/control or
// tests/comctl: a seed stops reproducing it as soon as the generator changes (seed 1159's is
// ColumnListTest.HorizontalBarSetFromTheWidthBeforeTheVerticalBarVanished).
