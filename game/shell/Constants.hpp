#pragma once
// Static values of the game, fixed at compile time and never changed: the number of levels per episode and
// the engine hashes of the animation-controller parameters the game drives. Each hash is hs::StringToHash of
// the parameter name spelled in its initialiser; the animation state machines take these ints as trigger and
// bool ids.
#include <array>
#include <cstdint>

#include "engine/core/Hash.hpp"

class Constants {
  public:
    // Levels of episode 0 (mom mode) and episode 1 (cooking mode).
    static constexpr std::array<int32_t, 2> levelsPerEpisode = {12, 12};

    static constexpr int32_t isComplete = hs::StringToHash("isComplete");
    static constexpr int32_t pour = hs::StringToHash("pour");
    static constexpr int32_t inside = hs::StringToHash("inside");
    static constexpr int32_t outside = hs::StringToHash("outside");
    static constexpr int32_t baby = hs::StringToHash("baby");
    static constexpr int32_t slide = hs::StringToHash("slide");
    static constexpr int32_t closed = hs::StringToHash("closed");
    static constexpr int32_t open = hs::StringToHash("open");
    static constexpr int32_t putdown = hs::StringToHash("putdown");
    static constexpr int32_t cry = hs::StringToHash("cry");
    static constexpr int32_t jump = hs::StringToHash("jump");
    static constexpr int32_t vibrate = hs::StringToHash("vibrate");
    static constexpr int32_t happy = hs::StringToHash("happy");
    static constexpr int32_t playing = hs::StringToHash("playing");
    static constexpr int32_t grab = hs::StringToHash("grab");
    static constexpr int32_t idle_handsDown = hs::StringToHash("idle_handsDown");
};
