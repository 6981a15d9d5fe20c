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
        ObjectTag* nearest = nullptr;
        float best = LevelManager::kDoorTaskRadius;
        for (ObjectTag* door : hs::Runtime::Get().FindObjectsOfType<ObjectTag>()) {
            const float d = glm::distance(door->transform().position(), volume->transform().position());
            if (!door->tag.empty() && d <= best) {
                best = d;
                nearest = door;
            }
        }
        if (nearest) return Goal{nearest->gameObject(), nearest->transform().position(), false};
    }
    if (PropController* prop = CurrentProp())
        return Goal{prop->gameObject(), prop->transform().position(), false};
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
    const std::optional<Goal> goal = FindGoal();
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
    const bool walking = goal.isWalkInto || distance > kArriveDistance;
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
        const float wayTurn = std::clamp(wayError, -8.0f, 8.0f) / perUnit;
        input.SetLook({wayTurn, std::abs(pitchError) > kAimTolerance ? tilt : 0.0f});
        const float forward = std::abs(wayError) < 35.0f ? 1.0f : 0.0f;
        input.HoldJoystick(glm::vec2(0.0f, forward));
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
    if (senses && senses->currentActionObject.Get() == goal.object) TapPath("Canvas/HUD/ActionButton");
}
