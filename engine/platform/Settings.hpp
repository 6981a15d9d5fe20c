#pragma once
// The player's settings file: web and store addresses, device overrides and window options.
//
// Rules:
// - Every setting is in the table below with its type and default, so a missing file is a normal start.
//   A default may be "absent" (deviceGraphicsMemoryMB: absent means ask the renderer).
// - The file is JSON with comments allowed; a folder, FIFO or device in its place, or a file that cannot be
//   read, is reported (it is not "no file") and the defaults are used. A file that does not parse (a number
//   beyond double range, values nested too deep) is reported once as a warning naming
//   the file, the line and column of the fault; all defaults are used. A value of the wrong type or out of
//   range is reported naming the key, and that key keeps its default. An unknown key is reported and
//   ignored. A null value means "use the default" and is not reported.
// - Overrides (Set) replace a value for the rest of the process; they are checked like file values.
// - Saving writes only what differs from the defaults, so a new default reaches players who never chose.
// - Asking a typed getter for a key that is not in the table, or of another type, is our own bug: it is
//   logged as an error and the type's empty value is returned.
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace hs {

enum class SettingType { Bool, Int, Text };

// monostate: no value (only for settings whose default is absent).
using SettingValue = std::variant<std::monostate, bool, int, std::string>;

struct SettingDef {
    const char* key = "";
    SettingType type = SettingType::Text;
    SettingValue defaultValue;
    int minInt = 0;  // inclusive range, Int settings only
    int maxInt = 0;
    const char* meaning = "";
};

class Settings {
  public:
    static constexpr const char* kPrivacyPolicyUrl = "privacyPolicyUrl";
    static constexpr const char* kStorePageUrl = "storePageUrl";
    static constexpr const char* kStoreDetailsUrl = "storeDetailsUrl";
    static constexpr const char* kPackageId = "packageId";
    static constexpr const char* kCrossPromotionUrl = "crossPromotionUrl";
    static constexpr const char* kShareAppUrl = "shareAppUrl";
    static constexpr const char* kTwitterAddress = "twitterAddress";
    static constexpr const char* kFacebookFeedAddress = "facebookFeedAddress";
    static constexpr const char* kFacebookAppId = "facebookAppId";
    static constexpr const char* kSharePictureUrl = "sharePictureUrl";
    static constexpr const char* kDeviceGraphicsMemoryMB = "deviceGraphicsMemoryMB";
    static constexpr const char* kDeviceModel = "deviceModel";
    static constexpr const char* kWindowWidth = "windowWidth";
    static constexpr const char* kWindowHeight = "windowHeight";
    static constexpr const char* kFullscreen = "fullscreen";
    static constexpr const char* kVsync = "vsync";
    static constexpr const char* kWindowX = "windowX";
    static constexpr const char* kWindowY = "windowY";
    static constexpr const char* kMusicVolume = "musicVolume";
    static constexpr const char* kSoundVolume = "soundVolume";
    static constexpr const char* kAdsFill = "adsFill";
    static constexpr const char* kAdsLoadSeconds = "adsLoadSeconds";
    static constexpr const char* kAdsAppOpenAtStart = "adsAppOpenAtStart";
    static constexpr const char* kCpAllowLoopbackHttp = "cpAllowLoopbackHttp";
    static constexpr const char* kCpCaFile = "cpCaFile";

    static const std::vector<SettingDef>& Table();
    static const SettingDef* Find(std::string_view key);
    static const char* TypeName(SettingType type);

    Settings();

    // Reads a settings file over the defaults. A missing file is not a fault. Returns false when the file
    // was there but had a fault (each one logged).
    bool LoadFile(const std::string& path);
    // The same for text already read; `source` names it in messages.
    bool LoadText(std::string_view text, std::string_view source);
    // The settings that differ from their defaults, as a settings file holds them (table order).
    std::string ToText() const;
    // Writes ToText() over `path` whole (a failure is logged naming the file); false when it failed.
    bool SaveFile(const std::string& path) const;
    // Back to every default, overrides dropped.
    void Clear();

    // Whether the key has a value now (from the file, an override or its default).
    bool Has(std::string_view key) const;
    bool GetBool(std::string_view key) const;
    int GetInt(std::string_view key) const;
    const std::string& GetText(std::string_view key) const;
    std::optional<int> FindInt(std::string_view key) const;

    // Overrides a value; false (with a warning) for an unknown key, the wrong type or a value out of range.
    // std::monostate restores the key's default.
    bool Set(std::string_view key, SettingValue value);
    // The same from a text ("true"/"false", a decimal integer, any text), as a command line gives it.
    bool SetFromText(std::string_view key, std::string_view text);

  private:
    const SettingValue* ValueOf(std::string_view key, SettingType type) const;
    std::optional<std::string> Check(const SettingDef& def, const SettingValue& value) const;

    std::vector<SettingValue> values;  // parallel to Table()
};

}  // namespace hs
