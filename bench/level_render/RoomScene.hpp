#pragma once
// A furnished kitchen and living room built from the game's models (content/models), lit by a sun through
// the room's open side, and the peer benchmark's level of rooms and corridors (500 static boxes, 300 model
// meshes, 100 trigger-sized markers left out here since they draw nothing). Both make a camera tagged
// "MainCamera" at eye height. Models come from the content library, as scenes name them.
#include <string>

namespace hs {
class ContentLibrary;
}

namespace hs::bench {

// Returns false, with `error` naming the model, when a model does not load.
bool BuildRoomScene(ContentLibrary& library, std::string& error);
bool BuildLevelFramesScene(ContentLibrary& library, std::string& error);

}  // namespace hs::bench
