// Scene files: any text builds as a scene (with faults, or none) without a crash, against every component
// type the game registers.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/registration/Registration.hpp"
#include "engine/core/Core.hpp"
#include "engine/data/ContentLibrary.hpp"
#include "tests/fuzz/FuzzTarget.hpp"

namespace {

// One content folder per process, rewritten for each input.
const std::string& Folder() {
    static const std::string folder = [] {
        namespace fs = std::filesystem;
        fs::path dir = fs::temp_directory_path() / ("hs-fuzz-scene-" + std::to_string(::getpid()));
        fs::create_directories(dir / "scenes");
        std::ofstream(dir / "build.json") << R"({"scenes": [{"index": 0, "name": "Main", "file": "scenes/Main.json"}]})";
        return dir.string();
    }();
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool isRegistered = [] {
        hs::RegisterAllTypes();
        return true;
    }();
    (void)isRegistered;
    hs::Log::SetEcho(false);
    hs::Log::Reset();
    hs::Runtime::Reset();
    {
        std::ofstream out(Folder() + "/scenes/Main.json", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    hs::ContentLibrary library;
    if (!library.Open({Folder()})) FuzzFail("the fuzz content folder does not open");
    // Not live, as the content check builds: components are made and read but not started.
    hs::Scene scene(0, "Main", false);
    std::vector<hs::DataFault> faults;
    library.BuildFile("scenes/Main.json", scene, faults);
    return 0;
}
