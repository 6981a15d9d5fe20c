#pragma once
// The interface's part of the automation interface, as JSON replies ({"ok": true, ...} or {"ok": false,
// "error": sentence}):
//   buttons  every button a player could press now: {"buttons": [{"path", "bindings": ["C.Step(arg)"]}]}
//   tap      {"path"} or {"binding"}: press and release at the element's centre; {"target": path}
//   input    any of "joystick" [x, y] (null releases), "look" [dx, dy] per frame, "keys" {name: held},
//            "pointer" {"x", "y", "down"}: held until changed
// and the fields a query shows for interface components: text, fillAmount, color, sprite, interactable,
// isOn, and rect ([x, y, width, height] in window pixels, top-left origin, where the last built layout drew
// it; null when it was not drawn). RegisterDriverCommands adds all of them to a driver.
#include <nlohmann/json.hpp>

namespace hs {

class Component;
class Driver;
class GameObject;
class UiSystem;

namespace UiCommands {
nlohmann::json Buttons(UiSystem& ui);
nlohmann::json Tap(UiSystem& ui, const nlohmann::json& request);
// Holds the driver's inputs on the current runtime's Input.
nlohmann::json Input(const nlohmann::json& request);
// Adds the interface fields of one component to a query reply (nothing for other components).
void AddQueryFields(const Component& component, nlohmann::json& reply);
// Adds buttons, tap and input to `driver`, and the query fields; `ui` must outlive the driver's use.
void RegisterDriverCommands(Driver& driver, UiSystem& ui);
}  // namespace UiCommands

}  // namespace hs
