/*
 * Exercises the object model from outside: casts between component types, copying a hierarchy,
 * handles that empty after destruction, transforms under parents, and lookups by path, name, tag
 * and type. Most tests build a small hierarchy in the current runtime and compare the results with
 * the pointers they kept. Destruction takes effect on handles at the end of a frame, so the tests
 * about it step a frame before they look again, and Runtime::Reset starts a new runtime in the
 * middle of one of them.
 */
#include <gtest/gtest.h>

#include "tests/engine/core/Recorder.hpp"

namespace hs::testing {
namespace {

// A component holding references, as scene data would set them.
class Linker : public Component {
  public:
    Ref<GameObject> target;
    Ref<Linker> peer;
    EventList onFire;
};

// Tells Instantiate which ids a Linker holds. The callback receives a component of the copy and a
// remap function, which gives the copy's id for an object inside the copied hierarchy and leaves
// an outside id as it was. The list is cleared first because the type record is shared, and a
// second call would otherwise add the callback twice.
void RegisterLinkerRefs() {
    auto& type = TypeOf<Linker>();
    type.remappers.clear();
    type.remappers.push_back([](Component& c, const RefRemap& remap) {
        auto& l = static_cast<Linker&>(c);
        l.target = Ref<GameObject>(remap(l.target.Id()));
        l.peer = Ref<Linker>(remap(l.peer.Id()));
        for (auto& b : l.onFire.bindings) b.target = Ref<GameObject>(remap(b.target.Id()));
    });
}

class Shape : public Component {};
class Round : public Shape {};
class Square : public Shape {};
struct Listens {
    virtual ~Listens() = default;
};
class RoundListener : public Round, public Listens {};

// Casts are remembered per component type; each answer must still be dynamic_cast's, asked twice so the
// second comes from what was learnt, also for a component whose declared type is only its base.
TEST(Objects, TypeLookupsAnswerAsDynamicCastDoes) {
    GameObject* o = GameObject::Create("Shapes");
    Component* round = o->AddComponent<Round>();
    Component* listener = o->AddComponent<RoundListener>();
    // This square and the round one below are both declared as Shape, yet As<Round> must give
    // different answers for them, so what is remembered cannot rest on the declared type alone.
    Component* square = o->AddComponent(std::make_unique<Square>(), TypeOf<Shape>());
    Component* alsoShape = o->AddComponent(std::make_unique<Round>(), TypeOf<Shape>());
    struct Case {
        Component* component;
        bool isShape, isRound, isSquare, listens;
    };
    for (int pass = 0; pass < 2; ++pass) {
        for (const Case& c :
             {Case{round, true, true, false, false}, Case{listener, true, true, false, true},
              Case{square, true, false, true, false}, Case{alsoShape, true, true, false, false}}) {
            SCOPED_TRACE(c.component->Type().name + " pass " + std::to_string(pass));
            EXPECT_EQ(c.component->As<Shape>() != nullptr, c.isShape);
            EXPECT_EQ(c.component->As<Round>() != nullptr, c.isRound);
            EXPECT_EQ(c.component->As<Square>() != nullptr, c.isSquare);
            // Compared by pointer as well as for null, because the Listens part of a RoundListener
            // can lie at another address than its Component part.
            EXPECT_EQ(c.component->As<Listens>(), dynamic_cast<Listens*>(c.component));
            EXPECT_EQ(c.component->As<Listens>() != nullptr, c.listens);
        }
    }
    EXPECT_EQ(o->GetComponent<Square>(), square);
    // A base type finds components of derived types too, in the order they were added. The casts
    // go through the real class to reach the Shape part.
    EXPECT_EQ(o->GetComponents<Shape>(),
              (std::vector<Shape*>{static_cast<Shape*>(static_cast<Round*>(round)),
                                   static_cast<RoundListener*>(listener), static_cast<Square*>(square),
                                   static_cast<Round*>(alsoShape)}));
    EXPECT_EQ(o->GetComponents<Round>().size(), 3u);
}

TEST(Objects, CopiesPointIntoThemselvesAndKeepOutsideReferences) {
    RegisterLinkerRefs();
    GameObject* outside = GameObject::Create("Outside");
    GameObject* root = GameObject::Create("Root");
    GameObject* child = GameObject::Create("Child", &root->transform());
    child->SetTag("props");
    child->layer = 8;
    auto* rootLink = root->AddComponent<Linker>();
    auto* childLink = child->AddComponent<Linker>();
    rootLink->target = child;
    rootLink->peer = childLink;
    childLink->target = outside;
    rootLink->onFire.bindings.push_back({Ref<GameObject>(child), "Linker", "X", {}, true});

    // Before the copy, root points at its own child through target, peer and an event binding,
    // while the child points outside, so one call covers both kinds of reference.
    GameObject* copy = Instantiate(*root);
    ASSERT_NE(copy, root);
    auto* copyLink = copy->GetComponent<Linker>();
    GameObject* copyChild = copy->transform().Find("Child")->gameObject();
    EXPECT_NE(copyChild, child);
    EXPECT_EQ(copyLink->target.Get(), copyChild);
    EXPECT_EQ(copyLink->peer.Get(), copyChild->GetComponent<Linker>());
    EXPECT_EQ(copyLink->onFire.bindings[0].target.Get(), copyChild);
    EXPECT_EQ(copyChild->GetComponent<Linker>()->target.Get(), outside);
    EXPECT_EQ(copyChild->tag(), "props");
    EXPECT_EQ(copyChild->layer, 8);
    EXPECT_EQ(rootLink->target.Get(), child) << "the original is untouched";
}

TEST(Objects, ACopyOfAnInactiveTemplateStaysAsleepUntilActivated) {
    GameObject* templ = GameObject::CreateIn("Template", Runtime::Get().templateScene());
    templ->SetActive(false);
    // Added after the template was switched off, so no Awake is written here. The copy logs as t,
    // so the label must be copied with the component.
    templ->AddComponent<Recorder>()->label = "t";
    EXPECT_TRUE(Journal().empty());
    GameObject* copy = Instantiate(*templ);
    EXPECT_TRUE(Journal().empty());
    copy->SetActive(true);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"t.Awake", "t.OnEnable"}));
    Journal().clear();
}

TEST(Objects, HandlesReadEmptyOnlyAfterTheEndOfTheFrame) {
    GameObject* o = GameObject::Create("O");
    Ref<GameObject> ref(o);
    Destroy(o);
    EXPECT_TRUE(ref) << "destruction is deferred";
    StepFrames(1);
    EXPECT_FALSE(ref);
    // A new object in the freed slot is not mistaken for the old one.
    GameObject* other = GameObject::Create("Other");
    EXPECT_FALSE(ref);
    EXPECT_NE(Ref<GameObject>(other), ref);

    // Nor is an object of the next runtime, which hands out the same slots again.
    Ref<GameObject> kept(other);
    Runtime::Reset();
    GameObject* fresh = GameObject::Create("Fresh");
    // The slots must match for the next check to mean anything: an empty handle then shows that a
    // slot number alone does not identify an object.
    EXPECT_EQ(Ref<GameObject>(fresh).Id().slot, kept.Id().slot);
    EXPECT_FALSE(kept);
}

TEST(Objects, ReparentingKeepsOrResetsWorldPlacement) {
    GameObject* a = GameObject::Create("A");
    a->transform().SetLocalPosition({10, 0, 0});
    a->transform().SetLocalEulerAngles({0, 90, 0});
    a->transform().SetLocalScale({2, 2, 2});
    GameObject* b = GameObject::Create("B");
    b->transform().SetLocalPosition({1, 2, 3});

    // Keeping the world placement changes the local values: under a parent scaled by 2, b needs a
    // local scale of 0.5 for its world scale to stay 1.
    b->transform().SetParent(&a->transform(), true);
    glm::vec3 p = b->transform().position();
    EXPECT_NEAR(p.x, 1, 1e-4);
    EXPECT_NEAR(p.y, 2, 1e-4);
    EXPECT_NEAR(p.z, 3, 1e-4);
    EXPECT_NEAR(b->transform().lossyScale().x, 1, 1e-4);

    b->transform().SetParent(nullptr, false);
    // Detaching with false keeps the local values worked out for A, so the position has to be set
    // again before the second case.
    b->transform().SetLocalPosition({1, 2, 3});
    b->transform().SetParent(&a->transform(), false);
    // Scaling (1,2,3) by 2 gives (2,4,6), the yaw turns that to (6,4,-2), and A's offset makes it
    // (16,4,-2).
    p = b->transform().position();  // local (1,2,3) under A: rotated 90° about Y, scaled 2, moved 10
    EXPECT_NEAR(p.x, 10 + 2 * 3, 1e-4);
    EXPECT_NEAR(p.y, 4, 1e-4);
    EXPECT_NEAR(p.z, -2, 1e-4);
}

TEST(Objects, TransformCountsChangesThroughParentsAndKeepsWorldCacheFresh) {
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    GameObject* c = GameObject::Create("C");
    b->transform().SetParent(&a->transform(), false);
    c->transform().SetParent(&b->transform(), false);
    c->transform().SetLocalPosition({0, 0, 1});
    (void)c->transform().position();

    // Taken after the read above, so c's world cache is fresh and any later rise in its count
    // comes from the moves below.
    const std::uint64_t seenA = a->transform().changeCount(), seenC = c->transform().changeCount();
    a->transform().SetLocalPosition(a->transform().localPosition());  // no change
    EXPECT_EQ(c->transform().changeCount(), seenC);

    // Two moves of the grandparent before anyone reads: the child counts at least once and reads fresh.
    a->transform().SetLocalPosition({5, 0, 0});
    a->transform().SetLocalPosition({7, 0, 0});
    EXPECT_GT(a->transform().changeCount(), seenA);
    EXPECT_GT(c->transform().changeCount(), seenC);
    EXPECT_NEAR(c->transform().position().x, 7, 1e-5);

    // After a read, the next parent change is seen again; re-parenting counts as a move.
    const std::uint64_t afterRead = c->transform().changeCount();
    b->transform().SetLocalEulerAngles({0, 90, 0});
    EXPECT_GT(c->transform().changeCount(), afterRead);
    // b's yaw turns c's offset (0,0,1) to (1,0,0), which adds to a's 7.
    EXPECT_NEAR(c->transform().position().x, 8, 1e-5);
    const std::uint64_t beforeReparent = c->transform().changeCount();
    c->transform().SetParent(nullptr, false);
    EXPECT_GT(c->transform().changeCount(), beforeReparent);
    EXPECT_NEAR(c->transform().position().z, 1, 1e-5);
}

TEST(Objects, EulerAnglesRoundTripInDegrees) {
    const glm::vec3 cases[] = {{0, 0, 0}, {30, 45, 60}, {10, 200, 350}, {80, 10, 20}, {0, 90, 0}};
    for (const glm::vec3& e : cases) {
        glm::quat q = Transform::EulerToQuat(e);
        glm::quat back = Transform::EulerToQuat(Transform::QuatToEuler(q));
        // Different angle triples can describe one rotation, and q and -q are the same rotation as
        // well, so the quaternions are compared, by the size of their dot product, which is 1 when
        // they agree.
        EXPECT_NEAR(std::abs(glm::dot(q, back)), 1.0f, 1e-4) << e.x << "," << e.y << "," << e.z;
    }
    glm::vec3 f = Transform::EulerToQuat({0, 90, 0}) * glm::vec3(0, 0, 1);
    EXPECT_NEAR(f.x, 1, 1e-5) << "yaw 90 turns forward (+Z) to +X";
}

TEST(Objects, LookupsByPathTagNameAndType) {
    GameObject* canvas = GameObject::Create("Canvas");
    GameObject* bg = GameObject::Create("BG", &canvas->transform());
    GameObject* gfx = GameObject::Create("Graphics", &bg->transform());
    GameObject* low = GameObject::Create("Toggle - Low", &gfx->transform());
    low->SetTag("Player");
    low->AddComponent<Linker>();
    EXPECT_EQ(canvas->transform().Find("BG/Graphics/Toggle - Low")->gameObject(), low);
    EXPECT_EQ(canvas->transform().Find("BG/Nope"), nullptr);
    EXPECT_EQ(Runtime::Get().FindByPath("Canvas/BG/Graphics/Toggle - Low"), low);
    EXPECT_EQ(Runtime::Get().FindByPath("scene:Canvas/BG"), bg);
    EXPECT_EQ(Runtime::Get().FindWithTag("Player"), low);
    EXPECT_EQ(Runtime::Get().FindByName("Graphics"), gfx);
    EXPECT_NE(Runtime::Get().FindObjectOfType<Linker>(), nullptr);
    // Switching off BG also takes the toggle two levels below it out of the default lookups,
    // though its own flag stays on.
    bg->SetActive(false);
    EXPECT_EQ(Runtime::Get().FindObjectOfType<Linker>(), nullptr)
        << "inactive objects are skipped by default";
    EXPECT_NE(Runtime::Get().FindObjectOfType<Linker>(true), nullptr);
    EXPECT_EQ(Runtime::Get().FindWithTag("Player"), nullptr);
}

// The tag index follows every way an object enters or leaves the active set, or changes its tag.
TEST(Objects, TagLookupsFollowActivationTagChangesAndDestruction) {
    GameObject* room = GameObject::Create("Room");
    GameObject* first = GameObject::Create("First", &room->transform());
    GameObject* second = GameObject::Create("Second");
    first->SetTag("props");
    second->SetTag("props");
    EXPECT_EQ(Runtime::Get().FindWithTag("props"), first);
    EXPECT_EQ(Runtime::Get().FindAllWithTag("props"), (std::vector<GameObject*>{first, second}));

    room->SetActive(false);
    EXPECT_EQ(Runtime::Get().FindAllWithTag("props"), (std::vector<GameObject*>{second}))
        << "an object under an inactive parent is not found";
    room->SetActive(true);
    // Found in the order they entered the active set, not in creation order: first left and came
    // back, so it now follows second.
    EXPECT_EQ(Runtime::Get().FindAllWithTag("props"), (std::vector<GameObject*>{second, first}))
        << "back in, after the ones that stayed";

    second->SetTag("cash");
    EXPECT_EQ(Runtime::Get().FindWithTag("props"), first);
    EXPECT_EQ(Runtime::Get().FindWithTag("cash"), second);

    Destroy(first);
    EXPECT_EQ(Runtime::Get().FindWithTag("props"), nullptr) << "marked for destruction is gone at once";
    Runtime::Get().RunFrame();
    EXPECT_EQ(Runtime::Get().FindWithTag("props"), nullptr);

    GameObject* templ = GameObject::CreateIn("Cash", Runtime::Get().templateScene());
    templ->SetTag("cash");
    EXPECT_EQ(Runtime::Get().FindAllWithTag("cash").size(), 1u) << "a template is not in a live scene";
    // The copy goes to the current scene, unlike its template, so it is found after second.
    GameObject* copy = Instantiate(*templ);
    EXPECT_EQ(Runtime::Get().FindAllWithTag("cash"), (std::vector<GameObject*>{second, copy}));

    Runtime::Get().ReplaceCurrentScene(std::make_unique<Scene>(3, "Next", false));
    EXPECT_EQ(Runtime::Get().FindWithTag("cash"), nullptr) << "the old scene's objects left with it";
    // Room was never tagged and would be found here had it stayed behind.
    EXPECT_EQ(Runtime::Get().FindWithTag("Untagged"), nullptr);
    GameObject* plain = GameObject::Create("Plain");
    EXPECT_EQ(Runtime::Get().FindWithTag("Untagged"), plain) << "untagged objects are still found, by a walk";
}

TEST(Objects, PathLookupBacktracksOverSameNamedRoots) {
    GameObject::Create("Canvas");
    GameObject* second = GameObject::Create("Canvas");
    GameObject* menu = GameObject::Create("Menu", &second->transform());
    // The first Canvas has no Menu, so the search has to go on to the next root of that name
    // instead of stopping there.
    EXPECT_EQ(Runtime::Get().FindByPath("Canvas/Menu"), menu);
}

TEST(Objects, ChildOrderCanBeChanged) {
    GameObject* root = GameObject::Create("R");
    GameObject* a = GameObject::Create("a", &root->transform());
    GameObject* b = GameObject::Create("b", &root->transform());
    GameObject* c = GameObject::Create("c", &root->transform());
    // The order goes from a, b, c to c, a, b, and after a is moved last to c, b, a.
    c->transform().SetAsFirstSibling();
    EXPECT_EQ(root->transform().GetChild(0)->gameObject(), c);
    EXPECT_EQ(a->transform().GetSiblingIndex(), 1);
    a->transform().SetAsLastSibling();
    EXPECT_EQ(root->transform().GetChild(2)->gameObject(), a);
    EXPECT_EQ(b->transform().GetSiblingIndex(), 1);
}

TEST(Objects, ReparentingUnderOwnDescendantIsRefused) {
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B", &a->transform());
    // Accepting this would make a loop of A and B, so the call must leave both parent links as
    // they were.
    a->transform().SetParent(&b->transform());
    EXPECT_EQ(b->parent(), a);
    EXPECT_EQ(a->parent(), nullptr);
}

}  // namespace
}  // namespace hs::testing
