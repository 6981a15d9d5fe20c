#pragma once
// A text in a rectangle: size in canvas units (scaled with the canvas), bold or regular, a colour and one
// of nine alignments; it wraps at the rectangle's width unless told not to. With bestFit the size shrinks
// from maxSize towards minSize until the text fits the rectangle (measured with the renderer's fonts; a
// system without a renderer draws at fontSize).
#include <string>

#include "engine/ui/Graphic.hpp"
#include "engine/ui/TextAnchor.hpp"
#include "engine/ui/Theme.hpp"

namespace hs {

class Text : public Graphic {
  public:
    Text() { color = Theme::Default().plum; }

    std::string text;  // UTF-8
    float fontSize = 36.0f;
    bool bold = false;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool isWrapping = true;
    bool bestFit = false;
    float minSize = 10.0f;
    float maxSize = 40.0f;

    // The size drawn last time (fontSize, or the best fit), canvas units.
    float drawnFontSize() const { return drawnSize_; }

    void Emit(const UiDrawState& state, Renderer* renderer, std::vector<UiItem>& out) override;

  private:
    float FitSize(Renderer& renderer, glm::vec2 areaPixels, float unitScale);

    float drawnSize_ = 0.0f;
    std::string fitText_;
    glm::vec2 fitArea_{0.0f};
    float fitSize_ = 0.0f;
};

}  // namespace hs
