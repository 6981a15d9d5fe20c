/*
 * Pins down the names, numbers and starting values that other code looks up by text or by number.
 * A shared template walks an enumeration from value to name and back, and further tests fix chosen
 * values, spellings, animation hashes and the default state. The mutable statics are the only
 * state involved: a registered reset puts them back for each test, and the last test calls the
 * same reset by hand to check it. The other tests only read, so their order does not matter.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Hash.hpp"
#include "game/shell/Constants.hpp"
#include "game/shell/GameEnums.hpp"
#include "game/shell/GameStatics.hpp"
#include "game/shell/Variables.hpp"
#include "tests/support/TestResets.hpp"

namespace {

// Every test of this program starts from a fresh launch of the game's statics.
hs::testing::ResetRegistration gResetGameStatics{[] { ResetGameStatics(); }};

// Relies on the values running from 0 without gaps: a count of 35 walks 0 to 34, so an unnamed
// value in between fails as an empty name. A wrong count ends only this call, and the calling test
// goes on with its next enumeration.
template <class E>
void ExpectNamesRoundTrip(int32_t expectedCount) {
    ASSERT_EQ(EnumCount<E>(), expectedCount);
    for (int32_t v = 0; v < expectedCount; ++v) {
        const E value = static_cast<E>(v);
        const std::string& name = EnumName(value);
        EXPECT_FALSE(name.empty()) << v;
        EXPECT_EQ(EnumFromName<E>(name), value) << name;
    }
    // The first value past the end and -1 must both give an empty name, so a lookup has to check
    // its lower bound as well as its upper one.
    EXPECT_EQ(EnumName(static_cast<E>(expectedCount)), "");
    EXPECT_EQ(EnumName(static_cast<E>(-1)), "");
}

TEST(Vocabulary, EveryEnumerationNameRoundTripsForEveryValue) {
    ExpectNamesRoundTrip<Object_Type>(35);
    ExpectNamesRoundTrip<SoundState>(21);
    ExpectNamesRoundTrip<MusicStates>(6);
    ExpectNamesRoundTrip<GameGraphics>(3);
    ExpectNamesRoundTrip<SceneType>(6);
    ExpectNamesRoundTrip<GuideExpressionsType>(4);
    ExpectNamesRoundTrip<TutorialTypes>(4);
}

TEST(Vocabulary, ValuesAndNamesAreTheFixedOnes) {
    static_assert(sizeof(Object_Type) == 4 && std::is_signed_v<std::underlying_type_t<Object_Type>>);
    EXPECT_EQ(static_cast<int32_t>(Object_Type::COINS), 3);
    EXPECT_EQ(static_cast<int32_t>(Object_Type::WOMEN_DRESS), 25);
    EXPECT_EQ(static_cast<int32_t>(Object_Type::SKIP_LEVEL), 34);
    EXPECT_EQ(EnumName(Object_Type::BRED), "BRED");
    EXPECT_EQ(EnumName(Object_Type::FEEDER_BOTTLE), "FEEDER_BOTTLE");
    EXPECT_EQ(static_cast<int32_t>(SoundState::CABNIET_DOOR), 19);
    EXPECT_EQ(EnumName(SoundState::WOMEN), "WOMEN");
    EXPECT_EQ(EnumName(SoundState::LEVELCOMPLETIONSOUND), "LEVELCOMPLETIONSOUND");
    EXPECT_EQ(EnumName(MusicStates::RESTURANT), "RESTURANT");
    EXPECT_EQ(static_cast<int32_t>(MusicStates::CAR_DRIVE), 5);
    EXPECT_EQ(EnumName(GameGraphics::MEDIUM), "MEDIUM");
    EXPECT_EQ(static_cast<int32_t>(SceneType::DAY_CARE), 5);
    EXPECT_EQ(EnumName(SceneType::RESTURANT), "RESTURANT");
    EXPECT_EQ(EnumName(GuideExpressionsType::ANGRY), "ANGRY");
    EXPECT_EQ(static_cast<int32_t>(TutorialTypes::TOUCHPAD), 3);
    EXPECT_EQ(EnumName(TutorialTypes::ACTION_BUTTON), "ACTION_BUTTON");
}

TEST(Vocabulary, NameLookupIsExact) {
    // Case, a trailing space and empty text each count as a mismatch; nothing is trimmed or folded
    // before the comparison.
    EXPECT_EQ(EnumFromName<Object_Type>("coins"), std::nullopt);
    EXPECT_EQ(EnumFromName<Object_Type>("COINS "), std::nullopt);
    EXPECT_EQ(EnumFromName<Object_Type>(""), std::nullopt);
    EXPECT_EQ(EnumFromName<SoundState>("CABINET_DOOR"), std::nullopt);  // the typo is the name
    EXPECT_EQ(EnumFromName<SceneType>("OFFICE"), SceneType::OFFICE);
}

TEST(Vocabulary, AnalyticsTextCarriesTheExactName) {
    EXPECT_EQ("RewardReceived:" + EnumName(Object_Type::COINS), "RewardReceived:COINS");
    EXPECT_EQ("DeviceGraphicsLevel:" + EnumName(GameGraphics::HIGH), "DeviceGraphicsLevel:HIGH");
}

TEST(Vocabulary, AnimationHashesAreTheEngineHashOfTheirNames) {
    // Pairs each constant with the text it must hash to, so changing either one alone fails and
    // prints the name concerned.
    const std::pair<int32_t, const char*> hashes[] = {
        {Constants::isComplete, "isComplete"},
        {Constants::pour, "pour"},
        {Constants::inside, "inside"},
        {Constants::outside, "outside"},
        {Constants::baby, "baby"},
        {Constants::slide, "slide"},
        {Constants::closed, "closed"},
        {Constants::open, "open"},
        {Constants::putdown, "putdown"},
        {Constants::cry, "cry"},
        {Constants::jump, "jump"},
        {Constants::vibrate, "vibrate"},
        {Constants::happy, "happy"},
        {Constants::playing, "playing"},
        {Constants::grab, "grab"},
        {Constants::idle_handsDown, "idle_handsDown"},
    };
    for (const auto& [hash, name] : hashes) EXPECT_EQ(hash, hs::StringToHash(name)) << name;
    EXPECT_NE(Constants::open, Constants::closed);
    EXPECT_EQ(Constants::levelsPerEpisode[0], 12);
    EXPECT_EQ(Constants::levelsPerEpisode[1], 12);
}

TEST(Vocabulary, VariablesStartAtTheirDefaultsAndResetRestoresThem) {
    EXPECT_EQ(Variables::_rewardType, Object_Type::NONE);
    EXPECT_EQ(Variables::graphics_state, GameGraphics::LOW);
    EXPECT_EQ(Variables::currentRequiredCoins, 0);
    EXPECT_EQ(Variables::selectedLevel, 0);
    // Each value set here differs from its default, so a reset that missed one of the four would
    // show up below.
    Variables::_rewardType = Object_Type::MODE;
    Variables::graphics_state = GameGraphics::HIGH;
    Variables::currentRequiredCoins = 200;
    Variables::selectedLevel = 7;
    ResetGameStatics();
    EXPECT_EQ(Variables::_rewardType, Object_Type::NONE);
    EXPECT_EQ(Variables::graphics_state, GameGraphics::LOW);
    EXPECT_EQ(Variables::currentRequiredCoins, 0);
    EXPECT_EQ(Variables::selectedLevel, 0);
}

}  // namespace
