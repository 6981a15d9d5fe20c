#include "game/shell/GameStatics.hpp"

#include <algorithm>
#include <vector>

#include "game/persistence/UserPrefs.hpp"
#include "game/shell/Ads.hpp"
#include "game/shell/Constants.hpp"
#include "game/shell/GameManager.hpp"
#include "game/shell/Permission_Call.hpp"
#include "game/shell/SingeltonBase.hpp"
#include "game/shell/UIManager.hpp"
#include "game/shell/Variables.hpp"

// The saved state checks the unlocked level of each episode against this count.
static_assert(Constants::levelsPerEpisode[0] == UserPrefs::kLevelsPerEpisode &&
              Constants::levelsPerEpisode[1] == UserPrefs::kLevelsPerEpisode);

namespace {

std::vector<void (*)()>& SubsystemResets() {
    static std::vector<void (*)()> resets;
    return resets;
}

}  // namespace

void AddGameStaticsReset(void (*reset)()) {
    auto& resets = SubsystemResets();
    if (std::find(resets.begin(), resets.end(), reset) == resets.end()) resets.push_back(reset);
}

void ResetGameStatics() {
    Variables::Reset();
    UserPrefs::Reset();
    // The single instances are weak handles into the runtime, which the harness resets too. The service
    // hook GameSounds::provider is set once at registration and stays.
    GameManager::Instance.Reset();
    UIManager::instance.Reset();
    ResetSingletonStatics();
    Permission_Call::Reset();
    Ads::Reset();
    for (void (*reset)() : SubsystemResets()) reset();
}
