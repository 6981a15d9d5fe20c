#pragma once
// The knife game's coin balance, apart from the main game's cash: saved as "BRAMBLE_COINS" in the engine's
// preference store (default initialCoins) at every change. The balance is re-read when a manager starts,
// so a fresh manager in a reloaded scene shows the same value. No bound is applied: spending is guarded by
// its callers (the selection screen compares the price first).
#include <cstdint>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

class CoinManager : public hs::Component {
  public:
    static inline hs::Ref<CoinManager> Instance;
    static constexpr const char* kCoinsKey = "BRAMBLE_COINS";

    int32_t initialCoins = 0;
    int32_t currentCoins = 0;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    int32_t Coins() const { return currentCoins; }
    void ResetCoins();
    void AddCoins(int32_t amount);
    void RemoveCoins(int32_t amount);
};
