// soundgen: writes every clip the game uses as a 16-bit mono 44.1 kHz WAV file into one folder.
// Usage: soundgen <output folder>. The output is the same, byte for byte, on every run.
#include <cstdio>
#include <filesystem>

#include "tools/soundgen/Clips.hpp"

namespace hs::soundgen {

// Each row pairs an output file name with the function that makes its clip. Building the table
// synthesizes nothing, since main calls make later, one row at a time and in this order. The music
// rows also pass true as a third value, which main does not read; the other rows leave it out.
std::vector<ClipRecipe> AllClips() {
    return {
        {"button_click.wav", ButtonClick},
        {"door_open.wav", DoorOpen},
        {"cabinet_door.wav", CabinetDoor},
        {"cash_register.wav", CashRegister},
        {"swipe.wav", Swipe},
        {"key_press.wav", KeyPress},
        {"clock_ticking.wav", ClockTicking},
        {"done.wav", Done},
        {"liquid_pour.wav", LiquidPour},
        {"power_up.wav", PowerUp},
        {"coins_count.wav", CoinsCount},
        {"level_complete.wav", LevelComplete},
        {"level_fail.wav", LevelFail},
        {"baby_cry.wav", BabyCry},
        {"baby_happy.wav", BabyHappy},
        {"baby_babble.wav", BabyBabble},
        {"women_1.wav", WomenMmHm},
        {"women_2.wav", WomenOh},
        {"women_3.wav", WomenOkay},
        {"women_4.wav", WomenAha},
        {"music_mainmenu.wav", MusicMainMenu, true},
        {"music_child.wav", MusicChild, true},
        {"music_mom.wav", MusicMom, true},
        {"music_resturant.wav", MusicRestaurant, true},
        {"music_car_drive.wav", MusicCarDrive, true},
        {"knife_throw.wav", KnifeThrow},
        {"knife_hit.wav", KnifeHit},
        {"knife_coin.wav", CoinHit},
        {"knife_bounce.wav", KnifeBounce},
        {"knife_stage.wav", StageFinish},
        {"knife_boss.wav", BossExplode},
        {"knife_unlock.wav", KnifeUnlock},
        {"music_knife.wav", MusicKnife, true},
    };
}

}  // namespace hs::soundgen

// Exit codes tell a calling script what happened: 0 when every clip was written, 1 when a write
// failed, 2 for wrong usage.
int main(int argc, char** argv) {
    using namespace hs::soundgen;
    // argc counts the program name too, so 2 means exactly one argument.
    if (argc != 2) {
        std::fprintf(stderr, "usage: soundgen <output folder>\n");
        return 2;
    }
    std::filesystem::path dir(argv[1]);
    std::error_code ec;
    // With ec passed, a filesystem error does not throw, and a folder that already exists is not
    // an error. ec is not read afterwards, so the loop runs either way.
    std::filesystem::create_directories(dir, ec);
    for (const ClipRecipe& clip : AllClips()) {
        // The buffer lives for one pass, so finished clips do not pile up in memory.
        Buffer b = clip.make();
        std::string path = (dir / clip.file).string();
        // The first failed write ends the run; clips from earlier rows stay on disk and later ones
        // are not made.
        if (!WriteWav(path, b)) {
            std::fprintf(stderr, "soundgen: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
