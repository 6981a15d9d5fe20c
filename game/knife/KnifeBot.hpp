#pragma once
// A bot that plays the knife game through the same controls a player uses: it presses the play button,
// and while a knife waits it looks along the knife's probes (as a player watches the rim turn) and taps
// the play area when the way up is bare target; when nothing clears for a while it throws anyway. It
// never calls the game's steps behind the interface's back when the interface can take the press.
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

namespace hs {
class UiSystem;
}

class KnifeBot {
  public:
    // Seconds a knife may wait for a clear way before the bot throws regardless.
    static constexpr float kPatience = 4.0f;

    // One frame's decision, before the frame runs: presses what the player would press now.
    void Act(hs::UiSystem* ui);

    int32_t throws() const { return throws_; }

  private:
    void Press(hs::UiSystem* ui, const char* path);
    float waited_ = 0.0f;
    int32_t throws_ = 0;
};

// The driver's `state.knife`: null outside the knife game's play scene.
nlohmann::json KnifeDriverState();
