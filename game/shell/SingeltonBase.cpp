/*
 * Keeps one process-wide list of clear functions and runs them in the order they were added.
 */
#include "game/shell/SingeltonBase.hpp"

#include <vector>

namespace {

std::vector<std::function<void()>>& Resets() {
    static std::vector<std::function<void()>> resets;
    return resets;
}

}  // namespace

void AddSingletonReset(std::function<void()> reset) {
    Resets().push_back(std::move(reset));
}

void ResetSingletonStatics() {
    // The list is kept after the run, because each registration adds its function only once.
    for (auto& reset : Resets()) reset();
}
