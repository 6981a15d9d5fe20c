#include "engine/render/Model.hpp"

namespace hs {

Model::Model(std::string filePath, std::vector<ModelMaterial> materials, ModelView whole,
             std::vector<ModelNode> nodes)
    : filePath_(std::move(filePath)),
      materials_(std::move(materials)),
      whole_(std::move(whole)),
      nodes_(std::move(nodes)) {}

const ModelNode* Model::FindNode(std::string_view name) const {
    for (const ModelNode& node : nodes_) {
        if (node.name == name) return &node;
    }
    return nullptr;
}

const ModelView* Model::View(std::string_view nodeName) const {
    if (nodeName.empty()) return &whole_;
    const ModelNode* node = FindNode(nodeName);
    return node ? &node->own : nullptr;
}

std::size_t Model::VertexCount() const {
    std::size_t count = 0;
    for (const ModelPart& part : whole_.parts) count += part.mesh->data().vertices.size();
    return count;
}

std::size_t Model::TriangleCount() const {
    std::size_t count = 0;
    for (const ModelPart& part : whole_.parts) count += part.mesh->TriangleCount();
    return count;
}

}  // namespace hs
