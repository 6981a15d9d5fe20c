#pragma once
// Reads a glTF 2.0 model (.gltf with its .bin and pictures beside it, or a single .glb) into a Model,
// with tinygltf. What is read: triangle lists, strips and fans; positions, normals (made flat when the
// file has none), the first uv set, the first vertex colour set; materials' base colour factor and
// texture, emission, alpha blending, double sidedness and KHR_materials_unlit; the node tree of the
// default scene (or the first, or every root node when the file has no scene) with matrices or
// translation, rotation and scale. Skins, animations, cameras and other uv sets are ignored.
//
// Every fault refuses the whole file with a sentence that names where it is ("meshes[2] 'Cup'
// primitives[0]: the index 812 is past the 400 vertices"): a file that does not parse, an accessor that
// reads outside its buffer, a missing position, a sparse accessor, a node reached twice (a cycle), and a
// file past the limits below, checked before its size is read into memory where that is possible.
// External files must lie in the model's folder or below it; nothing is read from elsewhere.
#include <cstdint>
#include <memory>
#include <string>

namespace hs {

class Model;

struct GltfLimits {
    std::uintmax_t maxFileBytes = 32u << 20;  // the model file and each file it names
    std::size_t maxVertices = 1u << 19;       // over the whole model, nodes that share a mesh counted again
    std::size_t maxTriangles = 1u << 20;
    int maxImageSide = 4096;  // pixels, either side of a texture
    int maxNodeDepth = 64;
};

struct GltfResult {
    std::shared_ptr<Model> model;  // null on failure
    std::string error;             // a sentence when model is null
};

GltfResult LoadGltfModel(const std::string& filePath, const GltfLimits& limits = {});

}  // namespace hs
