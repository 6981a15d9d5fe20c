#pragma once
// One place that knows every module: registers all component types, records, enumerations and asset
// loaders with the data registry, and says where content lives. The game, the content check and the tests
// call it before reading any content.
#include <string>
#include <vector>

namespace hs {

void RegisterAllTypes();
// Where content is read: $HEARTHSIDE_CONTENT when set, then the installed content beside the program
// (bin/../share/hearthside/content) when it is there, else the source tree's content/ and the build's
// generated content (synthesised sounds, drawn pictures).
std::vector<std::string> DefaultContentRoots();

}  // namespace hs
