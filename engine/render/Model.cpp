#include "engine/render/Model.hpp"

#include <glm/gtc/matrix_inverse.hpp>

namespace hs {

namespace {

// A node's own mesh placed into the whole model.
struct Placement {
    const Mesh* mesh = nullptr;
    const std::shared_ptr<Mesh>* shared = nullptr;
    glm::mat4 world = glm::mat4(1.0f);
};

// One material's meshes placed by their nodes into one mesh in the model's space. A mesh that is already in
// place (one node, at the origin, unturned) is shared with its node instead of copied.
std::shared_ptr<Mesh> Merge(const std::vector<Placement>& placements) {
    if (placements.size() == 1 && placements[0].world == glm::mat4(1.0f)) return *placements[0].shared;
    std::size_t vertexCount = 0, indexCount = 0;
    for (const Placement& p : placements) {
        vertexCount += p.mesh->VertexCount();
        indexCount += p.mesh->TriangleCount() * 3;
    }
    MeshData into;
    into.vertices.reserve(vertexCount);
    into.indices.reserve(indexCount);
    for (const Placement& p : placements) {
        const glm::mat3 normalMatrix = glm::inverseTranspose(glm::mat3(p.world));
        const bool isMirrored = glm::determinant(glm::mat3(p.world)) < 0.0f;
        const auto base = static_cast<std::uint32_t>(into.vertices.size());
        const MeshData data = p.mesh->Unpack();
        for (MeshVertex v : data.vertices) {
            v.position = glm::vec3(p.world * glm::vec4(v.position, 1.0f));
            const glm::vec3 normal = normalMatrix * v.normal;
            const float length = glm::length(normal);
            v.normal = length > 0.0f ? normal / length : v.normal;
            into.vertices.push_back(v);
        }
        const std::size_t first = into.indices.size();
        for (std::uint32_t i : data.indices) into.indices.push_back(base + i);
        if (isMirrored) {
            for (std::size_t t = first; t + 2 < into.indices.size(); t += 3)
                std::swap(into.indices[t + 1], into.indices[t + 2]);
        }
    }
    return Mesh::FromData(std::move(into));
}

}  // namespace

Model::Model(std::string filePath, std::vector<ModelMaterial> materials, ModelView whole,
             std::vector<ModelNode> nodes)
    : filePath_(std::move(filePath)),
      materials_(std::move(materials)),
      whole_(std::move(whole)),
      isWholeMade_(!whole_.parts.empty() || nodes.empty()),
      nodes_(std::move(nodes)) {}

const ModelView& Model::whole() const {
    if (!isWholeMade_) MakeWhole();
    return whole_;
}

void Model::MakeWhole() const {
    isWholeMade_ = true;
    std::vector<std::vector<Placement>> byMaterial(materials_.size());
    for (const ModelNode& node : nodes_) {
        for (const ModelPart& part : node.own.parts) {
            if (part.material < 0 || static_cast<std::size_t>(part.material) >= byMaterial.size()) continue;
            byMaterial[static_cast<std::size_t>(part.material)].push_back({part.mesh.get(), &part.mesh, node.world});
        }
    }
    for (std::size_t m = 0; m < byMaterial.size(); ++m) {
        if (byMaterial[m].empty()) continue;
        std::shared_ptr<Mesh> mesh = Merge(byMaterial[m]);
        whole_.bounds.Add(mesh->bounds());
        whole_.parts.push_back({std::move(mesh), static_cast<int>(m)});
    }
}

const ModelNode* Model::FindNode(std::string_view name) const {
    for (const ModelNode& node : nodes_) {
        if (node.name == name) return &node;
    }
    return nullptr;
}

const ModelView* Model::View(std::string_view nodeName) const {
    if (nodeName.empty()) return &whole();
    const ModelNode* node = FindNode(nodeName);
    return node ? &node->own : nullptr;
}

std::size_t Model::VertexCount() const {
    std::size_t count = 0;
    for (const ModelPart& part : whole().parts) count += part.mesh->VertexCount();
    return count;
}

std::size_t Model::TriangleCount() const {
    std::size_t count = 0;
    for (const ModelPart& part : whole().parts) count += part.mesh->TriangleCount();
    return count;
}

}  // namespace hs
