#pragma once
// Furniture-sized shapes made of the builder's primitives: a box open on one face (cabinets, basins,
// ovens) and a tapered leg.
#include "tools/modelgen/ModelBuilder.hpp"

namespace hs::modelgen {

enum class Axis { PosY, PosZ };

// A hollow box of outer `size` with walls `wall` thick, open on the face `open` points to.
void OpenBox(ModelBuilder& b, glm::vec3 center, glm::vec3 size, float wall, float radius,
             Axis open = Axis::PosZ, const glm::mat4& place = glm::mat4(1.0f));
// A round leg standing on `base`, `bottom` wide at the floor and `top` wide at `height`.
void Leg(ModelBuilder& b, glm::vec3 base, float top, float bottom, float height);

}  // namespace hs::modelgen
