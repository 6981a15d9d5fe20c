/*
 * Puts together compound parts from ModelBuilder's shapes: a hollow box from five panels and a
 * tapered leg from a lathe. Both draw into the builder's current node with its current paint, so
 * the caller sets these first.
 */
#include "tools/modelgen/Shapes.hpp"

#include <algorithm>

namespace hs::modelgen {

void OpenBox(ModelBuilder& b, glm::vec3 c, glm::vec3 s, float wall, float radius, Axis open,
             const glm::mat4& place) {
    const glm::vec3 h = s * 0.5f;
    // Rounding stays just under half the panel's thickness: a wall of 0.02 caps it at 0.0098.
    const float r = std::min(radius, wall * 0.49f);
    if (open == Axis::PosZ) {
        b.RoundedBox(c + glm::vec3(0, 0, -h.z + wall * 0.5f), {s.x, s.y, wall}, r, place);
        b.RoundedBox(c + glm::vec3(-h.x + wall * 0.5f, 0, 0), {wall, s.y, s.z}, r, place);
        b.RoundedBox(c + glm::vec3(h.x - wall * 0.5f, 0, 0), {wall, s.y, s.z}, r, place);
        // These panels fit between the sides: a width of 0.6 with walls of 0.02 leaves 0.56.
        b.RoundedBox(c + glm::vec3(0, h.y - wall * 0.5f, 0), {s.x - 2 * wall, wall, s.z}, r, place);
        b.RoundedBox(c + glm::vec3(0, -h.y + wall * 0.5f, 0), {s.x - 2 * wall, wall, s.z}, r, place);
    } else {
        b.RoundedBox(c + glm::vec3(0, -h.y + wall * 0.5f, 0), {s.x, wall, s.z}, r, place);
        b.RoundedBox(c + glm::vec3(-h.x + wall * 0.5f, 0, 0), {wall, s.y, s.z}, r, place);
        b.RoundedBox(c + glm::vec3(h.x - wall * 0.5f, 0, 0), {wall, s.y, s.z}, r, place);
        b.RoundedBox(c + glm::vec3(0, 0, -h.z + wall * 0.5f), {s.x - 2 * wall, s.y, wall}, r, place);
        b.RoundedBox(c + glm::vec3(0, 0, h.z - wall * 0.5f), {s.x - 2 * wall, s.y, wall}, r, place);
    }
}

void Leg(ModelBuilder& b, glm::vec3 base, float top, float bottom, float height) {
    b.Lathe(base, {{0.0f, 0.0f}, {bottom, 0.0f}, {top, height}, {0.0f, height}}, 12);
}

}  // namespace hs::modelgen
