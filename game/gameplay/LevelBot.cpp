#include "game/gameplay/LevelBot.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/input/Input.hpp"
#include "engine/nav/NavSystem.hpp"
#include "engine/physics3d/Collider.hpp"
#include "engine/physics3d/FirstPersonWalker.hpp"
#include "engine/physics3d/PhysicsWorld.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Selectable.hpp"
#include "engine/ui/UiSystem.hpp"
#include "game/economy/Shop.hpp"
#include "game/economy/ShopElement.hpp"
#include "game/gameplay/LevelManager.hpp"
#include "game/gameplay/ObjectTag.hpp"
#include "game/gameplay/PlayerCollisionController.hpp"
#include "game/gameplay/PropController.hpp"
#include "game/gameplay/References.hpp"
#include "game/gameplay/TaskColliders.hpp"
#include "game/shell/UIManager.hpp"

namespace {

bool IsMenuOn(const char* name) {
    UIManager* menus = UIManager::instance.Get();
    return menus && menus->GetActiveMenu(name);
}

float WrapDegrees(float d) {
    while (d > 180.0f) d -= 360.0f;
    while (d < -180.0f) d += 360.0f;
    return d;
}

hs::GameObject* ActiveTaskVolume() {
    LevelManager* level = LevelManager::instance.Get();
    TaskColliders* volumes = level ? level->taskColliders.Get() : nullptr;
    if (!volumes) return nullptr;
    hs::Transform* current = volumes->transform().GetChild(volumes->currentIndex());
    return current && current->gameObject()->activeInHierarchy() ? current->gameObject() : nullptr;
}

PropController* CurrentProp() {
    LevelManager* level = LevelManager::instance.Get();
    if (!level) return nullptr;
    for (const auto& ref : level->currentTaskSystem.props) {
        PropController* prop = ref.Get();
        if (!prop || !prop->isCalled || !prop->gameObject()->activeInHierarchy()) continue;
        if (const hs::Collider* collider = prop->GetComponent<hs::Collider>();
            collider && collider->enabled())
            return prop;
    }
    return nullptr;
}

// Whether nothing solid stands between the eye and the object (a wall, the back of a cupboard).
bool CanSee(glm::vec3 eye, const hs::GameObject& object, glm::vec3 point) {
    const glm::vec3 toward = point - eye;
    const float length = glm::length(toward);
    if (length < 1e-3f) return true;
    hs::RayQuery query;
    query.maxDistance = length + 0.05f;
    const auto hit = hs::PhysicsWorld::Get().Raycast(eye, toward / length, query);
    if (!hit) return true;
    for (const hs::Transform* t = &hit->gameObject()->transform(); t; t = t->parent())
        if (t->gameObject() == &object) return true;
    return hit->distance >= length - 0.05f;
}

// The usable door-like object nearest to `point` within `radius` (only room doors with `roomDoorsOnly`),
// or null.
ObjectTag* NearestDoor(glm::vec3 point, float radius, bool roomDoorsOnly = false) {
    ObjectTag* nearest = nullptr;
    float best = radius;
    for (ObjectTag* door : hs::Runtime::Get().FindObjectsOfType<ObjectTag>()) {
        if (door->tag.empty() || (roomDoorsOnly && door->tag != "door")) continue;
        const float d = glm::distance(hs::AimPoint(*door->gameObject()), point);
        if (d <= best) {
            best = d;
            nearest = door;
        }
    }
    return nearest;
}

// Cash a short walk away, which a player picks up on the way (the walk, not the straight line: cash behind
// a wall is not near).
hs::GameObject* NearbyCash(glm::vec3 player, float reach) {
    hs::NavSystem& nav = hs::NavSystem::Get();
    for (hs::GameObject* cash : hs::Runtime::Get().FindAllWithTag("cash")) {
        if (!cash->activeInHierarchy()) continue;
        if (glm::distance(cash->transform().position(), player) > reach) continue;
        const std::optional<glm::vec3> end = nav.SamplePosition(cash->transform().position(), 1.5f);
        if (!end) continue;
        const hs::NavPath path = nav.CalculatePath(player, *end);
        if (path.status != hs::NavPathStatus::Complete) continue;
        float length = 0.0f;
        for (size_t i = 1; i < path.corners.size(); ++i)
            length += glm::distance(path.corners[i - 1], path.corners[i]);
        if (length <= reach) return cash;
    }
    return nullptr;
}

}  // namespace

bool LevelBot::TapPath(const std::string& path) {
    hs::UiSystem* ui = hs::UiSystem::Current();
    hs::GameObject* object = hs::Runtime::Get().FindByPath(path);
    if (!ui || !object || !object->activeInHierarchy()) return false;
    const hs::Selectable* button = object->GetComponent<hs::Selectable>();
    return button && ui->Tap(*button).isOk;
}

std::optional<LevelBot::Goal> LevelBot::FindGoal() const {
    if (hs::GameObject* volume = ActiveTaskVolume()) {
        if (volume->CompareTag("ProgressTrigger") || volume->CompareTag("completeTrigger"))
            return Goal{volume, volume->transform().position(), true};
        // A door-task volume: the usable door-like object nearest to it.
        if (ObjectTag* door = NearestDoor(volume->transform().position(), LevelManager::kDoorTaskRadius))
            return Goal{door->gameObject(), hs::AimPoint(*door->gameObject()), false};
    }
    if (PropController* prop = CurrentProp())
        return Goal{prop->gameObject(), hs::AimPoint(*prop->gameObject()), false};
    return std::nullopt;
}

void LevelBot::Tick() {
    hs::Input& input = hs::Input::Get();
    input.HoldJoystick(glm::vec2(0.0f));
    input.SetLook(glm::vec2(0.0f));
    // An interstitial over the level (a walking mother's end asks for one before the popup) is closed as a
    // player closes it, once its close button shows.
    if (TapPath("AdScreen/Panel/Close")) {
        activity_ = "closing an ad";
        return;
    }
    if (IsMenuOn("GuideMenu")) {
        activity_ = "closing the guide";
        TapPath("Canvas/GuideMenu/Panel/Skip");
        return;
    }
    if (IsMenuOn("Shop")) {
        activity_ = "buying utensils";
        // One purchase every half second, as a player reads the prices.
        if (++shopFrames_ % 30 != 0) return;
        if (Shop* shop = Shop::instance.Get()) {
            for (const auto& ref : shop->allElements) {
                ShopElement* element = ref.Get();
                if (!element || element->isBought) continue;
                if (hs::Button* buy = element->button.Get()) {
                    if (hs::UiSystem* ui = hs::UiSystem::Current()) ui->Tap(*buy);
                }
                break;
            }
        }
        return;
    }
    if (IsMenuOn("Shop2")) {
        // The dress stop of a walking mother: try a dress on, then wear it, as a player looks before choosing.
        activity_ = "choosing a dress";
        if (++shopFrames_ % 30 != 0) return;
        if (shopFrames_ % 60 != 0) {
            TapPath("Canvas/Shop2/Panel/Items/Dress" + std::to_string(kDress));
        } else {
            TapPath("Canvas/Shop2/Select");
        }
        return;
    }
    if (!IsMenuOn("HUD")) {
        activity_ = "waiting";
        return;
    }
    std::optional<Goal> goal = FindGoal();
    References* hub = References::Instance.Get();
    hs::GameObject* player = hub ? hub->player.Get() : nullptr;
    if (player) {
        const glm::vec3 at = player->transform().position();
        // Stuck against a closed door on the route: turn to it and open it.
        if (ObjectTag* door = blockingDoor_.Get(); door && !door->tag.empty()) {
            goal = Goal{door->gameObject(), hs::AimPoint(*door->gameObject()), false};
        } else if (hs::GameObject* cash = NearbyCash(at, kCashReach)) {
            goal = Goal{cash, hs::AimPoint(*cash), false};
        }
    }
    if (!goal) {
        activity_ = LevelManager::instance ? "waiting for the level to end" : "no level running";
        return;
    }
    Steer(*goal);
}

glm::vec3 LevelBot::Waypoint(const Goal& goal, glm::vec3 from) {
    if (routeGoal_.Get() != goal.object || ++routeAge_ >= kReplanFrames) {
        routeGoal_ = hs::Ref<hs::GameObject>(goal.object);
        routeAge_ = 0;
        hs::NavSystem& nav = hs::NavSystem::Get();
        // A prop stands on furniture: walk to the floor next to it.
        const std::optional<glm::vec3> end = nav.SamplePosition(goal.position, 2.0f);
        route_ = end ? nav.CalculatePath(from, *end).corners : std::vector<glm::vec3>{};
    }
    for (const glm::vec3& corner : route_) {
        glm::vec3 flat = corner - from;
        flat.y = 0.0f;
        if (glm::length(flat) > kCornerReached) return corner;
    }
    return goal.position;
}

bool LevelBot::AtRouteEnd(const Goal& goal, glm::vec3 from) {
    Waypoint(goal, from);  // plans the route when there is none for this goal yet
    if (route_.empty()) return true;
    glm::vec3 flat = route_.back() - from;
    flat.y = 0.0f;
    return glm::length(flat) <= 2.0f * kCornerReached;
}

void LevelBot::Steer(const Goal& goal) {
    References* hub = References::Instance.Get();
    hs::GameObject* player = hub ? hub->player.Get() : nullptr;
    auto* walker = player ? player->GetComponent<hs::FirstPersonWalker>() : nullptr;
    if (!player || !walker) {
        activity_ = player ? "the player has no walker" : "no player in the level";
        return;
    }
    hs::Input& input = hs::Input::Get();
    hs::Transform& body = player->transform();
    hs::GameObject* headObject = walker->head.Get();
    hs::Transform* head = headObject ? &headObject->transform() : nullptr;
    const glm::vec3 eye = head ? head->position() : body.position() + glm::vec3(0, 1.5f, 0);

    glm::vec3 flat = goal.position - body.position();
    flat.y = 0.0f;
    const float distance = glm::length(flat);
    // Near but out of sight (cash behind a wall, milk behind the fridge's side): a player walks round to
    // where it can be seen, at the latest to the end of the route.
    const bool hidden = !CanSee(eye, *goal.object, goal.position) && !AtRouteEnd(goal, body.position());
    const bool walking = goal.isWalkInto || distance > kArriveDistance || hidden;
    glm::vec3 way = walking ? Waypoint(goal, body.position()) - body.position() : flat;
    way.y = 0.0f;
    const float wayYaw = glm::degrees(std::atan2(way.x, way.z));
    const float wayError = WrapDegrees(wayYaw - body.eulerAngles().y);
    const float yawToGoal = glm::degrees(std::atan2(flat.x, flat.z));
    const float yawError = WrapDegrees(yawToGoal - body.eulerAngles().y);
    const float pitchToGoal = -glm::degrees(std::atan2(goal.position.y - eye.y, std::max(distance, 0.01f)));
    const float pitchError = WrapDegrees(pitchToGoal - walker->pitch());
    const float perUnit = std::max(walker->lookSensitivity, 1e-4f);
    const float turn = std::clamp(yawError, -8.0f, 8.0f) / perUnit;
    const float tilt = std::clamp(-pitchError, -4.0f, 4.0f) / perUnit;

    if (walking) {
        activity_ = "walking to " + goal.object->name;
        // No headway over a while: a closed door is in the way.
        if (++stuckFrames_ >= kStuckFrames) {
            stuckFrames_ = 0;
            if (glm::distance(body.position(), lastPosition_) < kStuckDistance) {
                if (ObjectTag* door = NearestDoor(body.position(), kDoorSearch, true)) {
                    blockingDoor_ = hs::Ref<ObjectTag>(door);
                } else {
                    // Caught on an open door's edge or a corner: step aside, one way and then the other.
                    sidestepFrames_ = kSidestepFrames;
                    sidestepSign_ = -sidestepSign_;
                }
            }
            lastPosition_ = body.position();
        }
        const float wayTurn = std::clamp(wayError, -8.0f, 8.0f) / perUnit;
        input.SetLook({wayTurn, std::abs(pitchError) > kAimTolerance ? tilt : 0.0f});
        const float forward = std::abs(wayError) < 35.0f ? 1.0f : 0.0f;
        if (sidestepFrames_ > 0) {
            --sidestepFrames_;
            input.HoldJoystick(glm::vec2(sidestepSign_, 0.2f));
        } else {
            input.HoldJoystick(glm::vec2(0.0f, forward));
        }
        // A closed door on the way is opened as a player would.
        PlayerCollisionController* senses = hub->playerController.Get();
        hs::GameObject* seen = senses ? senses->currentActionObject.Get() : nullptr;
        const ObjectTag* door = seen && seen != goal.object ? seen->GetComponent<ObjectTag>() : nullptr;
        if (door && !door->tag.empty()) TapPath("Canvas/HUD/ActionButton");
        return;
    }
    activity_ = "using " + goal.object->name;
    input.SetLook({std::abs(yawError) > kAimTolerance ? turn : 0.0f,
                   std::abs(pitchError) > kAimTolerance ? tilt : 0.0f});
    PlayerCollisionController* senses = hub->playerController.Get();
    // A place waits for the object in hand to arrive there first, as a player watches it fly into the hand.
    const PropController* prop = goal.object->GetComponent<PropController>();
    if (prop && prop->prop.isPreview && senses && !senses->isGrabed) {
        activity_ = "waiting for the hand";
        return;
    }
    if (!senses || senses->currentActionObject.Get() != goal.object) return;
    TapPath(goal.object->tag() == "cash" ? "Canvas/HUD/CashButton" : "Canvas/HUD/ActionButton");
    if (blockingDoor_.Get() && blockingDoor_->gameObject() == goal.object) blockingDoor_ = {};
}
