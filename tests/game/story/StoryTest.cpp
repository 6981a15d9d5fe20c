#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/timeline/PlayableDirector.hpp"
#include "engine/ui/Ui.hpp"
#include "game/shell/GameManager.hpp"
#include "game/shell/UIManager.hpp"
#include "game/story/CutSceneScript.hpp"
#include "game/story/EnableObject.hpp"
#include "game/story/TimelineTriggers.hpp"
#include "tests/game/shell/ShellTestSupport.hpp"

namespace {

using Strings = std::vector<std::string>;

constexpr int kOneSecond = 60;
constexpr int kMainMenu = GameManager::kMainMenuScene;

// A first launch booted from the real content, stepped until the story scene is the current one.
class StoryScene : public shell_testing::BootedGameWithUi {
  protected:
    void OpenStory() {
        Boot();
        ASSERT_NE(StepUntilScene(GameManager::kStoryScene, 2 * kOneSecond), -1);
    }
    hs::GameObject* Object(const std::string& path) const { return hs::Runtime::Get().FindByPath(path); }
    CutSceneScript& Director() const { return *Object("scene:Director")->GetComponent<CutSceneScript>(); }
    hs::UiSystem::TapResult TapSkip() {
        return ui->Tap(*Object("scene:TitleCard/Skip")->GetComponent<hs::Button>());
    }
};

TEST_F(StoryScene, TheTitleCardShowsOnceTheFadeLiftsAndGoesOnToTheMainMenuByItself) {
    OpenStory();
    EXPECT_EQ(MainMenus(), (Strings{"ScreenFade"}));
    Step(kOneSecond / 2 + 1);
    EXPECT_TRUE(MainMenus().empty());
    EXPECT_TRUE(ui->WhyNotPressable(*Object("scene:TitleCard/Skip")->GetComponent<hs::Button>()) ==
                std::nullopt);

    // The timeline's last cue at 5 s covers the card, and the main menu follows 1.3 s later.
    Step(5 * kOneSecond - kOneSecond / 2 - 2);
    EXPECT_TRUE(MainMenus().empty());
    Step(2);
    EXPECT_EQ(MainMenus(), (Strings{"ScreenFade"}));
    EXPECT_FALSE(Director().isSkipButtonPressed);
    const int frames = StepUntilScene(kMainMenu, kOneSecond * 3 / 2);
    EXPECT_GE(frames, kOneSecond * 13 / 10 - 1);
    EXPECT_LE(frames, kOneSecond * 13 / 10 + 1);
}

TEST_F(StoryScene, SkipPressedTwiceLoadsTheMainMenuOnceOneSecondAfterTheFirstPress) {
    OpenStory();
    Step(kOneSecond);
    hs::UiSystem::TapResult tap = TapSkip();
    ASSERT_TRUE(tap.isOk) << tap.error;
    EXPECT_TRUE(Director().isSkipButtonPressed);
    EXPECT_EQ(MainMenus(), (Strings{"ScreenFade"}));
    // The fade now covers the button; a second press, as its binding would make it, changes nothing.
    Step(kOneSecond / 2);
    Director().SkipButton(3);
    EXPECT_EQ(StepUntilScene(kMainMenu, kOneSecond), kOneSecond / 2);
    Step(kOneSecond);
    EXPECT_EQ(CurrentScene(), kMainMenu);
}

TEST_F(StoryScene, ATimelineSceneChangeAfterTheSkipIsIgnored) {
    OpenStory();
    // A skip towards a scene the build does not have leaves the story running, so only the timeline's
    // change could move it on.
    Director().SkipButton(42);
    Object("scene:Timeline")->GetComponent<hs::PlayableDirector>()->SkipTo(4.9f);
    Step(3 * kOneSecond);
    EXPECT_EQ(CurrentScene(), GameManager::kStoryScene);

    // Without a skipped director the same step changes the scene 1.3 s later.
    hs::Destroy(Object("scene:Director"));
    Step();
    Object("scene:Timeline/End")->GetComponent<TimelineTriggers>()->NextStep(kMainMenu);
    EXPECT_EQ(StepUntilScene(kMainMenu, 2 * kOneSecond), kOneSecond * 13 / 10);
}

TEST(EnableObjectTest, AppliesItsValueAfterTheDelayUnlessItGoesInactiveFirst) {
    for (bool leavesEarly : {false, true}) {
        hs::GameObject* holder = hs::GameObject::Create("Holder");
        holder->SetActive(false);
        hs::GameObject* target = hs::GameObject::Create("Target");
        auto* enabler = holder->AddComponent<EnableObject>();
        enabler->gameobjects = {target};
        enabler->value = true;
        enabler->disableOnStart = true;
        enabler->time = 1.0f;
        holder->SetActive(true);
        EXPECT_FALSE(target->activeSelf()) << leavesEarly;
        for (int i = 0; i < kOneSecond / 2; ++i) hs::Runtime::Get().RunFrame();
        if (leavesEarly) holder->SetActive(false);
        for (int i = 0; i < kOneSecond; ++i) hs::Runtime::Get().RunFrame();
        EXPECT_EQ(target->activeSelf(), !leavesEarly) << leavesEarly;
        hs::Destroy(holder);
        hs::Destroy(target);
        hs::Runtime::Get().RunFrame();
    }
}

}  // namespace
