#pragma once
// A content folder of a test's own: a build table whose scene 0 is "scenes/Main.json", opened by a content
// library that the scene manager reads from. Tests write files into it and build the scene from a list of
// root objects. Header-only; the test program links hs_data.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Runtime.hpp"
#include "engine/data/ContentLibrary.hpp"
#include "tests/support/TestResets.hpp"

namespace hs::testing {

class ContentFolder {
  public:
    // `tableExtras` is added to the build table's record, e.g. R"("tags": ["Player"])".
    bool Open(const char* tag, const std::string& tableExtras = "") {
        root = TempDir(tag);
        std::string table = R"({"scenes": [{"index": 0, "name": "Main", "file": "scenes/Main.json"}])";
        if (!tableExtras.empty()) table += ", " + tableExtras;
        Write("build.json", table + "}");
        if (!library.Open({root})) return false;
        Runtime::Get().sceneManager.SetSource(&library);
        return true;
    }

    void Write(const std::string& path, const std::string& text) const {
        std::filesystem::create_directories(std::filesystem::path(root + "/" + path).parent_path());
        std::ofstream(root + "/" + path) << text;
    }

    // Builds the scene Main from `objects` (a JSON list of root objects) and returns the faults it produced.
    std::vector<DataFault> LoadScene(const std::string& objects) {
        Write("scenes/Main.json", "{ \"objects\": " + objects + " }");
        library.ClearFaults();
        Runtime::Get().sceneManager.LoadNow(*Runtime::Get().sceneManager.Find(0));
        return library.faults();
    }

    std::string root;
    ContentLibrary library;
};

}  // namespace hs::testing
