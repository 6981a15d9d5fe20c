// Every screen of the shell at every window shape a desktop player may have, from 4:3 to 21:9 and a
// portrait monitor: each control a player should reach there is pressable and wholly on screen, no two of
// them overlap, and no label is cut by the window's edge. Controls inside a scrolling strip may lie outside
// their view (that is what scrolling is for) but never on top of each other.
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.hpp"
#include "engine/ui/Ui.hpp"
#include "game/shell/LinkNotice.hpp"
#include "game/shell/UIManager.hpp"
#include "tests/game/shell/MenuSceneTestSupport.hpp"

namespace {

using shell_testing::Launch;

// Width comes first. The two 16:9 entries differ only in size, which tests scaling apart from
// shape.
const glm::vec2 kScreens[] = {{800, 600}, {1280, 720}, {1920, 1080}, {2560, 1080}, {1080, 1920}};

// Filled as an aggregate in field order, so most rows stop after the roots and take the defaults.
// A row that sets onlyPanel must set otherPanel too, because Show appends both to a path without a
// null check of the second.
struct Screen {
    const char* name;
    const char* mainMenu;             // switched to first
    const char* subMenu;              // opened over it, or null
    // Order matters when panels are named: Show looks for them under the first root.
    std::vector<const char*> roots;   // where the controls of this screen live
    const char* onlyPanel = nullptr;  // a child of the first root shown alone (the rate-us panels)
    const char* otherPanel = nullptr;
    bool showsLinkNotice = false;
};

// The casts drop fractions, so a failure message can look like a fit: a width of 800.6 prints as
// 800 yet fails in a window 800 wide.
std::string Describe(const hs::UiArea& a) {
    return "[" + std::to_string(int(a.x)) + ", " + std::to_string(int(a.y)) + ", " +
           std::to_string(int(a.width)) + ", " + std::to_string(int(a.height)) + "]";
}

// An edge may stick out by up to half a pixel: a left edge at -0.4 passes, one at -0.6 fails.
bool IsOnScreen(const hs::UiArea& a, glm::vec2 screen) {
    constexpr float kSlack = 0.5f;  // rounding of the layout
    return a.x >= -kSlack && a.y >= -kSlack && a.x + a.width <= screen.x + kSlack &&
           a.y + a.height <= screen.y + kSlack;
}

// Measures the sides of the shared rectangle, which come out negative when the areas lie apart.
// Areas spanning 0 to 100 and 100 to 200 share a width of 0 and do not overlap; if the second
// starts at 99, the width is 1 and they do, provided the shared height also exceeds the slack.
bool Overlap(const hs::UiArea& a, const hs::UiArea& b) {
    constexpr float kSlack = 0.5f;
    const float w = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
    const float h = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
    return w > kSlack && h > kSlack;
}

// The climb starts at the parent, so an object is not its own ancestor; callers compare for
// equality themselves.
bool IsAncestor(const hs::GameObject* above, const hs::GameObject* below) {
    for (const hs::GameObject* o = below->parent(); o; o = o->parent())
        if (o == above) return true;
    return false;
}

class WindowShapes : public shell_testing::MenuSceneTest {
  protected:
    // Brings one screen up in the scene that is already open. The previous sub menu is closed
    // before the main menu changes, so it cannot stay over the next screen, and the frames stepped
    // after each change let the menus settle before anything is measured.
    void Show(const Screen& s) {
        Menus().CloseSubMenu();
        Menus().SwitchMenu(s.mainMenu);
        Step(2);
        if (s.subMenu) {
            Menus().SubMenu(s.subMenu);
            Step(2);
        }
        // The notice is hidden on each call because the same scene serves all screens; otherwise
        // one shown for an earlier row could still cover the next.
        Get<LinkNotice>("Canvas")->Hide();
        if (s.showsLinkNotice)
            Get<LinkNotice>("Canvas")->Show("https://www.example.org/a/rather/long/address/for/a/page");
        // Both panels are set explicitly because two rows share the same dialog, and the second
        // would otherwise inherit the panel choice of the first.
        if (s.onlyPanel) {
            const std::string root = s.roots.front();
            Object(root + "/" + s.onlyPanel)->SetActive(true);
            Object(root + "/" + s.otherPanel)->SetActive(false);
        }
    }

    // What the tree placed for `object`'s element with that graphic, and its scroll clip.
    struct Placed {
        hs::UiArea area;
        bool isClipped = false;
    };
    // Matches by object identity and returns the first element found. An empty result means the
    // tree holds no graphic for the object: Check then skips a label, but still holds a control to
    // the full window rules.
    std::optional<Placed> PlacedGraphic(const hs::GameObject& object) {
        for (const hs::UiElement& e : ui->Tree().elements()) {
            if (e.graphic->gameObject() != &object) continue;
            return Placed{e.state.node.ScreenArea(), e.state.clip.has_value()};
        }
        return std::nullopt;
    }

    // Expects Show to have put the screen up already. The ASSERT lines leave only this call, so
    // the remaining window sizes and screens are still checked.
    void Check(const Screen& s, glm::vec2 screen) {
        const std::string where = std::string(s.name) + " at " + std::to_string(int(screen.x)) + "x" +
                                  std::to_string(int(screen.y));
        // The new size is set before the tree is marked dirty, so that the placements read below
        // belong to this window and not to the one checked before it.
        ui->SetScreenSizeOverride(screen);
        ui->MarkTreeDirty();
        struct Control {
            hs::Selectable* selectable;
            hs::UiArea area;
        };
        // Collected across all roots before any comparison, so a menu button is also checked
        // against the coins bar when both are listed.
        std::vector<Control> controls;
        int visibleInStrips = 0, inStrips = 0;
        for (const char* rootPath : s.roots) {
            hs::GameObject* root = Object(rootPath);
            ASSERT_NE(root, nullptr) << rootPath;
            for (hs::Selectable* c : root->GetComponentsInChildren<hs::Selectable>()) {
                // Controls that are hidden or not interactable are left out altogether, including
                // from the overlap comparison.
                if (!c->gameObject()->activeInHierarchy() || !c->IsInteractable()) continue;
                const hs::PlacedSelectable* placed = ui->Tree().Find(c);
                ASSERT_NE(placed, nullptr) << where << ": " << c->gameObject()->Path() << " is not drawn";
                const hs::UiArea area = placed->node.ScreenArea();
                // Recorded before the strip branch below, because clipped cards must still not lie
                // on top of each other.
                controls.push_back({c, area});
                std::optional<Placed> g = PlacedGraphic(*c->gameObject());
                // A clipped control may be scrolled out of view, so it skips the window and press
                // checks. It is only counted, along with whether it can be pressed now.
                if (g && g->isClipped) {
                    ++inStrips;
                    if (!ui->WhyNotPressable(*c)) ++visibleInStrips;
                    continue;
                }
                EXPECT_TRUE(IsOnScreen(area, screen)) << where << ": " << c->gameObject()->Path() << " at "
                                                      << Describe(area) << " leaves the window";
                std::optional<std::string> why = ui->WhyNotPressable(*c);
                EXPECT_FALSE(why.has_value()) << where << ": " << why.value_or("");
            }
            for (hs::Text* t : root->GetComponentsInChildren<hs::Text>()) {
                if (!t->gameObject()->activeInHierarchy() || !t->enabled() || t->text.empty()) continue;
                std::optional<Placed> g = PlacedGraphic(*t->gameObject());
                // Clipped labels are passed over, since a scrolling strip may rightly cut them.
                if (!g || g->isClipped) continue;
                EXPECT_TRUE(IsOnScreen(g->area, screen)) << where << ": the label '" << t->text << "' at "
                                                         << Describe(g->area) << " is cut by the window";
            }
        }
        // One pressable card is enough, and screens without a strip are exempt.
        if (inStrips > 0) {
            EXPECT_GT(visibleInStrips, 0) << where << ": the strip shows none of its cards";
        }
        // Starting at i + 1 visits each pair once: four controls give six comparisons.
        for (size_t i = 0; i < controls.size(); ++i) {
            for (size_t j = i + 1; j < controls.size(); ++j) {
                const hs::GameObject* a = controls[i].selectable->gameObject();
                const hs::GameObject* b = controls[j].selectable->gameObject();
                // Two selectables on one object, or one nested inside the other, share space by
                // design and are not a clash.
                if (a == b || IsAncestor(a, b) || IsAncestor(b, a)) continue;
                EXPECT_FALSE(Overlap(controls[i].area, controls[j].area))
                    << where << ": " << a->Path() << " " << Describe(controls[i].area) << " overlaps "
                    << b->Path() << " " << Describe(controls[j].area);
            }
        }
    }
};

// Opens the scene once and takes 16 screens through 5 windows, 80 checks in all. A new screen
// needs only a new row here.
TEST_F(WindowShapes, EveryScreenFitsEveryWindowWithoutOverlapsOrCutLabels) {
    OpenMenuScene(Launch::LaterAccepted);
    const std::vector<Screen> screens = {
        {"main menu", "MainMenu", nullptr, {"Canvas/MainMenu", "Canvas/CoinsBar"}},
        {"level selection", "LevelSelection", nullptr, {"Canvas/LevelSelection", "Canvas/CoinsBar"}},
        {"privacy dialog", "PrivacyPolicy", nullptr, {"Canvas/PrivacyPolicy"}},
        {"settings", "MainMenu", "Settings", {"Canvas/Settings"}},
        {"rate us, stars",
         "MainMenu",
         "RateUS",
         {"Canvas/RateUS"},
         "StarRatingAndFeedback",
         "SuggestedSuggestions"},
        {"rate us, suggestions",
         "MainMenu",
         "RateUS",
         {"Canvas/RateUS"},
         "SuggestedSuggestions",
         "StarRatingAndFeedback"},
        {"mode locked", "MainMenu", "ModeLocked", {"Canvas/ModeLocked"}},
        {"quit question", "MainMenu", "QuitConfirm", {"Canvas/QuitConfirm"}},
        {"keys", "MainMenu", "Controls", {"Canvas/Controls"}},
        {"coming soon", "MainMenu", "ComingSoon", {"Canvas/ComingSoon"}},
        {"unlock dialog", "LevelSelection", "Unlock", {"Canvas/Unlock"}},
        {"loading", "Loading", nullptr, {"Canvas/Loading"}},
        {"link notice",
         "MainMenu",
         nullptr,
         {"Canvas/LinkNotice", "Canvas/MainMenu"},
         nullptr,
         nullptr,
         true},
        {"pause popup", "Pause", nullptr, {"Canvas/Pause"}},
        {"level failed popup", "LevelFail", nullptr, {"Canvas/LevelFail"}},
        {"level complete popup", "LevelComplete", nullptr, {"Canvas/LevelComplete"}},
    };
    for (const Screen& s : screens) {
        Show(s);
        for (glm::vec2 screen : kScreens) Check(s, screen);
    }
}

}  // namespace
