#include "game/knife/CoinManager.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/platform/Platform.hpp"

void CoinManager::Awake() {
    if (Instance && Instance.Get() != this) {
        hs::Destroy(gameObject());
        return;
    }
    Instance = this;
    // Read at once as well as on the first frame, so screens that start in the same frame show it.
    ResetCoins();
}

void CoinManager::Start() {
    ResetCoins();
}

void CoinManager::OnDestroy() {
    if (Instance.Get() == this) Instance.Reset();
}

void CoinManager::ResetCoins() {
    currentCoins = hs::Platform::Get().preferences().GetInt(kCoinsKey, initialCoins);
}

void CoinManager::AddCoins(int32_t amount) {
    currentCoins += amount;
    auto& store = hs::Platform::Get().preferences();
    store.SetInt(kCoinsKey, currentCoins);
    store.Save();
}

void CoinManager::RemoveCoins(int32_t amount) {
    AddCoins(-amount);
}
