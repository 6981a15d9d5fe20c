#include "game/story/StoryRegistration.hpp"

#include "engine/data/Registry.hpp"
#include "game/story/CutSceneScript.hpp"
#include "game/story/EnableObject.hpp"
#include "game/story/TimelineTriggers.hpp"

void RegisterStoryTypes() {
    hs::Registry& registry = hs::Registry::Get();
    using C = CutSceneScript;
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
    using E = EnableObject;
    registry.Add<E>("EnableObject")
        .Field("gameobjects", &E::gameobjects)
        .Field("value", &E::value)
        .Field("disableOnStart", &E::disableOnStart)
        .Field("time", &E::time)
        .Step("EnableStatus", &E::EnableStatus)
        .Step("InvokeFunction", &E::InvokeFunction);
}
