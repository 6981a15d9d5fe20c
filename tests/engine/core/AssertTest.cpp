/*
 * Checks HS_ASSERT through a helper that halves even numbers: a true condition logs nothing, and a
 * broken one logs one error and carries on when NDEBUG is defined, or ends the process when it is
 * not.
 */
#include <gtest/gtest.h>

#include "engine/core/Assert.hpp"
#include "engine/core/Log.hpp"

namespace hs::testing {
namespace {

int CheckedHalf(int even) {
    HS_ASSERT(even % 2 == 0, "halves only even numbers");
    return even / 2;
}

TEST(Assert, AHeldConditionSaysNothing) {
    Log::Reset();
    EXPECT_EQ(CheckedHalf(8), 4);
    EXPECT_TRUE(Log::Captured().empty());
}

#ifdef NDEBUG
TEST(Assert, ABrokenConditionIsLoggedWithItsPlaceInReleaseBuilds) {
    Log::Reset();
    // 7 % 2 is 1, so the check fails, yet integer division still returns 3.
    EXPECT_EQ(CheckedHalf(7), 3) << "the caller carries on";
    ASSERT_EQ(Log::Captured().size(), 1u);
    const LogLine& line = Log::Captured().front();
    EXPECT_EQ(line.level, LogLevel::Error);
    EXPECT_NE(line.text.find("assertion failed: even % 2 == 0 (halves only even numbers)"), std::string::npos)
        << line.text;
    EXPECT_NE(line.text.find(" at tests/engine/core/AssertTest.cpp:"), std::string::npos)
        << "named from the top of the source tree: " << line.text;
}
#else
TEST(Assert, ABrokenConditionStopsADebugBuild) {
    EXPECT_DEATH(CheckedHalf(7), "assertion failed: even % 2 == 0");
}
#endif

}  // namespace
}  // namespace hs::testing
