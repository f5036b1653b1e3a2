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

}  // namespace

TEST_P(ListStressTest, RandomOperationsKeepEveryInvariant) { run(GetParam() + seedOffset(), kOperationsPerSeed); }

// Seeds 1 to 20; --gtest_filter='Seeds/ListStressTest.*/4' replays seed 5 alone, and
// PELLITON_STRESS_TRACE=1 prints each operation as it runs.
INSTANTIATE_TEST_SUITE_P(Seeds, ListStressTest, ::testing::Range<std::uint32_t>(1, 21));
