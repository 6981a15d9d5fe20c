/*
 * Makes the level's components known to the registry by name, pairing each name with a member or a
 * method. RegisterGameplayTypes is the entry point: it hands over the static reset, runs the four
 * group functions (objects in turn runs characters), then connects the story fade to the running
 * level. Records describe plain structs held inside components, and components are added by type.
 * The name strings repeat the C++ spelling exactly, so data that refers to a name depends on that
 * spelling, and renaming a member here means changing the data too.
 */
#include "game/gameplay/GameplayRegistration.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/data/Registry.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/gameplay/ActivateObject.hpp"
#include "game/gameplay/AutoDoor.hpp"
#include "game/gameplay/Baby.hpp"
#include "game/gameplay/ClockTimer.hpp"
#include "game/gameplay/ComingSoon.hpp"
#include "game/gameplay/GameplayManager.hpp"
#include "game/gameplay/GoldenPathCue.hpp"
#include "game/gameplay/LevelManager.hpp"
#include "game/gameplay/MomTrigger.hpp"
#include "game/gameplay/Move.hpp"
#include "game/gameplay/ObjectTag.hpp"
#include "game/gameplay/PlayerCollisionController.hpp"
#include "game/gameplay/PlayerInput.hpp"
#include "game/gameplay/PlayerPathWayEffects.hpp"
#include "game/gameplay/ProgressTriggers.hpp"
#include "game/gameplay/PropAnimationEvent.hpp"
#include "game/gameplay/PropController.hpp"
#include "game/gameplay/References.hpp"
#include "game/gameplay/SceneEventTrigger.hpp"
#include "game/gameplay/ShowGoldenPath.hpp"
#include "game/gameplay/TaskColliders.hpp"
#include "game/gameplay/UIController.hpp"
#include "game/shell/GameStatics.hpp"
#include "game/story/ImageFader.hpp"

namespace {

// Registers from the inside out: LevelData is an element of Episodes, and Episodes is an element
// of GameplayManager's list.
void RegisterSetUp(hs::Registry& registry) {
    using LD = GameplayManager::LevelData;
    registry.AddRecord<LD>("LevelData")
        .Field("levelNumber", &LD::levelNumber)
        .Field("levelData", &LD::levelData)
        .Field("isPlayerOutside", &LD::isPlayerOutside);
    using EP = GameplayManager::Episodes;
    // The position of an entry in levelsPerEpisode is also the child number of its start spot
    // under playerTransformParent, so reordering one without the other puts players on the wrong
    // spot.
    registry.AddRecord<EP>("Episodes")
        .Field("episodeName", &EP::episodeName)
        .Field("playerTransformParent", &EP::playerTransformParent)
        .Field("levelsPerEpisode", &EP::levelsPerEpisode);
    using G = GameplayManager;
    // currentLevelData is not a field, as PlaceLevelData fills it while the game runs.
    // PlaceLevelData and SetPlayerPosition are not steps either; SetLevel calls them in the order
    // they need.
    registry.Add<G>("GameplayManager")
        .Field("episodes", &G::episodes)
        .Step("SetLevel", &G::SetLevel)
        .Step("InvokeUI", &G::InvokeUI)
        .Step("AudioSetup", &G::AudioSetup)
        .Step("LevelComplete", &G::LevelComplete)
        .Step("OnGameStart", &G::OnGameStart);
    using R = References;
    // Only steps are named for the hub. Its references are not fields here; PlaceLevelData calls
    // SetVariables from code once the level's copy is in the scene.
    registry.Add<R>("References")
        .Step("LevelComplete", &R::LevelComplete)
        .Step("LevelCompleteInvoke", &R::LevelCompleteInvoke)
        .Step("InvokeAd", &R::InvokeAd)
        .Step("LevelFail", &R::LevelFail)
        .Step("LevelFailDelay", &R::LevelFailDelay)
        .Step("IsTutorialLevel", &R::IsTutorialLevel);
}

void RegisterTasks(hs::Registry& registry) {
    registry.AddRecord<LevelManager::Task>("Task").Field("instruction", &LevelManager::Task::instruction);
    using TS = LevelManager::TaskSystem;
    // `task` must hold at least one entry or the level is refused at start, while `props` may be
    // empty. A null entry in `props` is reported by CheckLevelData.
    registry.AddRecord<TS>("TaskSystem")
        .Field("levelNo", &TS::levelNo)
        .Field("levelDescription", &TS::levelDescription)
        .Field("expressionType", &TS::expressionType)
        .Field("task", &TS::task)
        .Field("props", &TS::props);
    using L = LevelManager;
    // The fields are set-up values. Progress, such as the task and prop indices that the driver
    // reports, is not registered. doorTaskMask has to contain the layer of each door-task volume,
    // and OnLevelCompleteEvent is also raised by the fade hook set in RegisterGameplayTypes.
    registry.Add<L>("LevelManager")
        .Field("currentTaskSystem", &L::currentTaskSystem)
        .Field("levelCompleteDelay", &L::levelCompleteDelay)
        .Field("skipLevelButtonTimer", &L::skipLevelButtonTimer)
        .Field("doorTaskMask", &L::doorTaskMask)
        .Field("grabbedObjReference", &L::grabbedObjReference)
        .Field("isCarDriveLevel", &L::isCarDriveLevel)
        .Field("OnLevelCompleteEvent", &L::OnLevelCompleteEvent)
        .Field("currentMusicState", &L::currentMusicState)
        .Step("UpdateTask", &L::UpdateTask)
        .Step("LoadCutScene", &L::LoadCutScene)
        .Step("TouchPadTutorial", &L::TouchPadTutorial);
    // The volumes are the holder's direct children and their order matters: the LevelBot takes
    // child number currentIndex() as the volume of the current task.
    registry.Add<TaskColliders>("TaskColliders")
        .Field("disableUpdates", &TaskColliders::disableUpdates)
        .Step("GetObjects", &TaskColliders::GetObjects)
        .Step("UpdateTaskColliders", &TaskColliders::UpdateTaskColliders);
    // GetObjects is a step name on this type and on its two neighbours; each name belongs to its
    // own component, so they do not clash.
    registry.Add<ProgressTriggers>("ProgressTriggers")
        .Step("GetObjects", &ProgressTriggers::GetObjects)
        .Step("UpdateTaskTriggers", &ProgressTriggers::UpdateTaskTriggers);
    registry.Add<PlayerPathWayEffects>("PlayerPathWayEffects")
        .Step("GetObjects", &PlayerPathWayEffects::GetObjects)
        .Step("HideAll", &PlayerPathWayEffects::HideAll);
    // The list is indexed by task number, so targets[2] belongs to the third instruction. It has
    // no steps, as the component works from its own Update.
    registry.Add<GoldenPathCue>("GoldenPathCue").Field("targets", &GoldenPathCue::targets);
    using S = ShowGoldenPath;
    // LeadTo is a step for event lists and is also called directly by GoldenPathCue, which looks
    // for this component on the player object itself.
    registry.Add<S>("ShowGoldenPath")
        .Field("target", &S::target)
        .Field("effect", &S::effect)
        .Field("finalEffect", &S::finalEffect)
        .Field("calculatePath", &S::calculatePath)
        .Field("incrementFactor", &S::incrementFactor)
        .Field("range", &S::range)
        .Step("LeadTo", &S::LeadTo);
    registry.Add<SceneEventTrigger>("SceneEventTrigger")
        .Field("sceneEvent", &SceneEventTrigger::sceneEvent)
        .Step("InvokeEvent", &SceneEventTrigger::InvokeEvent);
}

void RegisterPlayer(hs::Registry& registry) {
    using P = PlayerCollisionController;
    // SetPlayerOutsideStatus is reached in two ways: as a step, and from PlaceLevelData with the
    // level's isPlayerOutside. The object in view and the hand's state, which the LevelBot reads,
    // are not fields.
    registry.Add<P>("PlayerCollisionController")
        .Field("objectCatcher", &P::objectCatcher)
        .Field("mask", &P::mask)
        .Step("PerformAction", &P::PerformAction)
        .Step("SetPlayerOutsideStatus", &P::SetPlayerOutsideStatus);
    // Added without fields or steps, so data can place the component but has nothing to set on it.
    registry.Add<PlayerInput>("PlayerInput");
    using B = UIController::BannerEffectedItems;
    // One record is one UI item with two positions; UIController, registered further down, holds
    // them in bannerEffectedItems.
    registry.AddRecord<B>("BannerEffectedItems")
        .Field("rectTransform", &B::rectTransform)
        .Field("positionWithBanner", &B::positionWithBanner)
        .Field("positionWithoutBanner", &B::positionWithoutBanner);
    using PA = PropAnimationEvent;
    registry.Add<PA>("PropAnimationEvent")
        .Field("type", &PA::type)
        .Field("sceneEvent", &PA::sceneEvent)
        .Field("sceneEvent2", &PA::sceneEvent2)
        .Step("OnPourAnimationEvent", &PA::OnPourAnimationEvent)
        .Step("AnimationEvent", &PA::AnimationEvent)
        .Step("PourEffectStart", &PA::PourEffectStart)
        .Step("PourEffectEnd", &PA::PourEffectEnd)
        .Step("CallSceneEvent", &PA::CallSceneEvent)
        .Step("CallSceneEvent2", &PA::CallSceneEvent2);
    // SetLevel also adds this component from code when the selected level cannot be played, so it
    // needs no set-up values.
    registry.Add<ComingSoon>("ComingSoon");
    registry.Add<ClockTimer>("ClockTimer")
        .Field("clock", &ClockTimer::clock)
        .Field("timerFillbar", &ClockTimer::timerFillbar)
        .Field("secondsText", &ClockTimer::secondsText)
        .Step("Timer", &ClockTimer::Timer);
    using U = UIController;
    // Capitals are part of the name: the field is "PauseButton", unlike its neighbours
    // "actionButton" and "skipButton", and the separate step is "PauseButtonStatus".
    registry.Add<U>("UIController")
        .Field("actionButton", &U::actionButton)
        .Field("cashButton", &U::cashButton)
        .Field("gameInstructionText", &U::gameInstructionText)
        .Field("cashText", &U::cashText)
        .Field("gameInstructionBg", &U::gameInstructionBg)
        .Field("aimImage", &U::aimImage)
        .Field("carUI", &U::carUI)
        .Field("fpsUI", &U::fpsUI)
        .Field("PauseButton", &U::PauseButton)
        .Field("skipButton", &U::skipButton)
        .Field("clockTimer", &U::clockTimer)
        .Field("actionButtonImage", &U::actionButtonImage)
        .Field("doorSprite", &U::doorSprite)
        .Field("pickupSprite", &U::pickupSprite)
        .Field("dropSprite", &U::dropSprite)
        .Field("placeSprite", &U::placeSprite)
        .Field("aim", &U::aim)
        .Field("doorAim", &U::doorAim)
        .Field("pickupAim", &U::pickupAim)
        .Field("dropAim", &U::dropAim)
        .Field("cashTemplate", &U::cashTemplate)
        .Field("cashIcon", &U::cashIcon)
        .Field("bannerEffectedItems", &U::bannerEffectedItems)
        .Step("OnActionButtonClick", &U::OnActionButtonClick)
        .Step("ActionButtonDetectionStatus", &U::ActionButtonDetectionStatus)
        .Step("OnCashButtonClick", &U::OnCashButtonClick)
        .Step("ShowTypeWriteInstruction", &U::ShowTypeWriteInstruction)
        .Step("Pause", &U::Pause)
        .Step("OnSkipLevelClick", &U::OnSkipLevelClick)
        .Step("SkipLevelReward", &U::SkipLevelReward)
        .Step("ShowFirstPersonUI", &U::ShowFirstPersonUI)
        .Step("ShowCarUI", &U::ShowCarUI)
        .Step("PauseButtonStatus", &U::PauseButtonStatus);
}

void RegisterCharacters(hs::Registry& registry) {
    registry.Add<AutoDoor>("AutoDoor");
    registry.Add<ActivateObject>("ActivateObject").Step("InvokeGrab", &ActivateObject::InvokeGrab);
    // The cast in the last step chooses the PlayBabySound that takes a string. Without it the
    // address of an overloaded method is ambiguous, and the template cannot deduce which one is
    // meant.
    registry.Add<Baby>("Baby")
        .Field("isHappy", &Baby::isHappy)
        .Field("isCry", &Baby::isCry)
        .Field("isPlaying", &Baby::isPlaying)
        .Step("SwitchState", &Baby::SwitchState)
        .Step("PlayBabyHappySound", &Baby::PlayBabyHappySound)
        .Step("PlayBabySound", static_cast<void (Baby::*)(const std::string&)>(&Baby::PlayBabySound));
    using MT = MomTrigger;
    registry.Add<MT>("MomTrigger")
        .Field("anim", &MT::anim)
        .Field("clothes", &MT::clothes)
        .Field("renderer", &MT::renderer)
        .Field("mat", &MT::mat)
        .Field("textPopup", &MT::textPopup)
        .Field("isDone", &MT::isDone)
        .Field("startMenu", &MT::startMenu)
        .Step("LevelCompletePopup", &MT::LevelCompletePopup)
        .Step("ShowLevelComplete", &MT::ShowLevelComplete)
        .Step("StopMovement", &MT::StopMovement)
        .Step("ResumeMovement", &MT::ResumeMovement)
        .Step("UpdateTexture", &MT::UpdateTexture);
}

// Goes from the inside out again: PropMaterials, then Prop, then PropController, whose `prop`
// member is a Prop.
void RegisterObjects(hs::Registry& registry) {
    using PM = PropController::PropMaterials;
    registry.AddRecord<PM>("PropMaterials").Field("renderer", &PM::renderer);
    using PR = PropController::Prop;
    // The flags work together along the chain. The first prop needs isActive or the chain does not
    // start. isPreview marks a place, where the LevelBot waits until something is in the hand. A
    // last prop with isGrabbable set and isPreview clear is reported as a fault unless its type is
    // PROP_BUTTON.
    registry.AddRecord<PR>("Prop")
        .Field("type", &PR::type)
        .Field("animController", &PR::animController)
        .Field("moveableTemplate", &PR::moveableTemplate)
        .Field("propShading", &PR::propShading)
        .Field("isActive", &PR::isActive)
        .Field("isShowing", &PR::isShowing)
        .Field("getOriginalMaterialAutomatically", &PR::getOriginalMaterialAutomatically)
        .Field("isPreview", &PR::isPreview)
        .Field("isJumping", &PR::isJumping)
        .Field("isPouring", &PR::isPouring)
        .Field("pouringEffect", &PR::pouringEffect)
        .Field("isGrabbable", &PR::isGrabbable)
        .Field("timer", &PR::timer);
    using P = PropController;
    // isCalled, by which the LevelBot recognises the prop whose turn it is, is state and not a
    // field.
    registry.Add<P>("PropController")
        .Field("prop", &P::prop)
        .Field("indicatorEffect", &P::indicatorEffect)
        .Field("OnObjectStart", &P::OnObjectStart)
        .Field("OnAction", &P::OnAction)
        .Field("OnSetPropertiesEvent", &P::OnSetPropertiesEvent)
        .Field("OnPourAnimation", &P::OnPourAnimation)
        .Field("animateSpeed", &P::animateSpeed)
        .Field("color1", &P::color1)
        .Field("color2", &P::color2)
        .Step("Action", &P::Action)
        .Step("SetProperties", &P::SetProperties)
        .Step("OnAnimationEvent", &P::OnAnimationEvent)
        .Step("PouringEffectFunction", &P::PouringEffectFunction)
        .Step("OnPourAnimationInvoke", &P::OnPourAnimationInvoke)
        .Step("OnObjectStartEvent", &P::OnObjectStartEvent)
        .Step("OnSetPropertiesEventFunction", &P::OnSetPropertiesEventFunction)
        .Step("OwanDoorTrigger", &P::OwanDoorTrigger)
        .Step("OvanStatus", &P::OvanStatus)
        .Step("CloseFridge", &P::CloseFridge);
    using M = Move;
    // Spelling differs within this one type: "isIncomming" has a double m, "incomingLocalPosition"
    // a single one. Both must be written exactly so.
    registry.Add<M>("Move")
        .Field("isIncomming", &M::isIncomming)
        .Field("isOutgoing", &M::isOutgoing)
        .Field("incomingLocalPosition", &M::incomingLocalPosition)
        .Field("incomingScale", &M::incomingScale)
        .Field("DisableAnimation", &M::DisableAnimation);
    using O = ObjectTag;
    // `tag` here is the component's own string. The LevelBot ignores an object whose string is
    // empty, and when it is stuck it looks only for the exact value "door".
    registry.Add<O>("ObjectTag")
        .Field("tag", &O::tag)
        .Field("anim", &O::anim)
        .Field("OnAction", &O::OnAction)
        .Field("tutorialObject", &O::tutorialObject)
        .Step("Action", &O::Action)
        .Step("CloseDoor", &O::CloseDoor)
        .Step("DoorOpen", &O::DoorOpen)
        .Step("AnimHandler", &O::AnimHandler)
        .Step("TweenSetValue", &O::TweenSetValue)
        .Step("CloseOvan", &O::CloseOvan);
    // RegisterGameplayTypes does not call this group itself; without this line AutoDoor,
    // ActivateObject, Baby and MomTrigger would stay unregistered.
    RegisterCharacters(registry);
}

// Clears the three static references so that later lookups find null instead of an object from an
// earlier run; LevelState, for one, then reports null. Another gameplay class with a static
// instance needs its line here.
void ResetGameplayStatics() {
    References::Instance.Reset();
    LevelManager::instance.Reset();
    UIController::instance.Reset();
}

}  // namespace

void RegisterGameplayTypes() {
    // Only hands the function over; nothing is reset at this point.
    AddGameStaticsReset(&ResetGameplayStatics);
    hs::Registry& registry = hs::Registry::Get();
    RegisterSetUp(registry);
    RegisterTasks(registry);
    RegisterPlayer(registry);
    RegisterObjects(registry);
    // A fade in a level hands over to the level's own completion events.
    ImageFader::raiseLevelComplete = [] {
        // The level is looked up when the fade fires. The lambda captures nothing, so it stays
        // valid from one level to the next and does nothing when none is running.
        if (LevelManager* level = LevelManager::instance.Get()) level->OnLevelCompleteEvent.Invoke();
    };
}
