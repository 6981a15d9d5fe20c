// Driver lines: any line gets exactly one reply line that is a JSON object with "ok".
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/driver/Driver.hpp"
#include "tests/fuzz/FuzzTarget.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    hs::Log::SetEcho(false);
    hs::Log::Reset();
    hs::Runtime::Reset();
    hs::Driver driver;
    // Frames cost nothing here, so the longest step stays quick.
    driver.SetFrameRunner([] { return true; });
    const std::string reply = driver.Handle(std::string_view(reinterpret_cast<const char*>(data), size));
    if (reply.find('\n') != std::string::npos) FuzzFail("a reply spans lines");
    nlohmann::json parsed = nlohmann::json::parse(reply, nullptr, false);
    if (!parsed.is_object() || !parsed.contains("ok")) FuzzFail("a reply is not an object with \"ok\"");
    return 0;
}
