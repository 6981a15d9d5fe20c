/*
 * Moves a knife through slide, throw and landing, with coroutines that set its position each frame
 * until physics takes over. MoveUp settles the result before the flight starts, and Fly then ends
 * in either Stick or BounceOff. Stick asks the game for the next knife or, after the last one,
 * finishes the round; that state change reaches the knives through OnGameStateChanged and sends
 * them off in FlyOff. BounceOff leads to GameOver once the knife has left the view.
 */
#include "game/knife/DynamicKnifeController.hpp"

#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Time.hpp"
#include "engine/physics2d/BoxCollider2D.hpp"
#include "engine/physics2d/CircleCollider2D.hpp"
#include "engine/physics2d/Rigidbody2D.hpp"
#include "engine/render/Camera.hpp"
#include "game/knife/GameManagerKnifeUp.hpp"
#include "game/knife/SoundManagerKnifeUp.hpp"
#include "game/knife/TargetController.hpp"
#include "game/persistence/UserPrefs.hpp"

namespace {

bool IsFinish(const hs::Collider2D* c) {
    return c && c->gameObject() && c->gameObject()->CompareTag("Finish");
}

}  // namespace

void DynamicKnifeController::Awake() {
    if (!rigid) rigid = GetComponent<hs::Rigidbody2D>();
    if (!boxCollider) boxCollider = GetComponent<hs::BoxCollider2D>();
    if (!targetControl) targetControl = hs::Runtime::Get().FindObjectOfType<TargetController>();
}

void DynamicKnifeController::OnEnable() {
    GameManagerKnifeUp::GameStateChanged.Subscribe(*this);
}

void DynamicKnifeController::OnDisable() {
    GameManagerKnifeUp::GameStateChanged.Unsubscribe(*this);
}

void DynamicKnifeController::OnGameStateChanged(GameState state) {
    if (state == GameState::FinishState) FlyOff();
}

float DynamicKnifeController::KnifeLength() const {
    if (!boxCollider) return 0.0f;
    // World height of the collider: size 2 at scale 0.5 gives 1. The absolute value keeps it
    // positive for a flipped knife.
    return boxCollider->size.y * std::abs(transform().lossyScale().y);
}

void DynamicKnifeController::MoveToPosition(glm::vec2 pos, float time) {
    // A zero vector means "not yet set", so the first slide records the spawn point and later
    // slides keep it. WatchFallOff puts the knife back there.
    if (originalPos == glm::vec2(0.0f)) originalPos = glm::vec2(transform().position());
    StartCoroutine(Slide(pos, time));
}

hs::Routine DynamicKnifeController::Slide(glm::vec2 pos, float time) {
    const glm::vec3 start = transform().position();
    const glm::vec3 end(pos, start.z);
    float t = 0.0f;
    // A time of zero skips the loop, and with it the division by time, and goes straight to the
    // end position.
    while (t < time) {
        co_await hs::NextFrame{};
        t += hs::Time::deltaTime();
        // The cap stops a long frame from overshooting: 0.27 of 0.25 seconds would be 1.08 and is
        // held at 1.
        transform().SetPosition(glm::mix(start, end, std::min(t / time, 1.0f)));
    }
    transform().SetPosition(end);
}

hs::RaycastHit2D DynamicKnifeController::ChooseHit() const {
    hs::Physics2dWorld& world = hs::Physics2dWorld::Get();
    const glm::vec2 p(transform().position());
    // A collider 0.4 wide at scale 1 gives 0.2, so the edge probes start 0.2 to either side of the
    // centre.
    const float half = boxCollider ? boxCollider->size.x * std::abs(transform().lossyScale().x) * 0.5f : 0.0f;
    const hs::Collider2D* self = boxCollider.Get();
    const glm::vec2 up(0.0f, 1.0f);
    const float reach = GameManagerKnifeUp::kProbeLength;
    // An edge probe counts only when it sees a "Finish" body; whatever else it meets is ignored
    // and the centre probe decides.
    if (hs::RaycastHit2D left = world.Raycast(p - glm::vec2(half, 0.0f), up, reach, self); IsFinish(left.collider))
        return left;
    if (hs::RaycastHit2D right = world.Raycast(p + glm::vec2(half, 0.0f), up, reach, self); IsFinish(right.collider))
        return right;
    return world.Raycast(p, up, reach, self);
}

bool DynamicKnifeController::IsBounceHit(const hs::RaycastHit2D& hit) {
    // Only the target can hold a knife: anything else (a "Finish" body, or a body without the circle that
    // gives the rim) throws it off rather than leaving it stuck in nothing.
    if (!hit || IsFinish(hit.collider)) return true;
    // Stick relies on this test: it uses the circle without checking for null.
    return hit.collider->gameObject()->GetComponent<hs::CircleCollider2D>() == nullptr;
}

void DynamicKnifeController::MoveUp(float speed) {
    // Must run before Fly starts, or both routines would write the position in the same frames.
    StopAllCoroutines();  // a throw ends the slide in
    hs::RaycastHit2D hit = ChooseHit();
    if (!hit) {
        hs::Log::Warning("DynamicKnifeController: no probe met anything within " +
                         std::to_string(GameManagerKnifeUp::kProbeLength) + " units; the knife flies off");
        // Only the point is filled in. The collider stays empty, so IsBounceHit returns true and
        // Stick never sees this hit.
        hit.point = glm::vec2(transform().position()) + glm::vec2(0.0f, GameManagerKnifeUp::kProbeLength);
    }
    StartCoroutine(Fly(hit, IsBounceHit(hit), speed));
}

// Takes the hit by value because the routine outlives MoveUp, whose local copy is gone after the
// first wait.
hs::Routine DynamicKnifeController::Fly(hs::RaycastHit2D hit, bool willBounce, float speed) {
    isFlying_ = true;
    const glm::vec3 start = transform().position();
    // Stops half a length short so that the tip, not the centre, meets the hit point: a hit at y 5
    // with length 2 ends at y 4.
    const glm::vec3 end(hit.point - glm::vec2(0.0f, KnifeLength() * 0.5f), start.z);
    // A distance of 6 at speed 30 takes 0.2 seconds. A speed of zero or less lands the knife at
    // once.
    const float duration = speed > 0.0f ? glm::distance(start, end) / speed : 0.0f;
    float t = 0.0f;
    while (t < duration) {
        co_await hs::NextFrame{};
        t += hs::Time::deltaTime();
        transform().SetPosition(glm::mix(start, end, std::min(t / duration, 1.0f)));
    }
    isFlying_ = false;
    if (willBounce) {
        BounceOff();
    } else {
        Stick(hit);
    }
}

void DynamicKnifeController::BounceOff() {
    SoundManagerKnifeUp::Play(&SoundManagerKnifeUp::gameOver);
    // With its collider off the knife falls past the target and the other knives without touching
    // them.
    if (boxCollider) boxCollider->SetEnabled(false);
    if (rigid) {
        rigid->SetBodyType(hs::RigidbodyType2D::Dynamic);
        rigid->AddTorqueImpulse(10.0f);
    }
    StartCoroutine(WatchFallOff());
}

hs::Routine DynamicKnifeController::WatchFallOff() {
    while (true) {
        co_await hs::NextFrame{};
        if (!gameObject()->activeInHierarchy()) co_return;
        hs::Camera* camera = GameManagerKnifeUp::PlayCamera();
        // Without a camera the knife counts as mid-screen, so the wait goes on until one is there.
        const glm::vec3 v = camera ? camera->WorldToViewportPoint(transform().position()) : glm::vec3(0.5f);
        // The view spans 0 to 1 on both axes; the extra tenth lets the knife get clear of the edge
        // first.
        if (v.x < 1.1f && v.x > -0.1f && v.y < 1.1f && v.y > -0.1f) continue;
        // The body is made static first so that physics no longer moves the knife while it is put
        // back. GameOver comes last, when the knife is already reset and inactive.
        if (rigid) rigid->SetBodyType(hs::RigidbodyType2D::Static);
        transform().SetPosition(glm::vec3(originalPos, transform().position().z));
        transform().SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        if (boxCollider) boxCollider->SetEnabled(true);
        gameObject()->SetActive(false);
        if (GameManagerKnifeUp* game = GameManagerKnifeUp::Instance.Get()) game->GameOver();
        co_return;
    }
}

void DynamicKnifeController::Stick(const hs::RaycastHit2D& hit) {
    hs::GameObject* body = hit.collider->gameObject();
    GameManagerKnifeUp* game = GameManagerKnifeUp::Instance.Get();
    // The main game's cash grows by one for every knife that sticks.
    UserPrefs::totalCoins += 1;
    UserPrefs::Save();
    SoundManagerKnifeUp::Play(&SoundManagerKnifeUp::hitTarget);
    const float radius = body->GetComponent<hs::CircleCollider2D>()->WorldRadius();
    const glm::vec3 centre = body->transform().position();
    const glm::vec3 rim(centre.x, centre.y - radius, transform().position().z);
    // The flight left the tip at the hit point; this moves the knife's centre onto the rim, so
    // half its length lies inside the target. With centre y 3 and radius 1.5 the rim is at y 1.5.
    transform().SetPosition(rim);
    transform().SetParent(&body->transform(), true);
    isStuck_ = true;
    if (targetControl) targetControl->BounceTarget();
    if (!game) return;
    game->PlayHitTargetParticle(glm::vec2(rim));
    if (game->IsOutOfKnifeCount()) {
        // FlyOff reads these two values when the finish state arrives, so they must be set before
        // FinishState is called.
        forceUp = lastKnifeForceUp;
        torque = lastKnideTorque;
        game->FinishState();
    } else {
        game->MoveKnifeToKnifePosition();
        forceUp = normalKnifeForceUp;
        torque = normalKnifeTorque;
    }
}

void DynamicKnifeController::FlyOff() {
    GameManagerKnifeUp* game = GameManagerKnifeUp::Instance.Get();
    if (game) game->ShowNext();
    transform().SetParent(nullptr, true);
    if (boxCollider) boxCollider->SetEnabled(false);
    if (rigid) rigid->SetBodyType(hs::RigidbodyType2D::Dynamic);
    const glm::vec2 centre = targetControl ? glm::vec2(targetControl->transform().position()) : glm::vec2(0.0f);
    const glm::vec2 away = glm::vec2(transform().position()) - centre;
    // Holding lastKnifeForceUp marks the last knife, which goes straight up; the others fly away
    // from the centre. A knife at (0, 1.5) under a target at (0, 3) gets direction (0, -1) and, at
    // force 8, a push of (0, -8). A knife that never stuck still has force 0 and merely drops.
    const glm::vec2 dir = forceUp != lastKnifeForceUp && glm::length(away) > 0.0f ? glm::normalize(away)
                                                                                   : glm::vec2(0.0f, 1.0f);
    if (rigid) {
        rigid->AddImpulseAtPosition(dir * forceUp, centre);
        rigid->AddTorqueImpulse(torque);
    }
    // Leaves the knife two seconds to fly out before it is removed.
    Invoke(&DynamicKnifeController::DestroySelf, 2.0f);
}

void DynamicKnifeController::DestroySelf() {
    hs::Destroy(gameObject());
}
