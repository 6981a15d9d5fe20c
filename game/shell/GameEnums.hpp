#pragma once
// The game-wide enumerations and their name tables.
//
// Every enumeration is a 32-bit signed integer with fixed values: code compares them numerically, uses them
// as indices, and analytics texts, data files and the driver carry their names. Each enumeration has exactly
// one name table (in GameEnums.cpp); EnumName and EnumFromName are the only way to go between a value and its
// name.
//
// Two of them belong to classes written elsewhere: `SceneType` is GameManager's and `TutorialTypes` is
// TutorialManager's. They are declared here, at global scope, so that this header stays free of those
// classes; GameManager and TutorialManager bring them into their own scope with `using SceneType =
// ::SceneType;` and `using TutorialTypes = ::TutorialTypes;`, which makes `GameManager::SceneType::HOUSE` and
// `TutorialManager::TutorialTypes::JOYSTICK` name the same values.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// The kind of an item, prop or reward; also the reward the next rewarded video pays.
enum class Object_Type : int32_t {
    NONE = 0,
    BRED = 1,
    MOP = 2,
    COINS = 3,
    REVIVE = 4,
    PLAYERUNLOCK = 5,
    LEVELUNLOCK = 6,
    REWARD_WHEEL = 7,
    KID_DRESS = 8,
    DIAPER = 9,
    LENS = 10,
    HAIR = 11,
    PACIFIER = 12,
    BOTTLE = 13,
    TABLE = 14,
    PLATE = 15,
    CAP = 16,
    KETTLE = 17,
    MILK_BOTTLE = 18,
    SUGAR_BOTTLE = 19,
    COFFEE_BOTTLE = 20,
    SPICE_BOTTLE = 21,
    CUP = 22,
    PROP_BUTTON = 23,
    STEAK = 24,
    WOMEN_DRESS = 25,
    FEEDER_LID = 26,
    FEEDER_BOTTLE = 27,
    FEEDER = 28,
    MILK_PACK = 29,
    SPIN_AGAIN = 30,
    UTENSILS = 31,
    MINI_REWARD = 32,
    MODE = 33,
    SKIP_LEVEL = 34,
};

// The sound effects the sound manager accepts; several of them play nothing.
enum class SoundState : int32_t {
    HUMANKILLSOUND = 0,
    BUTTONCLICKSOUND = 1,
    MUTESOUND = 2,
    UNMUTESOUND = 3,
    MUTEMUSIC = 4,
    UNMUTEMUSIC = 5,
    LEVELFAIL = 6,
    MENUSOUND = 7,
    GAMEPLAYSOUND = 8,
    LEVELCOMPLETIONSOUND = 9,
    POWERUP = 10,
    COINSCOUNT = 11,
    REGISTER_ENTRY = 12,
    SWIPE = 13,
    KEY_PRESS = 14,
    CLOCK_TICKING = 15,
    DONE = 16,
    LIQUID_POUR = 17,
    DOOR_OPEN = 18,
    CABNIET_DOOR = 19,
    WOMEN = 20,
};

// The background music state.
enum class MusicStates : int32_t {
    NONE = 0,
    MAINMENU = 1,
    CHILD = 2,
    MOM = 3,
    RESTURANT = 4,
    CAR_DRIVE = 5,
};

// Graphics quality.
enum class GameGraphics : int32_t {
    LOW = 0,
    MEDIUM = 1,
    HIGH = 2,
};

// GameManager::SceneType: the environment of a level, which decides the scene loaded for it.
enum class SceneType : int32_t {
    NONE = 0,
    HOUSE = 1,
    OUTDOOR = 2,
    RESTURANT = 3,
    OFFICE = 4,
    DAY_CARE = 5,
};

// The face of the typing guide character.
enum class GuideExpressionsType : int32_t {
    NONE = 0,
    HAPPY = 1,
    SAD = 2,
    ANGRY = 3,
};

// TutorialManager::TutorialTypes: the in-level tutorials.
enum class TutorialTypes : int32_t {
    NONE = 0,
    JOYSTICK = 1,
    ACTION_BUTTON = 2,
    TOUCHPAD = 3,
};

// The name table of one enumeration: Names()[v] is the exact name of value v. Every enumeration here has the
// values 0 … N-1 without gaps, so the table is indexed by value.
template <class E>
struct EnumTable;

#define HS_GAME_ENUM_TABLE(E)                        \
    template <>                                      \
    struct EnumTable<E> {                            \
        static std::span<const std::string> Names(); \
    }
HS_GAME_ENUM_TABLE(Object_Type);
HS_GAME_ENUM_TABLE(SoundState);
HS_GAME_ENUM_TABLE(MusicStates);
HS_GAME_ENUM_TABLE(GameGraphics);
HS_GAME_ENUM_TABLE(SceneType);
HS_GAME_ENUM_TABLE(GuideExpressionsType);
HS_GAME_ENUM_TABLE(TutorialTypes);
#undef HS_GAME_ENUM_TABLE

// Number of values of E.
template <class E>
int32_t EnumCount() {
    return static_cast<int32_t>(EnumTable<E>::Names().size());
}

// The exact name of a value ("COINS"). A value outside the enumeration (a cast from a bad number) has the
// empty name. Returned as a std::string so that analytics texts concatenate directly: "RewardReceived:" +
// EnumName(t).
template <class E>
const std::string& EnumName(E value) {
    static const std::string kNoName;
    const auto names = EnumTable<E>::Names();
    const auto index = static_cast<int32_t>(value);
    if (index < 0 || index >= static_cast<int32_t>(names.size())) return kNoName;
    return names[static_cast<size_t>(index)];
}

// The value whose name is exactly `name` (compared byte for byte, case included); none for any other text.
template <class E>
std::optional<E> EnumFromName(std::string_view name) {
    const auto names = EnumTable<E>::Names();
    for (size_t i = 0; i < names.size(); ++i) {
        if (names[i] == name) return static_cast<E>(static_cast<int32_t>(i));
    }
    return std::nullopt;
}
