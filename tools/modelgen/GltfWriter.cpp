/*
 * Turns the nodes and paints of a ModelBuilder into glTF JSON. Paints become materials first, so
 * that each primitive can look up its material by paint name. The nodes are then walked in model
 * order; each non-empty geometry is packed by Writer::Add into one shared byte buffer, and the
 * accessor numbers Add returns go into the primitive. The buffer is encoded as text last, once its
 * size is final. ModelBuilder::Finish has to run before this, since the vertex shades are read
 * here as they stand.
 */
#include "tools/modelgen/GltfWriter.hpp"

#include <cstring>

#include <nlohmann/json.hpp>

namespace hs::modelgen {

namespace {

using Json = nlohmann::json;

// These are the numeric codes glTF itself uses for component types and buffer targets. A reader
// decodes the buffer by them, so they are fixed by the format.
constexpr int kFloat = 5126;
constexpr int kUnsignedShort = 5123;
constexpr int kUnsignedInt = 5125;
constexpr int kArrayBuffer = 34962;
constexpr int kElementArrayBuffer = 34963;

// Packs three bytes into 24 bits and emits four 6-bit digits. Missing bytes count as zero and
// their digits become '=': the single byte 0x4D gives "TQ==". Empty input gives an empty string.
std::string Base64(const std::vector<unsigned char>& bytes) {
    static const char* kDigits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const unsigned a = bytes[i];
        const unsigned b = i + 1 < bytes.size() ? bytes[i + 1] : 0u;
        const unsigned c = i + 2 < bytes.size() ? bytes[i + 2] : 0u;
        const unsigned n = (a << 16) | (b << 8) | c;
        out += kDigits[(n >> 18) & 63];
        out += kDigits[(n >> 12) & 63];
        out += i + 1 < bytes.size() ? kDigits[(n >> 6) & 63] : '=';
        out += i + 2 < bytes.size() ? kDigits[n & 63] : '=';
    }
    return out;
}

// Keeps the buffer, its views and its accessors in step: one Add call appends one view and one
// accessor, so both arrays share the same numbering.
class Writer {
  public:
    // Appends `count` elements to the buffer in a view of their own, 4-byte aligned; returns the accessor.
    template <class T>
    int Add(const std::vector<T>& data, int componentType, const char* type, int target, Json extra = Json::object()) {
        while (buffer_.size() % 4 != 0) buffer_.push_back(0);
        // Taken after the padding. Three 16-bit indices take 6 bytes, for example, so the next
        // block starts at offset 8.
        const std::size_t offset = buffer_.size();
        const std::size_t bytes = data.size() * sizeof(T);
        buffer_.resize(offset + bytes);
        // The elements are copied as raw memory, so T must be trivially copyable, and the
        // little-endian order glTF requires comes from the host.
        std::memcpy(buffer_.data() + offset, data.data(), bytes);
        views_.push_back({{"buffer", 0}, {"byteOffset", offset}, {"byteLength", bytes}, {"target", target}});
        Json accessor = {{"bufferView", views_.size() - 1}, {"componentType", componentType}, {"type", type}};
        for (auto& [k, v] : extra.items()) accessor[k] = v;
        accessors_.push_back(std::move(accessor));
        return static_cast<int>(accessors_.size() - 1);
    }

    std::vector<unsigned char> buffer_;
    Json views_ = Json::array();
    Json accessors_ = Json::array();
};

}  // namespace

std::string WriteGltf(const ModelBuilder& model) {
    Writer w;
    Json materials = Json::array();
    std::map<std::string, int> materialIndex;
    bool usesUnlit = false;
    // A paint gets its material even if no geometry uses it.
    for (const auto& [name, paint] : model.paints()) {
        Json m = {{"name", name},
                  {"pbrMetallicRoughness",
                   {{"baseColorFactor", {paint.color.r, paint.color.g, paint.color.b, paint.color.a}},
                    {"metallicFactor", 0.0},
                    {"roughnessFactor", 0.85}}}};
        if (paint.isTransparent) m["alphaMode"] = "BLEND";
        if (paint.emission != glm::vec3(0.0f)) m["emissiveFactor"] = {paint.emission.r, paint.emission.g, paint.emission.b};
        if (paint.isUnlit) {
            m["extensions"] = {{"KHR_materials_unlit", Json::object()}};
            usesUnlit = true;
        }
        // Read before the push, so the size is the index this material is about to get.
        materialIndex[name] = static_cast<int>(materials.size());
        materials.push_back(std::move(m));
    }

    Json meshes = Json::array();
    Json nodes = Json::array();
    Json roots = Json::array();
    // glTF stores the links from parent to child while the model stores them from child to parent,
    // so they are inverted in a pass of their own. Node numbers stay the same in both.
    std::vector<Json> children(model.nodes().size(), Json::array());
    for (std::size_t i = 0; i < model.nodes().size(); ++i) {
        const Node& n = model.nodes()[i];
        if (n.parent >= 0) children[static_cast<std::size_t>(n.parent)].push_back(i);
        else roots.push_back(i);
    }
    for (std::size_t i = 0; i < model.nodes().size(); ++i) {
        const Node& n = model.nodes()[i];
        Json node = {{"name", n.name}};
        if (n.translation != glm::vec3(0.0f)) node["translation"] = {n.translation.x, n.translation.y, n.translation.z};
        // Left out when empty because glTF does not allow an empty children array.
        if (!children[i].empty()) node["children"] = children[i];
        Json primitives = Json::array();
        for (const auto& [paint, g] : n.geometry) {
            // Skipping here also guarantees at least one vertex below, so lo and hi end up as real
            // bounds.
            if (g.indices.empty()) continue;
            std::vector<float> positions, normals, uvs, colors;
            glm::vec3 lo(1e30f), hi(-1e30f);
            for (const Vertex& v : g.vertices) {
                positions.insert(positions.end(), {v.position.x, v.position.y, v.position.z});
                normals.insert(normals.end(), {v.normal.x, v.normal.y, v.normal.z});
                uvs.insert(uvs.end(), {v.uv.x, v.uv.y});
                // The floor shade is baked into the vertex colour. Alpha stays 1, which leaves
                // transparency to the paint's base colour.
                const glm::vec3 c = v.tint * v.shade;
                colors.insert(colors.end(), {c.r, c.g, c.b, 1.0f});
                lo = glm::min(lo, v.position);
                hi = glm::max(hi, v.position);
            }
            const auto count = g.vertices.size();
            Json attributes = {
                {"POSITION", w.Add(positions, kFloat, "VEC3", kArrayBuffer,
                                   {{"count", count}, {"min", {lo.x, lo.y, lo.z}}, {"max", {hi.x, hi.y, hi.z}}})},
                {"NORMAL", w.Add(normals, kFloat, "VEC3", kArrayBuffer, {{"count", count}})},
                {"TEXCOORD_0", w.Add(uvs, kFloat, "VEC2", kArrayBuffer, {{"count", count}})},
                {"COLOR_0", w.Add(colors, kFloat, "VEC4", kArrayBuffer, {{"count", count}})},
            };
            int indices = 0;
            // With 65535 vertices the highest index is 65534. The value 65535 itself is reserved
            // in 16-bit index data, so one more vertex switches to 32 bits.
            if (count <= 65535) {
                std::vector<std::uint16_t> small(g.indices.begin(), g.indices.end());
                indices = w.Add(small, kUnsignedShort, "SCALAR", kElementArrayBuffer, {{"count", small.size()}});
            } else {
                indices = w.Add(g.indices, kUnsignedInt, "SCALAR", kElementArrayBuffer, {{"count", g.indices.size()}});
            }
            // The lookup throws if the geometry's paint was not registered with the model.
            primitives.push_back({{"attributes", attributes}, {"indices", indices}, {"material", materialIndex.at(paint)}});
        }
        if (!primitives.empty()) {
            node["mesh"] = meshes.size();
            meshes.push_back({{"name", n.name}, {"primitives", primitives}});
        }
        nodes.push_back(std::move(node));
    }

    Json doc = {
        {"asset", {{"version", "2.0"}, {"generator", "hearthside modelgen"}}},
        {"scene", 0},
        {"scenes", {{{"name", model.rootName()}, {"nodes", roots}}}},
        {"nodes", nodes},
        {"meshes", meshes},
        {"materials", materials},
        {"accessors", w.accessors_},
        {"bufferViews", w.views_},
        {"buffers", {{{"byteLength", w.buffer_.size()},
                      {"uri", "data:application/octet-stream;base64," + Base64(w.buffer_)}}}},
    };
    if (usesUnlit) doc["extensionsUsed"] = {"KHR_materials_unlit"};
    return doc.dump(1) + "\n";
}

}  // namespace hs::modelgen
