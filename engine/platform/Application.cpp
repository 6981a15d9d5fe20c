/*
 * Serves kAppVersion through Application, so callers need no version header.
 */
#include "engine/platform/Application.hpp"

#include "hs/Version.hpp"

namespace hs {

const char* Application::Version() {
    return kAppVersion;
}

}  // namespace hs
