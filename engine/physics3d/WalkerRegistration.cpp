/*
 * Ties text names to the members of FirstPersonWalker in the shared registry, in one chained call
 * that starts by adding the type.
 */
#include "engine/physics3d/WalkerRegistration.hpp"

#include "engine/audio/AudioClip.hpp"
#include "engine/data/Registry.hpp"
#include "engine/physics3d/FirstPersonWalker.hpp"

namespace hs {

void RegisterWalkerTypes() {
    // The strings stand apart from the member pointers: renaming a member in C++ leaves its text
    // name as it was, while changing a string changes the name that data must use. SetMoveInput is
    // a method, so it goes in as a step.
    Registry::Get()
        .Add<FirstPersonWalker>("FirstPersonWalker")
        .Field("walkSpeed", &FirstPersonWalker::walkSpeed)
        .Field("gravity", &FirstPersonWalker::gravity)
        .Field("stickToGround", &FirstPersonWalker::stickToGround)
        .Field("lookSensitivity", &FirstPersonWalker::lookSensitivity)
        .Field("minPitch", &FirstPersonWalker::minPitch)
        .Field("maxPitch", &FirstPersonWalker::maxPitch)
        .Field("isMobileInput", &FirstPersonWalker::isMobileInput)
        .Field("useHeadBob", &FirstPersonWalker::useHeadBob)
        .Field("bobAmplitude", &FirstPersonWalker::bobAmplitude)
        .Field("stepDistance", &FirstPersonWalker::stepDistance)
        .Field("footstepSounds", &FirstPersonWalker::footstepSounds)
        .Field("head", &FirstPersonWalker::head)
        .Step("SetMoveInput", &FirstPersonWalker::SetMoveInput);
}

}  // namespace hs
