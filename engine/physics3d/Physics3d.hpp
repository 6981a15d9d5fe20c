#pragma once
// The 3D physics module's public face: the world (queries, layers, events), the colliders, the character
// body and the listener interface for trigger and contact hooks.
#include "engine/physics3d/BoxCollider.hpp"
#include "engine/physics3d/CapsuleCollider.hpp"
#include "engine/physics3d/CharacterBody.hpp"
#include "engine/physics3d/Collider.hpp"
#include "engine/physics3d/MeshCollider.hpp"
#include "engine/physics3d/PhysicsListener.hpp"
#include "engine/physics3d/PhysicsRegistration.hpp"
#include "engine/physics3d/PhysicsWorld.hpp"
#include "engine/physics3d/SphereCollider.hpp"
