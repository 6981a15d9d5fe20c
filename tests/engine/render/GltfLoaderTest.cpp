// glTF models: what a good file gives (parts per material, node placement, the mirror into scene space,
// vertex colours, made normals, textures) and how broken or oversized files are refused, each with the
// place of the fault. The fixture two_nodes.gltf holds two nodes ("Root" at x = 2 with the red triangle
// "Corner", its child "Child" scaled 2 along z with the see-through triangle "Floor", which has no normals).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/render/GltfLoader.hpp"
#include "engine/render/Model.hpp"
#include "engine/render/PngEncoder.hpp"
#include "engine/render/Texture.hpp"
#include "tests/support/TestResets.hpp"

namespace hs {
namespace {

using Json = nlohmann::json;

Json Fixture() {
    std::ifstream in(std::string(HS_SOURCE_DIR) + "/tests/fixtures/models/two_nodes.gltf");
    std::stringstream text;
    text << in.rdbuf();
    return Json::parse(text.str());
}

std::string WriteModel(const std::string& folder, const std::string& name, const std::string& text) {
    std::filesystem::create_directories(folder);
    const std::string path = folder + "/" + name;
    std::ofstream(path) << text;
    return path;
}

// The outward side a triangle's winding gives, as the renderer culls by it.
glm::vec3 WindingNormal(const MeshData& mesh, std::size_t firstIndex) {
    const glm::vec3 a = mesh.vertices[mesh.indices[firstIndex]].position;
    const glm::vec3 b = mesh.vertices[mesh.indices[firstIndex + 1]].position;
    const glm::vec3 c = mesh.vertices[mesh.indices[firstIndex + 2]].position;
    return glm::cross(b - a, c - a);
}

TEST(GltfLoader, ReadsPartsPerMaterialPlacedByTheNodeTreeAndMirroredIntoSceneSpace) {
    const std::string path = WriteModel(testing::TempDir("gltf-good"), "two_nodes.gltf", Fixture().dump());
    const GltfResult result = LoadGltfModel(path);
    ASSERT_NE(result.model, nullptr) << result.error;
    const Model& model = *result.model;

    ASSERT_EQ(model.whole().parts.size(), 2u);
    const ModelPart& red = model.whole().parts[0];
    const ModelPart& glass = model.whole().parts[1];
    EXPECT_EQ(model.materials()[static_cast<std::size_t>(red.material)].name, "Red");
    EXPECT_EQ(model.materials()[static_cast<std::size_t>(red.material)].material.baseColor, glm::vec4(1, 0, 0, 1));
    const Material& glassLook = model.materials()[static_cast<std::size_t>(glass.material)].material;
    EXPECT_TRUE(glassLook.isTransparent);
    EXPECT_TRUE(glassLook.isDoubleSided);

    // x is negated: the root's (2, 0, 0) and the triangle's (1, 0, 0) corner land at -2 and -3.
    const MeshData corner = red.mesh->Unpack();
    EXPECT_EQ(corner.vertices[0].position, glm::vec3(-2, 0, 0));
    EXPECT_EQ(corner.vertices[1].position, glm::vec3(-3, 0, 0));
    EXPECT_LT(glm::distance(corner.vertices[1].color, glm::vec4(0.5f, 0.5f, 0.5f, 1.0f)), 0.004f) << "kept in 8 bits";
    EXPECT_GT(glm::dot(WindingNormal(corner, 0), corner.vertices[0].normal), 0.0f) << "the mirror must not turn faces inside out";

    // The child's scale stretches z to 2; its made normal faces the side its winding shows.
    const MeshData floor = glass.mesh->Unpack();
    EXPECT_EQ(model.whole().bounds.min, glm::vec3(-3, 0, 0));
    EXPECT_EQ(model.whole().bounds.max, glm::vec3(-2, 1, 2));
    EXPECT_GT(glm::dot(WindingNormal(floor, 0), floor.vertices[0].normal), 0.0f);
    EXPECT_NEAR(std::abs(floor.vertices[0].normal.y), 1.0f, 1e-5f);

    // One node alone: its own meshes in its own space, without its transform.
    const ModelView* child = model.View("Child");
    ASSERT_NE(child, nullptr);
    ASSERT_EQ(child->parts.size(), 1u);
    EXPECT_EQ(child->bounds.max, glm::vec3(0, 0, 1));
    EXPECT_EQ(model.View("NoSuchNode"), nullptr);
    EXPECT_EQ(model.nodes()[1].world[3], glm::vec4(-2, 0, 0, 1));
}


// A model is held once: nodes naming one mesh share it, and the whole model reuses a node's mesh that is
// already in place instead of a copy; only meshes that must move are copied, placed.
TEST(GltfLoader, MeshesAreSharedWhereTheViewsAgreeAndCopiedOnlyWhereTheyArePlaced) {
    Json g = Fixture();
    g["scenes"][0]["nodes"] = {0, 1, 2};
    g["nodes"] = Json::array({{{"name", "Solo"}, {"mesh", 1}},
                              {{"name", "Left"}, {"mesh", 0}},
                              {{"name", "Right"}, {"mesh", 0}, {"translation", {1, 0, 0}}}});
    const std::string path = WriteModel(testing::TempDir("gltf-shared"), "shared.gltf", g.dump());
    const GltfResult result = LoadGltfModel(path);
    ASSERT_NE(result.model, nullptr) << result.error;
    const Model& model = *result.model;
    const std::shared_ptr<Mesh>& left = model.View("Left")->parts.at(0).mesh;
    const std::shared_ptr<Mesh>& solo = model.View("Solo")->parts.at(0).mesh;
    EXPECT_EQ(model.View("Right")->parts.at(0).mesh, left);

    ASSERT_EQ(model.whole().parts.size(), 2u);
    const Mesh& red = *model.whole().parts[0].mesh;
    EXPECT_EQ(model.whole().parts[1].mesh, solo) << "one node at the origin: its mesh is the whole's";
    const MeshData merged = red.Unpack(), one = left->Unpack();
    ASSERT_EQ(merged.vertices.size(), 2 * one.vertices.size());
    const std::size_t n = one.vertices.size();
    for (std::size_t i = 0; i < n; ++i) {
        EXPECT_EQ(merged.vertices[i].position, one.vertices[i].position);
        EXPECT_EQ(merged.vertices[n + i].position, one.vertices[i].position + glm::vec3(-1, 0, 0));
    }
    EXPECT_EQ(model.VertexCount(), red.VertexCount() + solo->VertexCount());
}
TEST(GltfLoader, ABaseColourTextureIsReadAndAnOversizedOneRefused) {
    const std::vector<std::uint8_t> pixels(2 * 2 * 4, 200);
    const std::string png = *PngEncoder::Encode(pixels, 2, 2);
    const std::string folder = testing::TempDir("gltf-texture");
    std::ofstream(folder + "/paint.png", std::ios::binary) << png;
    Json doc = Fixture();
    doc["images"] = {{{"uri", "paint.png"}}};
    doc["textures"] = {{{"source", 0}}};
    doc["materials"][0]["pbrMetallicRoughness"]["baseColorTexture"] = {{"index", 0}};
    const std::string path = WriteModel(folder, "textured.gltf", doc.dump());

    const GltfResult read = LoadGltfModel(path);
    ASSERT_NE(read.model, nullptr) << read.error;
    EXPECT_NE(read.model->materials()[1].texture, nullptr);

    GltfLimits small;
    small.maxImageSide = 1;
    const GltfResult refused = LoadGltfModel(path, small);
    EXPECT_EQ(refused.model, nullptr);
    EXPECT_NE(refused.error.find("images[0]: a picture of 2 x 2 pixels is past the limit of 1"), std::string::npos)
        << refused.error;
}

struct BrokenCase {
    const char* name;
    std::function<void(Json&)> change;
    const char* says;  // a part of the refusal that locates the fault
    GltfLimits limits = {};
};

TEST(GltfLoader, BrokenAndOversizedFilesAreRefusedWithTheirPlace) {
    GltfLimits fewVertices;
    fewVertices.maxVertices = 5;
    GltfLimits tinyFile;
    tinyFile.maxFileBytes = 100;
    const std::vector<BrokenCase> cases = {
        {"accessor past its buffer", [](Json& d) { d["accessors"][0]["count"] = 1000; },
         "meshes[0] 'Corner' primitives[0] POSITION (accessors[0]): reads past the end of its buffer"},
        {"index past the vertices",
         [](Json& d) {
             for (int a : {0, 1, 2}) d["accessors"][a]["count"] = 2;
         },
         "meshes[0] 'Corner' primitives[0] indices (accessors[3]): the index 2 is past the 2 vertices"},
        {"attribute counts differ", [](Json& d) { d["accessors"][1]["count"] = 2; },
         "primitives[0] NORMAL: has a different count from POSITION"},
        {"no position", [](Json& d) { d["meshes"][1]["primitives"][0]["attributes"].erase("POSITION"); },
         "meshes[1] 'Floor' primitives[0]: has no POSITION"},
        {"a node cycle", [](Json& d) { d["nodes"][1]["children"] = {0}; }, "nodes[0] 'Root': is reached twice"},
        {"a mesh that does not exist", [](Json& d) { d["nodes"][1]["mesh"] = 9; },
         "nodes[1] 'Child': names mesh 9, which does not exist"},
        {"a material that does not exist", [](Json& d) { d["meshes"][0]["primitives"][0]["material"] = 7; },
         "names material 7, which does not exist"},
        {"lines instead of triangles", [](Json& d) { d["meshes"][1]["primitives"][0]["mode"] = 1; },
         "mode 1 is not made of triangles"},
        {"a buffer outside the model's folder", [](Json& d) { d["buffers"][0]["uri"] = "../outside.bin"; },
         "outside the model's folder"},
        {"too many vertices", [](Json&) {}, "the model has more than 5 vertices", fewVertices},
        {"too large a file", [](Json&) {}, "past the limit of 100", tinyFile},
    };
    const std::string folder = testing::TempDir("gltf-broken");
    std::ofstream(std::filesystem::path(folder).parent_path() / "outside.bin") << std::string(200, '\0');
    for (const BrokenCase& c : cases) {
        Json doc = Fixture();
        c.change(doc);
        const std::string path = WriteModel(folder + "/model", std::string(c.name) + ".gltf", doc.dump());
        const GltfResult result = LoadGltfModel(path, c.limits);
        EXPECT_EQ(result.model, nullptr) << c.name;
        EXPECT_NE(result.error.find(c.says), std::string::npos) << c.name << ": " << result.error;
        EXPECT_NE(result.error.find(std::string(c.name) + ".gltf"), std::string::npos) << c.name << " names the file";
    }
    // Not glTF at all.
    const std::string garbage = WriteModel(folder, "garbage.gltf", "{ this is not json");
    const GltfResult result = LoadGltfModel(garbage);
    EXPECT_EQ(result.model, nullptr);
    EXPECT_NE(result.error.find("garbage.gltf"), std::string::npos);
}

}  // namespace
}  // namespace hs
