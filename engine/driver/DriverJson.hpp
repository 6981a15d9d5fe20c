#pragma once
// Conversions between runtime values and the JSON the driver speaks, shared by the built-in commands and
// the contributors of other modules. Floats are written by their shortest decimal form (0.1f reads "0.1",
// not "0.10000000149011612"), so replies stay readable and compare as typed.
#include <string>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/Color.hpp"
#include "engine/core/Value.hpp"

namespace hs {

nlohmann::json JsonFloat(float value);
nlohmann::json JsonVec2(const glm::vec2& v);
nlohmann::json JsonVec3(const glm::vec3& v);
nlohmann::json JsonColor(const Color& c);  // [r, g, b, a]
// A step's value: null for none, an object as {"path": ...} (null once it is gone).
nlohmann::json JsonFromValue(const Value& value);

// A step argument from JSON: a bool, a number (whole numbers become int, others float), a text, null (no
// object) or {"path": ...} naming an object. False with `error` set otherwise.
bool ValueFromJson(const nlohmann::json& json, Value& value, std::string& error);

}  // namespace hs
