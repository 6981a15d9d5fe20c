/*
 * Keeps packed vertices on the CPU and derives coarser meshes and a renderer upload from them on
 * demand. The outcomes, refusals included, are remembered in mutable members, so repeated const
 * calls need not redo the costly work.
 */
#include "engine/render/Mesh.hpp"

#include "engine/core/Log.hpp"
#include "engine/render/MeshLod.hpp"
#include "engine/render/RenderSystem.hpp"

namespace hs {

std::shared_ptr<Mesh> Mesh::FromData(MeshData data) {
    std::shared_ptr<Mesh> mesh(new Mesh());
    mesh->bounds_ = BoundsOf(data);
    mesh->packed_ = PackMesh(data);
    return mesh;
}

Mesh::~Mesh() {
    RenderSystem* system = RenderSystem::Current();
    // An id belongs to the render system that issued it; in a later one the same number could name
    // another mesh.
    if (system && id_ != kNoMesh && uploadedTo_ == system->Serial()) system->renderer().DestroyMesh(id_);
}

const Mesh& Mesh::Coarse() const {
    return LodOf(coarse_, kLodCells);
}

const Mesh& Mesh::Medium() const {
    return LodOf(medium_, kMediumLodCells);
}

const Mesh& Mesh::LodOf(Lod& lod, int cells) const {
    if (!lod.isLookedFor) {
        // Set before the attempt, so a mesh that clustering declines is not unpacked and clustered
        // again on each call.
        lod.isLookedFor = true;
        if (std::optional<MeshData> data = CoarseMeshData(Unpack(), cells)) lod.mesh = FromData(std::move(*data));
    }
    return lod.mesh ? *lod.mesh : *this;
}

MeshId Mesh::Id() const {
    RenderSystem* system = RenderSystem::Current();
    if (!system) return kNoMesh;
    const std::uint64_t serial = system->Serial();
    if (uploadedTo_ == serial) return id_;
    // A refusal counts for one serial, so a later render system gets its own try.
    if (failedFor_ == serial) return kNoMesh;
    id_ = system->renderer().CreateMesh(Unpack());
    if (id_ == kNoMesh) {
        Log::Warning("Mesh: the renderer refused a mesh of " + std::to_string(VertexCount()) + " vertices and " +
                     std::to_string(packed_.IndexCount()) + " indices");
        failedFor_ = serial;
        return kNoMesh;
    }
    uploadedTo_ = serial;
    return id_;
}

}  // namespace hs
