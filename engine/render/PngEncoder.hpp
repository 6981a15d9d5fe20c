#pragma once
// PNG encoding of RGBA pixels in memory through SDL2_image, so the bytes can be written with
// AtomicFile like every other file the game writes.
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace hs {

class PngEncoder {
  public:
    // `rgba` holds width * height * 4 bytes, top row first. Empty when encoding fails.
    static std::optional<std::string> Encode(std::span<const std::uint8_t> rgba, int width, int height);
};

}  // namespace hs
