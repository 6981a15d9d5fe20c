#include "game/economy/EconomyRegistration.hpp"

#include "engine/data/Registry.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/economy/CoinMove.hpp"
#include "game/economy/CoinsCounter.hpp"
#include "game/economy/FlightCurve.hpp"
#include "game/economy/MovableTextEffect.hpp"
#include "game/economy/ShopRegistration.hpp"
#include "game/shell/GameStatics.hpp"

namespace {

void RegisterCoins(hs::Registry& registry) {
    registry.AddRecord<FlightCurve>("FlightCurve").Field("keys", &FlightCurve::keys);
    using C = CoinsCounter;
    registry.Add<C>("CoinsCounter")
        .Field("coinsText", &C::coinsText)
        .Field("tween", &C::tween)
        .Field("effet", &C::effet)
        .Field("positionWithoutBanner", &C::positionWithoutBanner)
        .Field("positionWithBanner", &C::positionWithBanner)
        .Field("moveDuration", &C::moveDuration)
        .Step("UpdateCoins", static_cast<void (C::*)()>(&C::UpdateCoins))
        .Step("UpdateCoins", static_cast<void (C::*)(int)>(&C::UpdateCoins))
        .Step("tweenOnUpdateCallBack", &C::tweenOnUpdateCallBack)
        .Step("OnMovementTweenCompleted", &C::OnMovementTweenCompleted)
        .Step("CoinsDeduction", &C::CoinsDeduction)
        .Step("CoinsReward", &C::CoinsReward)
        .Step("WatchVideoCoins", &C::WatchVideoCoins)
        .Step("SetPosition", &C::SetPosition)
        .Step("CashRegisterSound", &C::CashRegisterSound)
        .Step("CameraSetting", &C::CameraSetting);
    using M = MovableTextEffect;
    registry.Add<M>("MovableTextEffect")
        .Field("text", &M::text)
        .Field("finalTransform", &M::finalTransform)
        .Field("parent", &M::parent)
        .Field("movementCurve", &M::movementCurve)
        .Field("cashTemplate", &M::cashTemplate);
    registry.Add<CoinMove>("CoinMove")
        .Field("animationCurve", &CoinMove::animationCurve)
        .Field("directionFactor", &CoinMove::directionFactor)
        .Field("rectTransform", &CoinMove::rectTransform)
        .Field("targetRectTransform", &CoinMove::targetRectTransform)
        .Field("OnStart", &CoinMove::OnStart)
        .Field("OnComplete", &CoinMove::OnComplete);
}

void ResetEconomyStatics() {
    CoinsCounter::instance.Reset();
}

}  // namespace

void RegisterEconomyTypes() {
    AddGameStaticsReset(&ResetEconomyStatics);
    RegisterCoins(hs::Registry::Get());
    RegisterShopTypes();
}
