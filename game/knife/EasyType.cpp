/*
 * Turns linear progress into eased progress with plain polynomials, and picks the polynomial by an
 * enum value. The functions keep no state and do not clamp, so t = 1.1 gives 1.21 from the
 * quadratic ease-in.
 */
#include "game/knife/EasyType.hpp"

namespace EasyType {

float Liner(float t) {
    return t;
}
float EaseInQuad(float t) {
    return t * t;
}
// Past t = 1 this parabola turns back down: t = 1.5 gives 0.75.
float EaseOutQuad(float t) {
    return t * (2.0f - t);
}
// The halves meet without a jump: at t = 0.5 the second gives (4 - 1) * 0.5 - 1 = 0.5.
float EaseInOutQuad(float t) {
    return t < 0.5f ? 2.0f * t * t : (4.0f - 2.0f * t) * t - 1.0f;
}
float EaseInCubic(float t) {
    return t * t * t;
}
float EaseOutCubic(float t) {
    const float u = t - 1.0f;
    return u * u * u + 1.0f;
}
float EaseInOutCubic(float t) {
    return t < 0.5f ? 4.0f * t * t * t : (t - 1.0f) * (2.0f * t - 2.0f) * (2.0f * t - 2.0f) + 1.0f;
}
float EaseInQuart(float t) {
    return t * t * t * t;
}
// The fourth power loses the sign of u, so it is subtracted from 1; the cubic and quintic versions
// keep the negative sign and add 1 instead.
float EaseOutQuart(float t) {
    const float u = t - 1.0f;
    return 1.0f - u * u * u * u;
}
float EaseInOutQuart(float t) {
    const float u = t - 1.0f;
    return t < 0.5f ? 8.0f * t * t * t * t : 1.0f - 8.0f * u * u * u * u;
}
float EaseInQuint(float t) {
    return t * t * t * t * t;
}
float EaseOutQuint(float t) {
    const float u = t - 1.0f;
    return u * u * u * u * u + 1.0f;
}
float EaseInOutQuint(float t) {
    const float u = t - 1.0f;
    return t < 0.5f ? 16.0f * t * t * t * t * t : 16.0f * u * u * u * u * u + 1.0f;
}

float MatchedLerpType(LerpType lerpType, float t) {
    switch (lerpType) {
        case LerpType::EaseInQuad: return EaseInQuad(t);
        case LerpType::EaseOutQuad: return EaseOutQuad(t);
        case LerpType::EaseInOutQuad: return EaseInOutQuad(t);
        case LerpType::EaseInCubic: return EaseInCubic(t);
        case LerpType::EaseOutCubic: return EaseOutCubic(t);
        case LerpType::EaseInOutCubic: return EaseInOutCubic(t);
        case LerpType::EaseInQuart: return EaseInQuart(t);
        case LerpType::EaseOutQuart: return EaseOutQuart(t);
        case LerpType::EaseInOutQuart: return EaseInOutQuart(t);
        case LerpType::EaseInQuint: return EaseInQuint(t);
        case LerpType::EaseOutQuint: return EaseOutQuint(t);
        case LerpType::EaseInOutQuint: return EaseInOutQuint(t);
        default: return Liner(t);
    }
}

}  // namespace EasyType
