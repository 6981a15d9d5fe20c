// The picture generator: its PNG encoder against SDL_image's decoder, the rasteriser's coverage
// against known areas, and the built pictures against their index in content/pictures.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/audio/BuiltSounds.hpp"
#include "tools/picturegen/PngWriter.hpp"
#include "tools/picturegen/Raster.hpp"

namespace {

using namespace hs::picturegen;

// Pixels lie row after row without padding, four bytes each in the order red, green, blue, alpha.
// At does no bounds check; with a width of 300, At(2, 1) points at byte (300 + 2) * 4 = 1208.
struct Image {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
    const std::uint8_t* At(int x, int y) const {
        return &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
    }
};

// Gives nothing when the bytes are no readable picture or the conversion fails, so callers check
// the result before they use it.
std::optional<Image> Decode(const std::string& bytes) {
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 hands the stream to SDL_image, which closes it whether or not loading succeeds.
    SDL_Surface* loaded = IMG_Load_RW(stream, 1);
    if (loaded == nullptr) return std::nullopt;
    // Files may decode to other pixel layouts; converting to this one gives the same byte order on
    // every machine, so the tests can index channels directly.
    SDL_Surface* surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (surface == nullptr) return std::nullopt;
    Image image{surface->w, surface->h, {}};
    image.rgba.resize(static_cast<std::size_t>(surface->w) * surface->h * 4);
    for (int y = 0; y < surface->h; ++y) {
        // A surface row can be longer than its pixels (pitch against width * 4), so rows are
        // copied one at a time to leave the padding out.
        const auto* row = static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch;
        std::copy(row, row + surface->w * 4,
                  image.rgba.begin() + static_cast<std::ptrdiff_t>(y) * surface->w * 4);
    }
    SDL_FreeSurface(surface);
    return image;
}

// A file that cannot be opened reads as an empty string, which then fails in Decode or in the JSON
// parser.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

nlohmann::json Index() {
    return nlohmann::json::parse(ReadFile(std::string(HS_SOURCE_DIR) + "/content/pictures/pictures.json"));
}

std::optional<Image> Built(const std::string& file) {
    return Decode(ReadFile(hs::BuiltContentDir() + "/pictures/" + file));
}

// Partly covered edge pixels count by their fraction, so the total approximates the shape's area
// in pixels.
float Sum(const Mask& m) {
    float total = 0.f;
    for (int y = 0; y < m.Height(); ++y)
        for (int x = 0; x < m.Width(); ++x) total += m.Get(x, y);
    return total;
}

TEST(PngWriter, DecodesToTheSamePixelsAndRepeatsItsBytes) {
    // Noise (literals), long flat runs (longest matches) and a block repeated far back (long distances).
    const int w = 300, h = 90;
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w) * h * 4);
    std::uint32_t seed = 12345;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * w + x) * 4];
            // Unsigned arithmetic wraps around, so the noise is the same in every run and a
            // failure can be repeated.
            seed = seed * 1664525u + 1013904223u;
            if (y < 30) {
                for (int k = 0; k < 4; ++k) p[k] = static_cast<std::uint8_t>(seed >> (8 * k));
            } else if (y < 60) {
                // Each of these rows holds two flat colours that differ only in green, changing at
                // x = 150.
                p[0] = 200, p[1] = static_cast<std::uint8_t>(x < 150 ? 40 : 90), p[2] = 10, p[3] = 255;
            } else {
                std::copy(&rgba[(static_cast<std::size_t>(y - 60) * w + x) * 4],
                          &rgba[(static_cast<std::size_t>(y - 60) * w + x) * 4] + 4, p);
            }
        }
    const std::string png = EncodePng(rgba, w, h);
    EXPECT_EQ(png, EncodePng(rgba, w, h));
    const auto decoded = Decode(png);
    ASSERT_TRUE(decoded.has_value()) << IMG_GetError();
    EXPECT_EQ(decoded->width, w);
    EXPECT_EQ(decoded->height, h);
    EXPECT_TRUE(decoded->rgba == rgba);
}

TEST(Raster, CoverageAddsUpToTheShapesArea) {
    const Canvas c(100, 100, 1.f);
    const std::vector<Vec> outer{{10.f, 10.f}, {90.f, 10.f}, {90.f, 90.f}, {10.f, 90.f}};
    const std::vector<Vec> inner{{30.f, 30.f}, {70.f, 30.f}, {70.f, 70.f}, {30.f, 70.f}};
    struct Case {
        const char* name;
        Mask mask;
        float area;
    };
    // Box takes half sizes, so {20, 10} covers 40 * 20 = 800, and turning it changes nothing.
    // Rounding by r removes (4 - pi) * r * r at the corners, about 21.5 for r = 5. The stroke is
    // 60 * 10 plus two half discs of radius 5. Even-odd leaves the inner square out (6400 - 1600),
    // while non-zero fills it because both outlines turn the same way. Growing by 4 gives 48 * 28
    // with corners rounded by 4.
    const Case cases[] = {
        {"circle", c.Circle({50.f, 50.f}, 20.f), kPi * 400.f},
        {"turned box", c.Box({50.f, 50.f}, {20.f, 10.f}, 0.f, 30.f), 800.f},
        {"rounded box", c.Box({50.f, 50.f}, {20.f, 10.f}, 5.f), 800.f - (4.f - kPi) * 25.f},
        {"ellipse", c.Ellipse({50.f, 50.f}, 30.f, 15.f), kPi * 450.f},
        {"stroke", c.Line({{20.f, 50.f}, {80.f, 50.f}}, 10.f), 600.f + kPi * 25.f},
        {"even-odd hole", c.Polygon({outer, inner}, FillRule::EvenOdd), 6400.f - 1600.f},
        {"non-zero, same turn", c.Polygon({outer, inner}, FillRule::NonZero), 6400.f},
        {"triangle", c.Poly({{10.f, 90.f}, {90.f, 90.f}, {50.f, 10.f}}), 3200.f},
        {"grown box", c.Grow(c.Box({50.f, 50.f}, {20.f, 10.f}, 0.f), 4.f), 48.f * 28.f - (4.f - kPi) * 16.f},
        {"cut", c.Box({50.f, 50.f}, {30.f, 30.f}, 0.f) - c.Box({50.f, 50.f}, {10.f, 30.f}, 0.f), 2400.f},
    };
    // The tolerance is one percent of the expected area, about 12.6 pixels for the circle.
    for (const Case& k : cases) EXPECT_NEAR(Sum(k.mask), k.area, k.area * 0.01f) << k.name;
}

TEST(Pictures, EveryIndexedPictureIsBuiltAtItsSizeWithATransparentSurround) {
    const auto index = Index();
    ASSERT_GT(index.at("pictures").size(), 70u);
    for (const auto& entry : index.at("pictures")) {
        const std::string file = entry.at("file");
        SCOPED_TRACE(file);
        const auto image = Built(file);
        ASSERT_TRUE(image.has_value()) << IMG_GetError();
        EXPECT_EQ(image->width, entry.at("width").get<int>());
        EXPECT_EQ(image->height, entry.at("height").get<int>());
        std::size_t opaque = 0;
        // Alpha is the fourth byte of each pixel, hence the start at 3; 250 and above counts as
        // opaque.
        for (std::size_t i = 3; i < image->rgba.size(); i += 4) opaque += image->rgba[i] >= 250 ? 1 : 0;
        // Dividing by 4 gives pixels and by 50 two percent of them: a 100 by 100 picture needs
        // more than 200 opaque pixels.
        EXPECT_GT(opaque, image->rgba.size() / 4 / 50) << "almost nothing drawn";
        // The tiled background must be opaque right into its corners, while the other pictures
        // must leave theirs fully transparent.
        const bool tiled = file == "menu_background.png";
        for (auto [x, y] : {std::pair{0, 0},
                            {image->width - 1, 0},
                            {0, image->height - 1},
                            {image->width - 1, image->height - 1}})
            EXPECT_EQ(image->At(x, y)[3], tiled ? 255 : 0) << "corner " << x << "," << y;
        // Only fully opaque pixels are held to white here; soft edges are skipped.
        if (file.find("_white") != std::string::npos) {
            for (std::size_t i = 0; i < image->rgba.size(); i += 4)
                if (image->rgba[i + 3] == 255) {
                    ASSERT_GE(image->rgba[i], 250) << "a white glyph is white";
                }
        }
    }
}

TEST(Pictures, TheBackgroundTilesWithoutASeam) {
    const auto image = Built("menu_background.png");
    ASSERT_TRUE(image.has_value());
    // Across each edge the step must be no larger than inside the picture.
    auto step = [&](int x0, int y0, int x1, int y1) {
        // The step between two pixels is their largest difference in one channel, so a jump in a
        // single colour is not averaged away.
        int most = 0;
        for (int k = 0; k < 4; ++k)
            most = std::max(most, std::abs(image->At(x0, y0)[k] - image->At(x1, y1)[k]));
        return most;
    };
    // When tiled, the last row meets the first and the last column the first, so seam compares
    // those pairs. Inside takes neighbours at 200 and 201 as the measure of a normal step. One
    // counter serves rows and columns, so the picture has to be square and more than 201 pixels
    // across.
    int seam = 0, inside = 0;
    for (int i = 0; i < image->width; ++i) {
        seam = std::max({seam, step(i, 0, i, image->height - 1), step(0, i, image->width - 1, i)});
        inside = std::max({inside, step(i, 200, i, 201), step(200, i, 201, i)});
    }
    // The slack of 2 is in channel levels out of 255.
    EXPECT_LE(seam, inside + 2);
}

TEST(Pictures, EveryLevelOfBothModesHasAnIndexedTaskPicture) {
    const auto index = Index();
    std::map<std::string, bool> files;
    for (const auto& entry : index.at("pictures")) files[entry.at("file")] = true;
    for (const char* mode : {"mom", "cooking"}) {
        const auto& levels = index.at("levels").at(mode);
        ASSERT_EQ(levels.size(), 12u) << mode;
        for (std::size_t i = 0; i < levels.size(); ++i) {
            // Levels must be listed in order from 0 to 11, each number equal to its place in the
            // list.
            EXPECT_EQ(levels[i].at("level").get<std::size_t>(), i);
            EXPECT_TRUE(files.count(levels[i].at("file"))) << levels[i].at("file");
            EXPECT_FALSE(levels[i].at("label").get<std::string>().empty());
        }
    }
    // The guide section maps each of these face names to a picture file, which must itself be
    // indexed.
    for (const char* face : {"NONE", "HAPPY", "SAD", "ANGRY"})
        EXPECT_TRUE(files.count(index.at("guide").at(face))) << face;
}

// Compares faces pixel by pixel at equal offsets, which relies on all of them having the neutral
// picture's size.
TEST(Pictures, TheGuidesFacesShareOneHeadAndDiffer) {
    const auto neutral = Built("guide_neutral.png");
    ASSERT_TRUE(neutral.has_value());
    for (const char* other : {"guide_happy.png", "guide_sad.png", "guide_angry.png"}) {
        const auto face = Built(other);
        ASSERT_TRUE(face.has_value()) << other;
        std::size_t differing = 0;
        for (std::size_t i = 0; i < face->rgba.size(); i += 4)
            differing += std::equal(&face->rgba[i], &face->rgba[i] + 4, &neutral->rgba[i]) ? 0 : 1;
        const std::size_t pixels = face->rgba.size() / 4;
        // The share of changed pixels must lie between half a percent and twenty percent: for
        // 40000 pixels, more than 200 and fewer than 8000. Below that the expression hardly
        // changed, above it more than the expression did.
        EXPECT_GT(differing, pixels / 200) << other << ": same face as neutral";
        EXPECT_LT(differing, pixels / 5) << other << ": not the same head";
    }
}

}  // namespace
