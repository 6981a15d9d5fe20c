#pragma once
// The mother's dress: it puts one of `allMaterials` (one per dress, in the looks shop's order) on every
// renderer of `objectShadings`, and plays her "idle" and "victory" poses on her own animation controller.
//
// It lives with the effects, not with the level's gameplay, because both the looks shop (economy) and the
// level's mother use it, and the economy builds on the effects.
//
// Rules:
// - When it starts it takes its animation controller, wears the saved dress (UserPrefs::womenCloth) and
//   becomes the flow controller's `womenCharacter` (the last one started; the handle empties when she goes
//   with her scene), which is how the looks shop finds her.
// - SetMaterial(index) with an index outside `allMaterials`, or naming an empty entry, leaves her dress as it
//   is.
//
// Scene data: objectShadings (renderer; no_materials is kept and not read), allMaterials (content
// materials).
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Hash.hpp"
#include "engine/core/Ref.hpp"

namespace hs {
class Animator;
class MeshRenderer;
struct Material;
}  // namespace hs

class MaterialManager : public hs::Component {
  public:
    struct ObjectShading {
        hs::Ref<hs::MeshRenderer> renderer;
        int32_t no_materials = 1;
    };
    static constexpr int32_t Idle = hs::StringToHash("idle");
    static constexpr int32_t Victory = hs::StringToHash("victory");

    std::vector<ObjectShading> objectShadings;
    std::vector<std::shared_ptr<hs::Material>> allMaterials;

    void Start() override;

    void SetMaterial(int index);
    void SetIdle();
    void SetVictory();

  private:
    hs::Ref<hs::Animator> animController_;
};
