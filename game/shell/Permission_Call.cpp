/*
 * Turns the answer for the storage permission into a log line only when it changes, comparing it
 * with a static that outlives this component.
 */
#include "game/shell/Permission_Call.hpp"

#include "engine/core/Log.hpp"

void Permission_Call::Start() {
    // An empty std::function throws when called, so the hook is tested before use.
    const PermissionState state =
        requestPermission ? requestPermission(kStoragePermission) : PermissionState::Granted;
    if (lastLogged_ == state) return;
    lastLogged_ = state;
    if (state == PermissionState::Granted) {
        hs::Log::Info("We have permission to access external storage!");
    } else {
        hs::Log::Info(std::string("Permission state: ") + StateName(state));
    }
}

const char* Permission_Call::StateName(PermissionState state) {
    switch (state) {
        case PermissionState::Granted:
            return "Granted";
        case PermissionState::Denied:
            return "Denied";
        case PermissionState::ShouldAsk:
            return "ShouldAsk";
    }
    return "ShouldAsk";
}
