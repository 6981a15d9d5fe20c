/*
 * Stores a model's materials and nodes and builds meshes from them on demand. The whole view comes
 * from the nodes' placed meshes, grouped by material; the merged lists come from one view's parts,
 * grouped by look. Both results are mutable caches filled from const calls. Views are told apart
 * by address, so MergedAt needs the very object that whole() or View() handed out, not a copy.
 */
#include "engine/render/Model.hpp"

#include <algorithm>

#include <glm/gtc/matrix_inverse.hpp>

#include "engine/core/Assert.hpp"
#include "engine/render/MeshLod.hpp"

namespace hs {

namespace {

// A node's own mesh placed into the whole model.
struct Placement {
    // Both pointers borrow from a part in `nodes_`; `shared` lets Merge hand back the owning
    // pointer itself.
    const Mesh* mesh = nullptr;
    const std::shared_ptr<Mesh>* shared = nullptr;
    glm::mat4 world = glm::mat4(1.0f);
};

// One material's meshes placed by their nodes into one mesh in the model's space. A mesh that is already in
// place (one node, at the origin, unturned) is shared with its node instead of copied.
std::shared_ptr<Mesh> Merge(const std::vector<Placement>& placements) {
    // The comparison is exact, so a matrix off by rounding takes the copying path below.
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
        // The inverse transpose keeps normals perpendicular under uneven scale: stretched by 2
        // along x, the normal (1,1,0) becomes (0.5,1,0), still square to the stretched edge
        // (2,-1,0).
        const glm::mat3 normalMatrix = glm::inverseTranspose(glm::mat3(p.world));
        const bool isMirrored = glm::determinant(glm::mat3(p.world)) < 0.0f;
        // Taken before this mesh's vertices are appended: after a first mesh of 24 vertices, index
        // 5 becomes 29.
        const auto base = static_cast<std::uint32_t>(into.vertices.size());
        const MeshData data = p.mesh->Unpack();
        for (MeshVertex v : data.vertices) {
            v.position = glm::vec3(p.world * glm::vec4(v.position, 1.0f));
            const glm::vec3 normal = normalMatrix * v.normal;
            const float length = glm::length(normal);
            // A zero-length normal keeps its old value, as dividing by 0 would give NaN.
            v.normal = length > 0.0f ? normal / length : v.normal;
            into.vertices.push_back(v);
        }
        const std::size_t first = into.indices.size();
        for (std::uint32_t i : data.indices) into.indices.push_back(base + i);
        // Mirroring reverses the winding, so each triangle added by this placement turns from
        // (0,1,2) to (0,2,1); starting at `first` leaves earlier placements alone.
        if (isMirrored) {
            for (std::size_t t = first; t + 2 < into.indices.size(); t += 3)
                std::swap(into.indices[t + 1], into.indices[t + 2]);
        }
    }
    return Mesh::FromData(std::move(into));
}

// Whether a part's own material can be drawn from its vertices' colour: its colour fits the vertices' bytes
// and nothing but the colour is drawn from the material per pixel.
bool IsPlain(const ModelMaterial& own) {
    const Material& m = own.material;
    return !own.texture && m.texture == kNoTexture && !m.isTransparent && m.properties.empty() &&
           m.baseColor.a == 1.0f &&
           glm::all(glm::greaterThanEqual(glm::vec3(m.baseColor), glm::vec3(0.0f))) &&
           glm::all(glm::lessThanEqual(glm::vec3(m.baseColor), glm::vec3(1.0f)));
}

// Whether two plain materials differ in their colour alone.
bool IsAlike(const Material& a, const Material& b) {
    // The base colour is left out because MergeAt moves it into the vertices.
    return a.emission == b.emission && a.isUnlit == b.isUnlit && a.isDoubleSided == b.isDoubleSided;
}

}  // namespace

// The initialisers rely on the members' declaration order: `isWholeMade_` reads the `nodes`
// argument before it is moved from, and `merged_` is sized from the filled `nodes_`, so 3 nodes
// give 4 entries.
Model::Model(std::string filePath, std::vector<ModelMaterial> materials, ModelView whole,
             std::vector<ModelNode> nodes)
    : filePath_(std::move(filePath)),
      materials_(std::move(materials)),
      whole_(std::move(whole)),
      isWholeMade_(!whole_.parts.empty() || nodes.empty()),
      nodes_(std::move(nodes)),
      merged_(nodes_.size() + 1) {}

const ModelView& Model::whole() const {
    if (!isWholeMade_) MakeWhole();
    return whole_;
}

void Model::MakeWhole() const {
    // A second run would append every part again.
    isWholeMade_ = true;
    std::vector<std::vector<Placement>> byMaterial(materials_.size());
    for (const ModelNode& node : nodes_) {
        for (const ModelPart& part : node.own.parts) {
            // A part with an invalid material index is left out of the whole view but stays in its
            // node's own view.
            if (part.material < 0 || static_cast<std::size_t>(part.material) >= byMaterial.size()) continue;
            byMaterial[static_cast<std::size_t>(part.material)].push_back({part.mesh.get(), &part.mesh, node.world});
        }
    }
    for (std::size_t m = 0; m < byMaterial.size(); ++m) {
        // Unused materials get no part, so slots can differ from material indices: with only
        // materials 0 and 2 in use, the slots are 0 and 1.
        if (byMaterial[m].empty()) continue;
        std::shared_ptr<Mesh> mesh = Merge(byMaterial[m]);
        // The bounds must be read before the next line moves `mesh` away.
        whole_.bounds.Add(mesh->bounds());
        whole_.parts.push_back({std::move(mesh), static_cast<int>(m)});
    }
}

const std::vector<MergedPart>& Model::MergedAt(const ModelView& view, LodLevel level) const {
    std::size_t at = 0;
    if (&view != &whole_) {
        while (at < nodes_.size() && &nodes_[at].own != &view) ++at;
        // Node k has entry k + 1. With 3 nodes an unknown view ends at 4, one past the last entry,
        // which the check below catches.
        ++at;
    }
    HS_ASSERT(at < merged_.size(), "a model merges only its own views");
    if (at >= merged_.size()) {
        static const std::vector<MergedPart> kNone;
        return kNone;
    }
    // The optional tells "not made yet" from a made but empty list. `merged_` is never resized
    // after construction, so the returned reference stays valid as long as the model.
    std::optional<std::vector<MergedPart>>& made = merged_[at][level == LodLevel::Coarse ? 1 : 0];
    if (!made) made = MergeAt(view, level);
    return *made;
}

// Works in two passes: parts are first grouped by look, then each group of two or more gets a
// mesh. Plain red, textured and plain blue parts give the slots {0,2} and {1}, if red and blue
// differ in colour alone.
std::vector<MergedPart> Model::MergeAt(const ModelView& view, LodLevel level) const {
    std::vector<MergedPart> merged;
    std::vector<const Material*> looks;  // by entry of `merged`: the plain look its parts share, or null
    for (std::size_t i = 0; i < view.parts.size(); ++i) {
        const int slot = static_cast<int>(i);
        // A negative index turns into a huge number here and so fails the range test below.
        const auto material = static_cast<std::size_t>(view.parts[i].material);
        const Material* look = material < materials_.size() && IsPlain(materials_[material])
                                   ? &materials_[material].material
                                   : nullptr;
        // A null look matches nothing, so a part that isn't plain keeps an entry to itself.
        auto alike = std::find_if(looks.begin(), looks.end(),
                                  [&](const Material* l) { return look && l && IsAlike(*l, *look); });
        if (alike != looks.end()) {
            merged[static_cast<std::size_t>(alike - looks.begin())].slots.push_back(slot);
            continue;
        }
        merged.push_back({nullptr, {slot}});
        looks.push_back(look);
    }
    for (MergedPart& m : merged) {
        if (m.slots.size() < 2) continue;
        MeshData into;
        for (int slot : m.slots) {
            const ModelPart& part = view.parts[static_cast<std::size_t>(slot)];
            // No range check is needed: only parts with a valid, plain material share an entry.
            const glm::vec4 colour = materials_[static_cast<std::size_t>(part.material)].material.baseColor;
            // The part's mesh at that level as Mesh::Coarse and Medium make it, without keeping it in the
            // part: merged, a part is drawn alone only where a renderer overrides its look.
            MeshData data = part.mesh->Unpack();
            // Without a coarser mesh, the unpacked one is used as it is.
            if (std::optional<MeshData> lod =
                    CoarseMeshData(data, level == LodLevel::Coarse ? kLodCells : kMediumLodCells))
                data = std::move(*lod);
            const auto base = static_cast<std::uint32_t>(into.vertices.size());
            // Multiplying keeps the vertices' own shading: 0.5 under a material's 0.8 gives 0.4.
            for (MeshVertex& v : data.vertices) v.color *= colour;
            into.vertices.insert(into.vertices.end(), data.vertices.begin(), data.vertices.end());
            for (std::uint32_t index : data.indices) into.indices.push_back(base + index);
        }
        m.mesh = Mesh::FromData(std::move(into));
    }
    return merged;
}

const ModelNode* Model::FindNode(std::string_view name) const {
    for (const ModelNode& node : nodes_) {
        if (node.name == name) return &node;
    }
    return nullptr;
}

const ModelView* Model::View(std::string_view nodeName) const {
    // Tested before the search, since nodes may be unnamed too; this may build the whole view.
    if (nodeName.empty()) return &whole();
    const ModelNode* node = FindNode(nodeName);
    return node ? &node->own : nullptr;
}

// Builds the whole view if needed. A mesh of 100 vertices placed by two nodes counts as 200 in a
// view merged from them.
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
