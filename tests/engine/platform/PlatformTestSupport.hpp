#pragma once
// Helpers shared by the platform tests: reading and writing small files, and finding log lines.
#include <string>
#include <string_view>

#include "engine/core/Log.hpp"

namespace hs::testing {

std::string ReadAll(const std::string& path);
void WriteAll(const std::string& path, std::string_view text);
bool Exists(const std::string& path);
// The first captured line of `level` holding every one of `parts`; empty when there is none.
std::string FindLog(LogLevel level, std::initializer_list<std::string_view> parts);
size_t CountLog(LogLevel level);

}  // namespace hs::testing
