// modelgen: builds every furniture, prop and character model of the game and writes each as a glTF 2.0
// file into one folder. Usage: modelgen <output folder> [--index FILE]. With --index it also writes the
// list of models (file, nodes with their scene-space translations, size) that content/models/models.json
// keeps. The output is the same, byte for byte, on every run.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "tools/modelgen/Catalogue.hpp"
#include "tools/modelgen/GltfWriter.hpp"

namespace {

bool WriteFile(const std::filesystem::path& path, const std::string& bytes) {
    // Written beside the target and renamed, so a build never reads half a model.
    const std::filesystem::path temp = path.string() + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()))) return false;
    }
    std::error_code ec;
    std::filesystem::rename(temp, path, ec);
    return !ec;
}

// One index entry: the nodes a scene can show one by one, and the model's size.
nlohmann::json IndexEntry(const hs::modelgen::ModelEntry& entry, const hs::modelgen::ModelBuilder& b) {
    using nlohmann::json;
    glm::vec3 lo(1e30f), hi(-1e30f);
    std::vector<glm::vec3> origin(b.nodes().size(), glm::vec3(0.0f));
    json nodes = json::array();
    for (std::size_t i = 0; i < b.nodes().size(); ++i) {
        const hs::modelgen::Node& n = b.nodes()[i];
        origin[i] = n.translation + (n.parent >= 0 ? origin[static_cast<std::size_t>(n.parent)] : glm::vec3(0.0f));
        for (const auto& [paint, g] : n.geometry)
            for (const hs::modelgen::Vertex& v : g.vertices) {
                lo = glm::min(lo, v.position + origin[i]);
                hi = glm::max(hi, v.position + origin[i]);
            }
        if (i == 0) continue;
        // The scene mirrors x (the file is right-handed), so a template places a node at -x.
        auto round = [](float v) { return std::round(static_cast<double>(v) * 1000.0) / 1000.0 + 0.0; };
        nodes.push_back({{"name", n.name},
                         {"parent", b.nodes()[static_cast<std::size_t>(n.parent)].name},
                         {"localPosition", {round(-n.translation.x), round(n.translation.y), round(n.translation.z)}}});
    }
    auto round = [](float v) { return std::round(static_cast<double>(v) * 100.0) / 100.0; };
    json out = {{"file", entry.file}, {"size", {round(hi.x - lo.x), round(hi.y - lo.y), round(hi.z - lo.z)}}};
    if (!nodes.empty()) out["nodes"] = nodes;
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace hs::modelgen;
    if (argc < 2) {
        std::fprintf(stderr, "usage: modelgen <output folder> [--index FILE]\n");
        return 2;
    }
    const std::filesystem::path dir(argv[1]);
    std::string indexFile;
    if (argc >= 4 && std::string(argv[2]) == "--index") indexFile = argv[3];
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    nlohmann::json index = nlohmann::json::array();
    for (auto list : {KitchenModels, LivingRoomModels, BedroomModels, BathroomModels, HallModels, DecorModels, PropModels,
                      CharacterModels}) {
        for (const ModelEntry& entry : list()) {
            ModelBuilder builder(entry.root);
            entry.build(builder);
            builder.Finish();
            if (!WriteFile(dir / entry.file, WriteGltf(builder))) {
                std::fprintf(stderr, "modelgen: cannot write %s\n", (dir / entry.file).string().c_str());
                return 1;
            }
            index.push_back(IndexEntry(entry, builder));
        }
    }
    if (!indexFile.empty()) {
        nlohmann::json doc = {
            {"comment",
             "Models built at build time by tools/modelgen into the build tree's content folder; a content path is "
             "\"models/\" + file. Sizes in metres (width x, height y, depth z); each model stands on y = 0, its "
             "footprint centred, its front facing +z. A node listed here can be drawn alone (MeshRenderer "
             "\"node\") by an object placed at its localPosition under its parent's object; doors turn about "
             "their node's origin, the hinge."},
            {"models", index}};
        if (!WriteFile(indexFile, doc.dump(2) + "\n")) {
            std::fprintf(stderr, "modelgen: cannot write %s\n", indexFile.c_str());
            return 1;
        }
    }
    return 0;
}
