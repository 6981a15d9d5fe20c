#pragma once
// A value passed to a step from an event list, a button or the driver: nothing, a bool, a number, a text or
// an object. Steps that take an enumeration accept its number or its name.
#include <optional>
#include <string>
#include <variant>

#include "engine/core/Ref.hpp"

namespace hs {

class GameObject;

using Value = std::variant<std::monostate, bool, int, float, std::string, Ref<GameObject>>;

std::string ValueToText(const Value& value);

}  // namespace hs
