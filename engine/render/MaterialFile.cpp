/*
 * Parses JSON text into a fresh Material, checking each field's type before storing it. The first
 * fault ends the read: the error sentence is filled in and null is returned, so a half-read
 * material does not reach the caller. Fields the file leaves out keep Material's defaults.
 */
#include "engine/render/MaterialFile.hpp"

#include <cmath>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/render/Material.hpp"

namespace hs {

namespace {

using Json = nlohmann::json;

// Copies exactly count numbers to out, which must have room for them. A failure midway leaves the
// earlier elements written, so both kinds of caller here abandon the target when it returns false.
bool ReadNumbers(const Json& j, int count, float* out) {
    if (!j.is_array() || static_cast<int>(j.size()) != count) return false;
    for (int i = 0; i < count; ++i) {
        const Json& v = j[static_cast<std::size_t>(i)];
        if (!v.is_number() || !std::isfinite(v.get<double>())) return false;
        out[i] = v.get<float>();
    }
    return true;
}

}  // namespace

std::shared_ptr<Material> ReadMaterialFile(const std::string& filePath, std::string& error) {
    std::ifstream in(filePath);
    if (!in) {
        error = "material '" + filePath + "' cannot be read";
        return nullptr;
    }
    std::stringstream text;
    text << in.rdbuf();
    // Exceptions are off, so bad syntax comes back as a discarded value, tested below; the last
    // argument lets the file contain comments.
    const Json doc = Json::parse(text.str(), nullptr, false, true);
    auto refuse = [&](const std::string& why) {
        error = "material '" + filePath + "': " + why;
        return nullptr;
    };
    if (doc.is_discarded()) return refuse("malformed JSON");
    if (!doc.is_object()) return refuse("expected an object");
    auto material = std::make_shared<Material>();
    for (const auto& [key, value] : doc.items()) {
        if (key == "baseColor") {
            if (!ReadNumbers(value, 4, &material->baseColor.x)) return refuse("\"baseColor\" is not 4 numbers");
        } else if (key == "emission") {
            if (!ReadNumbers(value, 3, &material->emission.x)) return refuse("\"emission\" is not 3 numbers");
        } else if (key == "isUnlit" || key == "isTransparent" || key == "isDoubleSided") {
            if (!value.is_boolean()) return refuse("\"" + key + "\" is not true or false");
            bool& flag = key == "isUnlit" ? material->isUnlit
                         : key == "isTransparent" ? material->isTransparent
                                                  : material->isDoubleSided;
            flag = value.get<bool>();
        } else if (key == "properties") {
            if (!value.is_object()) return refuse("\"properties\" is not an object");
            for (const auto& [name, v] : value.items()) {
                glm::vec4 color(0.0f);
                // A number that fails this test goes on to ReadNumbers, which refuses it for not
                // being an array.
                if (v.is_number() && std::isfinite(v.get<double>())) {
                    material->SetFloat(name, v.get<float>());
                } else if (ReadNumbers(v, 4, &color.x)) {
                    material->SetColor(name, color);
                } else {
                    return refuse("property \"" + name + "\" is neither a number nor 4 numbers");
                }
            }
        } else {
            return refuse("unknown field \"" + key + "\"");
        }
    }
    // error is not touched on success, so callers should test the returned pointer, not the
    // string.
    return material;
}

}  // namespace hs
