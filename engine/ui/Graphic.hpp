#pragma once
// Something an interface object draws: an image or a text. Its colour is the designer's; selectables
// multiply a state tint over it (normal, hovered, pressed, disabled) and toggles hide their check mark
// through it, so neither overwrites the colour scene data set. A graphic with raycastTarget catches the
// pointer over its rectangle: the topmost such graphic decides which element a press goes to.
#include <optional>
#include <vector>

#include "engine/core/Color.hpp"
#include "engine/core/Component.hpp"
#include "engine/render/FrameData.hpp"
#include "engine/ui/RectTransform.hpp"

namespace hs {

class Renderer;

// Where and how a graphic is drawn this frame, as the interface pass computed it.
struct UiDrawState {
    UiNode node;
    std::optional<UiArea> clip;  // window pixels outside are not drawn (scroll viewports)
    float alpha = 1.0f;          // product of the canvas groups above
};

class Graphic : public Component {
  public:
    Color color = Color::White();
    bool raycastTarget = true;

    // Appends this graphic's interface items. `renderer` may be null (layout only, no textures).
    virtual void Emit(const UiDrawState& state, Renderer* renderer, std::vector<UiItem>& out) = 0;

    void SetTint(Color tint) { tint_ = tint; }
    Color tint() const { return tint_; }
    void SetShownByToggle(bool shown) { isShownByToggle_ = shown; }
    bool isShownByToggle() const { return isShownByToggle_; }
    // The colour drawn: colour x tint, alpha x the groups' alpha; clear when a toggle hides it.
    Color DrawColor(const UiDrawState& state) const;

  private:
    Color tint_ = Color::White();
    bool isShownByToggle_ = true;
};

glm::vec4 ToVec4(Color c);

}  // namespace hs
