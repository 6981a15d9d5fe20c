#pragma once
// The list of knives and the chosen one. The choice is saved as "BRAMBLE_CURRENT_CHARACTER" (written and
// flushed when a knife is chosen) and read back as the knife in play: a saved index outside the list, or a
// knife not owned (any more), reads as the first knife. One manager per scene; a second removes itself.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace hs {
class Sprite;
}

class CharacterManager : public hs::Component {
  public:
    static inline hs::Ref<CharacterManager> Instance;
    static constexpr const char* Selected_Character_Key = "BRAMBLE_CURRENT_CHARACTER";

    std::vector<hs::Ref<hs::GameObject>> characters;

    void Awake() override;
    void OnDestroy() override;

    int32_t SelectedIndex() const;
    void SetSelectedIndex(int32_t index);
    // The picture of entry `index` (its first child's image); null when there is none.
    std::shared_ptr<hs::Sprite> KnifeSprite(int32_t index) const;
};
