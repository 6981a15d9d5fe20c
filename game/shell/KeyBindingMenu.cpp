/*
 * Lets the player give an action a new key and shows each action's first key in its row. Rebind
 * marks the waiting action and asks the input system for the next key; the callback hands that key
 * to Take, which settles clashes and saves, and Refresh redraws the rows. waitingFor_ ties the
 * steps together: it is empty when no row waits, and otherwise names the row that shows the
 * waiting label.
 */
#include "game/shell/KeyBindingMenu.hpp"

#include <algorithm>
#include <cctype>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/input/Input.hpp"
#include "engine/platform/Platform.hpp"
#include "engine/ui/Text.hpp"

namespace {

// Looks exactly two levels down, "Key" then "Label"; if either is renamed, Refresh skips the row.
hs::Text* LabelOf(hs::GameObject& row) {
    for (auto& child : row.children()) {
        if (child->name != "Key") continue;
        for (auto& grandchild : child->children()) {
            if (grandchild->name == "Label") return grandchild->GetComponent<hs::Text>();
        }
    }
    return nullptr;
}

}  // namespace

void KeyBindingMenu::OnEnable() {
    waitingFor_.clear();
    Refresh();
}

void KeyBindingMenu::OnDisable() {
    if (!waitingFor_.empty()) hs::Input::Get().CancelKeyCapture();
    waitingFor_.clear();
}

std::string KeyBindingMenu::KeyLabel(const std::string& keyName) {
    std::string label = keyName;
    bool isWordStart = true;
    for (char& c : label) {
        if (isWordStart) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        // Only a space starts a new word: "left shift" becomes "Left Shift".
        isWordStart = c == ' ';
    }
    return label;
}

void KeyBindingMenu::Rebind(std::string actionName) {
    if (!hs::InputActionNamed(actionName)) {
        hs::Log::Warning("KeyBindingMenu: no action '" + actionName + "' to bind");
        return;
    }
    waitingFor_ = actionName;
    Refresh();
    // A weak handle, not `this`, because the menu may be gone before a key is pressed.
    hs::Ref<KeyBindingMenu> self(this);
    hs::Input::Get().CaptureNextKey([self, actionName](const std::string& key) {
        KeyBindingMenu* menu = self.Get();
        // Drops a key that arrives after the menu was closed or after another action began
        // waiting.
        if (!menu || menu->waitingFor_ != actionName) return;
        menu->waitingFor_.clear();
        // Escape cancels the wait and leaves the old keys, so it cannot be bound here.
        if (key != "escape") menu->Take(actionName, key);
        menu->Refresh();
    });
}

void KeyBindingMenu::Take(const std::string& actionName, const std::string& keyName) {
    hs::Input& input = hs::Input::Get();
    const hs::InputAction action = *hs::InputActionNamed(actionName);
    // Copied before SetKeys replaces them, since a clashing action may need the first one. If this
    // action had "e" and another had only "q", binding this one to "q" empties the other, which
    // then receives "e".
    const std::vector<std::string> before = input.KeysFor(action);
    if (!input.SetKeys(action, {keyName})) return;  // not a key SDL names
    for (const hs::InputActionInfo& other : hs::InputActions()) {
        if (other.action == action) continue;
        std::vector<std::string> keys = input.KeysFor(other.action);
        if (std::find(keys.begin(), keys.end(), keyName) == keys.end()) continue;
        std::erase(keys, keyName);
        // The other action takes the key this one gave up, so it keeps one.
        if (keys.empty() && !before.empty() && before.front() != keyName) keys.push_back(before.front());
        input.SetKeys(other.action, keys);
    }
    Save();
}

void KeyBindingMenu::ResetKeys() {
    // Ends a pending capture first, so the next key press is not taken for a row that no longer
    // waits.
    if (!waitingFor_.empty()) hs::Input::Get().CancelKeyCapture();
    waitingFor_.clear();
    hs::Input::Get().ResetBindings();
    Save();
    Refresh();
}

void KeyBindingMenu::Save() {
    hs::Platform& platform = hs::Platform::Get();
    // The bindings must be in the settings before SaveSettings runs, or the new keys would be left
    // out of that save.
    hs::Input::Get().StoreBindings(platform.settings());
    platform.SaveSettings();
}

void KeyBindingMenu::Refresh() {
    const hs::Input& input = hs::Input::Get();
    for (const hs::Ref<hs::GameObject>& ref : rows) {
        hs::GameObject* row = ref.Get();
        if (!row) continue;
        hs::Text* label = LabelOf(*row);
        std::optional<hs::InputAction> action = hs::InputActionNamed(row->name);
        if (!label || !action) continue;
        if (row->name == waitingFor_) {
            label->text = kWaitingLabel;
            continue;
        }
        const std::vector<std::string>& keys = input.KeysFor(*action);
        label->text = keys.empty() ? "-" : KeyLabel(keys.front());
    }
}
