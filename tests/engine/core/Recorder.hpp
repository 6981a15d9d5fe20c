#pragma once
// A component that writes every hook it receives into a shared journal, so tests can compare the order
// of calls with a table.
#include <string>
#include <vector>

#include "engine/core/Core.hpp"

namespace hs::testing {

inline std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

class Recorder : public Component {
  public:
    std::string label = "r";
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void Note(const char* hook) { Journal().push_back(label + "." + hook); }
};

inline void StepFrames(int frames) {
    for (int i = 0; i < frames; ++i) Runtime::Get().RunFrame();
}

}  // namespace hs::testing
