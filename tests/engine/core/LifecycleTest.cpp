/*
 * Checks when components receive their hooks by stepping frames and comparing the order of the
 * lines that Recorder components write to one shared journal. A test builds objects, clears the
 * journal where setup lines would get in the way, then activates, disables or destroys something
 * and reads what was added. The expected lines also depend on how many frames have run, because a
 * frame is 1/60 s and a fixed step 0.02 s, so the first frame has no FixedUpdate.
 */
#include <gtest/gtest.h>

#include "tests/engine/core/Recorder.hpp"
#include "tests/support/TestResets.hpp"

namespace hs::testing {
namespace {

// The journal outlives a single test, and some tests expect it empty without clearing it
// themselves, so they depend on this reset.
static ResetRegistration clearJournal{[] { Journal().clear(); }};

Recorder* AddRecorder(GameObject* o, const std::string& label) {
    auto* r = o->AddComponent<Recorder>();
    r->label = label;
    return r;
}

TEST(Lifecycle, HooksRunInTheDocumentedOrderAcrossAFrame) {
    // Recorder's Awake/OnEnable run inside AddComponent, before the label is set.
    GameObject* o = GameObject::Create("A");
    auto* r = o->AddComponent<Recorder>();
    r->label = "a";
    Journal().clear();
    // The first frame: Start, then a fixed step is not due yet (1/60 < 0.02), Update, LateUpdate.
    StepFrames(1);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"a.Start", "a.Update", "a.LateUpdate"}));
    Journal().clear();
    StepFrames(1);  // time 2/60 = 0.033: one fixed step is due
    EXPECT_EQ(Journal(), (std::vector<std::string>{"a.FixedUpdate", "a.Update", "a.LateUpdate"}));
    Journal().clear();
    Destroy(o);
    EXPECT_TRUE(Journal().empty()) << "destruction waits for the end of the frame";
    StepFrames(1);  // time 3/60 = 0.05: the second fixed step (0.04) is due
    EXPECT_EQ(Journal(), (std::vector<std::string>{"a.FixedUpdate", "a.Update", "a.LateUpdate", "a.OnDisable",
                                                   "a.OnDestroy"}));
}

TEST(Lifecycle, ActivatingAHierarchyWakesParentsBeforeChildrenInComponentOrder) {
    GameObject* root = GameObject::Create("Root");
    // Switched off before anything is added, so all three recorders, the child's included, hold
    // back Awake until the root is activated.
    root->SetActive(false);
    GameObject* child = GameObject::Create("Child", &root->transform());
    AddRecorder(root, "root1");
    AddRecorder(root, "root2");
    AddRecorder(child, "child");
    EXPECT_TRUE(Journal().empty()) << "inactive objects are not woken";
    root->SetActive(true);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"root1.Awake", "root1.OnEnable", "root2.Awake",
                                                   "root2.OnEnable", "child.Awake", "child.OnEnable"}));
    Journal().clear();
    root->SetActive(false);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"root1.OnDisable", "root2.OnDisable", "child.OnDisable"}));
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());
    Journal().clear();
    root->SetActive(true);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"root1.OnEnable", "root2.OnEnable", "child.OnEnable"}))
        << "Awake runs once only";
}

TEST(Lifecycle, AnInactiveChildStaysAsleepWhenItsParentActivates) {
    GameObject* root = GameObject::Create("Root");
    GameObject* child = GameObject::Create("Child", &root->transform());
    child->SetActive(false);
    AddRecorder(child, "child");
    root->SetActive(false);
    // Toggling the parent would wake a child whose own flag is on; here that flag is off, so
    // neither the toggle nor the frames after it may write a line.
    root->SetActive(true);
    EXPECT_TRUE(Journal().empty());
    StepFrames(3);
    EXPECT_TRUE(Journal().empty());
}

TEST(Lifecycle, StartRunsOnceBeforeTheFirstUpdateEvenAfterReactivation) {
    GameObject* o = GameObject::Create("A");
    AddRecorder(o, "a");
    o->SetActive(false);
    // Start is still pending from before the object was switched off. Were it to run in these
    // frames, the clear below would drop its line and the count at the end would be 0.
    StepFrames(2);
    Journal().clear();
    o->SetActive(true);
    StepFrames(1);
    o->SetActive(false);
    o->SetActive(true);
    StepFrames(1);
    int starts = 0;
    for (auto& line : Journal()) starts += line == "a.Start";
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(Journal().front(), "a.OnEnable");
    EXPECT_EQ(Journal()[1], "a.Start");
}

TEST(Lifecycle, DisablingAComponentStopsItsUpdatesOnly) {
    GameObject* o = GameObject::Create("A");
    auto* a = AddRecorder(o, "a");
    AddRecorder(o, "b");
    StepFrames(1);
    a->SetEnabled(false);
    // Cleared after the disable, so a's OnDisable line is not in the comparison. The next frame is
    // the second, at 0.033 s, which is why b also gets a FixedUpdate.
    Journal().clear();
    StepFrames(1);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"b.FixedUpdate", "b.Update", "b.LateUpdate"}));
}

// A component with no frame hooks is never visited per frame.
class Quiet : public Component {};

TEST(Lifecycle, OnlyTypesWithUpdateAreTracked) {
    EXPECT_FALSE(TypeOf<Quiet>().hasUpdate);
    EXPECT_TRUE(TypeOf<Recorder>().hasUpdate);
    EXPECT_EQ(TypeOf<Recorder>().name, "Recorder");
}

// Destroying an object from another's Update, and in OnDestroy, all settle at the end of the frame.
class Destroyer : public Component {
  public:
    GameObject* victim = nullptr;
    void Update() override {
        if (victim) Destroy(victim);
        victim = nullptr;
    }
};

TEST(Lifecycle, DestroyingAParentTakesItsChildrenAndEmptiesHandles) {
    GameObject* parent = GameObject::Create("P");
    GameObject* child = GameObject::Create("C", &parent->transform());
    AddRecorder(child, "c");
    Ref<GameObject> childRef(child);
    Ref<Recorder> recRef(child->GetComponent<Recorder>());
    auto* d = GameObject::Create("D")->AddComponent<Destroyer>();
    d->victim = parent;
    // Only the parent is marked, from D's Update; the child, its recorder and the handles to both
    // must follow by the end of this same frame.
    StepFrames(1);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(recRef);
    EXPECT_EQ(recRef, nullptr);
    EXPECT_EQ(Runtime::Get().FindByPath("P"), nullptr);
    EXPECT_EQ(Journal().back(), "c.OnDestroy");
}

}  // namespace
}  // namespace hs::testing
