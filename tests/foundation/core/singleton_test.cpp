// Persistent managers and the service registry.
#include "foundation/core/service_container.h"
#include "foundation/core/singleton.h"
#include "foundation/foundation_fixture.h"

#include <stdexcept>

namespace nuppi {
namespace {

// Counts how often it is created and initialised, and can be told to fail its next initialisation.
class CountingManager : public Singleton<CountingManager> {
    NUPPI_COMPONENT(CountingManager, Singleton<CountingManager>)
public:
    // Shared by all instances and never reset, so a test compares it with the value it had before.
    static inline int created = 0;
    int initializations = 0;
    bool failNext = false;

protected:
    void OnCreate() override {
        ++created;
        // The creation code runs before the instance is remembered.
        sawOwnInstance = Singleton::Exists();
    }
    void OnInitialize() override {
        ++initializations;
        if (failNext) {
            // Cleared before the throw, so only one attempt fails and the next goes through.
            failNext = false;
            throw std::runtime_error("no data");
        }
        Singleton::OnInitialize();
    }

public:
    // Starts as true, so reading false afterwards proves that OnCreate ran and found no instance
    // yet.
    bool sawOwnInstance = true;
};

class Listener : public Component {
    NUPPI_COMPONENT(Listener, Component)
public:
    int heard = 0;
    void Heard() { ++heard; }
};

using SingletonTest = FoundationTest;

TEST_F(SingletonTest, OneInstanceNamedByItsTypeThatSurvivesSceneLoads) {
    // The builder accepts any scene name and puts nothing into it, so the loads only exercise the
    // change of scene.
    world.SetSceneBuilder([](World&, Scene&) { return true; });
    world.LoadSceneNow("First");
    int before = CountingManager::created;
    CountingManager& a = CountingManager::Instance();
    CountingManager& b = CountingManager::Instance();
    EXPECT_EQ(&a, &b);
    EXPECT_EQ(CountingManager::created, before + 1);
    EXPECT_FALSE(a.sawOwnInstance);
    EXPECT_EQ(a.object().name(), "(Singleton) CountingManager");

    world.LoadSceneNow("Second");
    EXPECT_EQ(&CountingManager::Instance(), &a);
    // The manager's object belongs to the persistent scene, which is why the second load leaves it
    // in place.
    EXPECT_EQ(a.object().scene(), &world.persistentScene());
}

TEST_F(SingletonTest, InitializeRunsOnceAndAFailureLetsALaterCallTryAgain) {
    world.CreateScene("Main");
    CountingManager& m = CountingManager::Instance();
    SceneObject& o = world.CreateObject("Listener");
    Listener& l = o.AddComponent<Listener>();
    m.Initialized.Attach(&l, &Listener::Heard);

    m.failNext = true;
    EXPECT_THROW(m.Initialize(), std::runtime_error);
    EXPECT_FALSE(m.IsInitialized());
    // Initialized is not raised by the failed attempt; the listener hears only the one that
    // succeeds.
    EXPECT_EQ(l.heard, 0);

    m.Initialize();
    m.Initialize();
    EXPECT_TRUE(m.IsInitialized());
    // The failed attempt and the first good one make 2; the third call returns without reaching
    // OnInitialize.
    EXPECT_EQ(m.initializations, 2);
    EXPECT_EQ(l.heard, 1);
}

TEST_F(SingletonTest, ANewWorldGetsAFreshInstance) {
    world.CreateScene("Main");
    CountingManager::Instance().Initialize();
    {
        // While the inner world lives it is the current one, so Instance() makes a manager there
        // even though the outer world already has an initialised one.
        World other;
        other.CreateScene("Main");
        CountingManager& fresh = CountingManager::Instance();
        EXPECT_FALSE(fresh.IsInitialized());
        EXPECT_EQ(&fresh.world(), &other);
    }
}

struct IGate {
    virtual ~IGate() = default;
    virtual int Colour() const = 0;
};

struct PlainGate : IGate {
    explicit PlainGate(int c) : colour(c) {}
    int Colour() const override { return colour; }
    int colour;
};

class GateComponent : public Component, public IGate {
    NUPPI_COMPONENT(GateComponent, Component)
public:
    int Colour() const override { return 7; }
};

using ServiceContainerTest = FoundationTest;

TEST_F(ServiceContainerTest, AddingReplacesAndAMissingTypeGivesNothing) {
    // The registry is static and outlives a test, so it is cleared at both the start and the end.
    ServiceContainer::Clear();
    EXPECT_EQ(ServiceContainer::GetService<IGate>(), nullptr);
    PlainGate first(1);
    PlainGate second(2);
    ServiceContainer::AddService<IGate>(&first);
    ServiceContainer::AddService<IGate>(&second);
    ASSERT_NE(ServiceContainer::GetService<IGate>(), nullptr);
    EXPECT_EQ(ServiceContainer::GetService<IGate>()->Colour(), 2);
    // Registering null takes the service out.
    ServiceContainer::AddService<IGate>(nullptr);
    EXPECT_EQ(ServiceContainer::GetService<IGate>(), nullptr);
    ServiceContainer::Clear();
}

TEST_F(ServiceContainerTest, ADestroyedComponentReadsAsMissing) {
    ServiceContainer::Clear();
    world.CreateScene("Main");
    GateComponent& gate = world.CreateObject("Gate").AddComponent<GateComponent>();
    // Registered through its interface, yet the registry still has to notice when the component
    // behind it is destroyed, instead of handing out a dangling pointer.
    ServiceContainer::AddService<IGate>(&gate);
    EXPECT_EQ(ServiceContainer::GetService<IGate>()->Colour(), 7);
    world.DestroyImmediate(gate.object());
    EXPECT_EQ(ServiceContainer::GetService<IGate>(), nullptr);
    ServiceContainer::Clear();
}

} // namespace
} // namespace nuppi
