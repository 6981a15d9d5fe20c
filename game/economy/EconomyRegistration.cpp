/*
 * Tells the registry which fields and steps of the economy components can be reached by name, and
 * hooks up the reset of their static state. RegisterEconomyTypes is the only entry point: it adds
 * the reset function, then registers the coin types, the shop types and the wheel types in turn.
 * Each type gets one chain of calls pairing a name string with a member pointer. The compiler
 * checks the pointers but not the strings, so renaming a member does not rename its entry.
 */
#include "game/economy/EconomyRegistration.hpp"

#include "engine/anim/TransformTween.hpp"
#include "engine/data/Registry.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/economy/CoinMove.hpp"
#include "game/economy/CoinsCounter.hpp"
#include "game/economy/FlightCurve.hpp"
#include "game/economy/MiniWheel.hpp"
#include "game/economy/MovableTextEffect.hpp"
#include "game/economy/OnClickEvents.hpp"
#include "game/economy/ShopRegistration.hpp"
#include "game/economy/PickRewardGame.hpp"
#include "game/economy/RewardWheel.hpp"
#include "game/effects/AutoRotate.hpp"
#include "game/shell/GameStatics.hpp"

namespace {

void RegisterCoins(hs::Registry& registry) {
    // CoinMove::animationCurve is of this type, so its description belongs with the coin
    // components. It is added as a record because it is a plain value held inside a component.
    registry.AddRecord<FlightCurve>("FlightCurve").Field("keys", &FlightCurve::keys);
    using C = CoinsCounter;
    // UpdateCoins is overloaded, so each cast picks one version: without it the member pointer
    // would be ambiguous and would not compile. Both versions share one step name and differ only
    // in whether they take a coin amount, so the two entries must be kept together.
    registry.Add<C>("CoinsCounter")
        .Field("coinsText", &C::coinsText)
        .Field("tween", &C::tween)
        .Field("effet", &C::effet)
        .Field("coinIcon", &C::coinIcon)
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
    // Only fields are listed, with no steps: a flight is started from code, as
    // CoinsCounter::CoinsReward does through OnObjectEnable.
    registry.Add<M>("MovableTextEffect")
        .Field("text", &M::text)
        .Field("finalTransform", &M::finalTransform)
        .Field("parent", &M::parent)
        .Field("movementCurve", &M::movementCurve)
        .Field("cashTemplate", &M::cashTemplate);
    // The start point is left out because SetCoinsMove overwrites it for each flight. It
    // overwrites targetRectTransform as well, so a target given through the registry lasts only
    // until that call.
    registry.Add<CoinMove>("CoinMove")
        .Field("animationCurve", &CoinMove::animationCurve)
        .Field("directionFactor", &CoinMove::directionFactor)
        .Field("rectTransform", &CoinMove::rectTransform)
        .Field("targetRectTransform", &CoinMove::targetRectTransform)
        .Field("OnStart", &CoinMove::OnStart)
        .Field("OnComplete", &CoinMove::OnComplete);
}

// Both wheels use several of the same names, such as Reward and CollectButtonClick. Each chain is
// tied to its own class, so equal names lead to different members, and a change to one wheel's
// list does not reach the other.
void RegisterWheels(hs::Registry& registry) {
    using W = RewardWheel;
    // StartSpin and EndSpin are entered as fields, while Spin, StartWheelRotation and
    // EndWheelRotation are steps; the similar names are easy to mix up when adding an entry.
    registry.Add<W>("RewardWheel")
        .Field("tutorialThumb", &W::tutorialThumb)
        .Field("rewardText", &W::rewardText)
        .Field("wheel", &W::wheel)
        .Field("pointer", &W::pointer)
        .Field("cashIcon", &W::cashIcon)
        .Field("moveableText", &W::moveableText)
        .Field("tapToRotateButton", &W::tapToRotateButton)
        .Field("collectButton", &W::collectButton)
        .Field("doubleReward", &W::doubleReward)
        .Field("spinAgain", &W::spinAgain)
        .Field("StartSpin", &W::StartSpin)
        .Field("EndSpin", &W::EndSpin)
        .Field("CollectButtonOnClick", &W::CollectButtonOnClick)
        .Field("CollectButtonOnClick2", &W::CollectButtonOnClick2)
        .Step("Spin", &W::Spin)
        .Step("StartWheelRotation", &W::StartWheelRotation)
        .Step("RotateWheelButton", &W::RotateWheelButton)
        .Step("EndWheelRotation", &W::EndWheelRotation)
        .Step("OnRewardWheelClick", &W::OnRewardWheelClick)
        .Step("CollectButtonClick", &W::CollectButtonClick)
        .Step("InvokeNextStep", &W::InvokeNextStep)
        .Step("DoubleRewardOnClick", &W::DoubleRewardOnClick)
        .Step("SpinAgain", &W::SpinAgain)
        .Step("Reward", &W::Reward);
    using M = MiniWheel;
    registry.Add<M>("MiniWheel")
        .Field("rewardText", &M::rewardText)
        .Field("rewardTextMiniGame", &M::rewardTextMiniGame)
        .Field("needle", &M::needle)
        .Field("needleTween", &M::needleTween)
        .Field("zones", &M::zones)
        .Field("cashIcon", &M::cashIcon)
        .Field("cashIconMiniWheel", &M::cashIconMiniWheel)
        .Field("moveableText", &M::moveableText)
        .Field("tapToRotateButton", &M::tapToRotateButton)
        .Field("collectButton", &M::collectButton)
        .Field("doubleReward", &M::doubleReward)
        .Field("EndSpin", &M::EndSpin)
        .Field("CollectButtonOnClick", &M::CollectButtonOnClick)
        .Field("CollectButtonOnClick2", &M::CollectButtonOnClick2)
        .Step("OnTap", &M::OnTap)
        .Step("CollectButtonClick", &M::CollectButtonClick)
        .Step("InvokeNextStep", &M::InvokeNextStep)
        .Step("DoubleRewardOnClick", &M::DoubleRewardOnClick)
        .Step("Reward", &M::Reward);
    registry.Add<OnClickEvents>("OnClickEvents")
        .Field("buttonName", &OnClickEvents::buttonName)
        .Step("CustomClickUp", &OnClickEvents::CustomClickUp)
        .Step("OnCoinsUnlock", &OnClickEvents::OnCoinsUnlock);
    registry.Add<PickRewardGame>("PickRewardGame")
        .Field("game1", &PickRewardGame::game1)
        .Field("game2", &PickRewardGame::game2)
        .Step("Close", &PickRewardGame::Close);
}

// The static instance handle belongs to no object, so it outlives any one counter and has to be
// cleared separately. The player's coins are held in UserPrefs and are not touched here.
void ResetEconomyStatics() {
    CoinsCounter::instance.Reset();
}

}  // namespace

void RegisterEconomyTypes() {
    // Only the function's address is handed over here; nothing is reset during registration
    // itself.
    AddGameStaticsReset(&ResetEconomyStatics);
    RegisterCoins(hs::Registry::Get());
    RegisterShopTypes();
    RegisterWheels(hs::Registry::Get());
}
