/*
 * Compares three base classes that give a component type one shared instance. Chime moves its
 * instance to the persistent scene, and a later Chime destroys its own object. Bell leaves later
 * instances alive but unregistered and keeps objects in their scene. Gong logs its lookups and,
 * once its instance has been destroyed, answers null instead of making another. The tests place
 * bare objects in the runtime and need no game content.
 */
#include <gtest/gtest.h>

#include "engine/core/Core.hpp"
#include "game/shell/SingeltonBase.hpp"
#include "game/shell/Singleton.hpp"
#include "game/shell/SingletonForScripts.hpp"

namespace {

class Chime : public SingeltonBase<Chime> {};
class Bell : public SingletonForScripts<Bell> {};
class Gong : public Singleton<Gong> {};

// Reads Chime's instance from its Awake, as a service placed before the sound manager in a scene would.
class ChimeAsker : public hs::Component {
  public:
    Chime* seen = nullptr;
    void Awake() override { seen = Chime::Instance(); }
};

// The object wakes inside AddComponent, so the effects of Awake, such as the move to the
// persistent scene, can be checked without running a frame.
template <class T>
T* Place(const char* name) {
    return hs::GameObject::Create(name)->AddComponent<T>();
}

hs::Scene& Persistent() {
    return hs::Runtime::Get().persistentScene();
}

// Level and whole text must both match; part of a message does not count.
bool Logged(hs::LogLevel level, const std::string& text) {
    for (const hs::LogLine& line : hs::Log::Captured()) {
        if (line.level == level && line.text == text) return true;
    }
    return false;
}

TEST(SingeltonBaseTest, LookupWithoutAnInstanceMakesOneThatSurvivesLoads) {
    Chime* made = Chime::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->gameObject()->name, "Chime (hidden)");
    EXPECT_EQ(made->gameObject()->scene(), &Persistent());
    EXPECT_EQ(Chime::Instance(), made);
}

TEST(SingeltonBaseTest, FirstInstanceStaysAndALaterOneDestroysItsOwnObject) {
    Chime* first = Place<Chime>("SoundManager");
    EXPECT_EQ(first->gameObject()->scene(), &Persistent());
    hs::GameObject* second = Place<Chime>("SoundManager (level)")->gameObject();
    // The Ref turns empty when the object is destroyed, which makes it usable after the frame,
    // where the raw pointer may dangle.
    hs::Ref<hs::GameObject> secondRef(second);
    hs::Runtime::Get().RunFrame();
    EXPECT_FALSE(secondRef);
    EXPECT_EQ(Chime::Instance(), first);
}

TEST(SingeltonBaseTest, AnInstanceFoundByAnEarlyLookupStaysAliveAtItsOwnStartUp) {
    auto scene = std::make_unique<hs::Scene>(1, "Level", false);
    // The scene is not current yet, so nothing wakes while it is being filled. The asker is added
    // first and therefore wakes first, before Chime has registered itself.
    auto* asker = hs::GameObject::CreateIn("Asker", *scene)->AddComponent<ChimeAsker>();
    hs::GameObject* holder = hs::GameObject::CreateIn("SoundManager", *scene);
    Chime* chime = holder->AddComponent<Chime>();
    hs::Runtime::Get().ReplaceCurrentScene(std::move(scene));
    hs::Runtime::Get().RunFrame();

    // The asker woke first and found the placed instance before it woke itself.
    EXPECT_EQ(asker->seen, chime);
    // Chime was already registered by the asker's lookup when its own Awake ran. It has to
    // recognise itself there; taking the registered instance for a rival would destroy the only
    // one.
    ASSERT_TRUE(hs::Ref<Chime>(chime));
    EXPECT_EQ(Chime::Instance(), chime);
    EXPECT_EQ(holder->scene(), &Persistent());
    EXPECT_EQ(hs::Runtime::Get().FindByName("Chime (hidden)"), nullptr);
}

TEST(SingeltonBaseTest, DestroyingTheInstanceLeadsToAFreshLookup) {
    Chime* first = Place<Chime>("SoundManager");
    hs::Destroy(first->gameObject());
    // The frame carries out the destruction, so the lookup below no longer finds the old instance.
    hs::Runtime::Get().RunFrame();
    Chime* next = Chime::Instance();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->gameObject()->name, "Chime (hidden)");
}

TEST(SingletonForScriptsTest, ALaterInstanceStaysUnregisteredAndNothingSurvivesLoadsByItself) {
    Bell* first = Place<Bell>("First");
    Bell* second = Place<Bell>("Second");
    hs::Ref<Bell> secondRef(second);
    hs::Runtime::Get().RunFrame();
    // Unlike the second Chime above, the second Bell keeps its object; lookups just go on
    // answering the first.
    EXPECT_TRUE(secondRef);
    EXPECT_EQ(Bell::Instance(), first);
    EXPECT_EQ(first->gameObject()->scene(), &hs::Runtime::Get().currentScene());
}

TEST(SingletonForScriptsTest, LookupWithoutAnInstanceMakesOne) {
    Bell* made = Bell::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->gameObject()->name, "Bell (hidden)");
    EXPECT_EQ(Bell::Instance(), made);
}

TEST(SingletonTest, MakesANamedSurvivingObjectWhenNoneExistsAndSaysSo) {
    Gong* made = Gong::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->gameObject()->name, "Gong (Singleton)");
    EXPECT_EQ(made->gameObject()->scene(), &Persistent());
    EXPECT_TRUE(Logged(hs::LogLevel::Info,
                       "[Singleton] An instance of Gong is needed in the scene, so 'Gong (Singleton)' was "
                       "created with DontDestroyOnLoad."));
    EXPECT_EQ(Gong::Instance(), made);
}

TEST(SingletonTest, UsesThePlacedInstanceAndComplainsAboutTwo) {
    Gong* placed = Place<Gong>("PowerUpLog");
    EXPECT_EQ(Gong::Instance(), placed);
    EXPECT_TRUE(Logged(hs::LogLevel::Info, "[Singleton] Using instance already created: PowerUpLog"));

    hs::Runtime::Reset();
    hs::Log::Reset();
    // The statics are not part of the runtime, so they need their own reset, or the second half
    // would start with what the first lookup left behind. The log is emptied too, so the error
    // must come from the lookup with two instances.
    ResetSingletonStatics();
    Gong* one = Place<Gong>("One");
    Place<Gong>("Two");
    EXPECT_EQ(Gong::Instance(), one);
    EXPECT_TRUE(
        Logged(hs::LogLevel::Error,
               "[Singleton] Something went really wrong  - there should never be more than 1 singleton! "
               "Reopenning the scene might fix it."));
}

TEST(SingletonTest, AfterAnInstanceIsDestroyedNoLookupMakesANewOne) {
    Gong* placed = Place<Gong>("PowerUpLog");
    EXPECT_EQ(Gong::Instance(), placed);
    hs::Destroy(placed->gameObject());
    hs::Runtime::Get().RunFrame();
    // Counted after the frame that removes the placed object, so an equal count later proves that
    // the lookup created nothing, not even a hidden object.
    const size_t objects = hs::Runtime::Get().liveObjectCount();
    EXPECT_EQ(Gong::Instance(), nullptr);
    EXPECT_EQ(hs::Runtime::Get().liveObjectCount(), objects);
    EXPECT_TRUE(
        Logged(hs::LogLevel::Warning,
               "[Singleton] Instance 'Gong' already destroyed on application quit. Won't create again - "
               "returning null."));
}

}  // namespace
