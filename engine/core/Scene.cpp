/*
 * Destroys the owned root objects here, where GameObject is a complete type.
 */
#include "engine/core/Scene.hpp"

#include "engine/core/GameObject.hpp"

namespace hs {

Scene::~Scene() = default;

}  // namespace hs
