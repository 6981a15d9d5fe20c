#pragma once
// Helpers shared by the module's sources; not part of its public face.
namespace hs {

class Transform;

// The z angle (degrees, counter-clockwise) of a world rotation, read from where it turns the x axis.
float ZAngleOf(const Transform& t);

}  // namespace hs
