/*
 * Describes the knife game's types to the data registry under fixed names. RegisterKnifeTypes is
 * the entry point and passes one registry through the helpers: enumerations first, then the
 * records, then the components in groups. Each Field or Step call pairs a quoted name with a
 * member pointer; the compiler checks the pointer but not the text. The engine headers complete
 * types that headers such as PortraitFrame.hpp only forward-declare.
 */
#include "game/knife/KnifeRegistration.hpp"

#include "engine/audio/AudioSource.hpp"
#include "engine/data/Registry.hpp"
#include "engine/physics2d/Physics2d.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/knife/CharacterHandler.hpp"
#include "game/knife/CharacterInfo.hpp"
#include "game/knife/CharacterManager.hpp"
#include "game/knife/CoinController.hpp"
#include "game/knife/CoinManager.hpp"
#include "game/knife/DailyRewardManager.hpp"
#include "game/knife/DynamicKnifeController.hpp"
#include "game/knife/GameManagerKnifeUp.hpp"
#include "game/knife/KnifeGameEntry.hpp"
#include "game/knife/KnifeNextTrigger.hpp"
#include "game/knife/ObstacleController.hpp"
#include "game/knife/PortraitFrame.hpp"
#include "game/knife/ShareManager.hpp"
#include "game/knife/SoundManagerKnifeUp.hpp"
#include "game/knife/StateManager.hpp"
#include "game/knife/StaticKnifeController.hpp"
#include "game/knife/TargetController.hpp"
#include "game/knife/UIManagerKnifeUp.hpp"

namespace {

// Works for an enumeration with a KnifeEnumNames specialization; the primary template is only
// declared, so other types fail to compile. The registry gets names without numbers, so a name's
// position has to equal the enumerator's value: in GameState, index 2 is "Revive" and Revive is 2.
template <class E>
void AddEnum(hs::Registry& r) {
    const auto& names = KnifeEnumNames<E>::names;
    // The table holds string views, so each name is copied into an owning string here.
    r.AddEnum<E>(std::vector<std::string>(names.begin(), names.end()));
}

// Records are plain structs held inside components, such as the stage tables of
// GameManagerKnifeUp. A member added to a struct stays unknown to the registry until it gets its
// own Field call.
void AddRecords(hs::Registry& r) {
    using N = NormalStateConfig;
    // Ranges exclude their upper bound, so minCoinNumber 2 with maxCoinNumber 5 yields 2, 3 or 4,
    // and a maximum of 6 is needed to allow 5. A record left at its defaults covers stage 1 alone
    // (MinState 1, MaxState 2) and has no curve, which CheckStageTables reports.
    r.AddRecord<N>("NormalStateConfig")
        .Field("MinState", &N::MinState)
        .Field("MaxState", &N::MaxState)
        .Field("MinKnifeNumber", &N::MinKnifeNumber)
        .Field("MaxKnifeNumber", &N::MaxKnifeNumber)
        .Field("MinTargetRotatingSpeed", &N::MinTargetRotatingSpeed)
        .Field("MaxTargetRotatingSpeed", &N::MaxTargetRotatingSpeed)
        .Field("CoinFrequency", &N::CoinFrequency)
        .Field("minCoinNumber", &N::minCoinNumber)
        .Field("maxCoinNumber", &N::maxCoinNumber)
        .Field("StaticKnifeFrequency", &N::StaticKnifeFrequency)
        .Field("minStaticKnifeNumber", &N::minStaticKnifeNumber)
        .Field("maxStaticKnifeNumber", &N::maxStaticKnifeNumber)
        .Field("ObstacleFrequency", &N::ObstacleFrequency)
        .Field("minObstacleNumber", &N::minObstacleNumber)
        .Field("maxObstacleNumber", &N::maxObstacleNumber)
        .Field("LerpTypes", &N::LerpTypes);
    using B = BossStateConfig;
    // Only the turning speed is a range here; the counts are exact. A first boss left at its
    // defaults draws four messages from CheckStageTables: stage 0, no name, no picture and no
    // curve.
    r.AddRecord<B>("BossStateConfig")
        .Field("BossSprite", &B::BossSprite)
        .Field("BossName", &B::BossName)
        .Field("FinishedState", &B::FinishedState)
        .Field("KnifeNumber", &B::KnifeNumber)
        .Field("MinRotatingSpeed", &B::MinRotatingSpeed)
        .Field("MaxRotatingSpeed", &B::MaxRotatingSpeed)
        .Field("CoinNumber", &B::CoinNumber)
        .Field("StaticKnifeNumber", &B::StaticKnifeNumber)
        .Field("ObstacleNumber", &B::ObstacleNumber)
        .Field("LerpTypes", &B::LerpTypes);
    r.AddRecord<Sound>("Sound").Field("clip", &Sound::clip);
}

void AddPlayScene(hs::Registry& r) {
    using G = GameManagerKnifeUp;
    // The two config lists hold the records from AddRecords and have to satisfy CheckStageTables.
    // The field next and the step Next differ only in case: the field is the object shown when a
    // stage is won, and the step is the method KnifeNextTrigger calls when that object is enabled.
    r.Add<G>("GameManagerKnifeUp")
        .Field("testingNormalState", &G::testingNormalState)
        .Field("testingBossState", &G::testingBossState)
        .Field("knifeDelayTime", &G::knifeDelayTime)
        .Field("knifeUpSpeed", &G::knifeUpSpeed)
        .Field("knifeDisableColor", &G::knifeDisableColor)
        .Field("knifeEnableColor", &G::knifeEnableColor)
        .Field("reviveWaitTime", &G::reviveWaitTime)
        .Field("listSavedState", &G::listSavedState)
        .Field("listBossStateConfig", &G::listBossStateConfig)
        .Field("listNormalStateConfig", &G::listNormalStateConfig)
        .Field("targetControl", &G::targetControl)
        .Field("knifeCountUI", &G::knifeCountUI)
        .Field("coinTemplate", &G::coinTemplate)
        .Field("staticKnifeTemplate", &G::staticKnifeTemplate)
        .Field("dynamicKnifeTemplate", &G::dynamicKnifeTemplate)
        .Field("obstacleTemplate", &G::obstacleTemplate)
        .Field("knifeImgTemplate", &G::knifeImgTemplate)
        .Field("hitTargetParticleTemplate", &G::hitTargetParticleTemplate)
        .Field("coinExplodeParticleTemplate", &G::coinExplodeParticleTemplate)
        .Field("bossExplodeParticleTemplate", &G::bossExplodeParticleTemplate)
        .Field("next", &G::next)
        .Step("PrepareGame", &G::PrepareGame)
        .Step("PlayingGame", &G::PlayingGame)
        .Step("OnTouch", &G::OnTouch)
        .Step("FinishState", &G::FinishState)
        .Step("GameOver", &G::GameOver)
        .Step("Revive", &G::Revive)
        .Step("SetContinueGame", &G::SetContinueGame)
        .Step("ShowNext", &G::ShowNext)
        .Step("Next", &G::Next)
        .Step("LoadScene", &G::LoadScene)
        .Step("IsOutOfKnifeCount", &G::IsOutOfKnifeCount)
        .Step("CreateCoinsForReward", &G::CreateCoinsForReward);
    r.Add<StateManager>("StateManager")
        .Field("CurrentState", &StateManager::CurrentState)
        .Field("HighestState", &StateManager::HighestState)
        .Step("ResetState", &StateManager::ResetState)
        .Step("AddState", &StateManager::AddState);
    r.Add<TargetController>("TargetController")
        .Field("minRotatingAngle", &TargetController::minRotatingAngle)
        .Field("maxRotatingAngle", &TargetController::maxRotatingAngle)
        .Field("brokenPieces", &TargetController::brokenPieces)
        .Field("spRender", &TargetController::spRender)
        .Field("circleCollider", &TargetController::circleCollider)
        .Step("BounceTarget", &TargetController::BounceTarget);
    using D = DynamicKnifeController;
    // The text "lastKnideTorque" is spelled as the member is. The registry knows the field by this
    // text, so changing it here alone would cut off data stored under the present name.
    r.Add<D>("DynamicKnifeController")
        .Field("normalKnifeForceUp", &D::normalKnifeForceUp)
        .Field("lastKnifeForceUp", &D::lastKnifeForceUp)
        .Field("lastKnideTorque", &D::lastKnideTorque)
        .Field("normalKnifeTorque", &D::normalKnifeTorque);
    r.Add<StaticKnifeController>("StaticKnifeController");
    // No fields are registered, because Awake finds the rigid body and edge collider on the same
    // object and the target in the scene. The type itself still needs its name here.
    r.Add<ObstacleController>("ObstacleController");
    r.Add<CoinController>("CoinController").Field("coinPieces", &CoinController::coinPieces);
    // Needs neither field nor step: OnEnable does all the work and finds the controller through
    // the static Instance.
    r.Add<KnifeNextTrigger>("KnifeNextTrigger");
    // Apply skips an empty camera, play area or panel, so these references are optional. An aspect
    // of 0 or less makes it return without changing anything.
    r.Add<PortraitFrame>("PortraitFrame")
        .Field("aspect", &PortraitFrame::aspect)
        .Field("playCamera", &PortraitFrame::playCamera)
        .Field("playArea", &PortraitFrame::playArea)
        .Field("leftPanel", &PortraitFrame::leftPanel)
        .Field("rightPanel", &PortraitFrame::rightPanel);
}

void AddInterface(hs::Registry& r) {
    using U = UIManagerKnifeUp;
    // Several names differ only in their first letter: playBtn, restartBtn, dailyRewardBtn and
    // freeCoinsBtn are fields, while PlayBtn, RestartBtn, DailyRewardBtn and FreeCoinsBtn are
    // steps. Keep the case exact when adding or using one.
    r.Add<U>("UIManagerKnifeUp")
        .Field("gameplayUI", &U::gameplayUI)
        .Field("stateUI", &U::stateUI)
        .Field("stateTxt", &U::stateTxt)
        .Field("coinUI", &U::coinUI)
        .Field("coinsTxt", &U::coinsTxt)
        .Field("panelCoinsTxt", &U::panelCoinsTxt)
        .Field("bossFightUI", &U::bossFightUI)
        .Field("bossNameTxt", &U::bossNameTxt)
        .Field("knifeCountUI", &U::knifeCountUI)
        .Field("gameplayPanel", &U::gameplayPanel)
        .Field("reviveUI", &U::reviveUI)
        .Field("reviveCoverImg", &U::reviveCoverImg)
        .Field("gameOverUI", &U::gameOverUI)
        .Field("gameNameTxt", &U::gameNameTxt)
        .Field("highestStateTxt", &U::highestStateTxt)
        .Field("shareImage", &U::shareImage)
        .Field("freeCoinsBtn", &U::freeCoinsBtn)
        .Field("dailyRewardBtn", &U::dailyRewardBtn)
        .Field("dailyRewardText", &U::dailyRewardText)
        .Field("playBtn", &U::playBtn)
        .Field("restartBtn", &U::restartBtn)
        .Field("shareBtn", &U::shareBtn)
        .Field("soundOnBtn", &U::soundOnBtn)
        .Field("soundOffBtn", &U::soundOffBtn)
        .Field("musicOnBtn", &U::musicOnBtn)
        .Field("musicOffBtn", &U::musicOffBtn)
        .Field("servicesBtns", &U::servicesBtns)
        .Field("settingBtns", &U::settingBtns)
        .Field("message", &U::message)
        .Field("messageTxt", &U::messageTxt)
        .Step("PlayButtonSound", &U::PlayButtonSound)
        .Step("PlayBtn", &U::PlayBtn)
        .Step("RestartBtn", &U::RestartBtn)
        .Step("CharacterBtn", &U::CharacterBtn)
        .Step("NativeShareBtn", &U::NativeShareBtn)
        .Step("FacebookShareBtn", &U::FacebookShareBtn)
        .Step("RateAppBtn", &U::RateAppBtn)
        .Step("SettingBtn", &U::SettingBtn)
        .Step("BackBtn", &U::BackBtn)
        .Step("ToggleSound", &U::ToggleSound)
        .Step("ToggleMusic", &U::ToggleMusic)
        .Step("DailyRewardBtn", &U::DailyRewardBtn)
        .Step("FreeCoinsBtn", &U::FreeCoinsBtn)
        .Step("ReviveBtn", &U::ReviveBtn)
        .Step("SkipBtn", &U::SkipBtn)
        .Step("ShowAd", &U::ShowAd)
        .Step("Pause", &U::Pause)
        .Step("NextLevel", &U::NextLevel);
}

void AddServices(hs::Registry& r) {
    using S = SoundManagerKnifeUp;
    // ToggleMusic is also a step of UIManagerKnifeUp; a step belongs to the type whose Add call it
    // is chained to.
    r.Add<S>("SoundManagerKnifeUp")
        .Field("background", &S::background)
        .Field("button", &S::button)
        .Field("throwKnife", &S::throwKnife)
        .Field("hitTarget", &S::hitTarget)
        .Field("hitCoin", &S::hitCoin)
        .Field("finishState", &S::finishState)
        .Field("bossExplode", &S::bossExplode)
        .Field("gameOver", &S::gameOver)
        .Field("rewarded", &S::rewarded)
        .Field("unlock", &S::unlock)
        .Field("tick", &S::tick)
        .Field("audioSource", &S::audioSource)
        .Step("ToggleMute", &S::ToggleMute)
        .Step("ToggleMusic", &S::ToggleMusic)
        .Step("StopMusic", &S::StopMusic);
    r.Add<CoinManager>("CoinManager")
        .Field("initialCoins", &CoinManager::initialCoins)
        .Step("AddCoins", &CoinManager::AddCoins)
        .Step("RemoveCoins", &CoinManager::RemoveCoins);
    using R = DailyRewardManager;
    r.Add<R>("DailyRewardManager")
        .Field("rewardHours", &R::rewardHours)
        .Field("rewardMinutes", &R::rewardMinutes)
        .Field("rewardSeconds", &R::rewardSeconds)
        .Field("minRewardValue", &R::minRewardValue)
        .Field("maxRewardValue", &R::maxRewardValue)
        .Step("CanRewardNow", &R::CanRewardNow)
        .Step("GetRandomReward", &R::GetRandomReward)
        .Step("ResetNextRewardTime", &R::ResetNextRewardTime);
    using H = ShareManager;
    // The registered addresses are fallbacks: Awake overwrites appUrl, titterAddress, feedAddress,
    // fbAppID and pictureUrl with the matching setting when that is not empty. Share takes
    // arguments and is not registered; the step NativeShare calls it with the manager's own
    // values.
    r.Add<H>("ShareManager")
        .Field("screenshotName", &H::screenshotName)
        .Field("shareText", &H::shareText)
        .Field("shareSubject", &H::shareSubject)
        .Field("appUrl", &H::appUrl)
        .Field("titterAddress", &H::titterAddress)
        .Field("textToDisplay", &H::textToDisplay)
        .Field("tweetLanguage", &H::tweetLanguage)
        .Field("fbAppID", &H::fbAppID)
        .Field("caption", &H::caption)
        .Field("pictureUrl", &H::pictureUrl)
        .Field("description", &H::description)
        .Field("feedAddress", &H::feedAddress)
        .Step("CreateScreenshot", &H::CreateScreenshot)
        .Step("NativeShare", &H::NativeShare)
        .Step("FacebookShare", &H::FacebookShare)
        .Step("TwitterShare", &H::TwitterShare);
    // Open passes sceneName to LoadScene, so data can lead the button to another scene; left alone
    // it is "Gameplay".
    r.Add<KnifeGameEntry>("KnifeGameEntry").Field("sceneName", &KnifeGameEntry::sceneName).Step("Open", &KnifeGameEntry::Open);
}

void AddSelection(hs::Registry& r) {
    r.Add<CharacterManager>("CharacterManager").Field("characters", &CharacterManager::characters);
    using I = CharacterInfo;
    r.Add<I>("CharacterInfo")
        .Field("characterName", &I::characterName)
        .Field("characterPrice", &I::characterPrice)
        .Field("isFree", &I::isFree)
        .Step("HandleOnClick", &I::HandleOnClick)
        .Step("Unlock", &I::Unlock);
    using C = CharacterHandler;
    // Case separates field from step here too: unlockBtn and selectBtn are fields, UnlockBtn and
    // SelectBtn are steps. BackBtn is registered as a step only, and UIManagerKnifeUp has its own
    // step of that name.
    r.Add<C>("CharacterHandler")
        .Field("lockedColor", &C::lockedColor)
        .Field("unlockedColor", &C::unlockedColor)
        .Field("selectedKnifeColor", &C::selectedKnifeColor)
        .Field("selectedKnife", &C::selectedKnife)
        .Field("unlockedParticle", &C::unlockedParticle)
        .Field("contentGrid", &C::contentGrid)
        .Field("totalCoinTxt", &C::totalCoinTxt)
        .Field("characterPriceTxt", &C::characterPriceTxt)
        .Field("characterPriceUI", &C::characterPriceUI)
        .Field("selectedNameTxt", &C::selectedNameTxt)
        .Field("selectBtn", &C::selectBtn)
        .Field("unlockBtn", &C::unlockBtn)
        .Step("UnlockBtn", &C::UnlockBtn)
        .Step("SelectBtn", &C::SelectBtn)
        .Step("BackBtn", &C::BackBtn);
}

}  // namespace

// Call this before reading scene data that names any of these types. Registration goes from parts
// to wholes: LerpType comes before the stage records that list it, and those records before
// GameManagerKnifeUp, whose tables hold them. Keep that order when adding a type.
void RegisterKnifeTypes() {
    hs::Registry& r = hs::Registry::Get();
    AddEnum<GameState>(r);
    AddEnum<LerpType>(r);
    // PlayingState has no name table in KnifeTypes.hpp, so its names are written out. As with the
    // tables, position stands for the value, so the order must follow the enumeration.
    r.AddEnum<PlayingState>({"Playing", "Paused", "Stopped"});
    AddRecords(r);
    AddPlayScene(r);
    AddInterface(r);
    AddServices(r);
    AddSelection(r);
}
