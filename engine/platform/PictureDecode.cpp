/*
 * Recognises PNG or JPEG bytes, reads the announced size from the header and lets SDL_image decode
 * only after the size check. DecodePicture then converts the result to RGBA, copies it row by row
 * and compares the decoded size with the announced one. A step that fails fills `error` and
 * returns nothing.
 */
#include "engine/platform/PictureDecode.hpp"

#include <cstring>

#include <SDL.h>
#include <SDL_image.h>

namespace hs {
namespace {

enum class Kind { None, Png, Jpeg };

// The caller must make sure that `at + bytes` lies within `b`. The bytes 01 00 give (1 << 8) | 0 =
// 256.
uint32_t BigEndian(std::string_view b, size_t at, int bytes) {
    uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) v = (v << 8) | static_cast<unsigned char>(b[at + static_cast<size_t>(i)]);
    return v;
}

Kind KindOf(std::string_view b) {
    static const char png[] = "\x89PNG\r\n\x1a\n";
    // The 24 bytes are the signature (8), chunk length (4), "IHDR" (4), width (4) and height (4),
    // so DecodePicture can read at 16 and 20 without another length check.
    if (b.size() >= 24 && std::memcmp(b.data(), png, 8) == 0 && b.substr(12, 4) == "IHDR") return Kind::Png;
    if (b.size() >= 4 && static_cast<unsigned char>(b[0]) == 0xFF &&
        static_cast<unsigned char>(b[1]) == 0xD8 && static_cast<unsigned char>(b[2]) == 0xFF)
        return Kind::Jpeg;
    return Kind::None;
}

// The frame size a JPEG announces in its first start-of-frame segment.
bool JpegSize(std::string_view b, uint32_t& width, uint32_t& height) {
    // Starts behind the two-byte FF D8 marker; from there `at` moves from one segment marker to
    // the next.
    size_t at = 2;
    while (at + 4 <= b.size()) {
        if (static_cast<unsigned char>(b[at]) != 0xFF) return false;
        const auto marker = static_cast<unsigned char>(b[at + 1]);
        // Extra FF bytes may pad a marker, so move on by one byte and look again.
        if (marker == 0xFF) {
            ++at;
            continue;
        }
        const uint32_t length = BigEndian(b, at + 2, 2);
        // C4, C8 and CC lie inside the range but are not frame headers.
        const bool isFrame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (isFrame) {
            // Marker (2), length (2) and precision (1) come before the height at 5 and the width
            // at 7, so the frame needs 9 bytes.
            if (at + 9 > b.size()) return false;
            height = BigEndian(b, at + 5, 2);
            width = BigEndian(b, at + 7, 2);
            return true;
        }
        // The length counts its own two bytes but not the marker: a segment at 2 with length 16 is
        // followed by one at 20.
        if (length < 2) return false;
        at += 2 + length;
    }
    return false;
}

}  // namespace

std::optional<DecodedPicture> DecodePicture(std::string_view bytes, int64_t maxPixels, std::string& error) {
    const Kind kind = KindOf(bytes);
    if (kind == Kind::None) {
        error = "not a PNG or JPEG picture";
        return std::nullopt;
    }
    uint32_t width = 0, height = 0;
    if (kind == Kind::Png) {
        width = BigEndian(bytes, 16, 4);
        height = BigEndian(bytes, 20, 4);
    } else if (!JpegSize(bytes, width, height)) {
        error = "a JPEG picture without a readable size";
        return std::nullopt;
    }
    if (width == 0 || height == 0 || static_cast<int64_t>(width) * height > maxPixels) {
        error = "a picture of " + std::to_string(width) + " x " + std::to_string(height) +
                " pixels is over the cap of " + std::to_string(maxPixels);
        return std::nullopt;
    }
    // SDL reads the caller's memory in place, so `bytes` must live through the load. The argument
    // 1 below makes the loader close `rw`, on failure too.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* loaded = IMG_LoadTyped_RW(rw, 1, kind == Kind::Png ? "PNG" : "JPG");
    if (!loaded) {
        error = std::string("the picture does not decode: ") + IMG_GetError();
        return std::nullopt;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        error = std::string("the picture cannot be converted: ") + SDL_GetError();
        return std::nullopt;
    }
    DecodedPicture out;
    out.width = rgba->w;
    out.height = rgba->h;
    out.rgba.resize(static_cast<size_t>(out.width) * static_cast<size_t>(out.height) * 4);
    // Copied by row because a surface's pitch may exceed width * 4, while the output has no
    // padding.
    for (int y = 0; y < out.height; ++y) {
        std::memcpy(out.rgba.data() + static_cast<size_t>(y) * static_cast<size_t>(out.width) * 4,
                    static_cast<const unsigned char*>(rgba->pixels) +
                        static_cast<size_t>(y) * static_cast<size_t>(rgba->pitch),
                    static_cast<size_t>(out.width) * 4);
    }
    SDL_FreeSurface(rgba);
    // The cap was checked against the header's numbers, so a picture that decoded to another size
    // is rejected.
    if (out.width != static_cast<int>(width) || out.height != static_cast<int>(height)) {
        error = "the picture's size differs from its header";
        return std::nullopt;
    }
    return out;
}

}  // namespace hs
