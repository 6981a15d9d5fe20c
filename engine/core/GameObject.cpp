/*
 * Creates, looks up and destroys scene objects, leaving changes to the hierarchy, activation and
 * component attachment to Runtime. Both factories keep one order: register the object, give it a
 * scene, store it among that scene's roots, and activate it last. Ownership stays in the
 * unique_ptr lists, so the raw pointers handed out are borrowed.
 */
#include "engine/core/GameObject.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"

namespace hs {

GameObject* GameObject::Create(std::string name, Transform* parent) {
    Runtime& rt = Runtime::Get();
    auto owned = std::make_unique<GameObject>(std::move(name));
    GameObject* o = owned.get();
    rt.Register(*o);
    o->scene_ = &rt.currentScene();
    // The member starts out true. Clearing it makes the closing SetActive a real change from
    // inactive to active, made once the object has its final parent.
    o->activeSelf_ = false;
    rt.currentScene().roots_.push_back(std::move(owned));
    rt.NoteHierarchyChange();
    if (parent) rt.SetParent(*o, parent->gameObject(), nullptr, false);
    rt.SetActive(*o, true);
    return o;
}

GameObject* GameObject::CreateIn(std::string name, Scene& scene) {
    Runtime& rt = Runtime::Get();
    auto owned = std::make_unique<GameObject>(std::move(name));
    GameObject* o = owned.get();
    rt.Register(*o);
    o->scene_ = &scene;
    o->activeSelf_ = false;
    scene.roots_.push_back(std::move(owned));
    rt.NoteHierarchyChange();
    rt.SetActive(*o, true);
    return o;
}

GameObject::GameObject(std::string name) : name(std::move(name)) {}

GameObject::~GameObject() {
    // The index must not keep an object that is going away. Current is tested for null because no
    // runtime may exist by now, and the index is left alone while the runtime is tearing down.
    if (isTagIndexed_) {
        Runtime* rt = Runtime::Current();
        if (rt && !rt->isTearingDown()) rt->UnindexTag(*this);
    }
    // Children and components go first, while this object is still whole.
    children_.clear();
    components_.clear();
}

Scene* GameObject::scene() const {
    // Only a root's scene_ counts, so a child climbs to its root instead of reading its own.
    const GameObject* o = this;
    while (o->parent_) o = o->parent_;
    return o->scene_;
}

void GameObject::SetTag(std::string tag) {
    if (tag == tag_) return;
    Runtime* rt = Runtime::Current();
    // UnindexTag receives just the object, so it has to run while tag_ still holds the old name.
    // The object joins the index again only if it is active and not marked destroyed.
    if (isTagIndexed_ && rt) rt->UnindexTag(*this);
    tag_ = std::move(tag);
    if (activeInHierarchy_ && !isDestroyed_ && rt) rt->IndexTag(*this);
}

void GameObject::SetActive(bool active) {
    Runtime::Get().SetActive(*this, active);
}

Component* GameObject::AddComponent(const TypeInfo& type) {
    if (!type.create) {
        Log::Error("Component type '" + type.name + "' cannot be created.");
        return nullptr;
    }
    return AddComponent(type.create(), type);
}

Component* GameObject::AddComponent(std::unique_ptr<Component> component, const TypeInfo& type) {
    // Taken before the move, which leaves the unique_ptr empty.
    Component* raw = component.get();
    Runtime::Get().AttachComponent(*this, std::move(component), type);
    return raw;
}

Component* GameObject::GetComponentByTypeName(std::string_view typeName) const {
    for (auto& c : components_) {
        // A component marked destroyed stays in the list for a while and is passed over, so a
        // replacement of the same type can be found. The name must match exactly.
        if (!c->isDestroyed_ && c->Type().name == typeName) return c.get();
    }
    return nullptr;
}

std::string GameObject::Path() const {
    std::string path = name;
    // Built from the leaf upwards: "C" becomes "B/C", then "A/B/C".
    for (const GameObject* p = parent_; p; p = p->parent_) path = p->name + "/" + path;
    return path;
}

void DontDestroyOnLoad(GameObject* object) {
    Runtime::Get().MoveToPersistent(object);
}

void Destroy(GameObject* object) {
    if (object) Runtime::Get().MarkDestroyed(*object);
}

void Destroy(Component* component) {
    if (component) Runtime::Get().MarkDestroyed(*component);
}

GameObject* Instantiate(const GameObject& original, Transform* parent) {
    return Runtime::Get().Copy(original, parent ? parent->gameObject() : nullptr, nullptr);
}

GameObject* Instantiate(const GameObject& original, const glm::vec3& position, const glm::quat& rotation,
                        Transform* parent) {
    GameObject* copy = Instantiate(original, parent);
    // Set after the copy is under its parent, replacing the pose it was copied with.
    copy->transform().SetPosition(position);
    copy->transform().SetRotation(rotation);
    return copy;
}

}  // namespace hs
