#pragma once
// The autoplay bot: plays the running level as a player would, through the same held inputs (joystick and
// look) and the same buttons (tapped through the interface), one frame at a time. Each Tick it:
//   - closes an ad once its close button shows, closes the guide (its OK button), buys what the utensils
//     shop asks for and, at a walking mother's dress stop, tries on and wears dress kDress (unlocked in a new
//     game);
//   - picks up cash lying within a few metres with the cash button;
//   - picks the goal: the active progress volume of the level's task volumes, else the door next to an active
//     door-task volume, else the chain's current prop;
//   - walks to it with the joystick along the walk mesh's path (turning towards the next corner; straight at
//     the goal where the walk mesh has no path), then aims the crosshair at it and presses the action button
//     once the HUD offers it. Held up by a closed door on the way, it turns to the door and opens it; held
//     up by anything else, it steps aside.
// It holds no state a player could not see, so it can take over a level in any state.
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Ref.hpp"

namespace hs {
class GameObject;
}

class ObjectTag;

class LevelBot {
  public:
    static constexpr float kArriveDistance = 1.6f;  // m from a prop or door at which the bot stops walking
    static constexpr float kAimTolerance = 0.8f;    // degrees
    static constexpr int kReplanFrames = 20;        // a route is planned again this often
    static constexpr float kCornerReached = 0.35f;  // m: a corner this near counts as passed
    static constexpr int kDress = 1;                // the looks shop's item the bot wears
    static constexpr float kCashReach = 8.0f;       // m of walking: cash this near is picked up on the way
    static constexpr int kStuckFrames = 40;         // frames over which headway is measured
    static constexpr float kStuckDistance = 0.3f;   // m of headway over them below which the bot is held up
    static constexpr float kDoorSearch = 2.5f;      // m around the bot for a door that blocks it
    static constexpr int kSidestepFrames = 20;

    // One frame of play; call it before each frame runs.
    void Tick();
    // What the bot is doing, for logs and failed tests.
    const std::string& activity() const { return activity_; }

  private:
    struct Goal {
        hs::GameObject* object = nullptr;
        glm::vec3 position{0.0f};
        bool isWalkInto = false;  // a volume to walk into, not something to press
    };
    std::optional<Goal> FindGoal() const;
    void Steer(const Goal& goal);
    bool TapPath(const std::string& path);
    // Where to walk next on the way to `goal` from `from`.
    glm::vec3 Waypoint(const Goal& goal, glm::vec3 from);
    bool AtRouteEnd(const Goal& goal, glm::vec3 from);

    std::string activity_;
    int shopFrames_ = 0;
    std::vector<glm::vec3> route_;
    hs::Ref<ObjectTag> blockingDoor_;
    glm::vec3 lastPosition_{0.0f};
    int stuckFrames_ = 0;
    int sidestepFrames_ = 0;
    float sidestepSign_ = 1.0f;
    hs::Ref<hs::GameObject> routeGoal_;  // what the route leads to
    int routeAge_ = 0;
};
