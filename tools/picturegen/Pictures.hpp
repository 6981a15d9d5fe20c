#pragma once
// The generator's picture list: each picture has a file name, a size in pixels and a drawing step.
// Every picture is 100 design units tall (square pictures 100 x 100), whatever its pixel size.
#include <functional>
#include <string>
#include <vector>

#include "tools/picturegen/Raster.hpp"

namespace hs::picturegen {

struct Picture {
    std::string file;
    int width = 0, height = 0;
    std::function<void(Canvas&)> draw;
};

std::vector<Picture> IconPictures();
std::vector<Picture> TaskPictures();
std::vector<Picture> GuidePictures();
std::vector<Picture> ScenePictures();
std::vector<Picture> KnifePictures();
std::vector<Picture> KnifeBossPictures();
std::vector<Picture> PromotionPictures();
std::vector<Picture> WheelPictures();
std::vector<Picture> DressPictures();

}  // namespace hs::picturegen
