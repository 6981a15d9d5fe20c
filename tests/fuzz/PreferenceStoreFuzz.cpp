// engine-prefs.json: any text loads without fault.
#include <string_view>

#include "engine/core/Log.hpp"
#include "engine/platform/PreferenceStore.hpp"
#include "tests/fuzz/FuzzTarget.hpp"

// Loads the raw bytes into a fresh PreferenceStore after resetting the log; the loaded values are
// not inspected.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    hs::Log::SetEcho(false);
    hs::Log::Reset();
    hs::PreferenceStore store;
    store.LoadText(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
