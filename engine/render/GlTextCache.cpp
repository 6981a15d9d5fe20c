/*
 * Renders a UI text into a GL texture the first time it is asked for and hands the same texture
 * back on later frames. Get stamps an entry with the frame it was used in, and Evict measures that
 * stamp against the current frame to choose what to delete. Creating and deleting textures, here
 * and in the destructor, needs the GL context to be current.
 */
#include "engine/render/GlTextCache.hpp"

#include <cmath>
#include <cstddef>
#include <vector>

#include "engine/render/FontLibrary.hpp"

namespace hs {

GlTextCache::~GlTextCache() {
    for (auto& [key, entry] : entries_) glDeleteTextures(1, &entry.texture);
}

const GlTextCache::Entry* GlTextCache::Get(const UiText& text, std::uint64_t frame) {
    if (text.text.empty()) return nullptr;
    // Zero stands for no wrapping, so a wrapping text in an area without width gets 1 instead.
    const float wrap = text.isWrapping ? std::max(1.0f, text.area.width) : 0.0f;
    // Size 16, bold, wrap 200 and alignment 1 give "16b2001|" followed by the text.
    std::string key = std::to_string(std::lround(text.fontSize)) + (text.isBold ? "b" : "r") +
                      std::to_string(static_cast<int>(wrap)) +
                      static_cast<char>('0' + static_cast<int>(text.alignX)) + "|" + text.text;
    if (auto it = entries_.find(key); it != entries_.end()) {
        it->second.lastUsedFrame = frame;
        return &it->second;
    }

    SDL_Surface* surface = fonts_.RenderText(text.text, text.fontSize, text.isBold, wrap, text.alignX);
    if (surface == nullptr) return nullptr;
    renderCount_ += 1;
    Entry entry;
    entry.size = {surface->w, surface->h};
    entry.lastUsedFrame = frame;
    // The text is white: only its coverage is kept, one byte a pixel, and read back as white with that alpha.
    std::vector<std::uint8_t> coverage(static_cast<std::size_t>(surface->w) * static_cast<std::size_t>(surface->h));
    for (int y = 0; y < surface->h; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(surface->pixels) + static_cast<std::ptrdiff_t>(y) * surface->pitch;
        for (int x = 0; x < surface->w; ++x)
            coverage[static_cast<std::size_t>(y) * static_cast<std::size_t>(surface->w) + static_cast<std::size_t>(x)] =
                row[x * 4 + 3];
    }
    glGenTextures(1, &entry.texture);
    glBindTexture(GL_TEXTURE_2D, entry.texture);
    // The rows are packed without padding; at the default alignment of 4, a row 5 bytes wide would
    // be read as 8.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, surface->w, surface->h, 0, GL_RED, GL_UNSIGNED_BYTE, coverage.data());
    const GLint whiteWithCoverage[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
    glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, whiteWithCoverage);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    SDL_FreeSurface(surface);
    // Map elements stay in place when the map grows, so the pointer holds until Evict erases the
    // entry.
    return &entries_.emplace(std::move(key), entry).first->second;
}

void GlTextCache::Evict(std::uint64_t frame) {
    for (auto it = entries_.begin(); it != entries_.end();) {
        // The difference is unsigned, so frame must not lie behind the stamp. An entry last used
        // at frame 100 stays at 340 and goes at 341.
        if (frame - it->second.lastUsedFrame > kKeepFrames) {
            glDeleteTextures(1, &it->second.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace hs
