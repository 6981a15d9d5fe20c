#pragma once
// Registers the FirstPersonWalker component with its scene fields ("walkSpeed", "gravity", "stickToGround",
// "lookSensitivity", "minPitch", "maxPitch", "isMobileInput", "useHeadBob", "bobAmplitude", "stepDistance",
// "footstepSounds", "head") and its steps ("SetMoveInput"); safe to call more than once.
namespace hs {

void RegisterWalkerTypes();

}  // namespace hs
