#pragma once
// A baby whose mood the level sets: when it starts it plays "happy" if `isHappy`, cries (the sound
// database's babyCry on its own audio source, and "cry") if `isCry`, and plays "playing" if `isPlaying`;
// several may be set and each is applied, in that order. Scene events switch the mood later (SwitchState
// with a trigger's hash) and play its sounds: the database's happy clip, or any clip named by its content
// path ("sounds/baby_babble.wav"), the form a scene event or an animation event can carry.
//
// Scene data: isHappy, isCry, isPlaying. Its animation controller is the first on its object or below it,
// its audio source the one on its own object; either may be missing, and then only that part is silent or
// still.
#include <memory>
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Hash.hpp"
#include "engine/core/Ref.hpp"

namespace hs {
class Animator;
class AudioClip;
}  // namespace hs

class Baby : public hs::Component {
  public:
    static constexpr int32_t kHappy = hs::StringToHash("happy");
    static constexpr int32_t kCry = hs::StringToHash("cry");
    static constexpr int32_t kPlaying = hs::StringToHash("playing");

    bool isHappy = false;
    bool isCry = false;
    bool isPlaying = false;

    void Start() override;

    void SwitchState(int state);
    void PlayBabyHappySound();
    void PlayBabySound(std::shared_ptr<const hs::AudioClip> clip);
    // Loads the clip through the current audio system (cached there); a missing clip is warned of once
    // and nothing plays.
    void PlayBabySound(const std::string& clip);

  private:
    void Trigger(int32_t id);
    hs::Ref<hs::Animator> animController_;
};
