// The knife game's services and its selection screen: sound overlap, the coin balance, the daily reward's
// saved moment, share links, and buying and choosing knives.
#include <set>
#include <string>

#include "engine/audio/AudioClip.hpp"
#include "engine/core/Core.hpp"
#include "engine/platform/Platform.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/ui/Sprite.hpp"
#include "game/knife/CharacterHandler.hpp"
#include "game/knife/CharacterInfo.hpp"
#include "game/knife/CharacterManager.hpp"
#include "game/knife/CoinManager.hpp"
#include "game/knife/DailyRewardManager.hpp"
#include "game/knife/GameManagerKnifeUp.hpp"
#include "game/knife/ShareManager.hpp"
#include "game/knife/SoundManagerKnifeUp.hpp"
#include "game/knife/UIManagerKnifeUp.hpp"
#include "tests/game/knife/KnifeTestSupport.hpp"

namespace knife_testing {
namespace {

// Exercises the knife game's services and its knife selection screen in loaded scenes, through
// their Instance pointers and the saved preferences. Store asks the platform anew at each call, so
// it does not hold on to an old store. A test first writes the saved values a scene should start
// with, then calls Load and steps at least one frame before it uses the services. Time-dependent
// results, such as overlapping sounds and raining coins, need further steps before they can be
// read.
hs::PreferenceStore& Store() {
    return hs::Platform::Get().preferences();
}

using KnifeServicesTest = KnifeScene;

TEST_F(KnifeServicesTest, WithNoSavedKeysSoundAndMusicAreOnAndTheRewardIsDue) {
    Load();
    Step();
    EXPECT_FALSE(SoundManagerKnifeUp::Instance->IsMuted());
    EXPECT_FALSE(SoundManagerKnifeUp::Instance->IsMusicOff());
    EXPECT_EQ(CoinManager::Instance->Coins(), CoinManager::Instance->initialCoins);
    EXPECT_TRUE(DailyRewardManager::Instance->CanRewardNow());
}

TEST_F(KnifeServicesTest, TheEighthOverlappingPlayOfOneSoundIsDropped) {
    Load();
    Step();
    SoundManagerKnifeUp& sound = *SoundManagerKnifeUp::Instance;
    // PlaySound keeps its count in this object and lowers it again later, so the object has to
    // live until the plays have run out.
    Sound s{hs::AudioClip::Silent("hit", 1.0), 0};
    for (int n = 1; n <= 7; ++n) {
        ASSERT_TRUE(sound.PlaySound(s, true, 1.0f)) << n;
        // The nth overlapping play gets 1/n of the volume: 1, 0.5, 0.333 and so on down to about
        // 0.143 for the seventh.
        EXPECT_FLOAT_EQ(sound.lastEffectVolume(), 1.0f / static_cast<float>(n));
    }
    EXPECT_FALSE(sound.PlaySound(s, true, 1.0f));
    // The refused play is not counted, or the count would not return to 0 below.
    EXPECT_EQ(s.simultaneousPlayCount, 7);
    // The clip lasts 1 s, so each play counts for 0.7 s. All seven began in the same frame and are
    // over after 0.75 s.
    StepSeconds(0.75f);  // each play counts for 0.7 of the clip's length
    EXPECT_EQ(s.simultaneousPlayCount, 0);
    EXPECT_TRUE(sound.PlaySound(s, true, 1.0f));
    EXPECT_FLOAT_EQ(sound.lastEffectVolume(), 1.0f);
}

TEST_F(KnifeServicesTest, MusicSwitchedOnAgainResumesOnlyWhatWasPaused) {
    Load();
    Step();
    SoundManagerKnifeUp& sound = *SoundManagerKnifeUp::Instance;
    sound.ToggleMusic();  // off while stopped
    EXPECT_TRUE(sound.IsMusicOff());
    // While music is off, PlayMusic leaves the state at Stopped, so there is nothing for the next
    // toggle to resume.
    sound.PlayMusic(sound.background, true);
    EXPECT_EQ(sound.musicState, PlayingState::Stopped);
    sound.ToggleMusic();  // on again: a stopped tune waits for the next run
    EXPECT_EQ(sound.musicState, PlayingState::Stopped);
    sound.PlayMusic(sound.background, true);
    // This time a tune is playing when music goes off, so it is paused, and the next toggle
    // carries on with it.
    sound.ToggleMusic();
    EXPECT_EQ(sound.musicState, PlayingState::Paused);
    sound.ToggleMusic();
    EXPECT_EQ(sound.musicState, PlayingState::Playing);
}

TEST_F(KnifeServicesTest, RewardsComeInStepsOfFiveFromFiftyToAHundred) {
    Load();
    Step();
    std::set<int> seen;
    // From 50 to 100 in steps of 5 there are (100 - 50) / 5 + 1 = 11 values. With 2000 draws,
    // missing one of them by chance is practically impossible. The set is ordered, so its ends are
    // the smallest and largest reward.
    for (int i = 0; i < 2000; ++i) seen.insert(DailyRewardManager::Instance->GetRandomReward());
    EXPECT_EQ(*seen.begin(), 50);
    EXPECT_EQ(*seen.rbegin(), 100);
    EXPECT_EQ(seen.size(), 11u);
    for (int v : seen) EXPECT_EQ(v % 5, 0) << v;
}

TEST_F(KnifeServicesTest, TheNextRewardMomentIsSavedAsLocalTicksAndReadBack) {
    Load();
    Step();
    DailyRewardManager& daily = *DailyRewardManager::Instance;
    daily.ResetNextRewardTime();
    const std::string text = Store().GetString(DailyRewardManager::kRewardTimeKey);
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text[0], '-');  // the local-time marker sets the top bit
    // The text is a signed number; the cast keeps its bits, so the shift leaves the top two,
    // binary 10, which is 2.
    const uint64_t bits = static_cast<uint64_t>(std::stoll(text));
    EXPECT_EQ(bits >> 62, 2u);
    EXPECT_FALSE(daily.CanRewardNow());
    // The cast cuts off fractions of a second, so the exact 21600 s needs a clock that stands
    // still between the reset and this call.
    EXPECT_EQ(std::chrono::duration_cast<std::chrono::seconds>(daily.TimeUntilNextReward()).count(), 6 * 3600);
    // A known moment: 2001-01-01 00:00 UTC is 631139040000000000 ticks after year 1.
    const auto moment = DailyRewardManager::Clock::time_point(std::chrono::seconds(978307200));
    // A tick is 100 ns. 978307200 s are 9783072000000000 ticks, and with the 621355968000000000
    // ticks up to 1970 that gives the number below. The cast to a signed type gives the negative
    // form in which the moment is saved.
    EXPECT_EQ(DailyRewardManager::EncodeMoment(moment),
              std::to_string(static_cast<int64_t>((2ull << 62) | 631139040000000000ull)));
    EXPECT_EQ(DailyRewardManager::DecodeMoment(DailyRewardManager::EncodeMoment(moment)), moment);
}

TEST_F(KnifeServicesTest, ADamagedRewardMomentIsLoggedAndTheRewardOffered) {
    // Has to be saved before Load, so that the manager meets the damaged text as it would at a
    // real start.
    Store().SetString(DailyRewardManager::kRewardTimeKey, "tomorrow");
    Load();
    Step();
    // Throws away what loading has logged, so that the search below finds only lines written by
    // CanRewardNow.
    hs::Log::Drain();
    EXPECT_TRUE(DailyRewardManager::Instance->CanRewardNow());
    bool logged = false;
    for (const hs::LogLine& l : hs::Log::Drain()) logged = logged || l.text.find("\"tomorrow\"") != std::string::npos;
    EXPECT_TRUE(logged);
}

TEST_F(KnifeServicesTest, TheDailyRewardPaysOncePerPeriodInCoinsThatRain) {
    Load();
    Step(30);
    const int before = CoinManager::Instance->Coins();
    Ui().DailyRewardBtn();
    Ui().DailyRewardBtn();  // pressed again before the next moment: nothing more
    // The coins are added while they rain down, so the balance is read only after the rain is
    // over.
    StepSeconds(3.0f);
    const int paid = CoinManager::Instance->Coins() - before;
    EXPECT_GE(paid, 50);
    EXPECT_LE(paid, 100);
    EXPECT_EQ(paid % 5, 0);
    // The default of -1 cannot equal a real balance, so a key that was never written fails the
    // check.
    EXPECT_EQ(Store().GetInt(CoinManager::kCoinsKey, -1), CoinManager::Instance->Coins());
}

TEST_F(KnifeServicesTest, ShareLinksEscapeEveryValue) {
    Load();
    Step();
    ShareManager& share = *ShareManager::Instance;
    share.feedAddress = "https://feed.example/dialog";
    share.fbAppID = "1234";
    // The address has its own ?, = and &. Unescaped, its &b would be read as a further parameter
    // of the share link.
    share.appUrl = "https://store.example/app?id=a&b";
    share.pictureUrl = "";
    share.caption = "Score: 10 & more";
    share.description = "Fun";
    EXPECT_EQ(share.FacebookLink(),
              "https://feed.example/dialog?app_id=1234&link=https%3A%2F%2Fstore.example%2Fapp%3Fid%3Da%26b"
              "&caption=Score%3A%2010%20%26%20more&description=Fun");
    share.titterAddress = "https://tweet.example/intent";
    // An unescaped # would begin the fragment and cut the text off, so it has to become %23.
    share.textToDisplay = "Hey! #1";
    EXPECT_EQ(share.TwitterLink(), "https://tweet.example/intent?text=Hey%21%20%231&lang=en");
}

TEST_F(KnifeServicesTest, SharingCopiesTheTextAndSavesAPictureWhereTheMessageSays) {
    std::string copied, captured;
    // The hooks are static and capture this test's local strings by reference. They are cleared at
    // the end because a later call would write to strings that no longer exist.
    ShareManager::copyToClipboard = [&](const std::string& t) { copied = t; };
    ShareManager::captureScreen = [&](const std::string& path, std::function<void(bool)> done) {
        captured = path;
        // Answers at once, so the message is already up when NativeShareBtn returns and no step is
        // needed.
        done(true);
    };
    Load();
    Step(30);
    // AppUrl and the appUrl of the link test are two separate members; the shared text uses this
    // one.
    ShareManager::Instance->AppUrl = "https://store.example/app";
    Ui().NativeShareBtn();
    EXPECT_EQ(copied, "Can you beat my score!!!  https://store.example/app");
    EXPECT_NE(captured.find("screenshot.png"), std::string::npos);
    EXPECT_TRUE(Ui().message->activeSelf());
    EXPECT_NE(Ui().messageTxt->text.find(captured), std::string::npos);
    ShareManager::copyToClipboard = nullptr;
    ShareManager::captureScreen = nullptr;
}

class KnifeSelectionTest : public KnifeScene {
  protected:
    CharacterInfo* Entry(int index) {
        // Entries whose object has no parent are passed over, even if their number matches. With
        // no match the result is null.
        for (CharacterInfo* info : hs::Runtime::Get().FindObjectsOfType<CharacterInfo>())
            if (info->characterSequenceNumber == index && info->gameObject()->parent()) return info;
        return nullptr;
    }
    CharacterHandler& Handler() { return *hs::Runtime::Get().FindObjectOfType<CharacterHandler>(); }
};

TEST_F(KnifeSelectionTest, AKnifeIsBoughtAtExactlyItsPriceAndNotBelowIt) {
    // One coin short of the price of 50, so the first attempt tests the refusal and one added coin
    // tests the exact limit.
    Store().SetInt(CoinManager::kCoinsKey, 49);
    Load("Character");
    Step(2);
    CharacterInfo* ruby = Entry(1);  // 50 coins
    ASSERT_NE(ruby, nullptr);
    ruby->HandleOnClick();
    EXPECT_TRUE(Handler().characterPriceUI->activeSelf());
    EXPECT_EQ(Handler().characterPriceTxt->text, "50");
    EXPECT_FALSE(Handler().unlockBtn->activeSelf());
    EXPECT_FALSE(ruby->Unlock());
    EXPECT_EQ(CoinManager::Instance->Coins(), 49);

    CoinManager::Instance->AddCoins(1);
    // Clicked again after the balance has changed, so that the handler decides anew whether to
    // show the unlock button.
    ruby->HandleOnClick();
    ASSERT_TRUE(Handler().unlockBtn->activeSelf());
    Handler().UnlockBtn();
    EXPECT_EQ(CoinManager::Instance->Coins(), 0);
    // Ownership is saved as 1 under the knife's name in capitals.
    EXPECT_EQ(Store().GetInt("RUBY", 0), 1);
    EXPECT_TRUE(Handler().selectBtn->activeSelf());
    EXPECT_FALSE(Handler().unlockBtn->activeSelf());
    EXPECT_EQ(Handler().totalCoinTxt->text, "0");
    EXPECT_EQ(ruby->knifeImg->color.r, 1.0f);  // no longer a silhouette
}

TEST_F(KnifeSelectionTest, AFreeKnifeIsOwnedWithoutAKeyAndCostsNothing) {
    Store().SetInt(CoinManager::kCoinsKey, 10);
    Load("Character");
    Step(2);
    CharacterInfo* classic = Entry(0);
    ASSERT_TRUE(classic->isFree);
    EXPECT_TRUE(classic->IsUnlocked());
    EXPECT_TRUE(classic->Unlock());
    EXPECT_EQ(CoinManager::Instance->Coins(), 10);
    // Ownership follows from isFree alone, so Unlock succeeds without taking coins or writing a
    // key.
    EXPECT_FALSE(Store().HasKey("CLASSIC"));
}

TEST_F(KnifeSelectionTest, NamesDifferingInCaseShareOneKey) {
    EXPECT_EQ(CharacterInfo::KeyOf("Ruby"), CharacterInfo::KeyOf("rUBY"));
    Store().SetInt("JADE", 1);
    Load("Character");
    Step(2);
    EXPECT_TRUE(Entry(2)->IsUnlocked());  // named "Jade" in its data
    EXPECT_EQ(Entry(2)->characterName, "JADE");
}

TEST_F(KnifeSelectionTest, TheChosenKnifeIsTheKnifeInPlay) {
    // Knife 3 has to be owned, as a saved choice of a knife that is not owned falls back to index
    // 0.
    Store().SetInt("GOLDEN", 1);
    Load("Character");
    Step(2);
    // The click makes the entry the current one, and SelectBtn then saves it and leads to the play
    // scene.
    Entry(3)->HandleOnClick();
    Handler().SelectBtn();
    Step(2);  // the play scene loads
    ASSERT_EQ(hs::Runtime::Get().currentScene().name, "Gameplay");
    EXPECT_EQ(Store().GetInt(CharacterManager::Selected_Character_Key, -1), 3);
    EXPECT_EQ(CharacterManager::Instance->SelectedIndex(), 3);
    auto* picture = Game().dynamicKnifeTemplate->GetComponentInChildren<hs::SpriteRenderer>(true);
    EXPECT_EQ(picture->texture, CharacterManager::Instance->KnifeSprite(3)->texture);
    // A saved choice of a knife not owned, or out of the list, plays the first knife.
    for (int saved : {4, 99, -2}) {
        // Written without loading the scene again: SelectedIndex reads the store at each call and
        // checks the value each time.
        Store().SetInt(CharacterManager::Selected_Character_Key, saved);
        EXPECT_EQ(CharacterManager::Instance->SelectedIndex(), 0) << saved;
    }
}

}  // namespace
}  // namespace knife_testing
