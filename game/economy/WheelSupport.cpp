/*
 * Small helpers that answer questions about the running level and about where interface objects
 * lie on screen. The level hub is reached by its registered name, so this code needs no level
 * header. For the pointer test, SectorsUnder collects the sectors once and SectorUnder then checks
 * that list against the pointer's current position. Most lookups fall back to false, null or zero
 * when an object is missing.
 */
#include "game/economy/WheelSupport.hpp"

#include "engine/core/EventList.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/TypeInfo.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/audio/SoundManager.hpp"
#include "game/economy/CoinsCounter.hpp"
#include "game/effects/RewardValue.hpp"
#include "game/shell/GameManager.hpp"

namespace wheel_support {

namespace {

// The level hub of the running level, found by its registered type name (the level subsystem registers it).
hs::GameObject* LevelHub() {
    hs::GameObject* hub = nullptr;
    hs::Runtime::Get().ForEachObject(
        [&](hs::GameObject& o) {
            // The first object that is not destroyed and has the component wins; unlike an
            // activity check, this also accepts an inactive hub.
            if (!hub && !o.IsDestroyed() && o.GetComponentByTypeName("References")) hub = &o;
        },
        false);
    return hub;
}

}  // namespace

bool IsTutorialLevel() {
    hs::GameObject* hub = LevelHub();
    if (!hub) return false;
    const hs::StepResult answer = hs::CallStep(*hub, "References", "IsTutorialLevel", {});
    // A failed call, or an answer that is not a bool, leaves `value` null and counts as no
    // tutorial.
    const bool* value = answer.ok ? std::get_if<bool>(&answer.result) : nullptr;
    return value && *value;
}

bool IsTutorialGameplay() {
    const GameManager* game = GameManager::Instance.Get();
    // The flag is tested first, so outside gameplay the search through all objects is skipped.
    return game && game->isGameplay && IsTutorialLevel();
}

void ClickSound() {
    SoundManager::Instance()->PlaySound(SoundState::BUTTONCLICKSOUND);
}

void SetClickable(const hs::Ref<hs::Button>& button, bool clickable) {
    if (hs::Button* b = button.Get()) b->interactable = clickable;
}

// The z value is 0 in both cases. A missing rectangle gives the same result as one centred on the
// window's origin, so callers cannot tell them apart.
glm::vec3 ScreenPoint(const hs::GameObject* object) {
    const auto* rect = object ? object->GetComponent<hs::RectTransform>() : nullptr;
    return rect ? glm::vec3(rect->ScreenCenter(), 0.0f) : glm::vec3(0.0f);
}

hs::RectTransform* FlightTarget(const hs::Ref<hs::RectTransform>& cashIcon) {
    if (hs::RectTransform* icon = cashIcon.Get()) return icon;
    const CoinsCounter* counter = CoinsCounter::instance.Get();
    return counter ? counter->coinIcon.Get() : nullptr;
}

std::vector<hs::Ref<RewardValue>> SectorsUnder(hs::GameObject* root) {
    std::vector<hs::Ref<RewardValue>> out;
    if (!root) return out;
    for (RewardValue* v : root->GetComponentsInChildren<RewardValue>(true)) out.emplace_back(v);
    return out;
}

const RewardValue* SectorUnder(const hs::RectTransform& pointer,
                               const std::vector<hs::Ref<RewardValue>>& sectors) {
    const glm::vec2 tip = pointer.ScreenCenter();
    for (const hs::Ref<RewardValue>& ref : sectors) {
        const RewardValue* sector = ref.Get();
        // The list may be older than the current state of the scene, so each sector is checked
        // again: gone or inactive ones cannot be hit.
        if (!sector || !sector->gameObject()->activeInHierarchy()) continue;
        const auto* rect = sector->GetComponent<hs::RectTransform>();
        const std::optional<hs::UiNode> node = rect ? rect->Node() : std::nullopt;
        // The first hit in list order is returned, which settles the case of a tip inside two
        // overlapping rectangles.
        if (node && node->Contains(tip)) return sector;
    }
    return nullptr;
}

}  // namespace wheel_support
