/*
 * Encodes pixels to PNG without touching the disk. Encode wraps the caller's pixels in an SDL
 * surface and gives SDL_image a custom stream whose callbacks append to a local string. That
 * string must outlive the stream, which holds only a pointer to it.
 */
#include "engine/render/PngEncoder.hpp"

#include <SDL.h>
#include <SDL_image.h>

namespace hs {

namespace {

// An SDL stream that appends everything written to a string.
size_t AppendWrite(SDL_RWops* stream, const void* data, size_t size, size_t count) {
    auto* out = static_cast<std::string*>(stream->hidden.unknown.data1);
    out->append(static_cast<const char*>(data), size * count);
    // SDL counts objects, not bytes; a smaller number would be read as a failed write.
    return count;
}

Sint64 AppendSize(SDL_RWops* stream) {
    return static_cast<Sint64>(static_cast<std::string*>(stream->hidden.unknown.data1)->size());
}

Sint64 AppendSeek(SDL_RWops* stream, Sint64 offset, int whence) {
    // Only "where am I" is answerable for an append-only stream.
    if (offset == 0 && (whence == RW_SEEK_CUR || whence == RW_SEEK_END)) return AppendSize(stream);
    return -1;
}

size_t NoRead(SDL_RWops*, void*, size_t, size_t) {
    return 0;
}

// Frees only the stream record; the string belongs to Encode.
int FreeStream(SDL_RWops* stream) {
    SDL_FreeRW(stream);
    return 0;
}

}  // namespace

std::optional<std::string> PngEncoder::Encode(std::span<const std::uint8_t> rgba, int width, int height) {
    // Widening before the multiplication keeps large sizes from overflowing int. A 2 x 2 picture
    // needs 16 bytes; extra bytes are ignored.
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<std::size_t>(width) * height * 4)
        return std::nullopt;
    // The surface borrows the pixels, so it must be freed before they go away.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(rgba.data()), width,
                                                              height, 32, width * 4, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) return std::nullopt;
    std::string bytes;
    SDL_RWops* stream = SDL_AllocRW();
    if (stream == nullptr) {
        SDL_FreeSurface(surface);
        return std::nullopt;
    }
    stream->type = SDL_RWOPS_UNKNOWN;
    stream->hidden.unknown.data1 = &bytes;
    stream->size = AppendSize;
    stream->seek = AppendSeek;
    stream->read = NoRead;
    stream->write = AppendWrite;
    stream->close = FreeStream;
    // The final 1 makes SDL_image close the stream, so it is not freed again here.
    const int status = IMG_SavePNG_RW(surface, stream, 1);
    SDL_FreeSurface(surface);
    if (status != 0 || bytes.empty()) return std::nullopt;
    return bytes;
}

}  // namespace hs
