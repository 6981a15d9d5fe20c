#pragma once
// A picture or a plain coloured rectangle, optionally rounded and bordered (our panels and buttons). Simple
// stretches the sprite over the rectangle; sliced keeps the sprite's border at its pixel size and
// stretches the middle; filled shows only part of it, as progress bars and timers do: horizontally from
// the left (origin 0) or right (1), vertically from the bottom (0) or top (1), or radially around the
// centre starting at the bottom (0), right (1), top (2) or left (3). fillAmount stays within 0..1.
#include <algorithm>
#include <memory>

#include "engine/ui/Graphic.hpp"
#include "engine/ui/Sprite.hpp"

namespace hs {

void RegisterUiTypes();

class Image : public Graphic {
  public:
    enum class Type { Simple, Sliced, Tiled, Filled };  // tiled draws as simple
    enum class FillMethod { Horizontal, Vertical, Radial360 };

    std::shared_ptr<Sprite> sprite;  // empty: a rectangle of the colour
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;
    float cornerRadius = 0.0f;  // canvas units
    float borderWidth = 0.0f;   // canvas units, inside the rectangle
    Color borderColor = Color::Black();

    float fillAmount() const { return std::clamp(fillAmount_, 0.0f, 1.0f); }
    void SetFillAmount(float amount);
    // Sizes the rectangle to the sprite's pixel size.
    void SetNativeSize();

    void Emit(const UiDrawState& state, Renderer* renderer, std::vector<UiItem>& out) override;

  private:
    friend void RegisterUiTypes();
    float fillAmount_ = 1.0f;
};

}  // namespace hs
