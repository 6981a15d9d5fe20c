#pragma once
// What every rim object does when a stage is won: leave the target, become dynamic and take an impulse
// pointing away from the target's centre (applied at that centre) and an impulse torque.
#include "engine/core/Component.hpp"

namespace hs {
class Rigidbody2D;
}

void FlyOffTarget(hs::Component& self, hs::Rigidbody2D* rigid, hs::GameObject* target, float strength,
                  float torque);
