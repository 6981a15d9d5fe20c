/*
 * Reads typed fields out of one JSON command and gathers the first thing that went wrong. Each
 * typed read goes through Require, which looks the field up and records its absence, then checks
 * the JSON kind before converting. SetError is the one place where the error text is written, and
 * Fail wraps that text in a reply. The request holds only a reference to the command, so the JSON
 * must outlive it and the pointers it hands out.
 */
#include "engine/driver/DriverRequest.hpp"

#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/driver/Driver.hpp"

namespace hs {

// The phrases are worded to follow "must be a text, not ", so a new one needs its own article
// where one fits. Signed and unsigned integers share a phrase because the difference means nothing
// to the sender.
const char* JsonKindName(const nlohmann::json& value) {
    switch (value.type()) {
        case nlohmann::json::value_t::null:
            return "null";
        case nlohmann::json::value_t::boolean:
            return "a bool";
        case nlohmann::json::value_t::number_integer:
        case nlohmann::json::value_t::number_unsigned:
            return "a whole number";
        case nlohmann::json::value_t::number_float:
            return "a number with a fraction";
        case nlohmann::json::value_t::string:
            return "a text";
        case nlohmann::json::value_t::array:
            return "a list";
        case nlohmann::json::value_t::object:
            return "an object";
        default:
            return "an unreadable value";
    }
}

bool DriverRequest::Has(std::string_view field) const {
    return Field(field) != nullptr;
}

// A field present with the value null still gives a non-null pointer, so Has is true for it and
// Text then fails with "not null".
const nlohmann::json* DriverRequest::Field(std::string_view field) const {
    if (!command_.is_object()) return nullptr;
    auto it = command_.find(field);
    return it == command_.end() ? nullptr : &*it;
}

const nlohmann::json* DriverRequest::Require(std::string_view field) {
    const nlohmann::json* value = Field(field);
    if (!value) SetError("the command needs a \"" + std::string(field) + "\" field");
    return value;
}

// Empty text means no error, so recording an empty string leaves failed() false.
void DriverRequest::SetError(std::string error) {
    if (error_.empty()) error_ = std::move(error);
}

// An empty string in the command is a valid result, distinct from nullopt.
std::optional<std::string> DriverRequest::Text(std::string_view field) {
    const nlohmann::json* value = Require(field);
    if (!value) return std::nullopt;
    if (!value->is_string()) {
        SetError("\"" + std::string(field) + "\" must be a text, not " + JsonKindName(*value));
        return std::nullopt;
    }
    return value->get<std::string>();
}

std::optional<bool> DriverRequest::Bool(std::string_view field) {
    const nlohmann::json* value = Require(field);
    if (!value) return std::nullopt;
    if (!value->is_boolean()) {
        SetError("\"" + std::string(field) + "\" must be true or false, not " + JsonKindName(*value));
        return std::nullopt;
    }
    return value->get<bool>();
}

std::optional<int64_t> DriverRequest::Int(std::string_view field, int64_t min, int64_t max) {
    const nlohmann::json* value = Require(field);
    if (!value) return std::nullopt;
    const std::string name = "\"" + std::string(field) + "\"";
    if (!value->is_number_integer()) {
        SetError(name + " must be a whole number, not " + JsonKindName(*value));
        return std::nullopt;
    }
    bool isInRange = value->is_number_unsigned()
                         ? value->get<uint64_t>() <= static_cast<uint64_t>(max)
                         : value->get<int64_t>() >= min && value->get<int64_t>() <= max;
    if (!isInRange) {
        SetError(name + " must be from " + std::to_string(min) + " to " + std::to_string(max) + ", not " +
                 value->dump());
        return std::nullopt;
    }
    return value->get<int64_t>();
}

std::optional<double> DriverRequest::Number(std::string_view field) {
    const nlohmann::json* value = Require(field);
    if (!value) return std::nullopt;
    if (!value->is_number()) {
        SetError("\"" + std::string(field) + "\" must be a number, not " + JsonKindName(*value));
        return std::nullopt;
    }
    // Whole numbers are accepted too, but above 2^53 they may round: 9007199254740993 reads as
    // 9007199254740992.
    double number = value->get<double>();
    if (!std::isfinite(number)) {
        SetError("\"" + std::string(field) + "\" must be a finite number");
        return std::nullopt;
    }
    return number;
}

// Text has already recorded the error when the field is absent or of the wrong kind, so a null
// return goes with a recorded failure.
GameObject* DriverRequest::Object(std::string_view field) {
    std::optional<std::string> path = Text(field);
    if (!path) return nullptr;
    GameObject* object = Runtime::Get().FindByPath(*path);
    if (!object || object->IsDestroyed()) {
        SetError("no object has the path \"" + *path + "\"");
        return nullptr;
    }
    return object;
}

DriverReply DriverRequest::Fail() const {
    // The general sentence covers a handler that fails without having recorded a reason.
    return DriverReply::Fail(error_.empty() ? "the command failed" : error_);
}

}  // namespace hs
