/*
 * Finds the interface fonts, keeps one open face per weight, and answers text sizes and white text
 * surfaces from them. MeasureText and RenderText both reduce their arguments with PixelSize and
 * WrapPixels and take their face from Font, so measuring and drawing agree on size and wrapping.
 * Font opens a face on first use and then resizes it in place, so the pointer it returns keeps its
 * size only until the next call for the same weight.
 */
#include "engine/render/FontLibrary.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>

#include "engine/core/Log.hpp"

namespace hs {

namespace {

// Where Debian (fonts-dejavu-core) and other common layouts keep DejaVu Sans.
constexpr std::array<const char*, 4> kFontFolders = {
    "/usr/share/fonts/truetype/dejavu/",
    "/usr/share/fonts/dejavu/",
    "/usr/share/fonts/TTF/",
    "/usr/local/share/fonts/",
};

constexpr std::size_t kMeasureCacheLimit = 4096;
constexpr int kMinFontSize = 1;
constexpr int kMaxFontSize = 512;

// Rounds to whole pixels and clamps, so 23.5 gives 24 and 0.2 gives 1.
int PixelSize(float fontSize) {
    return std::clamp(static_cast<int>(std::lround(fontSize)), kMinFontSize, kMaxFontSize);
}

// 0 means no wrapping. A positive width under one pixel becomes 1, since truncating 0.4 to 0 would
// switch wrapping off.
int WrapPixels(float wrapWidth) {
    return wrapWidth > 0.0f ? std::max(1, static_cast<int>(wrapWidth)) : 0;
}

// Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), so a two-byte "é" counts
// once.
int CodepointCount(std::string_view text) {
    int count = 0;
    for (char c : text) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    return count;
}

// Used only without fonts: roughly DejaVu Sans' average advance and line height.
glm::ivec2 EstimateSize(std::string_view text, int size, int wrap) {
    // For "Hello" at size 20 with wrap 30: the advance is 11 and the width 55, lines are 24 high,
    // and 55 over 30 rounds up to 2 lines, giving 30 by 48.
    const float advance = 0.55f * static_cast<float>(size);
    const int lineHeight = static_cast<int>(std::ceil(1.17f * static_cast<float>(size)));
    int widest = 0;
    int lines = 0;
    std::size_t start = 0;
    // With <=, empty text still counts as one line, and a trailing newline adds an empty one.
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const int width = static_cast<int>(
            std::ceil(advance * static_cast<float>(CodepointCount(text.substr(start, end - start)))));
        const int wraps = wrap > 0 ? std::max(1, (width + wrap - 1) / wrap) : 1;
        widest = std::max(widest, wrap > 0 ? std::min(width, wrap) : width);
        lines += wraps;
        start = end + 1;
    }
    return {widest, lines * lineHeight};
}

}  // namespace

std::optional<std::string> FontLibrary::FindFontFile(bool isBold) {
    const char* file = isBold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf";
    for (const char* folder : kFontFolders) {
        // The error_code overload does not throw, so a folder that cannot be read just counts as
        // having no font.
        std::error_code error;
        const std::string path = std::string(folder) + file;
        if (std::filesystem::is_regular_file(path, error)) return path;
    }
    return std::nullopt;
}

FontLibrary::FontLibrary() {
    if (TTF_Init() != 0) {
        Log::Warning(std::string("Text: SDL2_ttf could not start (") + TTF_GetError() +
                     "); text sizes are estimated.");
        return;
    }
    isInitialised_ = true;
    regularPath_ = FindFontFile(false).value_or("");
    // Without a bold file, bold text is drawn with the regular one. The reverse does not hold:
    // IsAvailable asks for the regular path.
    boldPath_ = FindFontFile(true).value_or(regularPath_);
    if (regularPath_.empty()) {
        Log::Warning("Text: DejaVuSans.ttf was not found (install fonts-dejavu-core); text is not drawn.");
    }
}

FontLibrary::~FontLibrary() {
    // Fonts must be closed before TTF_Quit shuts the library down.
    for (Face* face : {&regular_, &bold_}) {
        if (face->font != nullptr) TTF_CloseFont(face->font);
    }
    if (isInitialised_) TTF_Quit();
}

// Null when there is no font, the file would not open or the size could not be set. Only a failed
// opening is remembered in hasFailed; a failed resize leaves pixelSize at the old value, so the
// next call tries again.
TTF_Font* FontLibrary::Font(int pixelSize, bool isBold) {
    if (!IsAvailable()) return nullptr;
    Face& face = isBold ? bold_ : regular_;
    if (face.hasFailed) return nullptr;
    if (face.font == nullptr) {
        // SDL2_ttf sizes are points at 72 dpi, which makes them pixels.
        face.font = TTF_OpenFont((isBold ? boldPath_ : regularPath_).c_str(), pixelSize);
        if (face.font == nullptr) {
            Log::Warning(std::string("Text: cannot open font: ") + TTF_GetError());
            face.hasFailed = true;
            return nullptr;
        }
        face.pixelSize = pixelSize;
    }
    if (face.pixelSize != pixelSize) {
        if (TTF_SetFontSize(face.font, pixelSize) != 0) {
            Log::Warning(std::string("Text: cannot size the font: ") + TTF_GetError());
            return nullptr;
        }
        face.pixelSize = pixelSize;
    }
    return face.font;
}

glm::ivec2 FontLibrary::MeasureText(std::string_view text, float fontSize, bool isBold, float wrapWidth) {
    const int size = PixelSize(fontSize);
    const int wrap = WrapPixels(wrapWidth);
    // Size 24, bold, no wrap and "Hi" make the key "24b0|Hi". The bar keeps the digits of the wrap
    // width apart from text that starts with digits.
    std::string key = std::to_string(size) + (isBold ? "b" : "r") + std::to_string(wrap) + "|";
    key.append(text);
    if (auto it = measured_.find(key); it != measured_.end()) return it->second;

    glm::ivec2 result(0);
    TTF_Font* font = Font(size, isBold);
    if (font == nullptr) {
        result = EstimateSize(text, size, wrap);
    } else if (text.empty()) {
        // Empty text has no width but keeps the height of a line.
        result = {0, TTF_FontHeight(font)};
    } else if (wrap == 0 && text.find('\n') == std::string_view::npos) {
        // SDL2_ttf needs a terminated string, which a string_view does not promise.
        const std::string copy(text);
        int w = 0, h = 0;
        TTF_SizeUTF8(font, copy.c_str(), &w, &h);
        // Wrapped or multi-line text is measured by rendering it, so its size is that of the
        // surface a draw would get. If rendering fails, the result stays 0 by 0.
        result = {w, h};
    } else if (SDL_Surface* surface = RenderText(text, fontSize, isBold, wrapWidth, TextAlignX::Left)) {
        result = {surface->w, surface->h};
        SDL_FreeSurface(surface);
    }
    // The whole cache is dropped when full, which bounds its memory without tracking which entries
    // are old.
    if (measured_.size() >= kMeasureCacheLimit) measured_.clear();
    measured_.emplace(std::move(key), result);
    return result;
}

SDL_Surface* FontLibrary::RenderText(std::string_view text, float fontSize, bool isBold, float wrapWidth,
                                     TextAlignX alignX) {
    if (text.empty()) return nullptr;
    TTF_Font* font = Font(PixelSize(fontSize), isBold);
    if (font == nullptr) return nullptr;
    const int align = alignX == TextAlignX::Center  ? TTF_WRAPPED_ALIGN_CENTER
                      : alignX == TextAlignX::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                    : TTF_WRAPPED_ALIGN_LEFT;
    // The alignment is a setting of the shared face, so it is set before each rendering rather
    // than left over from the last text.
    TTF_SetFontWrappedAlign(font, align);
    const std::string copy(text);
    // A wrap length of 0 breaks at newlines only.
    SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(font, copy.c_str(), SDL_Color{255, 255, 255, 255},
                                                          static_cast<Uint32>(WrapPixels(wrapWidth)));
    if (surface == nullptr) return nullptr;
    // RGBA32 fixes the byte order in memory as R, G, B, A on any platform. The result is null if
    // the conversion fails; the first surface is freed either way.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(surface);
    return rgba;
}

}  // namespace hs
