/*
 * Looks the main camera up once, then aims at its position in LateUpdate, after movement done in
 * Update.
 */
#include "game/effects/LookAtCamera.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/Camera.hpp"

void LookAtCamera::Start() {
    camera_ = hs::Ref<hs::Camera>(hs::Camera::main());
}

void LookAtCamera::LateUpdate() {
    if (hs::Camera* camera = camera_.Get()) transform().LookAt(camera->transform().position());
}
