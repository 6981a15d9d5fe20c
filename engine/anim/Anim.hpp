#pragma once
// The animation module in one include: controllers, clips and the Animator; tweens, the tween components
// and the animation system that advances them.
#include "engine/anim/AnimDriverFields.hpp"
#include "engine/anim/AnimRegistration.hpp"
#include "engine/anim/AnimSystem.hpp"
#include "engine/anim/AnimationClip.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/anim/AnimatorController.hpp"
#include "engine/anim/PathTween.hpp"
#include "engine/anim/TransformTween.hpp"
#include "engine/anim/Tween.hpp"
