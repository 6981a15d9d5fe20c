#pragma once
// Decodes a downloaded picture, trusting nothing in it: only PNG and JPEG are accepted (told by their
// signatures, whatever the address or server says), and the size their header announces is checked against
// a pixel cap before a single pixel is decoded, so a tiny file announcing 30000 x 30000 costs nothing.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hs {

struct DecodedPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // width * height * 4 bytes, top row first
};

// The picture, or nothing with `error` saying why.
std::optional<DecodedPicture> DecodePicture(std::string_view bytes, int64_t maxPixels, std::string& error);

}  // namespace hs
