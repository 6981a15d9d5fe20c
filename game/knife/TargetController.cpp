/*
 * Drives the target from game state events, with each longer action running as a coroutine over
 * several frames. Playing shows the renderers and starts Turning, which chains random turns until
 * it finds the state changed; GameOver hides the renderers, and FinishState starts Break.
 * BounceTarget runs beside the turning without conflict, because one writes the position and the
 * other the angle. The speed and the easing curves are read from the game manager at the start of
 * each turn.
 */
#include "game/knife/TargetController.hpp"

#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Time.hpp"
#include "engine/physics2d/CircleCollider2D.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/knife/EasyType.hpp"
#include "game/knife/GameManagerKnifeUp.hpp"

namespace {

constexpr float kDegrees = 57.29577951308232f;

void SetRenderersUnder(hs::GameObject& o, bool active, bool isRoot) {
    // An inactive child is skipped with all below it, so its renderers keep their flags. The root
    // is exempt and is handled even when inactive.
    if (!isRoot && !o.activeSelf()) return;
    for (auto* r : o.GetComponents<hs::SpriteRenderer>()) r->SetEnabled(active);
    for (auto& child : o.children()) SetRenderersUnder(*child, active, false);
}

}  // namespace

void TargetController::Awake() {
    if (!spRender) spRender = GetComponent<hs::SpriteRenderer>();
    if (!circleCollider) circleCollider = GetComponent<hs::CircleCollider2D>();
}

void TargetController::OnEnable() {
    GameManagerKnifeUp::GameStateChanged.Subscribe(*this);
}

void TargetController::OnDisable() {
    GameManagerKnifeUp::GameStateChanged.Unsubscribe(*this);
}

void TargetController::OnGameStateChanged(GameState state) {
    switch (state) {
        case GameState::Playing:
            SetRenderers(true);
            StartCoroutine(Turning());
            break;
        case GameState::GameOver:
            SetRenderers(false);
            break;
        case GameState::FinishState:
            StartCoroutine(Break());
            break;
        default:
            break;
    }
}

void TargetController::SetRenderers(bool active) {
    SetRenderersUnder(*gameObject(), active, true);
}

void TargetController::SetTargetSprite(std::shared_ptr<hs::Texture> sp) {
    if (spRender) spRender->texture = std::move(sp);
}

void TargetController::BounceTarget() {
    StartCoroutine(Bounce());
}

float TargetController::Radius() const {
    return circleCollider ? circleCollider->WorldRadius() : 0.0f;
}

float TargetController::Angle() const {
    const glm::vec3 right = transform().rotation() * glm::vec3(1.0f, 0.0f, 0.0f);
    float a = std::atan2(right.y, right.x) * kDegrees;
    // atan2 gives -180 to 180, so a target whose right side points straight down yields -90 and is
    // reported as 270.
    if (a < 0.0f) a += 360.0f;
    return a;
}

hs::Routine TargetController::Turning() {
    while (GameManagerKnifeUp* game = GameManagerKnifeUp::Instance.Get()) {
        if (game->gameState() != GameState::Playing) break;
        hs::Random::InitState(static_cast<uint64_t>(hs::Time::TickCount()));
        const float z0 = Angle();
        const int32_t a = hs::Random::Range(minRotatingAngle, maxRotatingAngle);
        // Half the turns go each way. From 30 degrees with a = 90 the end is 120 or -60; it is not
        // wrapped, so the interpolation covers the full angle in the chosen direction.
        const float end = hs::Random::value() <= 0.5f ? z0 + static_cast<float>(a) : z0 - static_cast<float>(a);
        // A speed of zero or less becomes 1 to keep the division below valid. At speed 45 a turn
        // of 90 degrees takes 2 seconds.
        const float speed = game->TargetRotatingSpeed > 0.0f ? game->TargetRotatingSpeed : 1.0f;
        const float duration = static_cast<float>(a) / speed;
        const std::vector<LerpType>& curves = game->ListLerpType;
        const LerpType curve = curves.empty()
                                   ? LerpType::Liner
                                   : curves[static_cast<size_t>(hs::Random::Range(0, static_cast<int32_t>(curves.size())))];
        float t = 0.0f;
        while (t < duration) {
            co_await hs::NextFrame{};
            t += hs::Time::deltaTime();
            // The clamp keeps a curve that overshoots from carrying the target past either end of
            // the turn.
            const float f = std::clamp(EasyType::MatchedLerpType(curve, t / duration), 0.0f, 1.0f);
            const float z = z0 + (end - z0) * f;
            transform().SetLocalEulerAngles(glm::vec3(0.0f, 0.0f, z));
        }
    }
}

hs::Routine TargetController::Bounce() {
    co_await hs::NextFrame{};
    const glm::vec3 s = transform().position();
    const glm::vec3 e = s + glm::vec3(0.0f, 0.1f, 0.0f);
    for (const auto& [from, to] : {std::pair{s, e}, std::pair{e, s}}) {
        float t = 0.0f;
        while (t < 0.05f) {
            co_await hs::NextFrame{};
            t += hs::Time::deltaTime();
            transform().SetPosition(glm::mix(from, to, std::min(t / 0.05f, 1.0f)));
        }
    }
    // Puts back the exact starting position after 0.05 seconds up and 0.05 seconds down, so
    // bounces leave no drift.
    transform().SetPosition(s);
}

hs::Routine TargetController::Break() {
    co_await hs::NextFrame{};
    if (spRender) spRender->SetEnabled(false);
    if (circleCollider) circleCollider->SetEnabled(false);
    GameManagerKnifeUp* game = GameManagerKnifeUp::Instance.Get();
    const glm::vec2 centre(transform().position());
    // A boss ends here with the particle effect alone, and its brokenPieces are left untouched.
    if (game && game->IsBossState) {
        game->PlayBossExplodeParticle(centre);
        co_return;
    }
    for (const auto& piece : brokenPieces) {
        if (!piece) continue;
        hs::GameObject* o = piece->gameObject();
        o->SetActive(true);
        o->transform().SetParent(nullptr, true);
        glm::vec2 d = glm::vec2(o->transform().position()) - centre;
        // Each piece is pushed away from the centre with strength 10, and one lying exactly on the
        // centre goes straight up. The next line turns downward pushes upward: an offset of (3,
        // -4) gives (6, -8), then (6, 8).
        d = glm::length(d) > 0.0f ? glm::normalize(d) * 10.0f : glm::vec2(0.0f, 10.0f);
        d.y = std::abs(d.y);
        // Must come before the impulses, since only a dynamic body responds to them.
        piece->SetBodyType(hs::RigidbodyType2D::Dynamic);
        piece->AddImpulseAtPosition(d, centre);
        piece->AddTorqueImpulse(5.0f);
        GameManagerKnifeUp::DestroyLater(o, 2.0f);
        // Releases one piece per frame, so the shattering is spread out instead of happening all
        // at once.
        co_await hs::NextFrame{};
    }
}
