/*
 * Holds the name tables through which EnumName and EnumFromName turn values into text and back.
 * Each Names() builds its array on the first call and returns a span over it; the array is static,
 * so spans and the references taken from them outlive the call. Position is the only link between
 * a name and its value, so a name inserted, dropped or moved here needs the same change in the
 * enumeration.
 */
#include "game/shell/GameEnums.hpp"

#include <array>

// Each table lists the names in value order, starting at 0; the vocabulary test checks every value
// round-trips.

std::span<const std::string> EnumTable<Object_Type>::Names() {
    // The size 35 rejects a surplus name at compile time, but a missing one would leave an empty
    // string at the end. COINS stands fourth, at index 3, matching Object_Type::COINS = 3.
    static const std::array<std::string, 35> names = {
        "NONE",        "BRED",         "MOP",           "COINS",         "REVIVE",     "PLAYERUNLOCK",
        "LEVELUNLOCK", "REWARD_WHEEL", "KID_DRESS",     "DIAPER",        "LENS",       "HAIR",
        "PACIFIER",    "BOTTLE",       "TABLE",         "PLATE",         "CAP",        "KETTLE",
        "MILK_BOTTLE", "SUGAR_BOTTLE", "COFFEE_BOTTLE", "SPICE_BOTTLE",  "CUP",        "PROP_BUTTON",
        "STEAK",       "WOMEN_DRESS",  "FEEDER_LID",    "FEEDER_BOTTLE", "FEEDER",     "MILK_PACK",
        "SPIN_AGAIN",  "UTENSILS",     "MINI_REWARD",   "MODE",          "SKIP_LEVEL",
    };
    return names;
}

std::span<const std::string> EnumTable<SoundState>::Names() {
    // CABNIET_DOOR must keep this spelling: EnumFromName compares byte for byte, so text that
    // carries the name would no longer match.
    static const std::array<std::string, 21> names = {
        "HUMANKILLSOUND", "BUTTONCLICKSOUND",
        "MUTESOUND",      "UNMUTESOUND",
        "MUTEMUSIC",      "UNMUTEMUSIC",
        "LEVELFAIL",      "MENUSOUND",
        "GAMEPLAYSOUND",  "LEVELCOMPLETIONSOUND",
        "POWERUP",        "COINSCOUNT",
        "REGISTER_ENTRY", "SWIPE",
        "KEY_PRESS",      "CLOCK_TICKING",
        "DONE",           "LIQUID_POUR",
        "DOOR_OPEN",      "CABNIET_DOOR",
        "WOMEN",
    };
    return names;
}

std::span<const std::string> EnumTable<MusicStates>::Names() {
    static const std::array<std::string, 6> names = {"NONE", "MAINMENU",  "CHILD",
                                                     "MOM",  "RESTURANT", "CAR_DRIVE"};
    return names;
}

std::span<const std::string> EnumTable<GameGraphics>::Names() {
    static const std::array<std::string, 3> names = {"LOW", "MEDIUM", "HIGH"};
    return names;
}

std::span<const std::string> EnumTable<SceneType>::Names() {
    static const std::array<std::string, 6> names = {"NONE",      "HOUSE",  "OUTDOOR",
                                                     "RESTURANT", "OFFICE", "DAY_CARE"};
    return names;
}

std::span<const std::string> EnumTable<GuideExpressionsType>::Names() {
    static const std::array<std::string, 4> names = {"NONE", "HAPPY", "SAD", "ANGRY"};
    return names;
}

std::span<const std::string> EnumTable<TutorialTypes>::Names() {
    static const std::array<std::string, 4> names = {"NONE", "JOYSTICK", "ACTION_BUTTON", "TOUCHPAD"};
    return names;
}
