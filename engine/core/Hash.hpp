#pragma once
// The runtime's hash of names (animation parameters, tags): 32-bit FNV-1a over the UTF-8 bytes,
// as a signed int because the game passes parameter ids around as 32-bit signed integers.
#include <cstdint>
#include <string_view>

namespace hs {

constexpr int32_t StringToHash(std::string_view name) {
    uint32_t h = 2166136261u;
    for (char c : name) {
        h ^= static_cast<uint8_t>(c);
        h *= 16777619u;
    }
    return static_cast<int32_t>(h);
}

}  // namespace hs
