#pragma once
// The walk-mesh part of the automation interface, answered from the current scene's walk mesh:
//   walkpath  {"from": [x, y, z], "to": [x, y, z]}; replies "status" ("complete", "partial" or "invalid")
//             and "corners" (the path's points from start to end, [x, y, z] each; empty when invalid)
//   walkpoint {"point": [x, y, z]}, optional "maxDistance" (metres, default 1); replies "point": the
//             nearest walkable point within that distance, or null
namespace hs {

class Driver;

namespace NavCommands {
void RegisterDriverCommands(Driver& driver);
}  // namespace NavCommands

}  // namespace hs
