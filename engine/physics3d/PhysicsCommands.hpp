#pragma once
// The physics part of the automation interface:
//   ray   {"origin": [x, y, z], "direction": [x, y, z]} or {"viewport": [x, y]} (through the main camera,
//         0..1 from the bottom left), optional "maxDistance" (metres), "triggers" (bool, default false),
//         "layers" (layer names; default every layer but "Ignore Raycast"); replies "hit": null or
//         {"path", "point", "normal", "distance"}
//   face  {"path"}: turns the first-person walker's view to that object's position; replies "yaw" and
//         "pitch" (degrees)
#include <nlohmann/json.hpp>

namespace hs {

class Driver;

namespace PhysicsCommands {
void RegisterDriverCommands(Driver& driver);
}  // namespace PhysicsCommands

}  // namespace hs
