#pragma once
// Asks for the storage permission on its first frame and logs the answer when it differs from the one logged
// last in this process (every visit of the main-menu scene asks again); nothing else depends on it.
// The desktop has no runtime-permission service: unless a platform sets `requestPermission`, every
// permission is granted.
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Component.hpp"

class Permission_Call : public hs::Component {
  public:
    enum class PermissionState { Granted, Denied, ShouldAsk };

    static constexpr const char* kStoragePermission = "android.permission.WRITE_EXTERNAL_STORAGE";

    // The platform's runtime-permission service: the answer for a permission name.
    static inline std::function<PermissionState(const std::string&)> requestPermission;

    void Start() override;

    static const char* StateName(PermissionState state);
    // Forgets the answer logged last (the game's statics reset).
    static void Reset() { lastLogged_.reset(); }

  private:
    static inline std::optional<PermissionState> lastLogged_;
};
