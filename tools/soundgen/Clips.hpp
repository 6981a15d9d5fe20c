#pragma once
// The clips the game uses, each made by one function. Effects and jingles return finished buffers;
// music loops also carry their tempo and bar count, so their length is an exact number of bars.
#include <functional>
#include <string>
#include <vector>

#include "tools/soundgen/Dsp.hpp"

namespace hs::soundgen {

struct LoopInfo {
    double bpm = 0.0;
    int beatsPerBar = 4;
    int bars = 0;
    double Seconds() const { return bars * beatsPerBar * 60.0 / bpm; }
};

struct ClipRecipe {
    std::string file;  // written under the output folder
    std::function<Buffer()> make;
    bool isLoop = false;
};

std::vector<ClipRecipe> AllClips();

// Effects
Buffer ButtonClick();
Buffer DoorOpen();
Buffer CabinetDoor();
Buffer CashRegister();
Buffer Swipe();
Buffer KeyPress();
Buffer ClockTicking();
Buffer Done();
Buffer LiquidPour();
Buffer PowerUp();
Buffer CoinsCount();
Buffer LevelComplete();
Buffer LevelFail();

// Voices
Buffer BabyCry();
Buffer BabyHappy();
Buffer BabyBabble();
Buffer WomenMmHm();
Buffer WomenOh();
Buffer WomenOkay();
Buffer WomenAha();

// The knife game
Buffer KnifeThrow();
Buffer KnifeHit();
Buffer CoinHit();
Buffer KnifeBounce();
Buffer StageFinish();
Buffer BossExplode();
Buffer KnifeUnlock();
Buffer MusicKnife();
// Music loops
Buffer MusicMainMenu();
Buffer MusicChild();
Buffer MusicMom();
Buffer MusicRestaurant();
Buffer MusicCarDrive();

}  // namespace hs::soundgen
