/*
 * Owns the scenes and the object table, and carries game objects and components through their life
 * cycle one frame at a time. RunFrame advances the clocks and then runs the phases in a fixed
 * order. Refresh spreads activation down the hierarchy, which wakes, enables and disables
 * components and moves them in and out of the update lists. Destruction is normally only marked
 * and then carried out by DestroyMarked late in the frame, while ids of slot and generation let
 * other code notice that an object is gone.
 */
#include "engine/core/Runtime.hpp"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/core/Assert.hpp"
#include "engine/core/InvokeQueue.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/RoutineScheduler.hpp"

namespace hs {
namespace {

// Caps how far game time moves in one frame: after a 2 second stall deltaTime is 1/3 times
// timeScale, while unscaledDeltaTime still reports 2.
constexpr float kMaxDeltaTime = 1.0f / 3.0f;
constexpr int kMaxFixedStepsPerFrame = 10;

}  // namespace

Object* ResolveObject(ObjectId id) {
    Runtime* rt = Runtime::Current();
    return rt ? rt->Resolve(id) : nullptr;
}

Object::~Object() {
    Runtime* rt = Runtime::Current();
    // An empty id means the object was never registered or has already left the table. During
    // teardown the whole table goes away, so single entries are not released.
    if (!id_.IsEmpty() && rt && !rt->isTearingDown()) rt->Unregister(*this);
}

Runtime& Runtime::Create() {
    instance_ = new Runtime();
    return *instance_;
}

void Runtime::Reset() {
    if (instance_) {
        Runtime* old = instance_;
        // Raised before anything is freed, so objects that die with the old runtime skip
        // Unregister.
        old->tearingDown_ = true;
        old->routines_->Clear();
        delete old;
    }
    instance_ = nullptr;
    Get();
}

Runtime::Runtime()
    : clock_(std::make_unique<FixedClock>()),
      persistent_(std::make_unique<Scene>(-1, "DontDestroyOnLoad", true)),
      current_(std::make_unique<Scene>(-1, "Untitled", true)),
      templates_(std::make_unique<Scene>(-2, "Templates", false)),
      invokes_(std::make_unique<InvokeQueue>()),
      routines_(std::make_unique<RoutineScheduler>()) {
    serial_ = ++lastSerial_;
    slots_.resize(1);  // slot 0 is the empty id
    // The first frame measures its delta from this reading rather than from zero.
    time.unscaledNow = clock_->Now();
}

Runtime::~Runtime() {
    tearingDown_ = true;
    // Routine frames go first, while the components their locals may refer to still exist. The
    // scenes follow in an explicit order instead of the order of member declaration.
    routines_->Clear();
    current_.reset();
    persistent_.reset();
    templates_.reset();
    while (!owned_.empty()) owned_.pop_back();
    services_ = {};
}

void Runtime::SetClock(std::unique_ptr<Clock> clock) {
    clock_ = std::move(clock);
    // Rebases on the new clock. Without this, switching from a clock reading 5 to one reading 100
    // would make the next frame 95 seconds long.
    time.unscaledNow = clock_->Now();
}

// ---- object table ----------------------------------------------------------------------------------------

namespace {

// Generations come from one counter for the whole process, so a handle kept from a runtime that was reset
// can never name an object of the next one (which hands out the same slots again).
uint32_t NextGeneration() {
    static std::atomic<uint32_t> last{0};
    uint32_t g = ++last;
    // When the counter wraps round to 0 the next value is taken, so no slot gets generation 0.
    return g != 0 ? g : ++last;
}

}  // namespace

void Runtime::Register(Object& object) {
    uint32_t slot;
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        slot = static_cast<uint32_t>(slots_.size());
        slots_.push_back({nullptr, NextGeneration()});
    }
    // A reused slot already received a fresh generation in Unregister, so only a brand new slot
    // draws one above.
    slots_[slot].object = &object;
    object.id_ = ObjectId{slot, slots_[slot].generation};
    ++liveCount_;
}

void Runtime::Unregister(Object& object) {
    ObjectId id = object.id_;
    const bool isOurs = !id.IsEmpty() && id.slot < slots_.size() && slots_[id.slot].generation == id.generation &&
                        slots_[id.slot].object == &object;
    HS_ASSERT(isOurs, "an object leaves the table under an id the table did not give it");
    // Returning here keeps a wrong id from clearing a slot that belongs to another object.
    if (!isOurs) return;
    slots_[id.slot].object = nullptr;
    // The generation changes on release, not on reuse, so old ids stop resolving at once and stay
    // dead when the slot is handed out again.
    slots_[id.slot].generation = NextGeneration();
    freeSlots_.push_back(id.slot);
    object.id_ = {};
    --liveCount_;
}

Object* Runtime::Resolve(ObjectId id) const {
    if (id.slot == 0 || id.slot >= slots_.size()) return nullptr;
    const Slot& s = slots_[id.slot];
    return s.generation == id.generation ? s.object : nullptr;
}

// ---- activation ------------------------------------------------------------------------------------------

void Runtime::Refresh(GameObject& object) {
    // A child follows its parent's effective state, a root follows its scene. Only a difference
    // from the current state triggers work, so repeated calls do nothing.
    bool should = object.activeSelf_ && !object.isDestroyed_ &&
                  (object.parent_ ? object.parent_->activeInHierarchy_ : IsLiveScene(object.scene_));
    if (should && !object.activeInHierarchy_) Activate(object);
    if (!should && object.activeInHierarchy_) Deactivate(object);
}

void Runtime::Activate(GameObject& object) {
    object.activeInHierarchy_ = true;
    IndexTag(object);
    // Indexes and rereads the size each time because Awake and OnEnable may add components. One
    // added that way is already woken by AttachComponent, and the flags below keep it from being
    // woken or enabled twice. The loop also ends if a callback deactivates the object.
    for (size_t i = 0; i < object.components_.size() && object.activeInHierarchy_; ++i) {
        Component* c = object.components_[i].get();
        if (c->isDestroyed_) continue;
        if (!c->isAwake_) {
            c->isAwake_ = true;
            c->Awake();
        }
        if (object.activeInHierarchy_ && c->enabled_ && !c->isEnabledActive_ && !c->isDestroyed_)
            EnableComponent(*c);
    }
    // Callbacks may change the child list, so a copy is walked, and a child that has since moved
    // to another parent is skipped.
    std::vector<GameObject*> children;
    children.reserve(object.children_.size());
    for (auto& child : object.children_) children.push_back(child.get());
    for (GameObject* child : children) {
        if (!object.activeInHierarchy_) break;
        if (child->parent_ == &object) Refresh(*child);
    }
}

void Runtime::Deactivate(GameObject& object) {
    // Cleared before the callbacks, so OnDisable sees the object as inactive. The children's
    // activeSelf_ is left alone, which lets them come back when this object is activated again.
    object.activeInHierarchy_ = false;
    UnindexTag(object);
    for (size_t i = 0; i < object.components_.size(); ++i) {
        Component* c = object.components_[i].get();
        DisableComponent(*c);
        // Routines stop when the object goes inactive, even those of a component that was already
        // disabled. Disabling a component on its own leaves its routines running.
        routines_->StopAll(*c);
    }
    std::vector<GameObject*> children;
    for (auto& child : object.children_) children.push_back(child.get());
    for (GameObject* child : children) {
        if (child->parent_ == &object && child->activeInHierarchy_) Deactivate(*child);
    }
}

void Runtime::EnableComponent(Component& c) {
    // Set before OnEnable so that a component disabling itself there passes through
    // DisableComponent; the check after the call then sees the cleared flag and stops.
    c.isEnabledActive_ = true;
    c.OnEnable();
    if (!c.isEnabledActive_) return;
    // A component that has not started yet stays out of the update lists until RunStarts has
    // called Start. The pending flag keeps it from being queued twice when it is toggled off and
    // on before that.
    if (!c.isStarted_) {
        if (!c.isStartPending_) {
            c.isStartPending_ = true;
            pendingStarts_.push_back(&c);
        }
        return;
    }
    if (c.type_->hasUpdate) Track(updaters_, c.updateSlot_, &c);
    if (c.type_->hasLateUpdate) Track(lateUpdaters_, c.lateSlot_, &c);
    if (c.type_->hasFixedUpdate) Track(fixedUpdaters_, c.fixedSlot_, &c);
}

void Runtime::DisableComponent(Component& c) {
    if (!c.isEnabledActive_) return;
    // Cleared before OnDisable, so a nested call made from the callback returns at once.
    c.isEnabledActive_ = false;
    Untrack(updaters_, c.updateSlot_);
    Untrack(lateUpdaters_, c.lateSlot_);
    Untrack(fixedUpdaters_, c.fixedSlot_);
    c.OnDisable();
}

void Runtime::SetActive(GameObject& object, bool active) {
    if (object.activeSelf_ == active) return;
    object.activeSelf_ = active;
    Refresh(object);
}

void Runtime::SetComponentEnabled(Component& c, bool enabled) {
    if (c.enabled_ == enabled) return;
    c.enabled_ = enabled;
    // On an inactive object only the flag is stored; Activate reads it later.
    if (!c.owner_ || !c.owner_->activeInHierarchy_ || c.isDestroyed_) return;
    if (enabled) {
        // Happens when an earlier component's callback enables this one while Activate has not
        // reached it yet: the object already counts as active, but this component has not been
        // woken.
        if (!c.isAwake_) {
            c.isAwake_ = true;
            c.Awake();
        }
        // Awake may have changed enabled_ or enabled the component itself, so both flags are read
        // again.
        if (c.enabled_ && !c.isEnabledActive_) EnableComponent(c);
    } else {
        DisableComponent(c);
    }
}

void Runtime::Track(std::vector<Component*>& list, int32_t& slot, Component* c) {
    // A slot of -1 means the component is not in this list; any other value is its index there, so
    // a second call adds no duplicate.
    if (slot >= 0) return;
    slot = static_cast<int32_t>(list.size());
    list.push_back(c);
}

void Runtime::Untrack(std::vector<Component*>& list, int32_t& slot) {
    if (slot < 0) return;
    list[static_cast<size_t>(slot)] =
        nullptr;  // compacted at the end of the frame, so iteration stays stable
    slot = -1;
    ++holes_;
}

void Runtime::CompactAll() {
    if (holes_ == 0) return;
    Compact(updaters_, &Component::updateSlot_);
    Compact(lateUpdaters_, &Component::lateSlot_);
    Compact(fixedUpdaters_, &Component::fixedSlot_);
    holes_ = 0;
}

void Runtime::Compact(std::vector<Component*>& list, int32_t Component::*slot) {
    size_t out = 0;
    for (size_t i = 0; i < list.size(); ++i) {
        Component* c = list[i];
        if (!c) continue;
        // The stored index must move with the component, because Untrack clears whatever entry it
        // names. With [A, null, C], C moves to index 1 and its slot changes from 2 to 1. The order
        // of the remaining components is kept.
        c->*slot = static_cast<int32_t>(out);
        list[out++] = c;
    }
    list.resize(out);
}

// ---- components and hierarchy ----------------------------------------------------------------------------

void Runtime::AttachComponent(GameObject& owner, std::unique_ptr<Component> component, const TypeInfo& type) {
    Component* c = component.get();
    c->owner_ = &owner;
    c->type_ = &type;
    // True only when the registered type is the component's actual class, not a base of it;
    // without a cppType it stays false.
    c->isTypeExact_ = type.cppType && *type.cppType == typeid(*c);
    Register(*c);
    owner.components_.push_back(std::move(component));
    // On an inactive object Awake is left to Activate.
    if (!owner.activeInHierarchy_) return;
    c->isAwake_ = true;
    c->Awake();
    // Awake may have deactivated the object, or disabled, destroyed or already enabled the
    // component, so each of these is checked again.
    if (owner.activeInHierarchy_ && c->enabled_ && !c->isDestroyed_ && !c->isEnabledActive_)
        EnableComponent(*c);
}

void Runtime::SetParent(GameObject& child, GameObject* parent, Scene* sceneIfRoot, bool worldPositionStays) {
    // The walk starts at the new parent itself, so making an object its own parent is refused too.
    for (GameObject* p = parent; p; p = p->parent_) {
        if (p == &child) {
            Log::Warning("Cannot make '" + child.name + "' a child of its own descendant.");
            return;
        }
    }
    if (!parent && !sceneIfRoot) sceneIfRoot = current_.get();
    if (child.parent_ == parent && (parent || child.scene_ == sceneIfRoot)) return;

    // The world pose depends on the current parent, so it is read before the link changes.
    glm::vec3 worldPos = child.transform_.position();
    glm::quat worldRot = child.transform_.rotation();
    glm::vec3 worldScale = child.transform_.lossyScale();

    auto& from = child.parent_ ? child.parent_->children_ : child.scene_->roots_;
    auto it = std::find_if(from.begin(), from.end(), [&](auto& p) { return p.get() == &child; });
    HS_ASSERT(it != from.end(), "an object is missing from its parent's or scene's list");
    if (it == from.end()) return;
    // Ownership is taken out before the erase; erasing a filled pointer would destroy the child.
    std::unique_ptr<GameObject> owned = std::move(*it);
    from.erase(it);

    child.parent_ = parent;
    // Only roots carry a scene. Other code picks the owning list by parent_ first and scene_
    // otherwise, so the two must change together.
    child.scene_ = parent ? nullptr : sceneIfRoot;
    (parent ? parent->children_ : sceneIfRoot->roots_).push_back(std::move(owned));

    if (worldPositionStays) {
        child.transform_.SetPosition(worldPos);
        child.transform_.SetRotation(worldRot);
        // Divides by the size of the parent's scale and puts its sign back: world scale 6 under a
        // parent of -2 gives 6 / 2 * -1 = -3. A zero parent scale is treated as 1e-6 with a
        // positive sign, which avoids dividing by zero.
        glm::vec3 parentScale = parent ? parent->transform_.lossyScale() : glm::vec3(1.0f);
        child.transform_.SetLocalScale(worldScale / glm::max(glm::abs(parentScale), glm::vec3(1e-6f)) *
                                       glm::sign(parentScale + glm::vec3(1e-12f)));
    }
    child.transform_.MarkChanged();
    ++hierarchyVersion_;
    // The new parent or scene may differ in activity, so the move can wake the child or put it to
    // sleep.
    Refresh(child);
}

void Runtime::MoveToPersistent(GameObject* root) {
    if (!root) return;
    if (root->parent_) {
        Log::Warning("DontDestroyOnLoad only works for root GameObjects or components on root GameObjects.");
        return;
    }
    if (root->scene_ == persistent_.get()) return;
    SetParent(*root, nullptr, persistent_.get(), true);
}

void Runtime::MarkDestroyed(GameObject& object) {
    if (object.isDestroyed_) return;
    object.isDestroyed_ = true;
    // Lookups by tag stop finding the object now, although it stays in the hierarchy until
    // DestroyMarked runs.
    UnindexTag(object);
    // An id is stored, not a pointer: if the object is freed earlier, for instance along with its
    // parent, the id no longer resolves and is skipped.
    destroyedObjects_.push_back(object.Id());
}

void Runtime::MarkDestroyed(Component& c) {
    if (c.isDestroyed_) return;
    c.isDestroyed_ = true;
    destroyedComponents_.push_back(c.Id());
}

void Runtime::ForgetPendingStart(Component& c) {
    if (!c.isStartPending_) return;
    c.isStartPending_ = false;
    // pendingStarts_ holds raw pointers, so a component has to be taken out before it is freed.
    pendingStarts_.erase(std::remove(pendingStarts_.begin(), pendingStarts_.end(), &c), pendingStarts_.end());
}

void Runtime::DestroyComponentNow(Component& c) {
    DisableComponent(c);
    ForgetPendingStart(c);
    routines_->StopAll(c);
    // OnDestroy is called only on a component that has been woken. The erase below frees it, so c
    // must not be used after that.
    if (c.isAwake_) c.OnDestroy();
    GameObject* owner = c.owner_;
    auto& list = owner->components_;
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &c; });
    HS_ASSERT(it != list.end(), "a component is missing from its object's list");
    if (it != list.end()) list.erase(it);
}

void Runtime::DestroyNow(GameObject& object) {
    if (object.activeInHierarchy_) Deactivate(object);
    // OnDestroy for the whole hierarchy before anything of it is freed.
    std::vector<GameObject*> subtree{&object};
    // The list grows while it is walked, which puts every parent ahead of its children.
    for (size_t i = 0; i < subtree.size(); ++i) {
        for (auto& child : subtree[i]->children_) subtree.push_back(child.get());
    }
    for (GameObject* o : subtree) {
        o->isDestroyed_ = true;
        for (auto& c : o->components_) {
            c->isDestroyed_ = true;
            ForgetPendingStart(*c);
            routines_->StopAll(*c);
            if (c->isAwake_) {
                // Cleared first, so a destruction nested inside OnDestroy does not call it a
                // second time.
                c->isAwake_ = false;
                c->OnDestroy();
            }
        }
    }
    auto& from = object.parent_ ? object.parent_->children_ : object.scene_->roots_;
    auto it = std::find_if(from.begin(), from.end(), [&](auto& p) { return p.get() == &object; });
    HS_ASSERT(it != from.end(), "a destroyed object is missing from its parent's or scene's list");
    ++hierarchyVersion_;
    if (it != from.end()) from.erase(it);  // frees the hierarchy; each object leaves the table as it goes
}

void Runtime::DestroyMarked() {
    // OnDestroy may destroy more; keep going until nothing is marked.
    for (int round = 0; round < 16 && (!destroyedObjects_.empty() || !destroyedComponents_.empty());
         ++round) {
        // Marks made during this round land in the emptied lists and are taken by the next one.
        // Whatever is left after 16 rounds waits for the next call.
        std::vector<ObjectId> objects, components;
        objects.swap(destroyedObjects_);
        components.swap(destroyedComponents_);
        for (ObjectId id : components) {
            if (auto* c = static_cast<Component*>(Resolve(id))) DestroyComponentNow(*c);
        }
        for (ObjectId id : objects) {
            if (auto* o = static_cast<GameObject*>(Resolve(id))) DestroyNow(*o);
        }
    }
}

void Runtime::IndexTag(GameObject& object) {
    // Untagged objects are not indexed; the tag lookups walk the hierarchy for them instead.
    if (object.isTagIndexed_ || object.isDestroyed_ || object.tag_ == GameObject::kUntagged) return;
    tagIndex_[object.tag_].push_back(&object);
    object.isTagIndexed_ = true;
}

void Runtime::UnindexTag(GameObject& object) {
    if (!object.isTagIndexed_) return;
    object.isTagIndexed_ = false;
    // The list is found through the current tag_, so an indexed object has to be unindexed before
    // its tag changes.
    auto it = tagIndex_.find(object.tag_);
    HS_ASSERT(it != tagIndex_.end(), "an indexed object's tag has no list");
    if (it == tagIndex_.end()) return;
    auto& list = it->second;
    auto at = std::find(list.begin(), list.end(), &object);
    HS_ASSERT(at != list.end(), "an indexed object is missing from its tag's list");
    if (at != list.end()) list.erase(at);
    // Empty lists are removed because FindWithTag takes front() of the list it finds without
    // checking.
    if (list.empty()) tagIndex_.erase(it);
}

// Builds the copy under the templates scene, which is not live, so attaching components does not
// wake them. References are remapped while everything is still asleep, and only the final
// SetParent brings the tree into its target, where Awake may run.
GameObject* Runtime::Copy(const GameObject& original, GameObject* parent, Scene* sceneIfRoot) {
    std::vector<std::pair<ObjectId, ObjectId>> map;
    std::vector<Component*> made;
    std::function<GameObject*(const GameObject&, GameObject*)> copyTree =
        [&](const GameObject& from, GameObject* into) -> GameObject* {
        auto owned = std::make_unique<GameObject>(from.name);
        GameObject* o = owned.get();
        Register(*o);
        o->tag_ = from.tag_;  // not live yet: indexed when it becomes active
        o->layer = from.layer;
        o->activeSelf_ = from.activeSelf_;
        o->transform_.SetLocal(from.transform_.localPosition(), from.transform_.localRotation(),
                               from.transform_.localScale());
        if (into) {
            o->parent_ = into;
            into->children_.push_back(std::move(owned));
        } else {
            o->scene_ = templates_.get();
            templates_->roots_.push_back(std::move(owned));
        }
        map.emplace_back(from.Id(), o->Id());
        for (auto& c : from.components_) {
            if (c->isDestroyed_) continue;
            const TypeInfo& type = *c->type_;
            std::unique_ptr<Component> copy;
            // Prefers a real clone, falls back to a fresh component with a warning, and leaves the
            // component out if the type offers neither.
            if (type.clone) {
                copy = type.clone(*c);
            } else if (type.create) {
                Log::Warning("Component '" + type.name + "' cannot be copied; '" + from.name +
                             "' gets a fresh one.");
                copy = type.create();
            }
            if (!copy) continue;
            Component* raw = copy.get();
            AttachComponent(*o, std::move(copy), type);
            map.emplace_back(c->Id(), raw->Id());
            made.push_back(raw);
        }
        for (auto& child : from.children_) {
            if (!child->isDestroyed_) copyTree(*child, o);
        }
        return o;
    };
    GameObject* root = copyTree(original, nullptr);
    // Sorted by slot for the binary search below. The originals are all registered at the same
    // time, so no slot occurs twice.
    std::sort(map.begin(), map.end(), [](auto& a, auto& b) { return a.first.slot < b.first.slot; });
    RefRemap remap = [&](ObjectId id) {
        auto it = std::lower_bound(map.begin(), map.end(), id.slot,
                                   [](auto& e, uint32_t s) { return e.first.slot < s; });
        // A reference to something inside the copied tree becomes its counterpart in the copy; a
        // reference to an object outside the tree keeps its id.
        return it != map.end() && it->first == id ? it->second : id;
    };
    for (Component* c : made) {
        for (auto& remapper : c->type_->remappers) remapper(*c, remap);
    }
    // The world position is not kept, so the copied local values apply unchanged under the new
    // parent.
    SetParent(*root, parent, parent ? nullptr : (sceneIfRoot ? sceneIfRoot : current_.get()), false);
    return root;
}

// ---- scenes ----------------------------------------------------------------------------------------------

void Runtime::ReplaceCurrentScene(std::unique_ptr<Scene> scene) {
    std::vector<GameObject*> oldRoots;
    // DestroyNow erases from roots_, hence the separate list of pointers. Objects in the
    // persistent scene are not touched.
    for (auto& r : current_->roots_) oldRoots.push_back(r.get());
    for (GameObject* r : oldRoots) DestroyNow(*r);
    current_ = std::move(scene);
    current_->isLive_ = true;
    ++sceneLoads_;
    ++hierarchyVersion_;
    std::vector<GameObject*> roots;
    for (auto& r : current_->roots_) roots.push_back(r.get());
    for (GameObject* r : roots) {
        // An Awake that ran earlier in this loop may have moved a root elsewhere; SetParent has
        // already refreshed that one.
        if (r->scene_ == current_.get()) Refresh(*r);
    }
}

// ---- the frame -------------------------------------------------------------------------------------------

void Runtime::AddPhaseHook(FramePhase phase, std::function<void()> hook) {
    hooks_[static_cast<int>(phase)].push_back(std::move(hook));
}

void Runtime::RunHooks(FramePhase phase) {
    for (auto& hook : hooks_[static_cast<int>(phase)]) hook();
}

void Runtime::RunList(std::vector<Component*>& list, void (Component::*hook)()) {
    // The count is fixed up front, so components tracked during the pass wait for the next one.
    // Those that leave become null entries, which are skipped.
    size_t n = list.size();
    for (size_t i = 0; i < n; ++i) {
        if (Component* c = list[i]) (c->*hook)();
    }
}

void Runtime::RunStarts() {
    std::vector<Component*> starts;
    // A component enabled by another's Start goes into the emptied list and starts next frame.
    starts.swap(pendingStarts_);
    // With the flag cleared, a component that is skipped below because it is disabled gets queued
    // again by EnableComponent when it comes back.
    for (Component* c : starts) c->isStartPending_ = false;
    for (size_t i = 0; i < starts.size(); ++i) {
        Component* c = starts[i];
        if (c->isStarted_) continue;
        if (!c->isEnabledActive_ || c->isDestroyed_) continue;
        c->isStarted_ = true;
        c->Start();
        // Start may have disabled or destroyed the component, which must then stay out of the
        // update lists.
        if (!c->isEnabledActive_ || c->isDestroyed_) continue;
        if (c->type_->hasUpdate) Track(updaters_, c->updateSlot_, c);
        if (c->type_->hasLateUpdate) Track(lateUpdaters_, c->lateSlot_, c);
        if (c->type_->hasFixedUpdate) Track(fixedUpdaters_, c->fixedSlot_, c);
    }
}

void Runtime::RunFixedSteps() {
    // With a step of 0.02 and 0.05 of new time, two steps run and 0.01 carries over to the next
    // frame. The 1e-9 lets a step run when rounding leaves it just short.
    for (int n = 0;
         n < kMaxFixedStepsPerFrame && time.fixedTime + time.fixedDeltaTime <= time.scaledTime + 1e-9; ++n) {
        time.fixedTime += time.fixedDeltaTime;
        time.inFixedStep = true;
        RunList(fixedUpdaters_, &Component::FixedUpdate);
        RunHooks(FramePhase::Physics);
        time.inFixedStep = false;
    }
    // If 0.3 has built up, ten steps of 0.02 cover 0.2 and the remaining 0.1 is dropped, so slow
    // frames do not pile up ever more steps.
    if (time.fixedTime + time.fixedDeltaTime <= time.scaledTime)
        time.fixedTime = time.scaledTime;  // spiral guard
}

void Runtime::RunFrame() {
    clock_->BeginFrame();
    double now = clock_->Now();
    // A clock that steps backwards gives a delta of zero, never a negative one.
    double udt = std::max(0.0, now - time.unscaledNow);
    time.unscaledNow = now;
    time.unscaledTime += udt;
    time.unscaledDeltaTime = static_cast<float>(udt);
    time.deltaTime = std::min(static_cast<float>(udt), kMaxDeltaTime) * time.timeScale;
    time.scaledTime += time.deltaTime;
    ++time.frameCount;

    RunHooks(FramePhase::Input);
    // Fixed steps run before RunStarts, so a new component gets Start and its first Update in the
    // same frame, but its first FixedUpdate in a later one.
    RunFixedSteps();
    RunStarts();
    RunList(updaters_, &Component::Update);
    routines_->ResumeDue(time.frameCount, time.scaledTime, time.unscaledTime);
    invokes_->RunDue(time.scaledTime);
    RunHooks(FramePhase::Animation);
    RunList(lateUpdaters_, &Component::LateUpdate);
    RunHooks(FramePhase::Render);
    // Runs after Render, so an object marked during Update still takes part in the rest of its
    // frame.
    DestroyMarked();
    sceneManager.AdvanceAsync();
    sceneManager.ApplyPendingLoad();
    // Compacting shifts indexes, so it waits until none of the update lists is being walked.
    CompactAll();
    RunHooks(FramePhase::EndOfFrame);
}

// ---- lookups ---------------------------------------------------------------------------------------------

void Runtime::ForEachObject(const std::function<void(GameObject&)>& visit, bool includeInactive) const {
    std::function<void(GameObject&)> walk = [&](GameObject& o) {
        // An object below an inactive one is inactive as well, so the whole branch can be skipped.
        if (!includeInactive && !o.activeInHierarchy_) return;
        visit(o);
        for (auto& child : o.children_) walk(*child);
    };
    // The templates scene is left out. The child and root lists are walked directly, so a visitor
    // must not add or remove objects.
    for (const Scene* scene : {persistent_.get(), current_.get()}) {
        for (auto& root : scene->roots_) walk(*root);
    }
}

namespace {

GameObject* FindPath(const std::vector<std::unique_ptr<GameObject>>& level, std::string_view path) {
    size_t slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    for (auto& o : level) {
        if (o->IsDestroyed() || o->name != head) continue;
        if (slash == std::string_view::npos) return o.get();
        // If the rest of the path fails below this object, the search goes on with the next
        // sibling of the same name. Inactive objects match too.
        if (GameObject* found = FindPath(o->children(), path.substr(slash + 1))) return found;
    }
    return nullptr;
}

}  // namespace

GameObject* Runtime::FindByPath(std::string_view path) const {
    constexpr std::string_view kScenePrefix = "scene:";
    if (path.substr(0, kScenePrefix.size()) == kScenePrefix)
        return FindPath(current_->roots_, path.substr(kScenePrefix.size()));
    // Without the prefix, a persistent object wins over one with the same path in the current
    // scene.
    if (GameObject* o = FindPath(persistent_->roots_, path)) return o;
    return FindPath(current_->roots_, path);
}

GameObject* Runtime::FindByName(std::string_view name) const {
    GameObject* found = nullptr;
    ForEachObject(
        [&](GameObject& o) {
            // Keeps the first match in depth-first order, persistent scene first; inactive objects
            // are not visited.
            if (!found && o.name == name && !o.IsDestroyed()) found = &o;
        },
        false);
    return found;
}

GameObject* Runtime::FindWithTag(std::string_view tag) const {
    if (tag == GameObject::kUntagged) {
        std::vector<GameObject*> all = FindAllWithTag(tag);
        return all.empty() ? nullptr : all.front();
    }
    auto it = tagIndex_.find(tag);
    // The front is the object indexed earliest, so the result follows activation order, not
    // position in the hierarchy.
    return it == tagIndex_.end() ? nullptr : it->second.front();
}

std::vector<GameObject*> Runtime::FindAllWithTag(std::string_view tag) const {
    if (tag != GameObject::kUntagged) {
        auto it = tagIndex_.find(tag);
        // Returns a copy, so the caller can deactivate or destroy the objects while looping over
        // it.
        return it == tagIndex_.end() ? std::vector<GameObject*>{} : it->second;
    }
    std::vector<GameObject*> out;
    ForEachObject(
        [&](GameObject& o) {
            if (o.tag_ == tag && !o.IsDestroyed()) out.push_back(&o);
        },
        false);
    return out;
}

}  // namespace hs
