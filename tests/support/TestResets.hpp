#pragma once
// Tests start from a clean process: every layer registers its reset entry point here
// (the runtime's, the game's statics), and the test main runs them all before each test.
#include <functional>
#include <string>

namespace hs::testing {

void AddReset(std::function<void()> reset);
void RunResets();

// Registers a reset at static-initialisation time: `static hs::testing::ResetRegistration r{[] {...}};`
struct ResetRegistration {
    explicit ResetRegistration(std::function<void()> reset) { AddReset(std::move(reset)); }
};

// A fresh empty folder under the system's temporary folder, removed at the end of the test program.
std::string TempDir(const char* tag);

}  // namespace hs::testing
