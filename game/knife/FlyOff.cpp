/*
 * Cuts an object loose from its parent and throws it outward with one linear and one angular
 * impulse.
 */
#include "game/knife/FlyOff.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/physics2d/Rigidbody2D.hpp"

void FlyOffTarget(hs::Component& self, hs::Rigidbody2D* rigid, hs::GameObject* target, float strength,
                  float torque) {
    self.transform().SetParent(nullptr, true);
    if (!rigid) return;
    rigid->SetBodyType(hs::RigidbodyType2D::Dynamic);
    const glm::vec2 centre = target ? glm::vec2(target->transform().position()) : glm::vec2(0.0f);
    glm::vec2 away = glm::vec2(self.transform().position()) - centre;
    // An object exactly on the centre has no direction, and normalizing a zero vector would divide
    // by zero, so it goes straight up.
    away = glm::length(away) > 0.0f ? glm::normalize(away) : glm::vec2(0.0f, 1.0f);
    rigid->AddImpulseAtPosition(away * strength, centre);
    rigid->AddTorqueImpulse(torque);
}
