#pragma once
// The mother walking her designed path in a dressing-up level (a PathTween on her own object, with a
// non-trigger collider so the level's volumes hear her). She opens the doors on her way, stops after
// passing the first one so that the player chooses her dress in the looks shop ("Shop2"), walks on in the
// chosen dress and ends the level when she reaches the end volume.
//
// Rules:
// - Entering a volume that carries an ObjectTag (the volume of a door on her path) opens that door
//   (DoorOpen) and hides `textPopup`. Entering a volume tagged "completeTrigger" plays "idle" and, 2 s later,
//   asks for an interstitial and 1 s after that shows "LevelComplete". Both may hold for one volume.
// - Leaving a door volume closes that door and hides `clothes`; the first such exit also opens "Shop2" and
//   stops her (path paused, `textPopup` shown) until the shop calls ResumeMovement, which also plays "walk"
//   (the shop poses her idle while it is open).
// - She sets off (plays her path, which should not play by itself) once the menu `startMenu` shows, so the
//   dress stop never opens over the guide or the utensils shop; an empty name sets her off at once.
// - She completes the level once: a second end volume, or a second entry, asks for nothing more.
//
// Scene data: anim (may be empty: her own animation controller), clothes, textPopup (may be empty), startMenu,
// renderer and mat (the dress renderers and one material per dress, in the shop's order).
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Hash.hpp"
#include "engine/core/Ref.hpp"
#include "engine/physics3d/PhysicsListener.hpp"

namespace hs {
class Animator;
class GameObject;
class MeshRenderer;
struct Material;
}  // namespace hs

class MomTrigger : public hs::Component, public hs::PhysicsListener {
  public:
    static constexpr int32_t Idle = hs::StringToHash("idle");
    static constexpr int32_t Walk = hs::StringToHash("walk");
    static constexpr float kPopupDelay = 2.0f;
    static constexpr float kCompleteDelay = 1.0f;

    hs::Ref<hs::Animator> anim;
    hs::Ref<hs::GameObject> clothes;
    std::vector<hs::Ref<hs::MeshRenderer>> renderer;
    std::vector<std::shared_ptr<hs::Material>> mat;
    hs::Ref<hs::GameObject> textPopup;
    bool isDone = false;
    std::string startMenu = "HUD";

    void Start() override;
    void Update() override;
    void OnTriggerEnter(hs::Collider& other) override;
    void OnTriggerExit(hs::Collider& other) override;

    void LevelCompletePopup();
    void ShowLevelComplete();
    void StopMovement();
    void ResumeMovement();
    void UpdateTexture(int index);

    bool isExit() const { return isExit_; }
    bool isStopped() const { return isStopped_; }

  private:
    bool isExit_ = false;
    bool isStopped_ = false;
    bool isEnding_ = false;
    bool hasSetOff_ = false;
};
