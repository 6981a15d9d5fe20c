#pragma once
// The interface's part of the automation interface, as JSON replies ({"ok": true, ...} or {"ok": false,
// "error": sentence}):
//   buttons  every button a player could press now: {"buttons": [{"path", "bindings": ["C.Step(arg)"]}]}
//   tap      {"path"} or {"binding"}: press and release at the element's centre; {"target": path}
//   input    any of "joystick" [x, y] (null releases), "look" [dx, dy] per frame, "keys" {name: held},
//            "pointer" {"x", "y", "down"}: held until changed
// and the fields a query shows for interface components: text, fillAmount, color, sprite, interactable,
// isOn.
#include <nlohmann/json.hpp>

namespace hs {

class GameObject;
class UiSystem;

namespace UiCommands {
nlohmann::json Buttons(UiSystem& ui);
nlohmann::json Tap(UiSystem& ui, const nlohmann::json& request);
nlohmann::json Input(UiSystem& ui, const nlohmann::json& request);
// Adds the interface fields of `object` to a query reply.
void AddQueryFields(const GameObject& object, nlohmann::json& reply);
}  // namespace UiCommands

}  // namespace hs
