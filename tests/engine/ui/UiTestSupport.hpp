#pragma once
// A small harness for interface tests: scenes written as JSON (so the registered field names are used as
// content uses them), a headless interface system on a 1920x1080 screen, and a probe component whose step
// records which button fired.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Core.hpp"
#include "engine/data/Data.hpp"
#include "engine/ui/Ui.hpp"
#include "tests/support/ContentFolder.hpp"
#include "tests/support/TestResets.hpp"

namespace hs::testing {

class Probe : public Component {
  public:
    std::vector<std::string> calls;
    void Hit(std::string label) { calls.push_back(std::move(label)); }
};

inline std::string Vec(glm::vec2 v) {
    return "[" + std::to_string(v.x) + ", " + std::to_string(v.y) + "]";
}

// A RectTransform record: anchors equal at `anchor` unless `anchorMax` is given.
inline std::string RectJson(glm::vec2 pos, glm::vec2 size, glm::vec2 anchor = {0.5f, 0.5f},
                            std::optional<glm::vec2> anchorMax = {}, glm::vec2 pivot = {0.5f, 0.5f}) {
    return R"({"type": "RectTransform", "anchorMin": )" + Vec(anchor) + R"(, "anchorMax": )" +
           Vec(anchorMax.value_or(anchor)) + R"(, "pivot": )" + Vec(pivot) + R"(, "anchoredPosition": )" +
           Vec(pos) + R"(, "sizeDelta": )" + Vec(size) + "}";
}

inline std::string OnClick(const std::string& label) {
    return R"([{"target": {"ref": "Probe"}, "component": "Probe", "step": "Hit", "arg": ")" + label +
           R"("}])";
}

// A button object: a rectangle with an image and a button whose click records `name`.
inline std::string ButtonJson(const std::string& name, glm::vec2 pos, glm::vec2 size = {200, 100},
                              const std::string& buttonExtra = "", const std::string& objectExtra = "") {
    return R"({"name": ")" + name + R"(")" + objectExtra + R"(, "components": [)" + RectJson(pos, size) +
           R"(, {"type": "Image"}, {"type": "Button", "onClick": )" + OnClick(name) + buttonExtra + "}]}";
}

inline std::string CanvasJson(const std::string& name, const std::string& children, int sortingOrder = 0) {
    return R"({"name": ")" + name + R"(", "components": [{"type": "Canvas", "sortingOrder": )" +
           std::to_string(sortingOrder) + R"(}, {"type": "CanvasScaler"}, {"type": "RectTransform"}],
              "children": [)" +
           children + "]}";
}

class UiTest : public ::testing::Test {
  protected:
    void SetUp() override {
        static bool registered = [] {
            RegisterUiTypes();
            Registry::Get().Add<Probe>("Probe").Step("Hit", &Probe::Hit);
            return true;
        }();
        (void)registered;
        ASSERT_TRUE(content.Open("ui"));
        ui = std::make_unique<UiSystem>(nullptr);
        ui->SetScreenSizeOverride(glm::vec2(1920, 1080));
    }
    void TearDown() override { ui.reset(); }

    void Write(const std::string& path, const std::string& text) { content.Write(path, text); }
    // Builds the scene from root objects (a probe root is added) and fails the test on any fault.
    void Load(const std::string& roots) {
        std::vector<DataFault> faults =
            content.LoadScene(R"([{"name": "Probe", "components": [{"type": "Probe"}]}, )" + roots + "]");
        ASSERT_TRUE(faults.empty()) << faults[0].Text();
    }

    GameObject* Find(const std::string& path) {
        GameObject* o = Runtime::Get().FindByPath(path);
        EXPECT_NE(o, nullptr) << path;
        return o;
    }
    template <class T>
    T* Get(const std::string& path) {
        GameObject* o = Find(path);
        return o ? o->GetComponent<T>() : nullptr;
    }
    const std::vector<std::string>& Calls() { return Get<Probe>("Probe")->calls; }

    void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) Runtime::Get().RunFrame();
    }
    // Canvas units around the screen centre (y up) to window pixels on the 1920x1080 screen.
    static glm::vec2 At(glm::vec2 canvas) { return {960 + canvas.x, 540 - canvas.y}; }
    void Click(glm::vec2 screen) {
        Input::Get().PointerDown(screen.x, screen.y);
        Input::Get().PointerUp(screen.x, screen.y);
        Frame();
    }
    std::vector<UiItem> Draw() {
        std::vector<UiItem> items;
        ui->BuildUi(items);
        return items;
    }

    ContentFolder content;
    std::unique_ptr<UiSystem> ui;
};

}  // namespace hs::testing
