#pragma once
// A scene object: a name, a tag, a layer, an active state, a transform, components and children. Its scene
// (or its parent) owns it; it owns its components and children. Deactivation is immediate; destruction is
// deferred to the end of the frame. Create objects through the runtime (GameObject::Create) so they are
// registered and get an id.
//
// The tag is read with tag() and changed with SetTag, so the runtime's tag index stays true: an object is
// in the index while it is active in a live scene, not marked destroyed and tagged other than "Untagged".
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Transform.hpp"

namespace hs {

class Scene;

class GameObject : public Object {
  public:
    // A new empty object at the root of the current scene (or under `parent`).
    static GameObject* Create(std::string name, Transform* parent = nullptr);
    // A new object at the root of the given scene.
    static GameObject* CreateIn(std::string name, Scene& scene);

    explicit GameObject(std::string name);
    ~GameObject() override;

    static constexpr std::string_view kUntagged = "Untagged";

    std::string name;
    int layer = 0;

    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    // The scene of the object's root.
    Scene* scene() const;

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    bool CompareTag(std::string_view t) const { return tag_ == t; }
    bool IsDestroyed() const { return isDestroyed_; }

    template <class T, class... Args>
    T* AddComponent(Args&&... args);
    // Adds a component of a registered type; null when the type cannot be made.
    Component* AddComponent(const TypeInfo& type);
    // Adds a component made elsewhere (a copy, a factory product) and runs its hooks if the object is active.
    Component* AddComponent(std::unique_ptr<Component> component, const TypeInfo& type);

    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    // The first component whose type name is `typeName`.
    Component* GetComponentByTypeName(std::string_view typeName) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
    GameObject* parent() const { return parent_; }

    // "Root/Child/Grandchild"
    std::string Path() const;

  private:
    friend class Runtime;
    friend class Transform;
    friend class Scene;

    Transform transform_{this};
    std::string tag_{kUntagged};
    Scene* scene_ = nullptr;  // set on roots only
    GameObject* parent_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<std::unique_ptr<GameObject>> children_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool isDestroyed_ = false;
    bool isTagIndexed_ = false;
};

// Marks an object's root to survive scene loads: it moves to the persistent scene.
void DontDestroyOnLoad(GameObject* object);
// Destroys an object (with its children) or a component at the end of the frame.
void Destroy(GameObject* object);
void Destroy(Component* component);
// A copy of a live object or a template with its children and components; references inside the
// original point into the copy. The copy goes under `parent`, else to the root of the current scene.
GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);
GameObject* Instantiate(const GameObject& original, const glm::vec3& position, const glm::quat& rotation,
                        Transform* parent = nullptr);

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    AddComponent(std::move(component), TypeOf<T>());
    return raw;
}

template <class T>
T* GameObject::GetComponent() const {
    for (auto& c : components_) {
        if (c->isDestroyed_) continue;
        if (auto* t = c->template As<T>()) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_) {
        if (c->isDestroyed_) continue;
        if (auto* t = c->template As<T>()) out.push_back(t);
    }
    return out;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (auto& child : children_) {
        if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !activeInHierarchy_) return out;
    for (T* t : GetComponents<T>()) out.push_back(t);
    for (auto& child : children_) {
        for (T* t : child->GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
    }
    return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parent_) {
        if (auto* t = o->GetComponent<T>()) return t;
    }
    return nullptr;
}

template <class T>
T* Component::GetComponent() const {
    return owner_ ? owner_->GetComponent<T>() : nullptr;
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return owner_ ? owner_->GetComponentInChildren<T>(includeInactive) : nullptr;
}
template <class T>
T* Component::GetComponentInParent() const {
    return owner_ ? owner_->GetComponentInParent<T>() : nullptr;
}

}  // namespace hs
