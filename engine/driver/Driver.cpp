/*
 * Turns one line of JSON into one reply line through a table of named handlers. Handle parses the
 * line, Execute finds and runs the handler, and FormatReply writes the outcome; a parse error, an
 * unknown name or a std::exception from a handler all come back as ordinary error replies. The
 * constructor fills the table with the built-ins, so a later registration under the same name
 * takes their place. Frames go through a replaceable runner that also says when to stop.
 */
#include "engine/driver/Driver.hpp"

#include <exception>

#include "engine/core/Runtime.hpp"
#include "engine/data/JsonReader.hpp"
#include "engine/platform/Platform.hpp"

namespace hs {
namespace {

std::string Dump(const nlohmann::json& json) {
    // Replace rather than throw on bad UTF-8 (an object name read from a damaged file must not end a
    // session).
    return json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

DriverReply DriverReply::Ok(nlohmann::json fields) {
    DriverReply reply;
    reply.fields = std::move(fields);
    return reply;
}

DriverReply DriverReply::Fail(std::string error) {
    DriverReply reply;
    reply.ok = false;
    reply.error = std::move(error);
    return reply;
}

Driver::Driver() {
    runFrame_ = [] {
        Runtime::Get().RunFrame();
        return !Platform::Get().application().IsQuitRequested();
    };
    AddBuiltins();
}

std::string Driver::Handle(std::string_view line) {
    JsonParseResult parsed = JsonReader::Parse(line, false);
    if (!parsed.ok) {
        return FormatReply(DriverReply::Fail("the line is not JSON (at column " + std::to_string(parsed.column) +
                                             ": " + parsed.reason + ")"));
    }
    return FormatReply(Execute(parsed.value));
}

DriverReply Driver::Execute(const nlohmann::json& command) {
    if (!command.is_object())
        return DriverReply::Fail(std::string("a command must be a JSON object, not ") +
                                 JsonKindName(command));
    auto name = command.find(kCommandField);
    if (name == command.end())
        return DriverReply::Fail(std::string("the command has no \"") + kCommandField + "\" field naming it");
    if (!name->is_string())
        return DriverReply::Fail(std::string("\"") + kCommandField + "\" must be a text, not " +
                                 JsonKindName(*name));
    const std::string& commandName = name->get_ref<const std::string&>();
    auto it = commands_.find(commandName);
    if (it == commands_.end()) {
        std::string known;
        for (const auto& [n, handler] : commands_) known += (known.empty() ? "" : ", ") + n;
        return DriverReply::Fail("unknown command \"" + commandName + "\" (known commands: " + known + ")");
    }
    DriverRequest request(command);
    // Only the exception is absorbed: whatever the handler changed before throwing stays changed,
    // and a thrown type not derived from std::exception still reaches the caller.
    try {
        return it->second(request);
    } catch (const std::exception& e) {
        // A handler's own bug; the session goes on.
        return DriverReply::Fail("command \"" + commandName + "\" failed: " + e.what());
    }
}

// An error reply carries only its message and drops reply.fields. On success an object is spread
// beside "ok", null gives a bare reply, and another value, such as a list, goes under "result".
std::string Driver::FormatReply(const DriverReply& reply) {
    nlohmann::json fields;
    if (!reply.ok) {
        fields = {{"error", reply.error}};
    } else if (reply.fields.is_object()) {
        fields = reply.fields;
        // These two names belong to the reply itself; a handler's own "ok" would otherwise appear
        // twice in the object.
        fields.erase("ok");
        fields.erase("error");
    } else if (!reply.fields.is_null()) {
        fields = {{"result", reply.fields}};
    } else {
        fields = nlohmann::json::object();
    }
    // "ok" first, so a reader sees the outcome before the details.
    std::string out = reply.ok ? "{\"ok\":true" : "{\"ok\":false";
    // Without this return an empty object would leave a stray comma: {"ok":true,}.
    if (fields.empty()) return out + "}";
    // The text is spliced because the JSON object sorts its keys, which would put "lines" ahead of
    // "ok". Dropping the opening brace of {"lines":[]} gives {"ok":true,"lines":[]}.
    std::string body = Dump(fields);
    return out + "," + body.substr(1);
}

void Driver::AddCommand(std::string name, DriverCommand handler) {
    commands_[std::move(name)] = std::move(handler);
}

bool Driver::HasCommand(std::string_view name) const {
    return commands_.find(name) != commands_.end();
}

std::vector<std::string> Driver::CommandNames() const {
    std::vector<std::string> names;
    for (const auto& [name, handler] : commands_) names.push_back(name);
    return names;
}

void Driver::AddStateField(std::string name, StateContributor contributor) {
    stateFields_[std::move(name)] = std::move(contributor);
}

// Entries are appended, never replaced, so two contributors for one type both run, in the order
// they were added.
void Driver::AddQueryContributor(std::string componentType, QueryContributor contributor) {
    queryContributors_.push_back({std::move(componentType), std::move(contributor)});
}

// The runner is asked after its frame has run, so the frame that says stop is complete. A count of
// 0 runs nothing and returns true.
bool Driver::RunFrames(int64_t count) {
    for (int64_t i = 0; i < count; ++i) {
        if (!runFrame_()) return false;
    }
    return true;
}

}  // namespace hs
