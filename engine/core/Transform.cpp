/*
 * Keeps position, rotation and scale relative to the parent and derives the world matrix and
 * rotation from them on demand. A setter marks the node and its subtree stale; the next world read
 * refreshes the stale ancestors first, then the node. World setters convert their value into the
 * parent's space and go through the local setters, so change counting stays in one place. Sibling
 * order and parent links live in GameObject and Scene, and edits to them are reported to the
 * runtime.
 */
#include "engine/core/Transform.hpp"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"

namespace hs {

glm::quat Transform::EulerToQuat(const glm::vec3& degrees) {
    glm::vec3 r = glm::radians(degrees);
    glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    return qy * qx * qz;  // Z first, then X, then Y
}

// Inverse of EulerToQuat up to equivalent angles, each in 0 to 360. Since asin yields only -90 to
// 90 for x, (120, 0, 0) comes back as (60, 180, 180), which is the same rotation.
glm::vec3 Transform::QuatToEuler(const glm::quat& qIn) {
    glm::quat q = glm::normalize(qIn);
    glm::mat3 m = glm::mat3_cast(q);
    // For R = Ry * Rx * Rz: m[2][1] (row 1, col 2) = -sin(x).
    float sx = -m[2][1];
    // Rounding can push the value just past 1, where asin would return NaN.
    sx = std::clamp(sx, -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    // Within about 0.8 degrees of straight up or down, yaw and roll turn about the same axis and
    // only their combination can be recovered: (90, 50, 20) comes back as (90, 30, 0).
    if (std::abs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: fold the roll into yaw.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    glm::vec3 deg = glm::degrees(glm::vec3(x, y, z));
    for (int i = 0; i < 3; ++i) {
        if (deg[i] < 0.0f) deg[i] += 360.0f;
        // Also catches a tiny negative angle that rounds to exactly 360 when 360 is added.
        if (deg[i] >= 360.0f) deg[i] -= 360.0f;
    }
    return deg;
}

Transform* Transform::parent() const {
    return owner_->parent_ ? &owner_->parent_->transform_ : nullptr;
}

// Relies on a fresh node having only fresh ancestors, which RefreshWorld ensures by refreshing the
// parent first. Clearing the flag on a child alone would make this walk stop too early.
void Transform::MarkChanged() {
    // A stale node's subtree is stale already and its counts have grown since anyone last read it.
    if (isWorldStale_) return;
    isWorldStale_ = true;
    ++changeCount_;
    for (auto& child : owner_->children_) child->transform_.MarkChanged();
}

void Transform::SetLocalPosition(const glm::vec3& local) {
    if (local == localPosition_) return;
    localPosition_ = local;
    // MarkChanged returns at once on a stale node, so the count is raised here directly. Two moves
    // with no world read between them add 2 to this node's count.
    isWorldStale_ ? void(++changeCount_) : MarkChanged();
}

void Transform::SetLocalRotation(const glm::quat& local) {
    if (local == localRotation_) return;
    localRotation_ = local;
    isWorldStale_ ? void(++changeCount_) : MarkChanged();
}

void Transform::SetLocalScale(const glm::vec3& local) {
    if (local == localScale_) return;
    localScale_ = local;
    isWorldStale_ ? void(++changeCount_) : MarkChanged();
}

// Sets all three parts as one change, so the count grows by one rather than once per part.
void Transform::SetLocal(const glm::vec3& position, const glm::quat& rotation, const glm::vec3& scale) {
    if (position == localPosition_ && rotation == localRotation_ && scale == localScale_) return;
    localPosition_ = position;
    localRotation_ = rotation;
    localScale_ = scale;
    isWorldStale_ ? void(++changeCount_) : MarkChanged();
}

// Applies scale first, then rotation, then translation.
glm::mat4 Transform::LocalMatrix() const {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), localPosition_);
    m *= glm::mat4_cast(localRotation_);
    return glm::scale(m, localScale_);
}

void Transform::RefreshWorld() const {
    if (!isWorldStale_) return;
    if (const Transform* p = parent()) {
        // LocalToWorldMatrix refreshes the parent, so it must run before the parent's
        // worldRotation_ is read below.
        world_ = p->LocalToWorldMatrix() * LocalMatrix();
        // Rotation is composed apart from the matrix, where scale is mixed in and would distort
        // it.
        worldRotation_ = p->worldRotation_ * localRotation_;
    } else {
        world_ = LocalMatrix();
        worldRotation_ = localRotation_;
    }
    isWorldStale_ = false;
}

const glm::mat4& Transform::LocalToWorldMatrix() const {
    RefreshWorld();
    return world_;
}

glm::vec3 Transform::position() const {
    return glm::vec3(LocalToWorldMatrix()[3]);
}

void Transform::SetPosition(const glm::vec3& world) {
    Transform* p = parent();
    // Under an unrotated parent at (10, 0, 0) with scale 2, world (14, 0, 0) becomes local (2, 0,
    // 0).
    SetLocalPosition(p ? glm::vec3(glm::inverse(p->LocalToWorldMatrix()) * glm::vec4(world, 1.0f)) : world);
}

glm::quat Transform::rotation() const {
    RefreshWorld();
    return worldRotation_;
}

void Transform::SetRotation(const glm::quat& world) {
    Transform* p = parent();
    // Normalizing keeps rounding errors from building up over repeated turns.
    SetLocalRotation(p ? glm::normalize(glm::inverse(p->rotation()) * world) : glm::normalize(world));
}

glm::vec3 Transform::eulerAngles() const {
    return QuatToEuler(rotation());
}
void Transform::SetEulerAngles(const glm::vec3& degrees) {
    SetRotation(EulerToQuat(degrees));
}
glm::vec3 Transform::localEulerAngles() const {
    return QuatToEuler(localRotation_);
}
void Transform::SetLocalEulerAngles(const glm::vec3& degrees) {
    SetLocalRotation(EulerToQuat(degrees));
}

// Multiplies the scales axis by axis and ignores rotations, so it is only approximate when a
// rotated node sits under a non-uniform scale.
glm::vec3 Transform::lossyScale() const {
    glm::vec3 s = localScale_;
    for (Transform* p = parent(); p; p = p->parent()) s *= p->localScale_;
    return s;
}

glm::vec3 Transform::forward() const {
    return rotation() * glm::vec3(0, 0, 1);
}
glm::vec3 Transform::right() const {
    return rotation() * glm::vec3(1, 0, 0);
}
glm::vec3 Transform::up() const {
    return rotation() * glm::vec3(0, 1, 0);
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    return glm::vec3(LocalToWorldMatrix() * glm::vec4(local, 1.0f));
}
glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(glm::inverse(LocalToWorldMatrix()) * glm::vec4(world, 1.0f));
}
// Only turns the vector: position and scale have no effect, so its length is kept.
glm::vec3 Transform::TransformDirection(const glm::vec3& local) const {
    return rotation() * local;
}

void Transform::Translate(const glm::vec3& delta, bool inWorldSpace) {
    // A local delta is turned by the rotation but not scaled, so its length is in world units
    // either way.
    SetPosition(position() + (inWorldSpace ? delta : rotation() * delta));
}

void Transform::Rotate(const glm::vec3& eulerDegrees, bool inWorldSpace) {
    glm::quat q = EulerToQuat(eulerDegrees);
    if (inWorldSpace) {
        // Multiplying on the left turns about the world axes; on the right, as below, about the
        // object's own axes.
        SetRotation(q * rotation());
    } else {
        SetLocalRotation(glm::normalize(localRotation_ * q));
    }
}

void Transform::LookAt(const glm::vec3& worldTarget, const glm::vec3& worldUp) {
    glm::vec3 dir = worldTarget - position();
    // A target closer than about 1e-6 gives no usable direction, so the rotation stays as it is.
    if (glm::dot(dir, dir) < 1e-12f) return;
    // The left-handed form points +Z at the target, matching forward().
    SetRotation(glm::quatLookAtLH(glm::normalize(dir), worldUp));
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    Runtime::Get().SetParent(*owner_, newParent ? newParent->owner_ : nullptr, nullptr, worldPositionStays);
}

int Transform::childCount() const {
    return static_cast<int>(owner_->children_.size());
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return &owner_->children_[static_cast<size_t>(index)]->transform_;
}

// Walks one name per level: "a/b" finds child a, then b under it. An empty path returns this
// transform. Among children of the same name only the first is followed, even if the rest of the
// path exists under another.
Transform* Transform::Find(std::string_view path) const {
    const GameObject* at = owner_;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view head = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (auto& child : at->children_) {
            if (child->name == head) {
                next = child.get();
                break;
            }
        }
        if (!next) return nullptr;
        at = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<Transform*>(&at->transform_);
}

namespace {
// The list that owns the object: its parent's children, or the scene's roots when it has no
// parent. The casts make it writable for reordering.
std::vector<std::unique_ptr<GameObject>>& Siblings(GameObject* o) {
    return o->parent() ? const_cast<std::vector<std::unique_ptr<GameObject>>&>(o->parent()->children())
                       : const_cast<std::vector<std::unique_ptr<GameObject>>&>(o->scene()->roots());
}
}  // namespace

int Transform::GetSiblingIndex() const {
    auto& list = Siblings(owner_);
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].get() == owner_) return static_cast<int>(i);
    }
    return 0;
}

void Transform::SetSiblingIndex(int index) {
    auto& list = Siblings(owner_);
    int from = GetSiblingIndex();
    int to = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    if (from == to) return;
    // Ownership is taken out first, so erase removes an empty pointer and does not destroy the
    // object.
    auto owned = std::move(list[static_cast<size_t>(from)]);
    list.erase(list.begin() + from);
    // The index counts positions after the removal, so it is the final one: moving A to 2 in A B C
    // D gives B C A D.
    list.insert(list.begin() + to, std::move(owned));
    // Current() is used because Get() would create a runtime if there were none.
    if (Runtime* rt = Runtime::Current()) rt->NoteHierarchyChange();
}

void Transform::SetAsLastSibling() {
    SetSiblingIndex(static_cast<int>(Siblings(owner_).size()) - 1);
}

// Starts at this transform, so it counts as a child of itself; a null ancestor gives false.
bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->parent()) {
        if (t == ancestor) return true;
    }
    return false;
}

}  // namespace hs
