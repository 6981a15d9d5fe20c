#pragma once
// Shows the application's version on the text of its own object, as "[ Version 0.1.0 ]", on its first
// frame. `t` is that text once found (empty before, and when the object has none).
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace hs {
class Text;
}

class VersionShower : public hs::Component {
  public:
    hs::Ref<hs::Text> t;

    void Start() override;
};
