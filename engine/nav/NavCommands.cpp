/*
 * Registers two driver commands that answer walk-mesh questions with JSON. Each handler checks its
 * request fields first, then asks NavSystem and packs the answer. A malformed field ends in a
 * failed reply, while a question without a good answer still gets an ok reply.
 */
#include "engine/nav/NavCommands.hpp"

#include <cmath>

#include "engine/driver/Driver.hpp"
#include "engine/driver/DriverJson.hpp"
#include "engine/driver/DriverRequest.hpp"
#include "engine/nav/NavSystem.hpp"

namespace hs::NavCommands {
namespace {

using Json = nlohmann::json;

bool ReadPoint(DriverRequest& r, const char* field, glm::vec3& out) {
    const Json* j = r.Field(field);
    bool ok = j && j->is_array() && j->size() == 3;
    // Stops at the first bad element, so `out` may be partly written on failure and is for use
    // only when this returns true.
    for (size_t i = 0; ok && i < 3; ++i) {
        ok = (*j)[i].is_number() && std::isfinite((*j)[i].get<double>());
        if (ok) out[static_cast<int>(i)] = (*j)[i].get<float>();
    }
    if (!ok) r.SetError(std::string("\"") + field + "\" must be a list of 3 numbers");
    return ok;
}

const char* StatusName(NavPathStatus status) {
    switch (status) {
        case NavPathStatus::Complete:
            return "complete";
        case NavPathStatus::Partial:
            return "partial";
        case NavPathStatus::Invalid:
            return "invalid";
    }
    // Reached only by a value outside the enumerators.
    return "invalid";
}

DriverReply WalkPath(DriverRequest& r) {
    glm::vec3 from(0.0f), to(0.0f);
    // The || stops at the first bad field, so a bad "from" leaves "to" unread.
    if (!ReadPoint(r, "from", from) || !ReadPoint(r, "to", to)) return r.Fail();
    NavPath path = NavSystem::Get().CalculatePath(from, to);
    Json corners = Json::array();
    for (const glm::vec3& c : path.corners) corners.push_back(JsonVec3(c));
    return DriverReply::Ok({{"status", StatusName(path.status)}, {"corners", std::move(corners)}});
}

DriverReply WalkPoint(DriverRequest& r) {
    glm::vec3 point(0.0f);
    if (!ReadPoint(r, "point", point)) return r.Fail();
    float maxDistance = 1.0f;
    if (r.Has("maxDistance")) {
        auto d = r.Number("maxDistance");
        // The negated test rejects NaN too, which a plain d < 0 would let through. The bad value
        // is still stored, but the failed() check below returns before it is used.
        if (d && !(*d >= 0 && std::isfinite(*d))) r.SetError("\"maxDistance\" must be 0 or more");
        if (d) maxDistance = static_cast<float>(*d);
    }
    if (r.failed()) return r.Fail();
    std::optional<glm::vec3> found = NavSystem::Get().SamplePosition(point, maxDistance);
    return DriverReply::Ok({{"point", found ? JsonVec3(*found) : Json(nullptr)}});
}

}  // namespace

void RegisterDriverCommands(Driver& driver) {
    driver.AddCommand("walkpath", WalkPath);
    driver.AddCommand("walkpoint", WalkPoint);
}

}  // namespace hs::NavCommands
