#pragma once
// The 2D physics module's public face: the world (one per runtime), bodies, the three collider shapes and
// the receiver interface for trigger and contact events. Rules are in each header.
#include "engine/physics2d/BoxCollider2D.hpp"
#include "engine/physics2d/CircleCollider2D.hpp"
#include "engine/physics2d/Collider2D.hpp"
#include "engine/physics2d/EdgeCollider2D.hpp"
#include "engine/physics2d/Physics2dReceiver.hpp"
#include "engine/physics2d/Physics2dRegistration.hpp"
#include "engine/physics2d/Physics2dWorld.hpp"
#include "engine/physics2d/Rigidbody2D.hpp"
