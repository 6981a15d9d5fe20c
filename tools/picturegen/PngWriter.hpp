#pragma once
// A small PNG encoder of our own so the generator needs no image library: 8-bit RGBA, one IDAT
// chunk, each row with the filter that minimises its sum of absolute differences, and a deflate
// stream of fixed Huffman codes over a greedy LZ77 search. Deterministic: same pixels, same bytes.
#include <cstdint>
#include <string>
#include <vector>

namespace hs::picturegen {

// `rgba` holds width * height * 4 bytes, top row first.
std::string EncodePng(const std::vector<std::uint8_t>& rgba, int width, int height);

}  // namespace hs::picturegen
