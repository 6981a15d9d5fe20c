#pragma once
// A layout group along x: children left to right.
#include "engine/ui/LayoutGroup.hpp"

namespace hs {

class HorizontalLayoutGroup : public LayoutGroup {
  public:
    HorizontalLayoutGroup() : LayoutGroup(0) {}
};

}  // namespace hs
