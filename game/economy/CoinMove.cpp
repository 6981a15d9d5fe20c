/*
 * Flies one icon to a target as a coroutine that places it anew each frame. SetCoinsMove stores
 * the end points and replaces any running flight, and Flight ends by destroying the object, so an
 * instance serves one completed flight.
 */
#include "game/economy/CoinMove.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/audio/SoundManager.hpp"

void CoinMove::OnDisable() {
    flight_ = {};
    gameObject()->SetActive(false);
}

void CoinMove::SetCoinsMove(glm::vec3 start1, hs::RectTransform* target1) {
    OnStart.Invoke();
    start = start1;
    targetRectTransform = target1;
    StopCoroutine(flight_);
    flight_ = StartCoroutine(Flight());
}

hs::Routine CoinMove::Flight() {
    co_await hs::NextFrame{};
    hs::RectTransform* self = rectTransform ? rectTransform.Get() : GetComponent<hs::RectTransform>();
    const glm::vec2 from(start);
    glm::vec2 to = from;
    for (float elapsed = 0.0f;;) {
        elapsed += hs::Time::deltaTime();
        const float p = elapsed / kFlightTime;
        const float c = std::clamp(animationCurve.Evaluate(p), 0.0f, 1.0f);
        // The centre is read again each frame, so a moving target is followed; if the target goes
        // away, the flight keeps its last known centre.
        if (const hs::RectTransform* target = targetRectTransform.Get()) to = target->ScreenCenter();
        if (self) {
            const std::optional<hs::UiNode> node = self->Node();
            const float pixelsPerUnit = node ? node->Scale().x : 1.0f;
            // With curve value 0.5, factor -1 and a scale of 2 pixels per unit, the icon sits 600
            // pixels left of the straight path.
            const float swing = kSwing * c * static_cast<float>(directionFactor) * pixelsPerUnit;
            self->SetScreenPosition(from + (to - from) * std::min(p, 1.0f) + glm::vec2(swing, 0.0f));
        }
        if (elapsed > kFlightTime) break;
        co_await hs::NextFrame{};
    }
    OnComplete.Invoke();
    SoundManager::Instance()->PlaySound(SoundState::REGISTER_ENTRY);
    flight_ = {};
    hs::Destroy(gameObject());
}
