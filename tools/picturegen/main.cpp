// picturegen: draws every picture the game shows (icons, task pictograms, the guide's faces, the
// main menu's pictures, the logo and the menu background) and writes them as PNG files into one
// folder. Usage: picturegen <output folder>. The output is the same, byte for byte, on every run.
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "tools/picturegen/Pictures.hpp"
#include "tools/picturegen/PngWriter.hpp"

namespace {

bool WriteFile(const std::filesystem::path& path, const std::string& bytes) {
    // Written beside the target and renamed, so a build never sees half a picture.
    const std::filesystem::path temp = path.string() + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()))) return false;
    }
    std::error_code ec;
    std::filesystem::rename(temp, path, ec);
    return !ec;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace hs::picturegen;
    if (argc < 2) {
        std::fprintf(stderr, "usage: picturegen <output folder> [picture file...]\n");
        return 2;
    }
    const std::filesystem::path dir(argv[1]);
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    std::vector<Picture> all;
    for (auto list : {IconPictures, TaskPictures, GuidePictures, ScenePictures, KnifePictures, KnifeBossPictures,
                      PromotionPictures, WheelPictures, DressPictures})
        for (Picture& p : list()) all.push_back(std::move(p));
    for (const Picture& p : all) {
        // Naming files after the folder draws only those (handy while tuning one picture).
        if (argc > 2) {
            bool wanted = false;
            for (int i = 2; i < argc; ++i) wanted = wanted || p.file == argv[i];
            if (!wanted) continue;
        }
        Canvas canvas(p.width, p.height, static_cast<float>(p.height) / 100.f);
        p.draw(canvas);
        if (!WriteFile(dir / p.file, EncodePng(canvas.Rgba8(), p.width, p.height))) {
            std::fprintf(stderr, "picturegen: cannot write %s\n", (dir / p.file).string().c_str());
            return 1;
        }
    }
    return 0;
}
