// The models modelgen builds, read back as the game reads them: the index lists exactly the built files,
// every face points the way its normals say (a face wound the other way is culled and leaves a hole), and
// every model stands on the floor with its listed nodes present.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/audio/BuiltSounds.hpp"
#include "engine/render/GltfLoader.hpp"
#include "engine/render/Model.hpp"

namespace hs {
namespace {

nlohmann::json Index() {
    std::ifstream in(std::string(HS_SOURCE_DIR) + "/content/models/models.json");
    std::stringstream text;
    text << in.rdbuf();
    return nlohmann::json::parse(text.str());
}

TEST(Modelgen, TheIndexListsExactlyTheBuiltModels) {
    std::set<std::string> listed, built;
    const nlohmann::json index = Index();
    for (const auto& entry : index["models"]) listed.insert(entry["file"].get<std::string>());
    for (const auto& file : std::filesystem::directory_iterator(BuiltContentDir() + "/models"))
        if (file.path().extension() == ".gltf") built.insert(file.path().filename().string());
    EXPECT_EQ(listed, built);
    EXPECT_GE(listed.size(), 40u);
}

TEST(Modelgen, EveryModelFacesOutwardStandsOnTheFloorAndHasItsListedNodes) {
    const nlohmann::json index = Index();
    for (const auto& entry : index["models"]) {
        const std::string file = entry["file"].get<std::string>();
        const GltfResult read = LoadGltfModel(BuiltContentDir() + "/models/" + file);
        ASSERT_NE(read.model, nullptr) << read.error;
        const Model& model = *read.model;
        int inward = 0, faces = 0;
        for (const ModelPart& part : model.whole().parts) {
            const MeshData mesh = part.mesh->Unpack();
            for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
                const MeshVertex& a = mesh.vertices[mesh.indices[t]];
                const MeshVertex& b = mesh.vertices[mesh.indices[t + 1]];
                const MeshVertex& c = mesh.vertices[mesh.indices[t + 2]];
                const glm::vec3 wound = glm::cross(b.position - a.position, c.position - a.position);
                if (glm::length(wound) < 1e-9f) continue;  // the point where a lathe meets its axis
                ++faces;
                if (glm::dot(wound, a.normal + b.normal + c.normal) <= 0.0f) ++inward;
            }
        }
        EXPECT_EQ(inward, 0) << file << ": " << inward << " of " << faces << " faces are wound inward";
        EXPECT_NEAR(model.whole().bounds.min.y, 0.0f, 0.02f) << file << " stands on y = 0";
        if (entry.contains("nodes")) {
            for (const auto& node : entry["nodes"]) {
                const ModelNode* found = model.FindNode(node["name"].get<std::string>());
                ASSERT_NE(found, nullptr) << file << " " << node["name"];
                const glm::vec3 listed(node["localPosition"][0], node["localPosition"][1], node["localPosition"][2]);
                EXPECT_LT(glm::length(glm::vec3(found->local[3]) - listed), 1e-3f) << file << " " << node["name"];
            }
        }
    }
}

}  // namespace
}  // namespace hs
