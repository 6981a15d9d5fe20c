// settings.json: any text loads without fault; every value that loads is in its setting's range.
#include <string_view>

#include "engine/core/Log.hpp"
#include "engine/platform/Settings.hpp"
#include "tests/fuzz/FuzzTarget.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    hs::Log::SetEcho(false);
    hs::Log::Reset();
    hs::Settings settings;
    settings.LoadText(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz");
    for (const hs::SettingDef& def : hs::Settings::Table()) {
        if (def.type != hs::SettingType::Int) continue;
        if (std::optional<int> v = settings.FindInt(def.key); v && (*v < def.minInt || *v > def.maxInt))
            FuzzFail("a setting loaded outside its range");
    }
    return 0;
}
