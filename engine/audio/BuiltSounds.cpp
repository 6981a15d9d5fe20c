/*
 * Returns the HS_BUILT_CONTENT_DIR macro as a string, empty when undefined.
 */
#include "engine/audio/BuiltSounds.hpp"

namespace hs {

std::string BuiltContentDir() {
#ifdef HS_BUILT_CONTENT_DIR
    return HS_BUILT_CONTENT_DIR;
#else
    return {};
#endif
}

}  // namespace hs
