#pragma once
// One entry of the knife grid: its index, its name (upper-cased when made; the knife's saved key, 1 =
// bought), its price in knife-game coins and whether it is free. Its first child is the knife picture,
// drawn white when owned and black (a silhouette) when not; its own image is tinted when selected.
#include <cstdint>
#include <string>

#include "engine/core/Color.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace hs {
class Image;
}

class CharacterHandler;

class CharacterInfo : public hs::Component {
  public:
    int32_t characterSequenceNumber = 0;
    std::string characterName;
    int32_t characterPrice = 0;
    bool isFree = false;
    hs::Ref<CharacterHandler> charHandler;
    hs::Ref<hs::Image> knifeImg, buttonImg;
    hs::Color originalColor = hs::Color::White();

    void Awake() override;
    void Start() override;

    bool IsUnlocked() const;
    bool Unlock();
    void HandleOnClick();
    void UpdateKnifeImg();
    void SetNormalColor();

    // A knife's saved key: its name in upper case (names differing only in case share it).
    static std::string KeyOf(const std::string& name);
};
