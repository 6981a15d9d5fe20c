/*
 * Starts GoogleTest with a listener that puts the engine's shared state back to a known start
 * before each test, so that no test depends on what an earlier one left behind.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/platform/AtomicFile.hpp"
#include "engine/platform/Platform.hpp"
#include "tests/support/TestResets.hpp"

namespace {

// Every test starts from a clean runtime and clean game statics.
class ResetListener : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override {
        hs::Log::SetEcho(false);
        hs::Log::Reset();
        hs::Runtime::Reset();
        // The fixed seed makes each test start from the same random state, whatever ran before it.
        hs::Random::InitState(1);
        hs::Platform::Reset();
        hs::AtomicFile::InjectFailureForTesting(hs::AtomicStep::None);
        hs::testing::RunResets();
    }
};

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new ResetListener);
    return RUN_ALL_TESTS();
}
