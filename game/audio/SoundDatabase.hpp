#pragma once
// Every clip the sound manager plays, in one data asset (content/audio/SoundDatabase.json): one field per
// sound effect and music state, and the mother's voice lines as a list. The clips are content; a field the
// file leaves out is empty and plays nothing. The asset is read once and shared; nothing changes it.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.hpp"

class SoundDatabase {
  public:
    using Clip = std::shared_ptr<const hs::AudioClip>;

    Clip buttonClickSound;
    Clip menuBGSound;
    Clip gamePlayBGSound;
    Clip levelCompleteSound;
    Clip levelFailSound;
    Clip coinsCountSound;
    Clip powerupSound;
    Clip cash_register;
    Clip swipe;
    Clip keyPress;
    Clip babyCry;
    Clip babyHappy;
    Clip clockTickingSound;
    Clip doneSound;
    Clip liquidPour;
    Clip doorOpen;
    Clip cabinetDoor;
    Clip mainMenu;
    Clip child_level;
    Clip mom_level;
    Clip car_level;
    Clip resturant;
    std::vector<Clip> womenSounds;

    // Registers the record's fields and the "SoundDatabase" asset loader with the data registry.
    static void Register();
    // Reads a database file; clip paths in it are content paths ("sounds/swipe.wav"). Null, with `error`
    // naming the file and the first fault, when any field cannot be read.
    static std::shared_ptr<SoundDatabase> Load(const std::string& filePath, std::string& error);
};
