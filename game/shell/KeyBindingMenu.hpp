#pragma once
// The key-binding dialog (the sub-menu "Controls", reached from the settings): one row per rebindable
// action (walking, looking, the action button and pause), each with a button that shows its key. Pressing
// a row's button waits for the next key (the button reads "Press a key"); that key becomes the action's,
// Escape keeps the old one. A key another action had moves to the new action, and that action takes the
// old key instead, so no action is ever left without one. Every change and "Reset" (the default keys) are
// stored in the settings file at once. Leaving the dialog cancels a wait.
//
// Scene data: rows (each an object whose name is the action's name, "moveForward" … "pause", with a child
// "Key/Label" text). The buttons call Rebind(action name), ResetKeys().
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace hs {
class GameObject;
}

class KeyBindingMenu : public hs::Component {
  public:
    static constexpr const char* kWaitingLabel = "Press a key";

    std::vector<hs::Ref<hs::GameObject>> rows;

    void OnEnable() override;
    void OnDisable() override;

    void Rebind(std::string actionName);
    void ResetKeys();
    // What a key's button shows: "W", "Left Shift", "Up".
    static std::string KeyLabel(const std::string& keyName);

  private:
    void Take(const std::string& actionName, const std::string& keyName);
    void Save();
    void Refresh();
    std::string waitingFor_;  // the action whose key is awaited, or empty
};
