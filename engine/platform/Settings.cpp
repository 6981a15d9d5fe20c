/*
 * Keeps the game's settings as a fixed table of definitions and a list of current values, matched
 * by position: values[i] belongs to row i of the table. Loading parses JSON, converts and checks
 * each entry, and puts the default in place of a bad one. Set and SetFromText run the same check
 * but refuse a bad value and keep the old one. The getters go through a lookup that also verifies
 * the type, and saving writes just the values that differ from their defaults.
 */
#include "engine/platform/Settings.hpp"

#include <charconv>
#include <climits>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "engine/core/Log.hpp"
#include "engine/data/JsonReader.hpp"
#include "engine/platform/AtomicFile.hpp"
#include "engine/platform/RegularFile.hpp"

namespace hs {
namespace {

using Json = nlohmann::json;

std::string Quote(std::string_view s) {
    return "'" + std::string(s) + "'";
}

// Puts a value into words for a log message. Texts get double quotes, so an empty default shows as
// "" and cannot be mistaken for "absent".
std::string Describe(const SettingValue& v) {
    if (std::holds_alternative<bool>(v)) return std::get<bool>(v) ? "true" : "false";
    if (std::holds_alternative<int>(v)) return std::to_string(std::get<int>(v));
    if (std::holds_alternative<std::string>(v)) return "\"" + std::get<std::string>(v) + "\"";
    return "absent";
}

// The wording matches TypeName, so both fit one sentence: "should be a text, found an integer".
const char* JsonKind(const Json& j) {
    switch (j.type()) {
        case Json::value_t::boolean:
            return "a boolean";
        // The JSON library stores parsed integers without a minus sign as unsigned and the others
        // as signed; to a reader of the log both are integers.
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
            return "an integer";
        case Json::value_t::number_float:
            return "a fractional number";
        case Json::value_t::string:
            return "a text";
        case Json::value_t::array:
            return "a list";
        case Json::value_t::object:
            return "an object";
        default:
            return "null";
    }
}

// Converts a file value to the setting's type; nullopt when the JSON kind does not fit.
std::optional<SettingValue> FromJson(const SettingDef& def, const Json& j) {
    // Kinds are matched strictly, with no conversion between them: 1 is no boolean, and neither
    // "5" nor 5.0 is an integer.
    switch (def.type) {
        case SettingType::Bool:
            if (j.is_boolean()) return SettingValue(j.get<bool>());
            return std::nullopt;
        case SettingType::Int:
            // An integer too large for int is clamped rather than wrapped: 3000000000 becomes
            // 2147483647. Every integer row of the table has a lower maximum, so Check still
            // refuses it as out of range. The unsigned test goes first because is_number_integer
            // is true for both kinds.
            if (j.is_number_unsigned()) {
                auto u = j.get<uint64_t>();
                return SettingValue(u > static_cast<uint64_t>(INT_MAX) ? INT_MAX : static_cast<int>(u));
            }
            // In parsed text only numbers written with a minus sign get here, so the lower bound
            // is the one that needs clamping.
            if (j.is_number_integer()) {
                auto i = j.get<int64_t>();
                return SettingValue(i < INT_MIN ? INT_MIN : static_cast<int>(i));
            }
            return std::nullopt;
        case SettingType::Text:
            if (j.is_string()) return SettingValue(j.get<std::string>());
            return std::nullopt;
    }
    return std::nullopt;
}

// An empty text counts as blank too, since the search then finds nothing and returns npos.
bool IsBlank(std::string_view text) {
    return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

}  // namespace

// The one list of known settings; a key without a row is refused by loading, Set and the typed
// getters. It is built on the first call and not changed afterwards, so pointers to its rows stay
// valid and a row's distance from the start serves as the index into values.
const std::vector<SettingDef>& Settings::Table() {
    // Each row gives key, type, default, smallest and largest integer, and a description. The
    // bounds are read for integers only, hence the 0, 0 elsewhere. An integer default must lie
    // within its own bounds, or restoring it through Set would be refused. A monostate default
    // means that the setting has no value until one is given. Text defaults are spelled as
    // std::string so that they select the text alternative, not bool, to which a plain pointer can
    // convert.
    static const std::vector<SettingDef> table = {
        {kPrivacyPolicyUrl, SettingType::Text, std::string("https://hearthside.example.org/privacy"), 0, 0,
         "the publisher's privacy-policy page"},
        {kStorePageUrl, SettingType::Text, std::string("https://hearthside.example.org/store"), 0, 0,
         "the game's page in the store"},
        {kStoreDetailsUrl, SettingType::Text, std::string("https://hearthside.example.org/store/details?id="),
         0, 0, "the store's page of a game, completed by the game's package id"},
        {kPackageId, SettingType::Text, std::string("org.example.hearthside"), 0, 0,
         "this game's package id in the store"},
        {kCrossPromotionUrl, SettingType::Text, std::string("https://hearthside.example.org/cp.json"), 0, 0,
         "where the cross-promotion list is downloaded from"},
        {kShareAppUrl, SettingType::Text, std::string("https://hearthside.example.org/store"), 0, 0,
         "the store link the knife game shares and rates"},
        {kTwitterAddress, SettingType::Text, std::string("https://twitter.com/intent/tweet"), 0, 0,
         "the tweet-composition address"},
        {kFacebookFeedAddress, SettingType::Text, std::string("https://www.facebook.com/dialog/feed"), 0, 0,
         "the feed-dialog address"},
        {kFacebookAppId, SettingType::Text, std::string("0000000000000000"), 0, 0,
         "the 16-digit application id for the feed dialog"},
        {kSharePictureUrl, SettingType::Text, std::string(), 0, 0, "a picture link for shared posts"},
        {kDeviceGraphicsMemoryMB, SettingType::Int, std::monostate{}, 0, 1 << 20,
         "graphics memory in MB; absent asks the renderer"},
        {kDeviceModel, SettingType::Text, std::string("desktop"), 0, 0,
         "the device model the ad choice reads"},
        {kWindowWidth, SettingType::Int, 1280, 320, 16384, "window width in pixels"},
        {kWindowHeight, SettingType::Int, 720, 240, 16384, "window height in pixels"},
        {kFullscreen, SettingType::Bool, false, 0, 0, "start in full screen"},
        {kVsync, SettingType::Bool, true, 0, 0, "wait for the display's refresh"},
        {kWindowX, SettingType::Int, std::monostate{}, -65536, 65536,
         "window position from the left of the desktop; absent: centred"},
        {kWindowY, SettingType::Int, std::monostate{}, -65536, 65536,
         "window position from the top of the desktop; absent: centred"},
        {kMusicVolume, SettingType::Int, 10, 0, 10, "music volume in tenths (0 silent, 10 full)"},
        {kSoundVolume, SettingType::Int, 10, 0, 10, "sound effects volume in tenths (0 silent, 10 full)"},
        {"bindMoveForward", SettingType::Text, std::string("w"), 0, 0, "keys that walk forward"},
        {"bindMoveBack", SettingType::Text, std::string("s"), 0, 0, "keys that walk backward"},
        {"bindMoveLeft", SettingType::Text, std::string("a"), 0, 0, "keys that step left"},
        {"bindMoveRight", SettingType::Text, std::string("d"), 0, 0, "keys that step right"},
        {"bindLookUp", SettingType::Text, std::string("up"), 0, 0, "keys that look up"},
        {"bindLookDown", SettingType::Text, std::string("down"), 0, 0, "keys that look down"},
        {"bindLookLeft", SettingType::Text, std::string("left"), 0, 0, "keys that turn left"},
        {"bindLookRight", SettingType::Text, std::string("right"), 0, 0, "keys that turn right"},
        {"bindAction", SettingType::Text, std::string("e"), 0, 0, "keys that press the action button"},
        {"bindPause", SettingType::Text, std::string("p"), 0, 0, "keys that pause a level"},
        {kAdsFill, SettingType::Bool, true, 0, 0, "the simulated ad services fill every request"},
        {kAdsLoadSeconds, SettingType::Int, 1, 0, 60, "seconds a simulated ad takes to load"},
        {kAdsAppOpenAtStart, SettingType::Bool, false, 0, 0,
         "the simulated direct network opens with an app-open ad"},
        {kCpAllowLoopbackHttp, SettingType::Bool, false, 0, 0,
         "the cross-promotion download may use plain http, for a server on this machine only"},
        {kCpCaFile, SettingType::Text, std::string(), 0, 0,
         "a certificate file the cross-promotion download trusts besides the system's (a test server's)"},
    };
    return table;
}

// Compares keys exactly, including case, and returns the first match, so a second row with the
// same key would not be reached. The result points into the static table, and callers subtract the
// table's start from it to get the index.
const SettingDef* Settings::Find(std::string_view key) {
    for (const SettingDef& def : Table()) {
        if (key == def.key) return &def;
    }
    return nullptr;
}

const char* Settings::TypeName(SettingType type) {
    switch (type) {
        case SettingType::Bool:
            return "a boolean";
        case SettingType::Int:
            return "an integer";
        case SettingType::Text:
            return "a text";
    }
    return "a text";
}

// Filling the values at construction gives each table row its slot, which every later access by
// index relies on.
Settings::Settings() {
    Clear();
}

// Pushes the defaults in table order; this is what lines values up with the rows.
void Settings::Clear() {
    values.clear();
    for (const SettingDef& def : Table()) values.push_back(def.defaultValue);
}

// Builds the object by hand to keep the settings in table order, whereas a JSON object of this
// library would sort them by key. With every value at its default the result is "{}" and a line
// end.
std::string Settings::ToText() const {
    std::string text = "{";
    bool first = true;
    for (size_t i = 0; i < Table().size(); ++i) {
        const SettingValue& v = values[i];
        // Leaving defaults out means that a setting the player did not change follows the table if
        // its default is altered later. A setting without a value is skipped as well, and loading
        // leaves it absent.
        if (v == Table()[i].defaultValue || std::holds_alternative<std::monostate>(v)) continue;
        Json j;
        if (std::holds_alternative<bool>(v)) j = std::get<bool>(v);
        if (std::holds_alternative<int>(v)) j = std::get<int>(v);
        if (std::holds_alternative<std::string>(v)) j = std::get<std::string>(v);
        // The separator goes before each entry, a bare line break for the first and a comma with a
        // line break for the others, so no comma trails the last. Dumping the key and value
        // through the library escapes quotes and control characters.
        text += std::string(first ? "\n" : ",\n") + "  " + Json(Table()[i].key).dump() + ": " + j.dump();
        first = false;
    }
    return text + (first ? "}\n" : "\n}\n");
}

// Does not alter the settings, so after a failure, which is logged and returned as false, the call
// can simply be repeated.
bool Settings::SaveFile(const std::string& path) const {
    std::error_code ignored;  // a folder that cannot be made shows as the write's own failure
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
    AtomicWriteResult written = AtomicFile::Write(path, ToText());
    if (!written.ok) Log::Warning("settings: cannot save " + Quote(path) + ": " + written.error);
    return written.ok;
}

// A missing file counts as success, as on a first run. A file that exists but cannot be read gives
// false, which lets the caller tell the two apart.
bool Settings::LoadFile(const std::string& path) {
    FileReadResult file = RegularFile::Read(path);
    if (file.status == FileReadStatus::Missing) {
        Log::Info("settings: no file at " + Quote(path) + "; using the defaults");
        return true;
    }
    if (!file.ok()) {
        Log::Warning("settings: " + file.error + "; using the defaults");
        return false;
    }
    return LoadText(file.text, path);
}

// Returns true only if every entry was accepted; false still leaves the good entries applied.
// Nothing is cleared first, so a setting that the text does not name keeps its current value, and
// loading two texts in turn lays the second over the first.
bool Settings::LoadText(std::string_view text, std::string_view source) {
    // An empty file is taken as one without settings; the parser would report it as invalid JSON.
    if (IsBlank(text)) return true;
    JsonParseResult parsed = JsonReader::Parse(text, true);
    if (!parsed.ok) {
        Log::Warning("settings: " + Quote(source) + " is not valid JSON at line " +
                     std::to_string(parsed.line) + ", column " + std::to_string(parsed.column) + " (" +
                     parsed.reason + "); using the defaults");
        return false;
    }
    const Json& root = parsed.value;
    if (!root.is_object()) {
        Log::Warning("settings: " + Quote(source) + " holds " + JsonKind(root) +
                     " where an object of settings was expected; using the defaults");
        return false;
    }
    bool clean = true;
    for (auto it = root.begin(); it != root.end(); ++it) {
        // An unknown key is skipped with a warning, so a misspelt name is noticed without costing
        // the rest of the file.
        const SettingDef* def = Find(it.key());
        if (!def) {
            Log::Warning("settings: " + Quote(source) + ": unknown setting " + Quote(it.key()) + " ignored");
            clean = false;
            continue;
        }
        const size_t index = static_cast<size_t>(def - Table().data());
        // A null is the file's way to ask for the default and is not a fault, so the result stays
        // clean.
        if (it.value().is_null()) {
            values[index] = def->defaultValue;
            continue;
        }
        std::optional<SettingValue> value = FromJson(*def, it.value());
        std::optional<std::string> fault;
        // The kind is judged before the range, because Check needs a converted value. For the
        // music volume, "loud" fails here, while 11 converts and is then refused by Check as
        // outside 0..10.
        if (!value) {
            fault = std::string("should be ") + TypeName(def->type) + ", found " + JsonKind(it.value());
        } else {
            fault = Check(*def, *value);
        }
        if (fault) {
            Log::Warning("settings: " + Quote(source) + ": " + Quote(def->key) + " " + *fault +
                         "; using the default " + Describe(def->defaultValue));
            // Falls back to the default and not to the value held before, unlike Set, which leaves
            // the old value in place.
            values[index] = def->defaultValue;
            clean = false;
            continue;
        }
        values[index] = std::move(*value);
    }
    return clean;
}

// Returns the reason for refusing a value, or nullopt when it is acceptable. The reason starts
// with a verb because the callers put the quoted key in front of it.
std::optional<std::string> Settings::Check(const SettingDef& def, const SettingValue& value) const {
    // Having no value fits every type, which lets settings whose default is absent return to that
    // state.
    const bool fits = (def.type == SettingType::Bool && std::holds_alternative<bool>(value)) ||
                      (def.type == SettingType::Int && std::holds_alternative<int>(value)) ||
                      (def.type == SettingType::Text && std::holds_alternative<std::string>(value)) ||
                      std::holds_alternative<std::monostate>(value);
    if (!fits) return std::string("should be ") + TypeName(def.type);
    if (def.type == SettingType::Int && std::holds_alternative<int>(value)) {
        int v = std::get<int>(value);
        // Both bounds are allowed values: a window width of 320 or 16384 passes, 319 does not.
        if (v < def.minInt || v > def.maxInt) {
            return "is " + std::to_string(v) + ", outside " + std::to_string(def.minInt) + ".." +
                   std::to_string(def.maxInt);
        }
    }
    return std::nullopt;
}

// The common lookup behind the typed getters. A null result means that the caller asked for an
// unknown key or the wrong type, which is logged as an error; a setting that merely has no value
// gives a pointer to an empty variant and no message.
const SettingValue* Settings::ValueOf(std::string_view key, SettingType type) const {
    const SettingDef* def = Find(key);
    if (!def || def->type != type) {
        Log::Error("settings: " + Quote(key) + " is not " + TypeName(type) + " setting of the table");
        return nullptr;
    }
    return &values[static_cast<size_t>(def - Table().data())];
}

// Tells whether there is a value, be it a default or a chosen one. An unknown key gives false
// without a message, unlike in the getters.
bool Settings::Has(std::string_view key) const {
    const SettingDef* def = Find(key);
    return def && !std::holds_alternative<std::monostate>(values[static_cast<size_t>(def - Table().data())]);
}

// False also stands for an unknown key or a setting of another type.
bool Settings::GetBool(std::string_view key) const {
    const SettingValue* v = ValueOf(key, SettingType::Bool);
    return v && std::holds_alternative<bool>(*v) && std::get<bool>(*v);
}

// Returns 0 for an absent setting, which for a volume or a window position is also a real value;
// FindInt keeps the two apart.
int Settings::GetInt(std::string_view key) const {
    return FindInt(key).value_or(0);
}

std::optional<int> Settings::FindInt(std::string_view key) const {
    const SettingValue* v = ValueOf(key, SettingType::Int);
    if (!v || !std::holds_alternative<int>(*v)) return std::nullopt;
    return std::get<int>(*v);
}

const std::string& Settings::GetText(std::string_view key) const {
    // Gives the returned reference something to refer to that outlives the call when there is no
    // text. A reference to a stored text, by contrast, holds only until that setting is changed or
    // the settings are cleared.
    static const std::string empty;
    const SettingValue* v = ValueOf(key, SettingType::Text);
    if (!v || !std::holds_alternative<std::string>(*v)) return empty;
    return std::get<std::string>(*v);
}

bool Settings::Set(std::string_view key, SettingValue value) {
    const SettingDef* def = Find(key);
    if (!def) {
        Log::Warning("settings: unknown setting " + Quote(key) + " not set");
        return false;
    }
    // Setting "no value" restores the default rather than leaving a setting without one.
    if (std::holds_alternative<std::monostate>(value)) value = def->defaultValue;
    // Checked after the default has been filled in and before anything is stored, so a refused
    // value leaves the setting as it was.
    if (std::optional<std::string> fault = Check(*def, value)) {
        Log::Warning("settings: " + Quote(key) + " " + *fault + "; not set");
        return false;
    }
    values[static_cast<size_t>(def - Table().data())] = std::move(value);
    return true;
}

// Turns a typed text into a value of the setting's own type and passes it to Set, which does the
// range check and the storing.
bool Settings::SetFromText(std::string_view key, std::string_view text) {
    const SettingDef* def = Find(key);
    // For an unknown key the value does not matter: Set logs the warning and returns false.
    if (!def) return Set(key, std::monostate{});
    switch (def->type) {
        case SettingType::Bool:
            if (text == "true") return Set(key, true);
            if (text == "false") return Set(key, false);
            break;
        case SettingType::Int: {
            int v = 0;
            auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
            // The whole text must be used up: "12px" stops at the p and is refused, as are " 12",
            // "+12" and the empty text. A number too large for int sets an error code and is
            // refused too, not clamped as in FromJson.
            if (ec == std::errc() && end == text.data() + text.size() && !text.empty()) return Set(key, v);
            break;
        }
        case SettingType::Text:
            return Set(key, std::string(text));
    }
    // Reached when a boolean or integer text could not be read. A number that reads well but lies
    // out of range is reported by Set instead, so each failure is logged once.
    Log::Warning("settings: " + Quote(key) + " should be " + TypeName(def->type) + ", got " + Quote(text) +
                 "; not set");
    return false;
}

}  // namespace hs
