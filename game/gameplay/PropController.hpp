#pragma once
// One link of the level's prop chain: a thing the mother fetches, carries, puts down, presses or pours.
// The chain is played strictly in order; a prop that starts learns the one after it (NextObject) from the
// level manager, finishing a prop starts the next, and finishing the last completes the level.
//
// Kinds, by settings: a pick-up prop (grabbable, real look: using it flies a copy into the hand and starts
// the next prop), a place prop (grabbable, `isPreview`: drawn in the shared preview material until a copy
// from the hand lands on it), a button prop (type PROP_BUTTON, not grabbable: runs the task clock), a
// pouring prop (`isPouring`: when finished it pours, and the pour's animation events carry the chain on).
//
// Rules:
// - A prop starts once (isCalled); its collider is enabled only while it waits to be used, so the sight
//   test offers only the chain's current link.
// - The preview colour pulses from color2 to color1 and back over animateSpeed seconds each way; the
//   colours hold channel values of 255, as the level data gives them.
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.hpp"
#include "engine/core/EventList.hpp"
#include "engine/core/Ref.hpp"
#include "engine/render/Material.hpp"
#include "game/shell/GameEnums.hpp"

namespace hs {
class Animator;
class Collider;
class GameObject;
class MeshRenderer;
}  // namespace hs

class PropController : public hs::Component {
  public:
    static constexpr float kPourDelay = 1.0f;
    static constexpr float kCloseFridgeDelay = 1.0f;

    struct PropMaterials {
        hs::Ref<hs::MeshRenderer> renderer;
        std::vector<hs::Material> materials;  // the real look, one per slot
    };
    struct Prop {
        Object_Type type = Object_Type::NONE;
        hs::Ref<hs::Animator> animController;
        hs::Ref<hs::GameObject> moveableTemplate;
        std::vector<PropMaterials> propShading;
        bool isActive = false;
        bool isShowing = false;
        bool getOriginalMaterialAutomatically = false;
        bool isPreview = false;
        bool isJumping = false;
        bool isPouring = false;
        hs::Ref<hs::GameObject> pouringEffect;
        bool isGrabbable = true;
        float timer = 5.0f;
        bool lastTimePour = false;
        hs::Ref<PropController> NextObject;
    };

    Prop prop;
    bool isCalled = false;
    hs::Ref<hs::GameObject> indicatorEffect;
    hs::EventList OnObjectStart;
    hs::EventList OnAction;
    hs::EventList OnSetPropertiesEvent;
    hs::EventList OnPourAnimation;
    float animateSpeed = 1.0f;
    glm::vec4 lerpedColor{1.0f};
    glm::vec4 color1{0.0f, 255.0f, 0.0f, 0.7f};
    glm::vec4 color2{255.0f, 0.0f, 0.0f, 0.0f};

    void Awake() override;
    void OnEnable() override;
    void Update() override;

    void OnStart();
    void SetMaterial(bool isRealMaterial);
    void AnimateMaterials();
    void Action();
    void NonGrabbableAction();
    void SetProperties();
    void InvokePourAnimation();
    void OnAnimationEvent();
    void PouringEffectFunction(bool value);
    void OnPourAnimationInvoke() { OnPourAnimation.Invoke(); }
    void OnObjectStartEvent() { OnObjectStart.Invoke(); }
    void OnSetPropertiesEventFunction() { OnSetPropertiesEvent.Invoke(); }
    void OwanDoorTrigger();
    void OvanStatus(bool value);
    void CloseFridge();
    void CloseFridgeInvoke();

    // The shared look of every waiting place prop (its "_Color" pulses).
    static std::shared_ptr<hs::Material> PreviewMaterial();

  private:
    void GetOrignalMaterialsOnStart();
    void StartNext();
    hs::Collider* FindCollider();
    void SetColliderEnabled(bool enabled);
};
