#pragma once
// A set of physics layers: bit n stands for layer n (0..31). Scene data writes it as a list of the layer
// names of the build table (["Default", "Props"]) or as a number; a name no layer carries is a content fault.
#include <cstdint>

namespace hs {

struct LayerMask {
    uint32_t value = 0;

    bool Contains(int layer) const { return layer >= 0 && layer < 32 && ((value >> layer) & 1u) != 0; }
    friend bool operator==(LayerMask a, LayerMask b) { return a.value == b.value; }
};

}  // namespace hs
