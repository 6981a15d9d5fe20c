#pragma once
// The shared random generator. Integer ranges include the lower and exclude the upper bound (equal bounds
// give the lower; a reversed range draws from (upper, lower]); float ranges include both ends. The sequence
// depends only on the seed, so a seeded run repeats exactly.
#include <cstdint>

#include <glm/glm.hpp>

namespace hs {

class Random {
  public:
    static void InitState(uint64_t seed);
    static int Range(int lower, int upper);
    static float Range(float lower, float upper);
    static float value();  // in [0, 1]
    static glm::vec3 insideUnitSphere();
    static uint32_t NextU32();
};

}  // namespace hs
