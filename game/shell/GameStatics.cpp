#include "game/shell/GameStatics.hpp"

#include "game/persistence/UserPrefs.hpp"
#include "game/shell/GameManager.hpp"
#include "game/shell/SingeltonBase.hpp"
#include "game/shell/UIManager.hpp"
#include "game/shell/Variables.hpp"

void ResetGameStatics() {
    Variables::Reset();
    UserPrefs::Reset();
    // The single instances are weak handles into the runtime, which the harness resets too. The service
    // hooks (UIManager::playSound, showInterstitial) are set once at registration and stay.
    GameManager::Instance.Reset();
    UIManager::instance.Reset();
    ResetSingletonStatics();
}
