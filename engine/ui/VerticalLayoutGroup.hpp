#pragma once
// A layout group along y: children top to bottom.
#include "engine/ui/LayoutGroup.hpp"

namespace hs {

class VerticalLayoutGroup : public LayoutGroup {
  public:
    VerticalLayoutGroup() : LayoutGroup(1) {}
};

}  // namespace hs
