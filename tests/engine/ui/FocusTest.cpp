// The keyboard's and gamepad's selection as a player meets it: where the first press starts, how arrows and
// Tab move it, how a strip scrolls to the selected card, and the ring that shows where it is.
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "tests/engine/ui/UiTestSupport.hpp"

namespace hs::testing {
namespace {

using Strings = std::vector<std::string>;

class Focus : public UiTest {
  protected:
    void Key(const std::string& name, bool withShift = false) {
        if (withShift) Input::Get().HoldKey("left shift", true);
        Input::Get().HoldKey(name, true);
        Frame();
        Input::Get().HoldKey(name, false);
        if (withShift) Input::Get().HoldKey("left shift", false);
        Frame();
    }
    Selectable* Selected() { return ui->events().selected(); }
    std::string SelectedName() { return Selected() ? Selected()->gameObject()->name : std::string("none"); }
};

// A 1000-wide view over a strip of eight 200-wide cards 300 apart; the last is locked. Card 2 is where the
// keyboard starts; a Home button sits above the strip.
std::string StripScene() {
    std::string cards;
    for (int i = 0; i < 8; ++i) {
        const std::string extra = std::string(i == 2 ? R"(, "isDefaultFocus": true)" : "") +
                                  (i == 7 ? R"(, "interactable": false)" : "");
        if (i > 0) cards += ",";
        cards += ButtonJson("Card " + std::to_string(i), {150.0f + 300.0f * i, 0}, {200, 200}, extra);
    }
    return CanvasJson(
        "Canvas",
        ButtonJson("Home", {-400, 400}) + "," + R"({"name": "Strip", "components": [)" +
            RectJson({0, 0}, {1000, 300}) +
            R"(, {"type": "Image"}, {"type": "ScrollRect", "content": {"ref": "Canvas/Strip/Content"},
                     "vertical": false, "movementType": "Clamped", "inertia": false}],
           "children": [{"name": "Content", "components": [)" +
            RectJson({0, 0}, {2400, 300}, {0, 0.5f}, {}, {0, 0.5f}) + R"(],
                          "children": [)" +
            cards + "]}]}");
}

TEST_F(Focus, ArrowsWalkAStripScrollingEachCardIntoViewAndEnterPressesTheSelectedOne) {
    Load(StripScene());
    for (int i = 0; i < 8; ++i) {
        auto* rt = Get<RectTransform>("Canvas/Strip/Content/Card " + std::to_string(i));
        rt->anchorMin = rt->anchorMax = {0, 0.5f};
    }
    Frame();
    auto pressable = [&](int card) {
        return !ui->WhyNotPressable(*Get<Selectable>("Canvas/Strip/Content/Card " + std::to_string(card)));
    };
    ASSERT_FALSE(pressable(5)) << "the strip starts with card 5 scrolled out";

    Key("right");
    EXPECT_EQ(SelectedName(), "Card 2") << "the first press starts at the default and does not move on";
    for (int card = 3; card <= 6; ++card) {
        Key("right");
        EXPECT_EQ(SelectedName(), "Card " + std::to_string(card));
        EXPECT_TRUE(pressable(card)) << "card " << card << " was scrolled into view";
    }
    Key("right");
    EXPECT_EQ(SelectedName(), "Card 6") << "the locked card is no stop";
    Key("return");
    EXPECT_EQ(Calls(), (Strings{"Card 6"}));

    for (int i = 0; i < 6; ++i) Key("left");
    EXPECT_EQ(SelectedName(), "Card 0");
    EXPECT_TRUE(pressable(0));
    EXPECT_FALSE(pressable(6)) << "walking back scrolled the strip back";
    Key("up");
    EXPECT_EQ(SelectedName(), "Home");
}

TEST_F(Focus, EnterActsOnTheFirstPressOnTheTopmostScreensDefault) {
    // A screen with its default and a dialog over it with its own; the dialog's backdrop covers the screen.
    Load(CanvasJson("Canvas",
                    ButtonJson("Other", {-300, 0}) + "," +
                        ButtonJson("Main", {300, 0}, {200, 100}, R"(, "isDefaultFocus": true)") + "," +
                        R"({"name": "Dialog", "components": [)" + RectJson({0, 0}, {1920, 1080}) +
                        R"(, {"type": "Image"}], "children": [)" + ButtonJson("Close", {0, 300}) + "," +
                        ButtonJson("Yes", {0, 0}, {200, 100}, R"(, "isDefaultFocus": true)") + "]}"));
    Frame();
    Key("return");
    EXPECT_EQ(Calls(), (Strings{"Yes"}));
    Find("Canvas/Dialog")->SetActive(false);
    Frame();
    Key("return");
    EXPECT_EQ(Calls(), (Strings{"Yes", "Main"}))
        << "the selection went with the dialog: the screen's default";
    Key("left");
    Key("return");
    EXPECT_EQ(Calls(), (Strings{"Yes", "Main", "Other"}));

    // A screen that marks no default starts at its top-left control.
    Get<Selectable>("Canvas/Main")->isDefaultFocus = false;
    Find("Canvas/Other")->SetActive(false);
    Find("Canvas/Dialog")->SetActive(true);
    Get<Selectable>("Canvas/Dialog/Yes")->isDefaultFocus = false;
    Frame();
    Key("return");
    EXPECT_EQ(Calls().back(), "Close");
}

TEST_F(Focus, WhereAJoystickShowsEnterPressesOnlyAnExplicitSelectionOrAMarkedDefault) {
    // A level's screen: Enter or Space is no reason to press the pause button by surprise; a popup over the
    // level that marks its default (the pause popup's Resume) is pressed as on any menu.
    Load(CanvasJson("Canvas", ButtonJson("Pause", {800, 400}, {100, 100}) + "," +
                                  R"({"name": "Stick", "components": [)" +
                                  RectJson({-600, -300}, {300, 300}) +
                                  R"(, {"type": "Image"}, {"type": "FixedJoystick"}]},)" +
                                  ButtonJson("Resume", {0, 0}, {300, 100}, R"(, "isDefaultFocus": true)")));
    Find("Canvas/Resume")->SetActive(false);
    Frame();
    Key("return");
    Key("space");
    EXPECT_TRUE(Calls().empty());
    ui->events().SetSelected(Get<Selectable>("Canvas/Pause"));
    Key("return");
    EXPECT_EQ(Calls(), (Strings{"Pause"}));
    ui->events().SetSelected(nullptr);
    Find("Canvas/Resume")->SetActive(true);
    Frame();
    Key("return");
    EXPECT_EQ(Calls(), (Strings{"Pause", "Resume"}));
}

TEST_F(Focus, TabStepsThroughTheLayoutInReadingOrderAndShiftTabStepsBack) {
    // A question as the privacy dialog lays it out: a link on top, then two answers side by side.
    Load(CanvasJson("Canvas", ButtonJson("Accept", {250, -200}, {420, 110}, R"(, "isDefaultFocus": true)") +
                                  "," + ButtonJson("Link", {0, 0}, {520, 64}) + "," +
                                  ButtonJson("Decline", {-250, -200}, {420, 110})));
    Frame();
    Key("tab");
    EXPECT_EQ(SelectedName(), "Accept") << "the first press starts at the default";
    Strings order;
    for (int i = 0; i < 3; ++i) {
        Key("tab");
        order.push_back(SelectedName());
    }
    EXPECT_EQ(order, (Strings{"Link", "Decline", "Accept"})) << "wrapping after the last";
    Key("tab", true);
    EXPECT_EQ(SelectedName(), "Decline");
}

TEST_F(Focus, TheRingSurroundsTheSelectionOnlyWhileAPlayerCanReachIt) {
    Load(CanvasJson("Canvas", ButtonJson("Rounded", {-300, 0}, {200, 100}, R"(, "isDefaultFocus": true)") +
                                  "," + ButtonJson("Plain", {300, 0})));
    Get<Image>("Canvas/Rounded")->cornerRadius = 30;
    Frame();
    EXPECT_TRUE(ui->FocusRing().empty()) << "no ring before the keyboard is used";
    Key("right");
    std::vector<UiRect> ring = ui->FocusRing();
    ASSERT_EQ(ring.size(), 2u);
    const UiArea button = *ui->DrawnArea(*Find("Canvas/Rounded"));
    for (const UiRect& r : ring) {
        EXPECT_LT(r.area.x, button.x);
        EXPECT_LT(r.area.y, button.y);
        EXPECT_GT(r.area.x + r.area.width, button.x + button.width);
        EXPECT_GT(r.area.y + r.area.height, button.y + button.height);
        EXPECT_GT(r.cornerRadius, 30) << "it follows the control's rounded corners";
        EXPECT_EQ(r.color.a, 0) << "an outline only";
    }
    EXPECT_NE(ring[0].borderColor, ring[1].borderColor) << "a light and a dark line show on any background";
    std::vector<UiItem> drawn = Draw();
    ASSERT_GE(drawn.size(), 2u);
    EXPECT_TRUE(std::holds_alternative<UiRect>(drawn.back())) << "drawn over everything";

    Click(At({300, 0}));
    EXPECT_TRUE(ui->FocusRing().empty()) << "a pointer press clears the selection";
    Key("left");
    EXPECT_FALSE(ui->FocusRing().empty());
    Find("Canvas/Rounded")->SetActive(false);
    Frame();
    EXPECT_TRUE(ui->FocusRing().empty()) << "no ring for a control that went away";
}

}  // namespace
}  // namespace hs::testing
