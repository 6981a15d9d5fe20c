#pragma once
// Internal to the GL backend. Textures of rendered texts, keyed by text, size, weight, wrap width and line
// alignment, so a text that stays the same from frame to frame is rendered once. Colour is not part of
// the key: texts are rendered white and tinted when drawn, so a texture keeps only the coverage (one byte
// a pixel, read as white with that alpha). Entries unused for a while are dropped.
#include <cstdint>
#include <string>
#include <unordered_map>

#include <epoxy/gl.h>
#include <glm/glm.hpp>

#include "engine/render/FrameData.hpp"

namespace hs {

class FontLibrary;

class GlTextCache {
  public:
    struct Entry {
        GLuint texture = 0;
        glm::ivec2 size = glm::ivec2(0);
        std::uint64_t lastUsedFrame = 0;
    };

    explicit GlTextCache(FontLibrary& fonts) : fonts_(fonts) {}
    ~GlTextCache();
    GlTextCache(const GlTextCache&) = delete;
    GlTextCache& operator=(const GlTextCache&) = delete;

    // The texture of `text` as drawn this frame; null when there is nothing to draw.
    const Entry* Get(const UiText& text, std::uint64_t frame);
    // Drops entries not used during the last kKeepFrames frames.
    void Evict(std::uint64_t frame);

    std::size_t EntryCount() const { return entries_.size(); }
    // How many texts were rendered by the font library so far; steady frames leave it unchanged.
    std::uint64_t RenderCount() const { return renderCount_; }

    static constexpr std::uint64_t kKeepFrames = 240;

  private:
    FontLibrary& fonts_;
    std::unordered_map<std::string, Entry> entries_;
    std::uint64_t renderCount_ = 0;
};

}  // namespace hs
