#pragma once
// The easing curves of the target's turns: each maps a progress t (0 at the start of a turn, 1 at its end)
// to an eased progress, in single precision. Every curve gives 0 at t = 0 and 1 at t = 1; the in-out
// curves switch formulas at t = 0.5 exactly (0.5 takes the second half). t may run past 1 in the last
// frame of a turn; the caller clamps the result.
#include "game/knife/KnifeTypes.hpp"

namespace EasyType {

float Liner(float t);
float EaseInQuad(float t);
float EaseOutQuad(float t);
float EaseInOutQuad(float t);
float EaseInCubic(float t);
float EaseOutCubic(float t);
float EaseInOutCubic(float t);
float EaseInQuart(float t);
float EaseOutQuart(float t);
float EaseInOutQuart(float t);
float EaseInQuint(float t);
float EaseOutQuint(float t);
float EaseInOutQuint(float t);

// The curve of `lerpType`; a value outside the table turns linearly.
float MatchedLerpType(LerpType lerpType, float t);

}  // namespace EasyType
