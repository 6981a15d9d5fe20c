#pragma once
// A scene of the economy's own, loaded from a fixture under tests/fixtures/economy/: every type registered,
// the player's file in a fresh temporary folder, frames on the fixed clock (60 a second).
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Core.hpp"
#include "tests/support/ContentFolder.hpp"

namespace economy_testing {

class EconomySceneTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Loads tests/fixtures/economy/<fixture> as the current scene; Awake and OnEnable have run.
    void LoadFixture(const std::string& fixture);
    void Step(int frames = 1);
    void StepSeconds(float seconds);
    hs::GameObject* Object(const std::string& path) const;
    template <class T>
    T* Get(const std::string& path) const {
        hs::GameObject* o = Object(path);
        return o ? o->GetComponent<T>() : nullptr;
    }
    // totalCoins as PlayerPrefs.txt holds it now; -1 when the file or the entry is missing.
    int SavedCoins() const;

    std::string dataFolder;
    hs::testing::ContentFolder content;
};

}  // namespace economy_testing
