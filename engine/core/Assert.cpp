#include "engine/core/Assert.hpp"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/Log.hpp"

namespace hs {
namespace {

// The file as the source tree names it ("engine/core/Runtime.cpp"), not where the tree was checked out.
std::string_view SourcePath(std::string_view file) {
    constexpr std::string_view kRoot = HS_SOURCE_ROOT;
    if (file.substr(0, kRoot.size()) == kRoot) return file.substr(kRoot.size());
    return file;
}

}  // namespace

void AssertFailed(std::string_view condition, std::string_view message, const char* file, int line) {
    std::string text = "assertion failed: " + std::string(condition);
    if (!message.empty()) text += " (" + std::string(message) + ")";
    text += " at " + std::string(SourcePath(file)) + ":" + std::to_string(line);
    Log::Error(text);
#ifndef NDEBUG
    std::fflush(stderr);
    std::abort();
#endif
}

}  // namespace hs
