#pragma once
// A furnished kitchen and living room built from the game's models (content/models), lit by a sun through
// the room's open side, and the peer benchmark's level of rooms and corridors (500 static boxes, 300 model
// meshes, 100 trigger-sized markers left out here since they draw nothing). Both make a camera tagged
// "MainCamera" at eye height. Models come from the content library, as scenes name them.
// The peer benchmark's own level (bench/level_frames: its boxes, its meshes, its triggers and its walker on
// the 144 m loop, the camera at the walker's head), drawn: each static box shows as a cube of its size.
#include <string>

#include "bench/level_frames/LevelSim.hpp"

namespace hs {
class ContentLibrary;
}

namespace hs::bench {

// Returns false, with `error` naming the model, when a model does not load.
bool BuildRoomScene(ContentLibrary& library, std::string& error);
bool BuildLevelFramesScene(ContentLibrary& library, std::string& error);
LevelSim BuildPeerScene();

}  // namespace hs::bench
