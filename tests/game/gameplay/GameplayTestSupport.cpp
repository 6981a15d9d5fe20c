// Every gameplay test starts from a clean game: the singletons, the level's instances and the sound the
// shell reaches are reset with the runtime, so one test's objects never answer for another's.
#include "game/shell/GameStatics.hpp"
#include "tests/support/TestResets.hpp"

namespace {

hs::testing::ResetRegistration gReset{[] { ResetGameStatics(); }};

}  // namespace
