/*
 * Registers two driver commands, one that casts a ray into the physics world and one that turns
 * the first-person walker towards an object. Both handlers read and check their fields first and
 * return a failure before casting or turning. Ray gathers faults from its optional fields on the
 * request and tests them together just before the cast; results go back as JSON.
 */
#include "engine/physics3d/PhysicsCommands.hpp"

#include <cmath>

#include "engine/core/Runtime.hpp"
#include "engine/driver/Driver.hpp"
#include "engine/driver/DriverJson.hpp"
#include "engine/driver/DriverRequest.hpp"
#include "engine/physics3d/Collider.hpp"
#include "engine/physics3d/FirstPersonWalker.hpp"
#include "engine/physics3d/PhysicsWorld.hpp"
#include "engine/render/Camera.hpp"

namespace hs::PhysicsCommands {
namespace {

using Json = nlohmann::json;

// A list of `n` finite numbers, or an error naming the field.
bool ReadNumbers(DriverRequest& r, const char* field, int n, float* out) {
    const Json* j = r.Field(field);
    bool ok = j && j->is_array() && static_cast<int>(j->size()) == n;
    // The flag is part of the loop condition, so the first bad element ends the reading; out may
    // then be partly written and callers must drop it.
    for (int i = 0; ok && i < n; ++i) {
        ok = (*j)[static_cast<size_t>(i)].is_number() &&
             std::isfinite((*j)[static_cast<size_t>(i)].get<double>());
        if (ok) out[i] = (*j)[static_cast<size_t>(i)].get<float>();
    }
    if (!ok) r.SetError(std::string("\"") + field + "\" must be a list of " + std::to_string(n) + " numbers");
    return ok;
}

DriverReply Ray(DriverRequest& r) {
    glm::vec3 origin(0.0f), direction(0.0f);
    if (r.Has("viewport")) {
        glm::vec2 v;
        // Writes through &v.x and on into the component that follows, which glm keeps side by
        // side.
        if (!ReadNumbers(r, "viewport", 2, &v.x)) return r.Fail();
        Camera* camera = Camera::main();
        if (!camera) return DriverReply::Fail("there is no main camera to cast a viewport ray from");
        auto ray = camera->ViewportPointToRay(v);
        origin = ray.origin;
        direction = ray.direction;
    } else if (!ReadNumbers(r, "origin", 3, &origin.x) || !ReadNumbers(r, "direction", 3, &direction.x)) {
        return r.Fail();
    }
    if (glm::length(direction) == 0.0f) return DriverReply::Fail("\"direction\" must not be zero");
    PhysicsWorld& world = PhysicsWorld::Get();
    RayQuery q;
    if (r.Has("maxDistance")) {
        auto d = r.Number("maxDistance");
        if (d && *d <= 0) r.SetError("\"maxDistance\" must be more than 0");
        if (d) q.maxDistance = static_cast<float>(*d);
    }
    if (r.Has("triggers")) {
        if (auto t = r.Bool("triggers")) q.hitTriggers = *t;
    }
    if (r.Has("layers")) {
        const Json* layers = r.Field("layers");
        std::vector<std::string> names;
        if (!layers->is_array()) r.SetError("\"layers\" must be a list of layer names");
        // A value that is not a list is replaced by an empty array here, so the loop is skipped
        // and the remaining checks still run. An empty list gives mask 0, and the ray then meets
        // nothing.
        for (const Json& n : layers->is_array() ? *layers : Json::array()) {
            if (n.is_string())
                names.push_back(n.get<std::string>());
            else
                r.SetError("\"layers\" must be a list of layer names");
        }
        std::vector<std::string> unknown;
        q.layerMask = world.GetMask(names, &unknown);
        if (!unknown.empty()) r.SetError("no layer is named \"" + unknown.front() + "\"");
    }
    if (r.failed()) return r.Fail();
    Json reply;
    auto hit = world.Raycast(origin, direction, q);
    if (!hit) {
        // A miss is still a successful reply, with "hit" present and null.
        reply["hit"] = nullptr;
    } else {
        reply["hit"] = {{"path", hit->gameObject()->Path()},
                        {"point", JsonVec3(hit->point)},
                        {"normal", JsonVec3(hit->normal)},
                        {"distance", JsonFloat(hit->distance)}};
    }
    return DriverReply::Ok(std::move(reply));
}

DriverReply Face(DriverRequest& r) {
    GameObject* target = r.Object("path");
    if (r.failed()) return r.Fail();
    auto* walker = Runtime::Get().FindObjectOfType<FirstPersonWalker>();
    if (!walker) return DriverReply::Fail("no active first-person walker can face '" + target->Path() + "'");
    // Turn first: the reply reads the angles back afterwards, yaw from the walker's transform and
    // pitch from the walker itself.
    walker->FaceTowards(AimPoint(*target));
    return DriverReply::Ok(
        {{"yaw", JsonFloat(walker->transform().eulerAngles().y)}, {"pitch", JsonFloat(walker->pitch())}});
}

}  // namespace

void RegisterDriverCommands(Driver& driver) {
    driver.AddCommand("ray", Ray);
    driver.AddCommand("face", Face);
}

}  // namespace hs::PhysicsCommands
