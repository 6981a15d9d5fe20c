#pragma once
// Small file and log helpers shared by the persistence tests.
#include <string>
#include <string_view>

#include "engine/core/Log.hpp"

namespace persistence_test {

std::string ReadFile(const std::string& path);
void WriteFile(const std::string& path, std::string_view bytes);
bool FileExists(const std::string& path);
// Whether a line of `level` containing `part` was logged since the test started.
bool Logged(hs::LogLevel level, std::string_view part);
size_t CountLogged(hs::LogLevel level);

}  // namespace persistence_test
