#pragma once
// Internal to the renderers: 64-bit fingerprints of a frame's parts, so a backend can tell a frame that
// shows exactly what the last one showed and reuse its picture. The scene's fingerprint covers everything
// the 3D part draws (camera, light, meshes with their materials, sprites, particles, post-processing); the
// interface's covers its items in order. Equal pictures give equal fingerprints; different ones differ
// except for a 64-bit collision, which is as unlikely as it gets. Texture ids stand for their pixels: a
// renderer's textures never change once made, and ids are not reused.
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/render/FrameData.hpp"

namespace hs {

// A 64-bit fingerprint fed with bytes, eight at a time: each word is multiplied in and rotated (the
// round of xxHash64), so a frame's thousands of matrices cost a few cycles each, not a multiply per byte.
class Fingerprint {
  public:
    void Bytes(const void* data, std::size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (; size >= 8; p += 8, size -= 8) {
            std::uint64_t word;
            std::memcpy(&word, p, 8);
            Round(word);
        }
        if (size == 0) return;
        std::uint64_t tail = static_cast<std::uint64_t>(size) << 56;
        std::memcpy(&tail, p, size);
        Round(tail);
    }
    std::uint64_t Value() const { return value_ ^ (value_ >> 29); }

  private:
    void Round(std::uint64_t word) {
        value_ += word * 0xC2B2AE3D27D4EB4Full;
        value_ = ((value_ << 31) | (value_ >> 33)) * 0x9E3779B185EBCA87ull;
    }
    std::uint64_t value_ = 0x27D4EB2F165667C5ull;
};

std::uint64_t HashScene(const FrameData& frame);
std::uint64_t HashUi(const std::vector<UiItem>& items);

}  // namespace hs
