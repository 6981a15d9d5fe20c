#include <variant>

#include "tests/engine/ui/UiTestSupport.hpp"

namespace hs::testing {
namespace {

using Strings = std::vector<std::string>;

class Pointer : public UiTest {};

TEST_F(Pointer, APressGoesToTheTopmostRaycastTarget) {
    // Back and Front overlap at (50, 0); Front is later, so on top. Over canvas "High" (drawn later by
    // sortingOrder although earlier in the hierarchy) Top covers both.
    Load(CanvasJson("High", ButtonJson("Top", {600, 0}), 5) + "," +
         CanvasJson("Low", ButtonJson("Back", {0, 0}) + "," + ButtonJson("Front", {100, 0}) + "," +
                               ButtonJson("Under", {600, 0}) + "," + ButtonJson("Label", {-400, 0}) + "," +
                               ButtonJson("Passive", {-400, 0}, {200, 100}, "", "")));
    Get<Image>("Low/Passive")->raycastTarget = false;  // a picture over Label that lets the pointer through
    Click(At({50, 0}));
    Click(At({600, 0}));
    Click(At({-400, 0}));
    Click(At({-50, 0}));
    EXPECT_EQ(Calls(), (Strings{"Front", "Top", "Label", "Back"}));
}

// Canvases of one sortingOrder stack in hierarchy order, however they were enabled: the one turned off
// and on again stays below the later one.
TEST_F(Pointer, CanvasesOfOneOrderStackInHierarchyOrderNotInTheOrderTheyWereEnabled) {
    Load(CanvasJson("First", ButtonJson("Below", {0, 0})) + "," + CanvasJson("Second", ButtonJson("Above", {0, 0})));
    Find("First")->SetActive(false);
    Find("First")->SetActive(true);
    Click(At({0, 0}));
    Find("Second")->transform().SetSiblingIndex(0);
    Click(At({0, 0}));
    EXPECT_EQ(Calls(), (Strings{"Above", "Below"})) << "moved before First, Second is drawn below it";
}

TEST_F(Pointer, AClickNeedsPressAndReleaseOverTheSameElement) {
    Load(CanvasJson("Canvas", ButtonJson("A", {-300, 0}) + "," + ButtonJson("B", {300, 0})));
    glm::vec2 a = At({-300, 0}), b = At({300, 0});
    Input::Get().PointerDown(a.x, a.y);
    Input::Get().PointerMove(b.x, b.y);
    Input::Get().PointerUp(b.x, b.y);
    Frame();
    EXPECT_TRUE(Calls().empty());
    // Leaving and coming back before the release still clicks.
    Input::Get().PointerDown(a.x, a.y);
    Input::Get().PointerMove(b.x, b.y);
    Input::Get().PointerMove(a.x + 5, a.y);
    Input::Get().PointerUp(a.x + 5, a.y);
    Frame();
    // A release over A without a press on it does nothing.
    Input::Get().PointerDown(960, 1000);
    Input::Get().PointerUp(a.x, a.y);
    Frame();
    EXPECT_EQ(Calls(), (Strings{"A"}));
}

TEST_F(Pointer, ElementsThatCannotBePressedRefuseAndStillCoverWhatIsBehind) {
    Load(CanvasJson("Canvas", ButtonJson("Behind", {0, 0}, {1800, 1000}) + "," +
                                  ButtonJson("Locked", {-600, 0}) + "," + ButtonJson("Hidden", {-200, 0}) +
                                  "," + ButtonJson("Off", {200, 0}) + "," +
                                  R"({"name": "Group", "components": [)" + RectJson({0, 0}, {1920, 1080}) +
                                  R"(, {"type": "CanvasGroup", "interactable": false}], "children": [)" +
                                  ButtonJson("Grouped", {600, 0}) + "]}"));
    Get<Button>("Canvas/Locked")->interactable = false;
    Find("Canvas/Hidden")->SetActive(false);
    Get<Button>("Canvas/Off")->SetEnabled(false);
    Click(At({-600, 0}));  // not interactable: swallows the press
    Click(At({600, 0}));   // under a non-interactable group: swallows it too
    Click(At({200, 0}));   // a disabled button component takes nothing, its picture still covers Behind
    Click(At({-200, 0}));  // inactive: the press falls through to Behind
    EXPECT_EQ(Calls(), (Strings{"Behind"}));
    EXPECT_EQ(Get<Button>("Canvas/Locked")->CurrentState(), Selectable::State::Disabled);
    EXPECT_EQ(Get<Button>("Canvas/Group/Grouped")->CurrentState(), Selectable::State::Disabled);
}

TEST_F(Pointer, ColourTintFollowsTheState) {
    Load(CanvasJson("Canvas",
                    ButtonJson("B", {0, 0}, {200, 100},
                               R"(, "colors": {"normalColor": "#ffffff", "highlightedColor": "#ff0000",
                                                         "pressedColor": "#00ff00", "disabledColor": "#0000ff80"})")));
    Get<Image>("Canvas/B")->color = {1, 1, 1, 0.5f};
    auto drawn = [&] { return std::get<UiRect>(Draw().at(0)).color; };
    EXPECT_EQ(drawn(), glm::vec4(1, 1, 1, 0.5f));
    Input::Get().PointerMove(At({0, 0}).x, At({0, 0}).y);
    Frame();
    EXPECT_EQ(drawn(), glm::vec4(1, 0, 0, 0.5f)) << "hovered";
    Input::Get().PointerDown(At({0, 0}).x, At({0, 0}).y);
    Frame();
    EXPECT_EQ(drawn(), glm::vec4(0, 1, 0, 0.5f)) << "pressed";
    Input::Get().PointerUp(At({0, 0}).x, At({0, 0}).y);
    Input::Get().PointerMove(10, 10);
    Frame();
    EXPECT_EQ(drawn(), glm::vec4(1, 1, 1, 0.5f)) << "back to normal";
    Get<Button>("Canvas/B")->interactable = false;
    glm::vec4 disabled = drawn();
    EXPECT_EQ(disabled, glm::vec4(0, 0, 1, 0.5f * 128 / 255.0f)) << "disabled";
}

TEST_F(Pointer, GamepadNavigationMovesBetweenButtonsByPositionAndSubmits) {
    Load(CanvasJson("Canvas", ButtonJson("Left", {-400, 0}) + "," + ButtonJson("Right", {350, 0}) + "," +
                                  ButtonJson("Below", {380, -300}) + "," + ButtonJson("Top", {0, 400})));
    EventSystem& events = ui->events();
    events.Navigate({1, 0});  // nothing selected yet: the top-left-most element
    EXPECT_EQ(events.selected(), Get<Selectable>("Canvas/Top"));
    events.Navigate({0, 1});
    EXPECT_EQ(events.selected(), Get<Selectable>("Canvas/Right")) << "nearest below Top, closer in angle";
    events.Navigate({0, 1});
    EXPECT_EQ(events.selected(), Get<Selectable>("Canvas/Below"));
    events.Navigate({0, 1});
    EXPECT_EQ(events.selected(), Get<Selectable>("Canvas/Below")) << "nothing further down";
    events.Navigate({-1, 0});
    EXPECT_EQ(events.selected(), Get<Selectable>("Canvas/Left"));
    events.Submit();
    EXPECT_EQ(Calls(), (Strings{"Left"}));
    EXPECT_EQ(Get<Selectable>("Canvas/Left")->CurrentState(), Selectable::State::Selected);
}

TEST_F(Pointer, EscapeIsTheBackKeyReadOncePerFrame) {
    Load(CanvasJson("Canvas", ""));
    Input::Get().HoldKey("Escape", true);
    Frame();
    EXPECT_TRUE(Input::Get().WasBackPressedThisFrame());
    EXPECT_TRUE(Input::Get().ConsumeBackPressed());
    EXPECT_FALSE(Input::Get().ConsumeBackPressed());
    Input::Get().HoldKey("escape", true);  // still held: no new press
    Frame();
    EXPECT_FALSE(Input::Get().WasBackPressedThisFrame());
    Input::Get().HoldKey("escape", false);
    Input::Get().HoldKey("escape", true);
    Frame();
    EXPECT_TRUE(Input::Get().ConsumeBackPressed());
    Frame();
    EXPECT_FALSE(Input::Get().WasBackPressedThisFrame()) << "an unread back press does not linger";
}

}  // namespace
}  // namespace hs::testing
