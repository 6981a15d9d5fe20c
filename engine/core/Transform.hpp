#pragma once
// Placement of a game object: position, rotation (a quaternion; Euler angles in degrees, applied Z, then X,
// then Y) and scale, local to the parent. Every game object has exactly one transform; it is part of the
// object, not a listed component.
//
// The local values change only through setters, so the transform knows when it moved:
// - the world matrix and rotation are cached and recomputed on the first read after a change of this
//   transform or of any ancestor (a change marks the subtree; an already-marked node stops the walk, since
//   its descendants are marked too);
// - changeCount() grows with every change of the world placement, including one made through a parent or a
//   re-parenting, so a system keeps the count it last synced and skips everything that did not move.
#include <cstdint>
#include <string_view>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace hs {

class GameObject;

class Transform {
  public:
    explicit Transform(GameObject* owner) : owner_(owner) {}

    GameObject* gameObject() const { return owner_; }

    const glm::vec3& localPosition() const { return localPosition_; }
    void SetLocalPosition(const glm::vec3& local);
    const glm::quat& localRotation() const { return localRotation_; }
    void SetLocalRotation(const glm::quat& local);
    const glm::vec3& localScale() const { return localScale_; }
    void SetLocalScale(const glm::vec3& local);
    // Position, rotation and scale at once, with one change.
    void SetLocal(const glm::vec3& position, const glm::quat& rotation, const glm::vec3& scale);

    // Grows whenever the world placement changes (see the header's rules); starts at 1.
    std::uint64_t changeCount() const { return changeCount_; }

    glm::vec3 position() const;
    void SetPosition(const glm::vec3& world);
    glm::quat rotation() const;
    void SetRotation(const glm::quat& world);
    glm::vec3 eulerAngles() const;
    void SetEulerAngles(const glm::vec3& degrees);
    glm::vec3 localEulerAngles() const;
    void SetLocalEulerAngles(const glm::vec3& degrees);
    glm::vec3 lossyScale() const;

    glm::vec3 forward() const;
    glm::vec3 right() const;
    glm::vec3 up() const;

    glm::mat4 LocalMatrix() const;
    const glm::mat4& LocalToWorldMatrix() const;
    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
    glm::vec3 TransformDirection(const glm::vec3& local) const;

    void Translate(const glm::vec3& delta, bool inWorldSpace = false);
    void Rotate(const glm::vec3& eulerDegrees, bool inWorldSpace = false);
    void LookAt(const glm::vec3& worldTarget, const glm::vec3& worldUp = glm::vec3(0, 1, 0));

    // Hierarchy.
    Transform* parent() const;
    // Moves the object under `parent` (null: to the root of its scene). With worldPositionStays the world
    // placement is kept; otherwise the local values are kept.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const;
    Transform* GetChild(int index) const;
    // A descendant by path of child names joined by '/', e.g. "BG/Graphics/Toggle - Low"; null when none.
    Transform* Find(std::string_view path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const Transform* ancestor) const;

    static glm::quat EulerToQuat(const glm::vec3& degrees);
    static glm::vec3 QuatToEuler(const glm::quat& q);

  private:
    friend class Runtime;
    // Marks this transform and its subtree as moved (re-parenting calls it too).
    void MarkChanged();
    void RefreshWorld() const;

    GameObject* owner_;
    glm::vec3 localPosition_ = glm::vec3(0.0f);
    glm::quat localRotation_ = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    glm::vec3 localScale_ = glm::vec3(1.0f);
    std::uint64_t changeCount_ = 1;
    mutable bool isWorldStale_ = true;
    mutable glm::mat4 world_ = glm::mat4(1.0f);
    mutable glm::quat worldRotation_ = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
};

}  // namespace hs
