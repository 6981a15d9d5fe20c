#pragma once
// Where the build put the synthesised sounds (tools/soundgen writes them at build time), so the app
// and tests can add it as a content root: a content path "sounds/x.wav" resolves under this folder.
// The folder is the build tree's content folder, known only once the build is configured.
#include <string>

namespace hs {

// The build tree's content folder (it holds "sounds/"); empty if the build did not say.
std::string BuiltContentDir();

}  // namespace hs
