#pragma once
// A triangle mesh made in code or read from a model file, shared by everything that draws it. It keeps its
// vertices on the CPU, packed (PackedMesh.hpp: 28 bytes a vertex, 16-bit indices where they fit; a level
// holds every model of the house though it draws a few rooms), and uploads them to the current render
// system's renderer on first use; like a texture it remembers which render system holds the upload and
// uploads again to a later one (tests make several). Its bounds are the box around its vertices, in its
// own space. Main thread only.
//
// Coarse() is the mesh drawn where the object covers few pixels, Medium() where it covers a middling part of
// the view (MeshLod.hpp), each made on first use; a mesh that clustering would not make much smaller is
// its own coarse or medium mesh.
#include <cstdint>
#include <memory>

#include "engine/render/PackedMesh.hpp"
#include "engine/render/PrimitiveMesh.hpp"

namespace hs {

class Mesh {
  public:
    static std::shared_ptr<Mesh> FromData(MeshData data);
    ~Mesh();
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;

    // The renderer's id, uploading first when needed; kNoMesh without a render system or when the
    // renderer refused the data.
    MeshId Id() const;
    // The vertices and triangles unpacked: a copy made on each call, for merging and reading.
    MeshData Unpack() const { return UnpackMesh(packed_); }
    const Bounds& bounds() const { return bounds_; }
    std::size_t VertexCount() const { return packed_.vertices.size(); }
    std::size_t TriangleCount() const { return packed_.IndexCount() / 3; }
    const Mesh& Coarse() const;
    const Mesh& Medium() const;

  private:
    Mesh() = default;

    PackedMesh packed_;
    Bounds bounds_;
    // A coarser version: made on first use, or the mesh itself (null) when clustering saves too little.
    struct Lod {
        std::shared_ptr<Mesh> mesh;
        bool isLookedFor = false;
    };
    const Mesh& LodOf(Lod& lod, int cells) const;
    mutable Lod coarse_;
    mutable Lod medium_;
    mutable MeshId id_ = kNoMesh;
    mutable std::uint64_t uploadedTo_ = 0;  // serial of the render system holding id_
    mutable std::uint64_t failedFor_ = 0;   // serial of the render system that refused it
};

}  // namespace hs
