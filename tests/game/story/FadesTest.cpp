// The screen fader's cover-and-hand-over timing and the star row's staged reveal, under the fixed clock.
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Time.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Sprite.hpp"
#include "game/story/EnvironmentTransition.hpp"
#include "game/story/ImageFader.hpp"
#include "game/story/OneAfterAnother.hpp"
#include "game/story/StarsController.hpp"

namespace {

// Gives each test a fresh runtime on a fixed clock, so elapsed time depends on the number of
// frames run and not on the machine's speed.
class Fades : public ::testing::Test {
  protected:
    void SetUp() override {
        hs::Runtime::Reset();
        hs::Runtime::Get().SetClock(std::make_unique<hs::FixedClock>());
    }
    // The callback is static and outlives the test, while the one set below captures a local
    // counter by reference; clearing it keeps a later fade from calling into a dead variable.
    void TearDown() override { ImageFader::raiseLevelComplete = nullptr; }
    // Runs frames until `seconds` of game time have passed since the call.
    void StepSeconds(double seconds) {
        // Counts 60 frames to the second and rounds to the nearest: 0.16 s is 9.6 frames and runs
        // 10. Without the added half, a product just under a whole number would lose a frame.
        for (int i = 0; i < static_cast<int>(seconds * 60.0 + 0.5); ++i) hs::Runtime::Get().RunFrame();
    }
};

TEST_F(Fades, TheFaderCoversTheScreenAndHandsOverToTheLevelJustAfterTwoSeconds) {
    for (bool inLevel : {true, false}) {
        SCOPED_TRACE(inLevel ? "in a level" : "no level running");
        // The framework runs SetUp once per test, so each pass calls it again for a runtime
        // without the previous pass's objects.
        SetUp();
        int raised = 0;
        ImageFader::raiseLevelComplete = inLevel ? std::function<void()>([&raised] { ++raised; }) : nullptr;
        hs::GameObject* screen = hs::GameObject::Create("ScreenFade");
        // Kept inactive while it is put together, so the fade starts on activation with the image
        // and its leftover alpha in place.
        screen->SetActive(false);
        auto* image = screen->AddComponent<hs::Image>();
        image->color.a = 0.4f;  // whatever the last fade left
        screen->AddComponent<ImageFader>();
        screen->SetActive(true);
        StepSeconds(0.05);
        EXPECT_FLOAT_EQ(image->color.a, 0.0f) << "cleared at once";
        // The steps add up from activation: 3 + 36 frames is 0.65 s, half covered; 36 more make
        // 1.25 s, fully covered. The call must then fall between 2.05 s and 2.15 s.
        StepSeconds(0.6);
        EXPECT_GT(image->color.a, 0.3f);
        EXPECT_LT(image->color.a, 0.8f);
        StepSeconds(0.6);
        EXPECT_FLOAT_EQ(image->color.a, 1.0f);
        StepSeconds(0.8);  // 2.05 s since the switch
        EXPECT_EQ(raised, 0);
        StepSeconds(0.1);
        EXPECT_EQ(raised, inLevel ? 1 : 0);

        // Uncovering: transparent after a second, and the fader's object is off a moment later.
        ImageFader::instance->FadeOut();
        StepSeconds(1.0);
        EXPECT_NEAR(image->color.a, 0.0f, 1e-3f);
        StepSeconds(0.05);
        EXPECT_FALSE(screen->activeSelf());
    }
}

TEST_F(Fades, StarsAppearOneByOneAndStartOverWhenTheRowIsShownAgain) {
    hs::GameObject* row = hs::GameObject::Create("Stars");
    // Inactive until the star list is filled, so the reveal begins with all three known.
    row->SetActive(false);
    auto* controller = row->AddComponent<StarsController>();
    std::vector<hs::GameObject*> stars;
    for (const char* name : {"Star 1", "Star 2", "Star 3"}) {
        stars.push_back(hs::GameObject::Create(name, &row->transform()));
        controller->stars.emplace_back(stars.back());
    }
    auto shown = [&] {
        int count = 0;
        // Reads each star's own flag. Activity in the hierarchy would be false for all of them
        // while the row is hidden, and would mask stars that were left switched on.
        for (hs::GameObject* s : stars) count += s->activeSelf() ? 1 : 0;
        return count;
    };
    row->SetActive(true);
    // Measured from activation, no star shows at 0.95 s, one at 1.05 s and two at 1.35 s.
    StepSeconds(0.95);
    EXPECT_EQ(shown(), 0);
    StepSeconds(0.1);
    EXPECT_EQ(shown(), 1);
    StepSeconds(0.3);
    EXPECT_EQ(shown(), 2);
    // Hidden in the middle of the reveal: every star goes; shown again, the pause comes first again.
    row->SetActive(false);
    // No frame runs between hiding the row and this check, so the stars must be switched off by
    // the deactivation itself.
    EXPECT_EQ(shown(), 0);
    row->SetActive(true);
    StepSeconds(0.95);
    EXPECT_EQ(shown(), 0);
    StepSeconds(0.7);
    EXPECT_EQ(shown(), 3);
}

TEST_F(Fades, SlicesShowOneAfterAnotherThenTheHolderFiresOnce) {
    // The empty holder is the edge case: with nothing to show, it must still report completion, on
    // its first frame.
    for (int count : {3, 0}) {
        SCOPED_TRACE(count);
        SetUp();
        hs::GameObject* holder = hs::GameObject::Create("Slices");
        auto* slices = holder->AddComponent<OneAfterAnother>();
        int completed = 0;
        slices->OnCompleted.AddListener([&completed] { ++completed; });
        std::vector<hs::GameObject*> children;
        for (int i = 0; i < count; ++i)
            children.push_back(hs::GameObject::Create("Slice", &holder->transform()));
        // The children were added after the component, so they have to be picked up no earlier
        // than this frame.
        hs::Runtime::Get().RunFrame();
        if (count == 0) {
            EXPECT_EQ(completed, 1);
            // There are no children to index in this pass, so the checks below cannot run.
            continue;
        }
        EXPECT_TRUE(children[0]->activeSelf());
        EXPECT_FALSE(children[1]->activeSelf());
        StepSeconds(0.16);
        EXPECT_TRUE(children[1]->activeSelf());
        EXPECT_FALSE(children[2]->activeSelf());
        StepSeconds(0.15);
        EXPECT_TRUE(children[2]->activeSelf());
        EXPECT_EQ(completed, 0);
        // Brings the total to 32 frames, about 0.53 s. The last slice was already showing at 20
        // frames with nothing reported, so completion waits a while after it appears.
        StepSeconds(0.2);
        EXPECT_EQ(completed, 1);
    }
}

TEST_F(Fades, TheJourneyPictureShowsItsFirstEntriesAndShortListsLeaveTheirPartAlone) {
    for (bool full : {true, false}) {
        SCOPED_TRACE(full ? "full lists" : "one picture, no marker place");
        SetUp();
        hs::GameObject* strip = hs::GameObject::Create("Journey");
        strip->SetActive(false);
        auto* journey = strip->AddComponent<EnvironmentTransition>();
        auto image = [&](const char* name) {
            return hs::GameObject::Create(name, &strip->transform())->AddComponent<hs::Image>();
        };
        hs::Image* here = image("Here");
        hs::Image* next = image("Next");
        hs::Image* track = image("Track");
        // Starts at zero so that the 0.4 expected later can only come from the first entry of the
        // list, which is filled in both passes.
        track->SetFillAmount(0.0f);
        auto* marker =
            hs::GameObject::Create("Marker", &strip->transform())->AddComponent<hs::RectTransform>();
        // A position found in neither list, so a marker left alone can be told from one that was
        // moved.
        marker->anchoredPosition = {7, 7};
        journey->currentEnvImage = hs::Ref<hs::Image>(here);
        journey->nextEnvImage = hs::Ref<hs::Image>(next);
        journey->greenDots = hs::Ref<hs::Image>(track);
        journey->yellowDot = hs::Ref<hs::RectTransform>(marker);
        auto house = std::make_shared<hs::Sprite>(), street = std::make_shared<hs::Sprite>();
        // The short pass supplies one sprite and no marker positions: the second image must stay
        // without a sprite and the marker must stay at (7, 7), while the parts that do have an
        // entry are still set.
        journey->environmentSprites = full ? std::vector{house, street} : std::vector{house};
        journey->greenDotsPosition = {0.4f, 0.9f};
        if (full) journey->yellowDotPositions = {{-60, 0}, {60, 0}};
        strip->SetActive(true);
        hs::Runtime::Get().RunFrame();
        EXPECT_EQ(here->sprite, house);
        EXPECT_EQ(next->sprite, full ? street : nullptr);
        EXPECT_FLOAT_EQ(track->fillAmount(), 0.4f);
        EXPECT_EQ(marker->anchoredPosition, full ? glm::vec2(-60, 0) : glm::vec2(7, 7));
    }
}

}  // namespace
