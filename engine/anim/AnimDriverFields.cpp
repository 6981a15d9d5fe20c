/*
 * Hands the driver one callback per animation component type, each writing that component's live
 * state into the query reply as JSON.
 */
#include "engine/anim/AnimDriverFields.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/anim/PathTween.hpp"
#include "engine/anim/TransformTween.hpp"
#include "engine/driver/Driver.hpp"

namespace hs {
namespace {

nlohmann::json TweenFields(const Tween* tween) {
    if (!tween) return nullptr;
    return {{"playing", tween->isPlaying()}, {"elapsed", tween->elapsed()}};
}

}  // namespace

void AddAnimQueryFields(Driver& driver) {
    driver.AddQueryContributor<Animator>([](Animator& a, nlohmann::json& reply) {
        reply["animator"] = {{"state", std::string(a.currentStateName())},
                             {"normalizedTime", a.normalizedTime()},
                             {"enabled", a.isActiveAndEnabled()}};
    });
    // Both tween components write the same key, so on an object carrying both, whichever
    // contributor runs later replaces the other's value.
    driver.AddQueryContributor<TransformTween>(
        [](TransformTween& t, nlohmann::json& reply) { reply["tween"] = TweenFields(t.tween()); });
    driver.AddQueryContributor<PathTween>(
        [](PathTween& t, nlohmann::json& reply) { reply["tween"] = TweenFields(t.tween()); });
}

}  // namespace hs
