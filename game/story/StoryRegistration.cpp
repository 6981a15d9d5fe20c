/*
 * Binds the story types' members to text names in the data registry, so that scene data can fill
 * fields and call steps by name. Field ties a name to a data member, Step ties one to a method,
 * and AddRecord covers plain structs held inside components. The strings are the contract with the
 * data: a C++ member can be renamed freely as long as its string stays the same.
 */
#include "game/story/StoryRegistration.hpp"

#include "engine/anim/TransformTween.hpp"
#include "engine/data/Registry.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/story/CutSceneScript.hpp"
#include "game/story/EnableObject.hpp"
#include "game/story/EnvironmentTransition.hpp"
#include "game/story/Guide.hpp"
#include "game/story/ImageFader.hpp"
#include "game/story/OneAfterAnother.hpp"
#include "game/story/StarsController.hpp"
#include "game/story/TimelineTriggers.hpp"
#include "game/story/TutorialManager.hpp"

void RegisterStoryTypes() {
    hs::Registry& registry = hs::Registry::Get();
    using C = CutSceneScript;
    // isSkipButtonPressed is also read by TimelineTriggers::NextStep, which drops its scene change
    // when the flag is set.
    registry.Add<C>("CutSceneScript")
        .Field("OnObjectEnable", &C::OnObjectEnable)
        .Field("isSkipButtonPressed", &C::isSkipButtonPressed)
        .Step("InvokeSceneEvent", &C::InvokeSceneEvent)
        .Step("FadeOut", &C::FadeOut)
        .Step("SkipButton", &C::SkipButton)
        .Step("NextStep", &C::NextStep)
        .Step("LoadScene", &C::LoadScene)
        .Step("LevelCompleteInvoke", &C::LevelCompleteInvoke)
        .Step("LevelComplete", &C::LevelComplete)
        .Step("ShowAd", &C::ShowAd)
        .Step("HideBanner", &C::HideBanner)
        .Step("ShowBanner", &C::ShowBanner);
    using T = TimelineTriggers;
    // The private index is not a field. NextStep sets it and LoadScene reads it, so LoadScene
    // called as a step of its own loads the last index given, or 0 if there was none.
    registry.Add<T>("TimelineTriggers")
        .Field("OnObjectEnable", &T::OnObjectEnable)
        .Step("FadeOut", &T::FadeOut)
        .Step("NextStep", &T::NextStep)
        .Step("LoadScene", &T::LoadScene)
        .Step("SFXTransition", &T::SFXTransition)
        .Step("OrginalSoundMixerTransition", &T::OrginalSoundMixerTransition)
        .Step("LevelComplete", &T::LevelComplete)
        .Step("ShowLevelComplete", &T::ShowLevelComplete)
        .Step("LifeStoryComplete", &T::LifeStoryComplete);
    // img may be left out of the data, because Awake then takes the image on the same object.
    // FadeIn is not a step; it starts when the object becomes active.
    registry.Add<ImageFader>("ImageFader")
        .Field("img", &ImageFader::img)
        .Step("FadeOut", &ImageFader::FadeOut)
        .Step("InvokeDisableObject", &ImageFader::InvokeDisableObject);
    // Reveal is private and is started by OnEnable, so hiding is the one action offered by name.
    registry.Add<StarsController>("StarsController")
        .Field("stars", &StarsController::stars)
        .Step("HideAll", &StarsController::HideAll);
    using ET = EnvironmentTransition;
    // Fields without steps: the work is done once, in Start, from whatever the data has filled in.
    registry.Add<ET>("EnvironmentTransition")
        .Field("yellowDotPositions", &ET::yellowDotPositions)
        .Field("greenDotsPosition", &ET::greenDotsPosition)
        .Field("environmentSprites", &ET::environmentSprites)
        .Field("currentEnvImage", &ET::currentEnvImage)
        .Field("nextEnvImage", &ET::nextEnvImage)
        .Field("greenDots", &ET::greenDots)
        .Field("yellowDot", &ET::yellowDot);
    // OnCompleted is an event list, which lets the data choose what follows the reveal.
    registry.Add<OneAfterAnother>("OneAfterAnother")
        .Field("OnCompleted", &OneAfterAnother::OnCompleted)
        .Step("GetObjects", &OneAfterAnother::GetObjects);
    using E = EnableObject;
    registry.Add<E>("EnableObject")
        .Field("gameobjects", &E::gameobjects)
        .Field("value", &E::value)
        .Field("disableOnStart", &E::disableOnStart)
        .Field("time", &E::time)
        .Step("EnableStatus", &E::EnableStatus)
        .Step("InvokeFunction", &E::InvokeFunction);
    // A record rather than a component: Guide holds these by value in guideExpressions, one for
    // each mood entry.
    registry.AddRecord<Guide::GuideExpressions>("GuideExpressions")
        .Field("guideExpressionType", &Guide::GuideExpressions::guideExpressionType)
        .Field("sprites", &Guide::GuideExpressions::sprites);
    using G = Guide;
    // The steps cover closing the panel and opening the shop. Typing a text is not among them, so
    // StartTypeWriter is left to C++ callers.
    registry.Add<G>("Guide")
        .Field("guideExpressions", &G::guideExpressions)
        .Field("txt", &G::txt)
        .Field("ButttonSkip", &G::ButttonSkip)
        .Field("guide", &G::guide)
        .Field("guideAnimation", &G::guideAnimation)
        .Field("bgAnimation", &G::bgAnimation)
        .Step("SkipButtonEvent", &G::SkipButtonEvent)
        .Step("OnSkipButton", &G::OnSkipButton)
        .Step("InvokeMenu", &G::InvokeMenu);
    using TT = TutorialManager::TutorialTask;
    // isStarted and isComplete are left out because they are progress, not configuration;
    // ResetTutorial clears them each time the manager becomes active.
    registry.AddRecord<TT>("TutorialTask")
        .Field("goToNext", &TT::goToNext)
        .Field("tutorialObject", &TT::tutorialObject)
        .Field("type", &TT::type)
        .Field("ObjectToHide", &TT::ObjectToHide);
    registry.AddRecord<TutorialManager::TutorialData>("TutorialData")
        .Field("level", &TutorialManager::TutorialData::level)
        .Field("tutorialObjects", &TutorialManager::TutorialData::tutorialObjects);
    using M = TutorialManager;
    // tutorials is a single TutorialData, so one manager serves one level. tutorialIndex is not a
    // field, since OnEnable sets it to 0 anyway.
    registry.Add<M>("TutorialManager")
        .Field("tutorials", &M::tutorials)
        .Field("joystick", &M::joystick)
        .Step("InitializeTutorial", &M::InitializeTutorial)
        .Step("TutorialCompleted", &M::TutorialCompleted)
        .Step("ResetTutorial", &M::ResetTutorial);
}
