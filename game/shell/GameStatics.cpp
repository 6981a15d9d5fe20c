#include "game/shell/GameStatics.hpp"

#include "game/persistence/UserPrefs.hpp"
#include "game/shell/Variables.hpp"

void ResetGameStatics() {
    Variables::Reset();
    UserPrefs::Reset();
}
