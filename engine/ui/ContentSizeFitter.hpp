#pragma once
// Sizes its object to the preferred size of the layout group on the same object, per axis (a scroll
// view's content that grows with its buttons). Applied in the interface pass before the object is laid out.
#include "engine/core/Component.hpp"

namespace hs {

class ContentSizeFitter : public Component {
  public:
    enum class FitMode { Unconstrained, PreferredSize };

    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;
};

}  // namespace hs
