/*
 * Checks the random number calls by drawing many values and testing the bounds, the set of
 * integers seen and the replay after a seed. InitState sets state that the later static calls draw
 * from, so repeating the seed must repeat the draws.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Random.hpp"

namespace hs {
namespace {

TEST(Random, IntegerRangesIncludeLowerExcludeUpper) {
    // The last case has its bounds reversed: {3, 0} still includes the first bound and excludes
    // the second, so it gives 1 to 3.
    struct Case {
        int lower, upper, min, max;
    } cases[] = {{0, 2, 0, 1}, {-3, 3, -3, 2}, {5, 6, 5, 5}, {7, 7, 7, 7}, {3, 0, 1, 3}};
    for (const Case& c : cases) {
        std::set<int> seen;
        for (int i = 0; i < 2000; ++i) seen.insert(Random::Range(c.lower, c.upper));
        EXPECT_EQ(*seen.begin(), c.min) << c.lower << ".." << c.upper;
        EXPECT_EQ(*seen.rbegin(), c.max) << c.lower << ".." << c.upper;
        // With both ends already matched, the count proves there are no gaps: {-3, 3} must give 2
        // - (-3) + 1 = 6 different values.
        EXPECT_EQ(static_cast<int>(seen.size()), c.max - c.min + 1);
    }
}

TEST(Random, ExtremeIntegerBoundsDoNotOverflow) {
    for (int i = 0; i < 1000; ++i) {
        int v = Random::Range(INT32_MIN, INT32_MAX);
        EXPECT_LT(v, INT32_MAX);
    }
}

TEST(Random, FloatRangesStayInsideBothEnds) {
    for (int i = 0; i < 10000; ++i) {
        float v = Random::Range(-1.5f, 2.5f);
        ASSERT_GE(v, -1.5f);
        ASSERT_LE(v, 2.5f);
        float u = Random::value();
        ASSERT_GE(u, 0.0f);
        ASSERT_LE(u, 1.0f);
        glm::vec3 p = Random::insideUnitSphere();
        ASSERT_LE(glm::dot(p, p), 1.0f);
    }
    EXPECT_EQ(Random::Range(2.0f, 2.0f), 2.0f);
}

TEST(Random, ReseedingRepeatsTheSequence) {
    Random::InitState(42);
    std::vector<int> a;
    for (int i = 0; i < 20; ++i) a.push_back(Random::Range(0, 1000));
    Random::InitState(42);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(Random::Range(0, 1000), a[static_cast<size_t>(i)]);
}

}  // namespace
}  // namespace hs
