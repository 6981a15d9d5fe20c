/*
 * Loads a glTF file, text or binary, into a Model in the scene's mirrored space. LoadGltfModel
 * checks the file and lets tinygltf parse it; during parsing the library calls back into the
 * functions here for file access and picture decoding, which apply the folder and size limits.
 * Builder then converts the parsed data: materials first, because meshes are grouped by material
 * slot, then the node tree from its roots down, reading a mesh when the first node names it. The
 * first fault ends the load, and its text becomes the result's error.
 */
#include "engine/render/GltfLoader.hpp"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>

#include <SDL_image.h>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/quaternion.hpp>
#include <tiny_gltf.h>

#include "engine/render/Model.hpp"
#include "engine/render/Texture.hpp"

namespace hs {

namespace fs = std::filesystem;

namespace {

// The mirror between the file's right-handed space and the scene's: x is negated.
const glm::mat4 kMirror = glm::scale(glm::mat4(1.0f), glm::vec3(-1.0f, 1.0f, 1.0f));

// Handed to the file callbacks as their user pointer, so it has to stay alive until parsing has
// ended.
struct FsGuard {
    fs::path folder;  // canonical folder of the model; external files must lie below it
    // Applies to each file read through the callback by itself, not to their sum.
    std::uintmax_t maxBytes = 0;
};

// Tells whether a file lies below the folder once links and ".." are resolved. The file need not
// exist, since the weak form of canonical accepts a missing tail. The folder must already be
// canonical, or equal places could be spelled differently and fail to match.
bool IsInside(const fs::path& folder, const std::string& file) {
    std::error_code ec;
    const fs::path canonical = fs::weakly_canonical(fs::path(file), ec);
    if (ec) return false;
    auto f = folder.begin();
    auto c = canonical.begin();
    // Whole path components are compared, not characters, so /m/carpet/a.bin is not taken to be
    // inside /m/car. With the folder /m/car, the name /m/car/../b.bin resolves to /m/b.bin and
    // fails at the third component.
    for (; f != folder.end(); ++f, ++c) {
        if (c == canonical.end() || *f != *c) return false;
    }
    return true;
}

bool GuardedFileExists(const std::string& file, void* user) {
    const auto* guard = static_cast<const FsGuard*>(user);
    std::error_code ec;
    // The overload with an error code reports a missing or unreadable file as false instead of
    // throwing.
    return IsInside(guard->folder, file) && fs::is_regular_file(file, ec);
}

// The library's own expansion runs the shell's word expansion on names from the file; names are taken as
// written instead.
std::string KeepFilePath(const std::string& file, void*) {
    return file;
}

// Reads a buffer or picture file named by the model. Messages are appended to err with a newline
// at the end, which Trimmed later relies on to pick out the first one.
bool GuardedReadWholeFile(std::vector<unsigned char>* out, std::string* err, const std::string& file,
                          void* user) {
    const auto* guard = static_cast<const FsGuard*>(user);
    if (!IsInside(guard->folder, file)) {
        if (err) *err += "the file '" + file + "' lies outside the model's folder\n";
        return false;
    }
    std::error_code ec;
    // The size is taken before anything is allocated, so a file past the limit costs no memory.
    const std::uintmax_t size = fs::file_size(file, ec);
    if (ec) {
        if (err) *err += "cannot read '" + file + "'\n";
        return false;
    }
    if (size > guard->maxBytes) {
        if (err) *err += "'" + file + "' is " + std::to_string(size) + " bytes, past the limit\n";
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    out->resize(static_cast<std::size_t>(size));
    // An empty file skips the read and succeeds with an empty buffer. A file that yields fewer
    // bytes than its measured size sets the fail state and is refused.
    if (size > 0 && !in.read(reinterpret_cast<char*>(out->data()), static_cast<std::streamsize>(size))) {
        if (err) *err += "cannot read '" + file + "'\n";
        return false;
    }
    return true;
}

// Fills the writer's place among the callbacks and fails whatever it is given.
bool WriteRefused(std::string* err, const std::string&, const std::vector<unsigned char>&, void*) {
    if (err) *err += "models are never written\n";
    return false;
}

// Picture sides from a PNG or JPEG header, so a picture too large is refused before it is decoded.
std::optional<glm::ivec2> PictureSize(const unsigned char* bytes, int size) {
    static const unsigned char kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // Both formats store their numbers with the high byte first: the bytes 1 and 0 make 256.
    auto be16 = [&](int at) { return (bytes[at] << 8) | bytes[at + 1]; };
    auto be32 = [&](int at) {
        // The top byte is shifted as unsigned because it may reach the sign bit. A side of 2^31 or
        // more comes out negative, which LoadPicture refuses along with zero.
        return static_cast<int>((static_cast<unsigned>(bytes[at]) << 24) | (bytes[at + 1] << 16) |
                                (bytes[at + 2] << 8) | bytes[at + 3]);
    };
    // After the 8 byte signature come the first chunk's length and type, 4 bytes each, so the
    // width starts at 16 and the height at 20. The 24 bytes asked for end just after the height.
    if (size >= 24 && std::memcmp(bytes, kPng, 8) == 0) return glm::ivec2(be32(16), be32(20));
    if (size >= 4 && bytes[0] == 0xFF && bytes[1] == 0xD8) {
        int at = 2;
        // Walks the segments that follow the two byte start marker. The bound keeps the bytes up
        // to at + 8, the last one a frame header needs here, inside the data.
        while (at + 9 < size) {
            if (bytes[at] != 0xFF) return std::nullopt;
            const int marker = bytes[at + 1];
            const int length = be16(at + 2);
            // The markers from C0 to CF start a frame, except C4 (Huffman tables), C8 (reserved)
            // and CC (arithmetic coding conditions), which carry no picture size.
            const bool isFrame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 &&
                                 marker != 0xCC;
            // Marker, length and one byte of sample precision come first, then the height at 5 and
            // the width at 7, hence the reversed reading order.
            if (isFrame) return glm::ivec2(be16(at + 7), be16(at + 5));
            // The length counts its own two bytes but not the marker's two: a segment at 2 with
            // length 16 is followed by one at 20.
            at += 2 + length;
        }
    }
    return std::nullopt;
}

// The library calls this for each picture, embedded or external, and takes false as a failed load.
// The user pointer is the longest side allowed. On success the image holds tightly packed RGBA, 8
// bits a channel, whatever the source format was.
bool LoadPicture(tinygltf::Image* image, const int index, std::string* err, std::string*, int, int,
                 const unsigned char* bytes, int size, void* user) {
    const int maxSide = *static_cast<const int*>(user);
    const std::string which = "images[" + std::to_string(index) + "]";
    const std::optional<glm::ivec2> sides = PictureSize(bytes, size);
    if (!sides) {
        if (err) *err += which + ": only PNG and JPEG pictures are read\n";
        return false;
    }
    // The sides come from the header alone, so this check has to stay ahead of the decoding that
    // would allocate the pixels.
    if (sides->x <= 0 || sides->y <= 0 || sides->x > maxSide || sides->y > maxSide) {
        if (err)
            *err += which + ": a picture of " + std::to_string(sides->x) + " x " + std::to_string(sides->y) +
                    " pixels is past the limit of " + std::to_string(maxSide) + "\n";
        return false;
    }
    // The 1 hands the memory stream over to SDL_image, which closes it even when decoding fails.
    SDL_Surface* loaded = IMG_Load_RW(SDL_RWFromConstMem(bytes, size), 1);
    if (loaded == nullptr) {
        if (err) *err += which + ": the picture cannot be decoded\n";
        return false;
    }
    // RGBA32 means the bytes lie in memory as R, G, B, A on any byte order, which is the layout
    // the 4 components below promise.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    // The decoded surface is released before the result is checked, so the failing path does not
    // leak it.
    SDL_FreeSurface(loaded);
    if (rgba == nullptr) {
        if (err) *err += which + ": the picture cannot be converted\n";
        return false;
    }
    image->width = rgba->w;
    image->height = rgba->h;
    image->component = 4;
    image->bits = 8;
    image->pixel_type = TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE;
    image->image.resize(static_cast<std::size_t>(rgba->w) * rgba->h * 4);
    for (int y = 0; y < rgba->h; ++y) {
        const auto* row = static_cast<const unsigned char*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch;
        // A surface row may be padded up to its pitch, so the rows are copied one by one to leave
        // the padding out.
        std::copy(row, row + rgba->w * 4, image->image.begin() + static_cast<std::ptrdiff_t>(y) * rgba->w * 4);
    }
    SDL_FreeSurface(rgba);
    return true;
}

// Gives "nodes[3] 'Wheel'" for a named element and "nodes[3]" for one without a name, so a message
// can always be traced to its place in the file.
std::string Named(const std::string& kind, int index, const std::string& name) {
    std::string text = kind + "[" + std::to_string(index) + "]";
    if (!name.empty()) text += " '" + name + "'";
    return text;
}

// Reads a model's file data into meshes; the first fault stops it and says where.
class Builder {
  public:
    // Only references are kept, so the parsed model and the limits must outlive the builder.
    Builder(const tinygltf::Model& g, const GltfLimits& limits) : g_(g), limits_(limits) {}

    // LoadGltfModel dereferences this without a check when Build returns false, so a new failing
    // path must go through Fail.
    std::optional<std::string> error;

    // Fills both lists. After false they may be partly filled and are not to be used.
    bool Build(std::vector<ModelMaterial>& materials, std::vector<ModelNode>& nodes);

  private:
    // One primitive of a file mesh after conversion: already mirrored, as a plain triangle list
    // and with normals.
    struct Primitive {
        MeshData mesh;
        int material = 0;  // index into the output materials (the file's index + 1; 0 is the default)
    };

    // Returns false so a caller can report and leave in one statement. A later fault does not
    // replace the first text.
    bool Fail(std::string text) {
        if (!error) error = std::move(text);
        return false;
    }
    // Copies an accessor into out as tightly packed floats, leaving the buffer's stride behind.
    // The element type must be one of types, and components tells how many floats make up one
    // element.
    bool ReadAccessor(int index, const std::string& where, std::vector<int> types,
                      std::vector<float>& out, int& components);
    // Copies indices of 1, 2 or 4 bytes into 32 bit ones and refuses any that is not below
    // vertexCount.
    bool ReadIndices(int index, const std::string& where, std::size_t vertexCount,
                     std::vector<std::uint32_t>& out);
    bool ReadMesh(int meshIndex, std::vector<Primitive>& out);
    bool ReadMaterials(std::vector<ModelMaterial>& out);
    // Appends the node and then its descendants depth first, so a parent stands before its
    // children in nodes and a parent index refers to an earlier entry.
    bool Visit(int nodeIndex, int parent, const glm::mat4& parentWorld, int depth, std::vector<ModelNode>& nodes);

    // Null means a fault has been recorded. Otherwise the pointer leads into ownParts_, which
    // keeps its size once Build has set it, so it stays valid while other meshes are read.
    const std::vector<ModelPart>* OwnParts(int meshIndex);

    const tinygltf::Model& g_;
    const GltfLimits& limits_;
    // Shared by all roots of one Build, so a node reached from two roots is caught as well.
    std::set<int> visited_;
    // A file's mesh read once into one mesh per material in its own space, shared by every node that
    // names it; by the file's mesh index.
    std::vector<std::optional<std::vector<ModelPart>>> ownParts_;
    // Includes the default material. It has to be set before the first OwnParts, which loops over
    // it and would otherwise produce no parts.
    std::size_t materialCount_ = 0;
    bool hasTriangles_ = false;
    // Counted once per node that uses a mesh, not once per mesh: a mesh of 100 vertices named by 5
    // nodes counts as 500.
    std::size_t vertices_ = 0;
    std::size_t triangles_ = 0;
};

bool Builder::ReadAccessor(int index, const std::string& where, std::vector<int> types,
                           std::vector<float>& out, int& components) {
    if (index < 0 || index >= static_cast<int>(g_.accessors.size()))
        return Fail(where + ": names accessor " + std::to_string(index) + ", which does not exist");
    const tinygltf::Accessor& a = g_.accessors[static_cast<std::size_t>(index)];
    const std::string at = where + " (accessors[" + std::to_string(index) + "])";
    if (a.sparse.isSparse) return Fail(at + ": sparse accessors are not read");
    if (std::find(types.begin(), types.end(), a.type) == types.end())
        return Fail(at + ": has the wrong element type");
    components = tinygltf::GetNumComponentsInType(static_cast<std::uint32_t>(a.type));
    const int componentSize = tinygltf::GetComponentSizeInBytes(static_cast<std::uint32_t>(a.componentType));
    const bool isFloat = a.componentType == TINYGLTF_COMPONENT_TYPE_FLOAT;
    // Integers are accepted only when the file marks them as normalised, because the values are
    // scaled to 0..1 below.
    const bool isNormalizedInt = a.normalized && (a.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE ||
                                                  a.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT);
    if (!isFloat && !isNormalizedInt) return Fail(at + ": only floats and normalised unsigned integers are read");
    if (a.bufferView < 0 || a.bufferView >= static_cast<int>(g_.bufferViews.size()))
        return Fail(at + ": has no buffer view");
    const tinygltf::BufferView& view = g_.bufferViews[static_cast<std::size_t>(a.bufferView)];
    if (view.buffer < 0 || view.buffer >= static_cast<int>(g_.buffers.size()))
        return Fail(at + ": its buffer view names no buffer");
    const std::vector<unsigned char>& data = g_.buffers[static_cast<std::size_t>(view.buffer)].data;
    const std::size_t element = static_cast<std::size_t>(components) * static_cast<std::size_t>(componentSize);
    // A stride of 0 in the view means the elements follow each other without a gap.
    const std::size_t stride = view.byteStride > 0 ? view.byteStride : element;
    if (stride < element) return Fail(at + ": its stride is shorter than one element");
    // This must come before the span is computed: with a count of 0, count - 1 would wrap around
    // to a huge number.
    if (a.count == 0) return Fail(at + ": has no elements");
    if (a.count > limits_.maxVertices) return Fail(at + ": has " + std::to_string(a.count) + " elements, past the limit");
    // The last element needs only its own bytes, not a full stride. Three vectors of 12 bytes at
    // stride 16 span 2 * 16 + 12 = 44 bytes.
    const std::size_t span = a.byteOffset + stride * (a.count - 1) + element;
    // First the view must fit in the buffer, then the elements in the view. The length is compared
    // with what remains after the offset, because adding the two could wrap around.
    if (view.byteOffset > data.size() || view.byteLength > data.size() - view.byteOffset || span > view.byteLength)
        return Fail(at + ": reads past the end of its buffer");
    const unsigned char* base = data.data() + view.byteOffset + a.byteOffset;
    out.resize(a.count * static_cast<std::size_t>(components));
    for (std::size_t i = 0; i < a.count; ++i) {
        const unsigned char* p = base + i * stride;
        for (int c = 0; c < components; ++c) {
            float value = 0.0f;
            if (isFloat) {
                // Copied rather than read through a float pointer, since the file's offsets need
                // not suit a float's alignment. NaN and infinity are refused here, before they can
                // spread into bounds and normals.
                std::memcpy(&value, p + c * 4, 4);
                if (!std::isfinite(value)) return Fail(at + ": holds a number that is not finite");
            } else if (a.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE) {
                // The full range maps onto 0..1: 255 becomes 1 and 51 becomes 0.2.
                value = static_cast<float>(p[c]) / 255.0f;
            } else {
                std::uint16_t v = 0;
                std::memcpy(&v, p + c * 2, 2);
                value = static_cast<float>(v) / 65535.0f;
            }
            out[i * static_cast<std::size_t>(components) + static_cast<std::size_t>(c)] = value;
        }
    }
    return true;
}

// Follows the same order of checks as ReadAccessor: the accessor, its view and its buffer must
// exist, and the count must be above zero and within the limit before anything is computed or
// allocated from it.
bool Builder::ReadIndices(int index, const std::string& where, std::size_t vertexCount,
                          std::vector<std::uint32_t>& out) {
    if (index < 0 || index >= static_cast<int>(g_.accessors.size()))
        return Fail(where + ": names index accessor " + std::to_string(index) + ", which does not exist");
    const tinygltf::Accessor& a = g_.accessors[static_cast<std::size_t>(index)];
    const std::string at = where + " (accessors[" + std::to_string(index) + "])";
    if (a.sparse.isSparse) return Fail(at + ": sparse accessors are not read");
    if (a.type != TINYGLTF_TYPE_SCALAR) return Fail(at + ": indices must be scalars");
    const int size = a.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE    ? 1
                     : a.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT ? 2
                     : a.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT   ? 4
                                                                                 : 0;
    if (size == 0) return Fail(at + ": indices must be unsigned integers");
    if (a.bufferView < 0 || a.bufferView >= static_cast<int>(g_.bufferViews.size()))
        return Fail(at + ": has no buffer view");
    const tinygltf::BufferView& view = g_.bufferViews[static_cast<std::size_t>(a.bufferView)];
    if (view.buffer < 0 || view.buffer >= static_cast<int>(g_.buffers.size()))
        return Fail(at + ": its buffer view names no buffer");
    const std::vector<unsigned char>& data = g_.buffers[static_cast<std::size_t>(view.buffer)].data;
    if (a.count == 0) return Fail(at + ": has no elements");
    // A triangle list takes three indices a triangle. For strips and fans, which need fewer, the
    // exact triangle count is checked later in Visit.
    if (a.count > 3 * limits_.maxTriangles) return Fail(at + ": has " + std::to_string(a.count) + " indices, past the limit");
    const std::size_t stride = view.byteStride > 0 ? view.byteStride : static_cast<std::size_t>(size);
    const std::size_t span = a.byteOffset + stride * (a.count - 1) + static_cast<std::size_t>(size);
    if (view.byteOffset > data.size() || view.byteLength > data.size() - view.byteOffset || span > view.byteLength)
        return Fail(at + ": reads past the end of its buffer");
    const unsigned char* base = data.data() + view.byteOffset + a.byteOffset;
    out.resize(a.count);
    for (std::size_t i = 0; i < a.count; ++i) {
        std::uint32_t v = 0;
        const unsigned char* p = base + i * stride;
        if (size == 1) v = p[0];
        // The file stores the low byte first: the bytes 1 and 2 make 513.
        if (size == 2) v = static_cast<std::uint32_t>(p[0] | (p[1] << 8));
        if (size == 4) std::memcpy(&v, p, 4);
        // Later steps such as MakeFlatNormals index the vertices without a check and rely on this
        // one.
        if (v >= vertexCount)
            return Fail(at + ": the index " + std::to_string(v) + " is past the " + std::to_string(vertexCount) +
                        " vertices");
        out[i] = v;
    }
    return true;
}

// Triangle lists from lists, strips and fans.
std::optional<std::vector<std::uint32_t>> Triangles(int mode, const std::vector<std::uint32_t>& in) {
    std::vector<std::uint32_t> out;
    if (mode == TINYGLTF_MODE_TRIANGLES) {
        // One or two indices left over at the end are dropped: 8 indices give two triangles.
        out.assign(in.begin(), in.begin() + static_cast<std::ptrdiff_t>(in.size() / 3 * 3));
    } else if (mode == TINYGLTF_MODE_TRIANGLE_STRIP) {
        // Each index after the second closes a triangle with the two before it. The winding
        // alternates along a strip, so the odd ones swap their last two corners: 0 1 2 3 gives 0 1
        // 2 and 1 3 2.
        for (std::size_t i = 2; i < in.size(); ++i) {
            const bool isOdd = (i % 2) == 1;
            out.insert(out.end(), {in[i - 2], isOdd ? in[i] : in[i - 1], isOdd ? in[i - 1] : in[i]});
        }
    } else if (mode == TINYGLTF_MODE_TRIANGLE_FAN) {
        // All triangles share the first corner: 0 1 2 3 gives 0 1 2 and 0 2 3.
        for (std::size_t i = 2; i < in.size(); ++i) out.insert(out.end(), {in[0], in[i - 1], in[i]});
    } else {
        // Points and lines have no triangles. Too few indices in a supported mode give an empty
        // list instead, which is not a fault here.
        return std::nullopt;
    }
    return out;
}

// A mesh without normals gets one normal per triangle, each corner its own vertex.
void MakeFlatNormals(MeshData& mesh) {
    MeshData flat;
    // Shared vertices are split, so the new vertex count equals the index count: a quad of 4
    // vertices and 6 indices ends with 6 vertices.
    flat.vertices.reserve(mesh.indices.size());
    for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        MeshVertex a = mesh.vertices[mesh.indices[t]];
        MeshVertex b = mesh.vertices[mesh.indices[t + 1]];
        MeshVertex c = mesh.vertices[mesh.indices[t + 2]];
        // The direction follows from the corner order, so this has to run on mirrored positions
        // with the winding already turned back; before the swap the normals would point the other
        // way.
        const glm::vec3 cross = glm::cross(b.position - a.position, c.position - a.position);
        const float length = glm::length(cross);
        // A triangle without area has no direction, and dividing by its zero length would give
        // NaN, so it gets the up vector.
        const glm::vec3 n = length > 0.0f ? cross / length : glm::vec3(0.0f, 1.0f, 0.0f);
        a.normal = b.normal = c.normal = n;
        // The corners are copies of whole vertices, so colour and texture coordinates come along
        // unchanged.
        for (const MeshVertex& v : {a, b, c}) {
            flat.indices.push_back(static_cast<std::uint32_t>(flat.vertices.size()));
            flat.vertices.push_back(v);
        }
    }
    mesh = std::move(flat);
}

// Converts each primitive of a mesh into out. The index must already be checked, as Visit does.
bool Builder::ReadMesh(int meshIndex, std::vector<Primitive>& out) {
    const tinygltf::Mesh& m = g_.meshes[static_cast<std::size_t>(meshIndex)];
    const std::string meshName = Named("meshes", meshIndex, m.name);
    for (std::size_t p = 0; p < m.primitives.size(); ++p) {
        const tinygltf::Primitive& prim = m.primitives[p];
        const std::string where = meshName + " primitives[" + std::to_string(p) + "]";
        auto attribute = [&](const char* name) {
            auto it = prim.attributes.find(name);
            return it == prim.attributes.end() ? -1 : it->second;
        };
        const int positionAccessor = attribute("POSITION");
        if (positionAccessor < 0) return Fail(where + ": has no POSITION");
        std::vector<float> positions, normals, uvs, colors;
        int components = 0;
        if (!ReadAccessor(positionAccessor, where + " POSITION", {TINYGLTF_TYPE_VEC3}, positions, components))
            return false;
        // The positions set the vertex count that the other attributes have to match.
        const std::size_t count = positions.size() / 3;
        // A missing attribute is no fault and leaves its list empty. ReadAccessor refuses
        // accessors without elements, so an empty list below always means the attribute is absent.
        auto readOptional = [&](const char* name, std::vector<int> types, std::vector<float>& values) {
            const int accessor = attribute(name);
            if (accessor < 0) return true;
            if (!ReadAccessor(accessor, where + " " + name, std::move(types), values, components)) return false;
            if (values.size() / static_cast<std::size_t>(components) != count)
                return Fail(where + " " + name + ": has a different count from POSITION");
            return true;
        };
        if (!readOptional("NORMAL", {TINYGLTF_TYPE_VEC3}, normals)) return false;
        if (!readOptional("TEXCOORD_0", {TINYGLTF_TYPE_VEC2}, uvs)) return false;
        int colorComponents = 4;
        if (attribute("COLOR_0") >= 0) {
            if (!readOptional("COLOR_0", {TINYGLTF_TYPE_VEC3, TINYGLTF_TYPE_VEC4}, colors)) return false;
            // Each read overwrites components, so the colour's count is saved right after its own
            // read; it is 3 or 4 and sets the step through colors.
            colorComponents = components;
        }

        Primitive primitive;
        MeshData& mesh = primitive.mesh;
        mesh.vertices.resize(count);
        for (std::size_t i = 0; i < count; ++i) {
            MeshVertex& v = mesh.vertices[i];
            // The mirror negates x here and in the normals; the node transforms get the matching
            // change in Visit.
            v.position = {-positions[i * 3], positions[i * 3 + 1], positions[i * 3 + 2]};
            if (!normals.empty()) v.normal = {-normals[i * 3], normals[i * 3 + 1], normals[i * 3 + 2]};
            if (!uvs.empty()) v.uv = {uvs[i * 2], 1.0f - uvs[i * 2 + 1]};  // the file's v grows downwards
            if (!colors.empty()) {
                const float* c = &colors[i * static_cast<std::size_t>(colorComponents)];
                // A colour of three components is given full alpha.
                v.color = {c[0], c[1], c[2], colorComponents == 4 ? c[3] : 1.0f};
            }
        }
        std::vector<std::uint32_t> indices;
        // Without indices the vertices are taken in their stored order, as if the indices were 0,
        // 1, 2 and so on.
        if (prim.indices >= 0) {
            if (!ReadIndices(prim.indices, where + " indices", count, indices)) return false;
        } else {
            indices.resize(count);
            for (std::size_t i = 0; i < count; ++i) indices[i] = static_cast<std::uint32_t>(i);
        }
        std::optional<std::vector<std::uint32_t>> triangles = Triangles(prim.mode, indices);
        if (!triangles) return Fail(where + ": mode " + std::to_string(prim.mode) + " is not made of triangles");
        // The mirror turns the winding; swapping two corners turns it back.
        for (std::size_t t = 0; t + 2 < triangles->size(); t += 3) std::swap((*triangles)[t + 1], (*triangles)[t + 2]);
        mesh.indices = std::move(*triangles);
        if (normals.empty()) MakeFlatNormals(mesh);
        if (prim.material >= static_cast<int>(g_.materials.size()))
            return Fail(where + ": names material " + std::to_string(prim.material) + ", which does not exist");
        // The library gives -1 for a primitive without a material, which lands on slot 0, the
        // default.
        primitive.material = prim.material + 1;
        out.push_back(std::move(primitive));
    }
    return true;
}

bool Builder::ReadMaterials(std::vector<ModelMaterial>& out) {
    // Slot 0 is the default material, so the file's material i goes to slot i + 1, the same shift
    // ReadMesh applies.
    out.resize(g_.materials.size() + 1);
    out[0].name = "default";
    // One place per picture in the file, filled on first use, so materials that name the same
    // picture share one texture.
    std::vector<std::shared_ptr<Texture>> pictures(g_.images.size());
    for (std::size_t i = 0; i < g_.materials.size(); ++i) {
        const tinygltf::Material& m = g_.materials[i];
        const std::string where = Named("materials", static_cast<int>(i), m.name);
        ModelMaterial& slot = out[i + 1];
        slot.name = m.name;
        const std::vector<double>& factor = m.pbrMetallicRoughness.baseColorFactor;
        if (factor.size() == 4)
            slot.material.baseColor = glm::vec4(static_cast<float>(factor[0]), static_cast<float>(factor[1]),
                                                static_cast<float>(factor[2]), static_cast<float>(factor[3]));
        if (m.emissiveFactor.size() == 3)
            slot.material.emission = glm::vec3(static_cast<float>(m.emissiveFactor[0]),
                                               static_cast<float>(m.emissiveFactor[1]),
                                               static_cast<float>(m.emissiveFactor[2]));
        // Only blending counts as transparent; the file's other alpha modes, OPAQUE and MASK,
        // leave this false.
        slot.material.isTransparent = m.alphaMode == "BLEND";
        slot.material.isDoubleSided = m.doubleSided;
        slot.material.isUnlit = m.extensions.count("KHR_materials_unlit") > 0;
        const int textureIndex = m.pbrMetallicRoughness.baseColorTexture.index;
        // A material without a base colour texture is complete at this point and keeps an empty
        // texture.
        if (textureIndex < 0) continue;
        if (textureIndex >= static_cast<int>(g_.textures.size()))
            return Fail(where + ": names texture " + std::to_string(textureIndex) + ", which does not exist");
        // A material names a texture, which in turn names the picture; both steps are checked
        // because the indices come from the file.
        const int source = g_.textures[static_cast<std::size_t>(textureIndex)].source;
        if (source < 0 || source >= static_cast<int>(g_.images.size()))
            return Fail(where + ": its texture names no picture");
        std::shared_ptr<Texture>& picture = pictures[static_cast<std::size_t>(source)];
        if (!picture) {
            const tinygltf::Image& image = g_.images[static_cast<std::size_t>(source)];
            picture = Texture::FromPixels(image.width, image.height, image.image,
                                          {.isSmooth = true, .isRepeating = true});
            if (!picture) return Fail(Named("images", source, image.name) + ": the picture has no pixels");
        }
        slot.texture = picture;
    }
    return true;
}

bool Builder::Visit(int nodeIndex, int parent, const glm::mat4& parentWorld, int depth,
                    std::vector<ModelNode>& nodes) {
    if (nodeIndex < 0 || nodeIndex >= static_cast<int>(g_.nodes.size()))
        return Fail("a node list names node " + std::to_string(nodeIndex) + ", which does not exist");
    const tinygltf::Node& n = g_.nodes[static_cast<std::size_t>(nodeIndex)];
    const std::string where = Named("nodes", nodeIndex, n.name);
    // The node is marked before its children are visited, so a cycle is stopped at its second
    // arrival instead of recursing without end.
    if (!visited_.insert(nodeIndex).second) return Fail(where + ": is reached twice (a node has two parents or is its own ancestor)");
    // Roots have depth 0, so a limit of 2 admits three levels. This bounds the recursion of Visit.
    if (depth > limits_.maxNodeDepth) return Fail(where + ": the node tree is deeper than " + std::to_string(limits_.maxNodeDepth));

    glm::mat4 local(1.0f);
    if (n.matrix.size() == 16) {
        // Both the file and glm store matrices by column, so element c * 4 + r goes to column c,
        // row r, and the translation sits in elements 12 to 14.
        for (int c = 0; c < 4; ++c)
            for (int r = 0; r < 4; ++r) local[c][r] = static_cast<float>(n.matrix[static_cast<std::size_t>(c * 4 + r)]);
    } else {
        glm::vec3 t(0.0f), s(1.0f);
        glm::quat q(1.0f, 0.0f, 0.0f, 0.0f);
        if (n.translation.size() == 3) t = {n.translation[0], n.translation[1], n.translation[2]};
        if (n.scale.size() == 3) s = {n.scale[0], n.scale[1], n.scale[2]};
        // The file orders a rotation x, y, z, w, while this constructor takes w first.
        if (n.rotation.size() == 4) q = glm::quat(static_cast<float>(n.rotation[3]), static_cast<float>(n.rotation[0]),
                                                  static_cast<float>(n.rotation[1]), static_cast<float>(n.rotation[2]));
        // Read from right to left: a point is scaled, then rotated, then moved.
        local = glm::translate(glm::mat4(1.0f), t) * glm::mat4_cast(glm::normalize(q)) * glm::scale(glm::mat4(1.0f), s);
    }
    // Checked after the conversion from double, since a number too large for a float turns into
    // infinity only then.
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            if (!std::isfinite(local[c][r])) return Fail(where + ": its transform holds a number that is not finite");
    // Vertices are already mirrored, so the transform undoes the mirror, applies the file's matrix
    // and mirrors again. A move by (2, 0, 0) becomes (-2, 0, 0). Between parent and child the
    // inner mirrors cancel, so the mirrored locals can be multiplied as they are.
    local = kMirror * local * kMirror;

    ModelNode node;
    node.name = n.name;
    node.parent = parent;
    node.local = local;
    node.world = parentWorld * local;
    if (n.mesh >= 0) {
        if (n.mesh >= static_cast<int>(g_.meshes.size()))
            return Fail(where + ": names mesh " + std::to_string(n.mesh) + ", which does not exist");
        const std::vector<ModelPart>* parts = OwnParts(n.mesh);
        if (!parts) return false;
        for (const ModelPart& part : *parts) {
            // A cached mesh is counted again for each node that uses it, so a small file cannot
            // exceed the limits by repeating one mesh.
            vertices_ += part.mesh->VertexCount();
            triangles_ += part.mesh->TriangleCount();
            if (vertices_ > limits_.maxVertices)
                return Fail(where + ": the model has more than " + std::to_string(limits_.maxVertices) + " vertices");
            if (triangles_ > limits_.maxTriangles)
                return Fail(where + ": the model has more than " + std::to_string(limits_.maxTriangles) + " triangles");
            // The bounds stay in the node's own space; the world transform is not applied to them.
            node.own.bounds.Add(part.mesh->bounds());
            node.own.parts.push_back(part);
            hasTriangles_ = true;
        }
    }
    // Taken before the push, this is the index the node is about to get, and the children store it
    // as their parent.
    const int self = static_cast<int>(nodes.size());
    // Copied because node is moved from on the next line, and a reference into nodes could dangle
    // when the recursion makes the list grow.
    const glm::mat4 world = node.world;
    nodes.push_back(std::move(node));
    for (int child : n.children) {
        if (!Visit(child, self, world, depth + 1, nodes)) return false;
    }
    return true;
}

// The file's mesh as one mesh per material (in material order), each holding exactly its vertices.
const std::vector<ModelPart>* Builder::OwnParts(int meshIndex) {
    auto& cached = ownParts_[static_cast<std::size_t>(meshIndex)];
    // Nodes that share a mesh get the same parts, so its data is read and its Mesh objects are
    // built once.
    if (cached) return &*cached;
    std::vector<Primitive> primitives;
    if (!ReadMesh(meshIndex, primitives)) return nullptr;
    std::vector<ModelPart> parts;
    // Primitives with the same material are merged into one part. The first pass sums their sizes
    // for the reservation, the second copies them.
    for (std::size_t m = 0; m < materialCount_; ++m) {
        std::size_t vertexCount = 0, indexCount = 0;
        for (const Primitive& p : primitives) {
            if (static_cast<std::size_t>(p.material) != m) continue;
            vertexCount += p.mesh.vertices.size();
            indexCount += p.mesh.indices.size();
        }
        // A material this mesh does not use, or uses only without triangles, gets no part.
        if (indexCount == 0) continue;
        MeshData data;
        data.vertices.reserve(vertexCount);
        data.indices.reserve(indexCount);
        for (const Primitive& p : primitives) {
            if (static_cast<std::size_t>(p.material) != m) continue;
            // Indices count from the start of their own primitive and are shifted by the vertices
            // already merged: after a first primitive of 4 vertices, index 0 of the second becomes
            // 4.
            const auto base = static_cast<std::uint32_t>(data.vertices.size());
            data.vertices.insert(data.vertices.end(), p.mesh.vertices.begin(), p.mesh.vertices.end());
            for (std::uint32_t i : p.mesh.indices) data.indices.push_back(base + i);
        }
        parts.push_back({Mesh::FromData(std::move(data)), static_cast<int>(m)});
    }
    // Stored only once the whole mesh has been read, so a failed read leaves no half-built entry
    // behind.
    cached = std::move(parts);
    return &*cached;
}

bool Builder::Build(std::vector<ModelMaterial>& materials, std::vector<ModelNode>& nodes) {
    // Has to come first: it fixes the number of slots that OwnParts groups by.
    if (!ReadMaterials(materials)) return false;
    materialCount_ = materials.size();
    ownParts_.assign(g_.meshes.size(), std::nullopt);
    std::vector<int> roots;
    // The default scene is used if the file names one, else the first scene; -1 means the file has
    // no scenes at all.
    const int sceneIndex = g_.defaultScene >= 0 ? g_.defaultScene : (g_.scenes.empty() ? -1 : 0);
    if (sceneIndex >= static_cast<int>(g_.scenes.size())) return Fail("the default scene does not exist");
    if (sceneIndex >= 0) {
        roots = g_.scenes[static_cast<std::size_t>(sceneIndex)].nodes;
    } else {
        // Without a scene, the roots are the nodes that no child list names. A child index out of
        // range is passed over here and reported by Visit when its parent is reached.
        std::vector<bool> isChild(g_.nodes.size(), false);
        for (const tinygltf::Node& n : g_.nodes)
            for (int c : n.children)
                if (c >= 0 && c < static_cast<int>(isChild.size())) isChild[static_cast<std::size_t>(c)] = true;
        for (std::size_t i = 0; i < g_.nodes.size(); ++i)
            if (!isChild[i]) roots.push_back(static_cast<int>(i));
    }
    for (int root : roots) {
        if (!Visit(root, -1, glm::mat4(1.0f), 0, nodes)) return false;
    }
    // A tree of empty nodes, or of meshes too short to form a triangle, is refused rather than
    // returned as an empty model.
    if (!hasTriangles_) return Fail("the model has no triangles");
    return true;
}

// Reduces the library's collected messages to the first line: "a\nb\n" becomes "a". The end is
// trimmed first, so a single message keeps its whole text without the newline.
std::string Trimmed(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
    const std::size_t newline = text.find('\n');
    if (newline != std::string::npos) text = text.substr(0, newline);
    return text;
}

}  // namespace

// Returns either a model or an error text that names the file. The size is checked before the
// library opens the file, so a file past the limit is not read.
GltfResult LoadGltfModel(const std::string& filePath, const GltfLimits& limits) {
    GltfResult result;
    auto refuse = [&](const std::string& text) {
        result.error = "model '" + filePath + "': " + text;
        return result;
    };
    std::error_code ec;
    if (!fs::is_regular_file(filePath, ec)) return refuse("not a file");
    const std::uintmax_t size = fs::file_size(filePath, ec);
    if (ec) return refuse("cannot be read");
    if (size > limits.maxFileBytes)
        return refuse("the file is " + std::to_string(size) + " bytes, past the limit of " +
                      std::to_string(limits.maxFileBytes));

    // The guard and maxSide are reached through raw pointers during parsing, so both are locals
    // that live until the function returns. The folder is made canonical here because IsInside
    // resolves only the file's side.
    FsGuard guard{fs::weakly_canonical(fs::path(filePath).parent_path(), ec), limits.maxFileBytes};
    tinygltf::TinyGLTF loader;
    loader.SetFsCallbacks({GuardedFileExists, KeepFilePath, GuardedReadWholeFile, WriteRefused, &guard});
    int maxSide = limits.maxImageSide;
    loader.SetImageLoader(LoadPicture, &maxSide);
    tinygltf::Model g;
    std::string error, warning;
    // The extension alone picks the parser: .glb is read as binary, anything else as JSON text.
    const bool isBinary = fs::path(filePath).extension() == ".glb";
    const bool isRead = isBinary ? loader.LoadBinaryFromFile(&g, &error, &warning, filePath)
                                 : loader.LoadASCIIFromFile(&g, &error, &warning, filePath);
    // The callbacks put their reasons into error, so a refused file or picture is reported in its
    // own words; the general text is used only when there are none.
    if (!isRead) return refuse(error.empty() ? "the file does not parse as glTF" : Trimmed(error));

    std::vector<ModelMaterial> materials;
    std::vector<ModelNode> nodes;
    // The builder refers to g, which therefore has to stay in place until Build is done.
    Builder builder(g, limits);
    if (!builder.Build(materials, nodes)) return refuse(*builder.error);
    result.model = std::make_shared<Model>(filePath, std::move(materials), ModelView{}, std::move(nodes));
    return result;
}

}  // namespace hs
