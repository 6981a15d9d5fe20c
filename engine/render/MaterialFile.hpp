#pragma once
// A material as a content file (content/materials/*.json), for looks several objects share, such as the
// preview material of places not yet filled. Fields, all optional:
//   "baseColor" [r, g, b, a]  "emission" [r, g, b]  "isUnlit", "isTransparent", "isDoubleSided" (bools)
//   "properties" {name: number or [r, g, b, a]}   named shader properties ("_Color", "_FillAmount", ...)
// An unknown field, a wrong type or a number that is not finite refuses the file with a sentence that
// names the field.
#include <memory>
#include <string>

namespace hs {

struct Material;

std::shared_ptr<Material> ReadMaterialFile(const std::string& filePath, std::string& error);

}  // namespace hs
