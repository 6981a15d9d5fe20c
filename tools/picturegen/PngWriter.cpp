/*
 * Turns raw RGBA pixels into the bytes of a PNG, held in memory. Rows are filtered first, because
 * the differences repeat more than the colours do, then compressed with back references and fixed
 * codes, and wrapped in a zlib stream with its checksum. That stream becomes the body of one chunk
 * between the header and end chunks. All stages append to std::string used as a byte buffer, and
 * the bit writer alone carries state from call to call.
 */
#include "tools/picturegen/PngWriter.hpp"

#include <array>
#include <cstdlib>

namespace hs::picturegen {

namespace {

// Checksum of data from `from` to its end. The table holds the result of eight shift steps for
// each byte value, so the main loop handles a byte at a time; as a local static it is built on the
// first call. Starting from all ones makes leading zero bytes count.
std::uint32_t Crc32(const std::string& data, std::size_t from) {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::size_t i = from; i < data.size(); ++i)
        c = table[(c ^ static_cast<std::uint8_t>(data[i])) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

// Writes the highest byte first, so 512 becomes 00 00 02 00. PNG lengths, sizes and checksums and
// the zlib trailer use this order.
void PutU32(std::string& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((v >> shift) & 0xFF));
}

void Chunk(std::string& out, const char* type, const std::string& body) {
    PutU32(out, static_cast<std::uint32_t>(body.size()));
    // Taken after the length is written, because the checksum covers the type and body but not the
    // length. With an empty body the checksum is that of the type alone.
    const std::size_t start = out.size();
    out += type;
    out += body;
    PutU32(out, Crc32(out, start));
}

class BitWriter {
  public:
    void Bits(std::uint32_t value, int count) {  // least significant bit first
        for (int i = 0; i < count; ++i) Bit((value >> i) & 1);
    }
    void Code(std::uint32_t code, int length) {  // Huffman codes go most significant bit first
        for (int i = length - 1; i >= 0; --i) Bit((code >> i) & 1);
    }
    // Flushes a partly filled byte with zeros in its upper bits. Call it once, after the last bit:
    // it does not clear the pending byte, so a second call would append it again.
    std::string Finish() {
        if (used > 0) bytes.push_back(static_cast<char>(current));
        return bytes;
    }

  private:
    // Fills a byte from its lowest bit upwards; b must be 0 or 1. The block header of Deflate, a 1
    // followed by the two-bit value 1, leaves the low bits 011.
    void Bit(std::uint32_t b) {
        current |= b << used;
        if (++used == 8) {
            bytes.push_back(static_cast<char>(current));
            current = 0;
            used = 0;
        }
    }
    std::string bytes;
    std::uint32_t current = 0;
    int used = 0;
};

// Writes one symbol in deflate's fixed code: 0 to 255 are bytes, 256 ends the block and higher
// values are match lengths. For example 65 is sent as 0x71 in 8 bits and 256 as seven zero bits.
void Literal(BitWriter& w, int v) {
    if (v < 144)
        w.Code(0x30 + v, 8);
    else if (v < 256)
        w.Code(0x190 + (v - 144), 9);
    else if (v < 280)
        w.Code(v - 256, 7);
    else
        w.Code(0xC0 + (v - 280), 8);
}

// The base and extra tables pair up by index: symbol 257 + i stands for the base length plus the
// value of that many extra bits. The distance tables below work alike, and their last entry
// reaches 24577 + 8191 = 32768, the window size.
constexpr std::array<int, 29> kLengthBase{3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                          31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<int, 29> kLengthExtra{0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                           2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::array<int, 30> kDistBase{1,    2,    3,    4,    5,    7,    9,    13,    17,    25,
                                        33,   49,   65,   97,   129,  193,  257,  385,   513,   769,
                                        1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::array<int, 30> kDistExtra{0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                         6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

// Needs a length of 3 to 258 and a distance of 1 to 32768, since the searches stop at the first
// base that fits and check no lower end. Length 20 finds base 19 at index 12: symbol 269, then 1
// in two bits. Distance 100 finds base 97 at index 13: code 13, then 3 in five bits.
void Match(BitWriter& w, int length, int distance) {
    int li = 28;
    while (kLengthBase[static_cast<std::size_t>(li)] > length) --li;
    Literal(w, 257 + li);
    w.Bits(static_cast<std::uint32_t>(length - kLengthBase[static_cast<std::size_t>(li)]),
           kLengthExtra[static_cast<std::size_t>(li)]);
    int di = 29;
    while (kDistBase[static_cast<std::size_t>(di)] > distance) --di;
    w.Code(static_cast<std::uint32_t>(di), 5);
    w.Bits(static_cast<std::uint32_t>(distance - kDistBase[static_cast<std::size_t>(di)]),
           kDistExtra[static_cast<std::size_t>(di)]);
}

std::string Deflate(const std::string& data) {
    constexpr int kWindow = 32768, kMaxChain = 48, kHashSize = 1 << 15;
    BitWriter w;
    w.Bits(1, 1);  // final block
    w.Bits(1, 2);  // fixed Huffman codes
    const int n = static_cast<int>(data.size());
    const auto* d = reinterpret_cast<const unsigned char*>(data.data());
    // Head holds the latest position for each hash and prev links a position to the one before it
    // with the same hash; -1 ends a chain.
    std::vector<int> head(kHashSize, -1), prev(static_cast<std::size_t>(n), -1);
    auto hash = [&](int i) { return ((d[i] << 10) ^ (d[i + 1] << 5) ^ d[i + 2]) & (kHashSize - 1); };
    auto insert = [&](int i) {
        // The hash reads three bytes, so the last two positions cannot be entered.
        if (i + 2 >= n) return;
        const int h = hash(i);
        prev[static_cast<std::size_t>(i)] = head[static_cast<std::size_t>(h)];
        head[static_cast<std::size_t>(h)] = i;
    };
    int i = 0;
    while (i < n) {
        int bestLen = 0, bestDist = 0;
        if (i + 2 < n) {
            int candidate = head[static_cast<std::size_t>(hash(i))];
            // Chains run backwards, so once a candidate is beyond the window the rest are too. The
            // limit of 48 tries bounds the time on repetitive data. Different bytes can share a
            // hash, hence the byte by byte comparison, which may run past i: ten equal bytes
            // become one literal and a match of length 9 at distance 1.
            for (int chain = 0; candidate >= 0 && i - candidate <= kWindow && chain < kMaxChain; ++chain) {
                int len = 0;
                while (len < 258 && i + len < n && d[candidate + len] == d[i + len]) ++len;
                // Keeping the first of equal lengths prefers the nearest one, which needs no more
                // extra bits.
                if (len > bestLen) {
                    bestLen = len;
                    bestDist = i - candidate;
                    if (len == 258) break;
                }
                candidate = prev[static_cast<std::size_t>(candidate)];
            }
        }
        if (bestLen >= 3) {
            Match(w, bestLen, bestDist);
            // Positions inside the match are entered as well, so later matches can start in the
            // middle of it.
            for (int k = 0; k < bestLen; ++k) insert(i + k);
            i += bestLen;
        } else {
            Literal(w, d[i]);
            insert(i);
            ++i;
        }
    }
    // The end symbol is needed even for empty data, where it directly follows the block header.
    Literal(w, 256);
    return w.Finish();
}

std::string Zlib(const std::string& data) {
    std::string out;
    out.push_back(static_cast<char>(0x78));
    out.push_back(static_cast<char>(0x01));
    out += Deflate(data);
    // The trailer sums the uncompressed bytes, not the deflated ones. Reducing at each step keeps
    // both sums inside 16 bits, as packing them into one word requires.
    std::uint32_t a = 1, b = 0;
    for (unsigned char c : data) {
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    PutU32(out, (b << 16) | a);
    return out;
}

// Picks the neighbour closest to a + b - c. With a = 10, b = 20 and c = 12 the estimate is 18, so
// b is returned. Ties go to a, then b; a decoder makes the same choice, so this order must stay.
int Paeth(int a, int b, int c) {
    const int p = a + b - c;
    const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    if (pa <= pb && pa <= pc) return a;
    return pb <= pc ? b : c;
}

// Every row filtered with each of the five filters; the smallest sum of signed magnitudes wins.
std::string FilteredRows(const std::vector<std::uint8_t>& rgba, int width, int height) {
    const int stride = width * 4;
    std::string out;
    std::string candidate(static_cast<std::size_t>(stride), '\0'), best;
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* row = &rgba[static_cast<std::size_t>(y) * stride];
        const std::uint8_t* up = y > 0 ? row - stride : nullptr;
        long bestScore = -1;
        int bestFilter = 0;
        for (int f = 0; f < 5; ++f) {
            long score = 0;
            for (int x = 0; x < stride; ++x) {
                // Left, above and above left for the same channel, four bytes to a pixel.
                // Neighbours outside the image count as 0. They are read from the unfiltered rows,
                // which is what a decoder has rebuilt by then.
                const int a = x >= 4 ? row[x - 4] : 0, b = up ? up[x] : 0, c = (up && x >= 4) ? up[x - 4] : 0;
                int predicted = 0;
                if (f == 1)
                    predicted = a;
                else if (f == 2)
                    predicted = b;
                else if (f == 3)
                    predicted = (a + b) / 2;
                else if (f == 4)
                    predicted = Paeth(a, b, c);
                // The difference wraps modulo 256: 3 - 5 is stored as 254, and the score below
                // counts it as 2.
                const auto v = static_cast<std::uint8_t>(row[x] - predicted);
                candidate[static_cast<std::size_t>(x)] = static_cast<char>(v);
                score += v < 128 ? v : 256 - v;
            }
            // A score of -1 marks that nothing has been tried yet. On a tie the lower filter
            // number stays, which keeps the output repeatable.
            if (bestScore < 0 || score < bestScore) {
                bestScore = score;
                bestFilter = f;
                best = candidate;
            }
        }
        // The filter number precedes its row, so each row takes stride + 1 bytes.
        out.push_back(static_cast<char>(bestFilter));
        out += best;
    }
    return out;
}

}  // namespace

std::string EncodePng(const std::vector<std::uint8_t>& rgba, int width, int height) {
    std::string out("\x89PNG\r\n\x1a\n", 8);
    std::string header;
    PutU32(header, static_cast<std::uint32_t>(width));
    PutU32(header, static_cast<std::uint32_t>(height));
    // The explicit length of 5 is needed because the text contains zero bytes, at which a plain
    // literal would end.
    header +=
        std::string("\x08\x06\x00\x00\x00", 5);  // 8 bits, RGBA, deflate, adaptive filters, no interlace
    Chunk(out, "IHDR", header);
    Chunk(out, "IDAT", Zlib(FilteredRows(rgba, width, height)));
    Chunk(out, "IEND", "");
    return out;
}

}  // namespace hs::picturegen
