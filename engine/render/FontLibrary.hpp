#pragma once
// Internal to the renderers. The interface fonts (DejaVu Sans regular and bold from the system's font
// folders) opened through SDL2_ttf, text measurement with a cache, and rendering of a text to a white,
// alpha-covered surface that the GL backend tints. Each weight is opened once and set to the pixel size
// asked for, so a screen of many text sizes holds two faces, not one per size. Without the font
// files or SDL2_ttf every call still answers: measurement falls back to an estimate from the character
// count, rendering returns null, and one warning is logged.
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>

#include <SDL_ttf.h>
#include <glm/glm.hpp>

#include "engine/render/FrameData.hpp"

namespace hs {

class FontLibrary {
  public:
    FontLibrary();
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    bool IsAvailable() const { return isInitialised_ && !regularPath_.empty(); }

    glm::ivec2 MeasureText(std::string_view text, float fontSize, bool isBold, float wrapWidth);
    // A new surface (caller frees) of the text in white, lines aligned by `alignX`; null when nothing to
    // draw.
    SDL_Surface* RenderText(std::string_view text, float fontSize, bool isBold, float wrapWidth,
                            TextAlignX alignX);

    // The first existing file of the search list, if any.
    static std::optional<std::string> FindFontFile(bool isBold);

  private:
    TTF_Font* Font(int pixelSize, bool isBold);

    bool isInitialised_ = false;
    std::string regularPath_;
    std::string boldPath_;
    struct Face {
        TTF_Font* font = nullptr;
        int pixelSize = 0;
        bool hasFailed = false;  // the file would not open: asked no more, warned once
    };
    Face regular_;
    Face bold_;
    std::unordered_map<std::string, glm::ivec2> measured_;
};

}  // namespace hs
