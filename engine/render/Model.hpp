#pragma once
// A model: the meshes, materials and node tree of one glTF 2.0 file (GltfLoader reads it), shared by
// every renderer that shows it.
//
// Space: the file's right-handed glTF space is mirrored along x into the scene's space (x right, y up,
// z forward), so a model looks in the scene as it looks in a 3D tool and its front (+z in the file) faces
// the object's forward axis. Units are metres.
//
// A model is drawn whole or by one node:
//   - whole: every node's meshes placed by the node tree, merged into one part per material (so a sofa
//     of twenty boxes in three colours costs three draws);
//   - one node: that node's own meshes in the node's own space, without its transform or its children,
//     for jointed figures whose parts are separate scene objects that animation moves.
// In both, part i is drawn with material slot i of the renderer; parts are in order of the file's
// material index. Materials keep their texture alongside (the renderer's id is resolved at draw time).
// Meshes are shared, not copied, where the views agree: nodes that name the same mesh of the file share
// their own parts, and the whole model's part of a material is the node's own mesh when one node at the
// model's origin holds all of that material. A model made with an empty whole view and nodes merges its
// whole view from the nodes when it is first asked for, so figures and doors drawn only by node never
// hold a merged copy.
//
// Far off, a model is drawn coarse (Mesh.hpp's medium and coarse meshes) and its draws cost more than its
// triangles: MergedAt gives a view's parts at such a level with every part whose own material is plain
// (opaque, untextured, colour within 0..1, no named properties) merged with the plain parts of the same
// emission, unlit switch and sidedness into one mesh that carries each part's colour in its vertices. Such a
// mesh is drawn in white, or the renderer's tint; a renderer whose looks differ from the model's own on one
// of its slots draws those parts one by one instead (RenderSystem decides). A view is drawn by one renderer
// with one transform, so parts that move on their own (doors, limbs) are in views of their own and never
// merged.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Material.hpp"
#include "engine/render/Mesh.hpp"

namespace hs {

class Texture;

struct ModelMaterial {
    std::string name;
    Material material;                 // base colour, emission, transparency, sidedness, unlit
    std::shared_ptr<Texture> texture;  // the base colour texture; may be empty
};

struct ModelPart {
    std::shared_ptr<Mesh> mesh;
    int material = 0;  // index into materials()
};

struct ModelView {
    std::vector<ModelPart> parts;
    Bounds bounds;  // of all parts, in the view's space
};

// Parts of a view drawn together at a coarse level of detail.
struct MergedPart {
    // Null: the one part in `slots` is drawn alone, with its own mesh at that level.
    std::shared_ptr<Mesh> mesh;
    std::vector<int> slots;  // the view's parts it stands for, ascending; never empty
};

enum class LodLevel { Medium, Coarse };

struct ModelNode {
    std::string name;  // may be empty
    int parent = -1;   // index into nodes(), -1 for a root
    glm::mat4 local = glm::mat4(1.0f);  // relative to the parent (scene space)
    glm::mat4 world = glm::mat4(1.0f);  // relative to the model's origin
    ModelView own;                      // this node's meshes in its own space
};

class Model {
  public:
    Model(std::string filePath, std::vector<ModelMaterial> materials, ModelView whole,
          std::vector<ModelNode> nodes);

    const std::string& FilePath() const { return filePath_; }
    const std::vector<ModelMaterial>& materials() const { return materials_; }
    const ModelView& whole() const;
    const std::vector<ModelNode>& nodes() const { return nodes_; }
    // The first node of that name, or null.
    const ModelNode* FindNode(std::string_view name) const;
    // The whole model for an empty name, else that node's own view; null for an unknown node.
    const ModelView* View(std::string_view nodeName) const;

    // The parts of `view` (whole() or a node's own view of this model; nothing for another's) at `level`,
    // merged where their own materials allow, in order of their first slot; made on first use.
    const std::vector<MergedPart>& MergedAt(const ModelView& view, LodLevel level) const;

    std::size_t VertexCount() const;
    std::size_t TriangleCount() const;

  private:
    void MakeWhole() const;
    std::vector<MergedPart> MergeAt(const ModelView& view, LodLevel level) const;

    std::string filePath_;
    std::vector<ModelMaterial> materials_;
    mutable ModelView whole_;
    mutable bool isWholeMade_ = true;
    std::vector<ModelNode> nodes_;
    // By view (the whole model first, then the nodes in order) and level; empty until made.
    using MergedLevels = std::array<std::optional<std::vector<MergedPart>>, 2>;
    mutable std::vector<MergedLevels> merged_;
};

}  // namespace hs
