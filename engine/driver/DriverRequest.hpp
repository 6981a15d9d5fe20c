#pragma once
// One parsed driver command and typed reads of its fields, for the built-in commands and for the commands
// the game and the UI add. Every read names the field in its error: the first failed read is kept, and
// Fail() turns it into the reply, so a handler reads what it needs, checks failed() once and returns.
//
// A read of an absent field fails (the field is required); read an optional field only after Has().
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace hs {

class GameObject;
struct DriverReply;

class DriverRequest {
  public:
    explicit DriverRequest(const nlohmann::json& command) : command_(command) {}

    const nlohmann::json& json() const { return command_; }
    bool Has(std::string_view field) const;
    // The raw field, or null when absent.
    const nlohmann::json* Field(std::string_view field) const;

    std::optional<std::string> Text(std::string_view field);
    std::optional<bool> Bool(std::string_view field);
    // A whole JSON number (3, not 3.0) within [min, max].
    std::optional<int64_t> Int(std::string_view field, int64_t min, int64_t max);
    // Any finite JSON number.
    std::optional<double> Number(std::string_view field);
    // A text field holding an object path, resolved as the driver resolves paths; fails when it names no
    // object.
    GameObject* Object(std::string_view field);

    // Records a failure of the handler's own (a value out of its range, two fields that exclude each
    // other). The first failure is kept.
    void SetError(std::string error);
    bool failed() const { return !error_.empty(); }
    const std::string& error() const { return error_; }
    DriverReply Fail() const;

  private:
    const nlohmann::json* Require(std::string_view field);

    const nlohmann::json& command_;
    std::string error_;
};

// "a text", "a whole number", "a list" … for error sentences.
const char* JsonKindName(const nlohmann::json& value);

}  // namespace hs
