/*
 * Runs service registries as components on harness objects and checks when services are made,
 * hooked, found and removed. A test passes a lambda holding its Register calls; the component runs
 * it while being added, so when MakeRegistry returns, the non-lazy services exist and have had
 * their pre-initialise hooks. Later harness steps bring the initialise and tick hooks. Most
 * services append lines to a journal owned by the test, and the expected order is compared as
 * text. The lookup side, Manager, is static state shared by the whole process, so the RegistryTest
 * fixture resets it around its tests.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/events/GameEventManager.h"
#include "app/registry/Manager.h"
#include "engine/core/Harness.h"

using Voxtel::Manager;

namespace {

using Journal = std::vector<std::string>;

// A service with every hook; writes what happens to it into the journal.
class Recorded : public Voxtel::IPreInitializable,
                 public Voxtel::IInitializable,
                 public Voxtel::ITick,
                 public Voxtel::IApplicationFocus,
                 public Voxtel::IApplicationPause,
                 public Voxtel::IApplicationQuit,
                 public Voxtel::IDisposable {
public:
    // The body already calls Note, which reads both members, so they have to be set in the
    // initialiser list and not in the body.
    Recorded(Journal* journal, std::string name) : journal_(journal), name_(std::move(name)) { Note("created"); }
    // Marks the real end of the instance, not the loss of its registry entry: a shared pointer
    // still held elsewhere would delay this line.
    ~Recorded() override { Note("removed"); }
    void PreInitialize() override { Note("pre-initialised"); }
    void Initialize() override { Note("initialised"); }
    void Tick() override { Note("ticked"); }
    void OnApplicationFocus(bool hasFocus) override { Note(hasFocus ? "focus" : "no focus"); }
    void OnApplicationPause(bool pauseStatus) override { Note(pauseStatus ? "paused" : "resumed"); }
    void OnApplicationQuit() override { Note("quit"); }
    void Dispose() override { Note("disposed"); }

protected:
    // A null journal makes the service silent, which lets tests that don't look at hooks pass
    // nullptr.
    void Note(const std::string& what) {
        if (journal_) journal_->push_back(name_ + " " + what);
    }
    Journal* journal_;
    std::string name_;
};

// The registry keys services by type, so a test that needs several services needs several classes.
// Instances of Recorded itself would all share one key.
struct A : Recorded {
    explicit A(Journal* j) : Recorded(j, "A") {}
};
struct B : Recorded {
    explicit B(Journal* j) : Recorded(j, "B") {}
};
struct C : Recorded {
    explicit C(Journal* j) : Recorded(j, "C") {}
};

// A registry component whose list is given by the test.
class TestRegistry : public Manager::ManagerSystemComponent {
public:
    using Declare = std::function<void(TestRegistry&)>;
    // The lambda is kept as a member because the base class calls DeclareManagers after
    // construction. A virtual call made from the base constructor would not reach the override
    // below.
    explicit TestRegistry(Declare declare, SceneReferences references = {})
        : ManagerSystemComponent(std::move(references)), declare_(std::move(declare)) {}

protected:
    // Runs inside AddComponent, so lambdas passed to MakeRegistry may capture locals of the test
    // by reference.
    void DeclareManagers() override { declare_(*this); }

private:
    Declare declare_;
};

class RegistryTest : public ::testing::Test {
protected:
    // Cleared here as well as in TearDown, so that entries left by a test outside this fixture
    // can't be taken for this test's services.
    void SetUp() override { Manager::ResetForTests(); }
    void TearDown() override { Manager::ResetForTests(); }

    // The returned pointer is not owned by the caller. It goes stale once its object has been
    // destroyed.
    TestRegistry* MakeRegistry(engine::Harness& h, TestRegistry::Declare declare, std::string name = "Registry") {
        return h.CreateObject(std::move(name))->AddComponent<TestRegistry>(std::move(declare));
    }
};

// Matches the end of the line, so "initialised" would also pick up "A pre-initialised". Callers
// that want the later hook alone pass " initialised" with a leading space.
std::vector<std::string> Filter(const Journal& journal, const std::string& suffix) {
    std::vector<std::string> out;
    for (const auto& line : journal)
        if (line.ends_with(suffix))
            out.push_back(line);
    return out;
}

}  // namespace

TEST_F(RegistryTest, ServicesAreCreatedHookedDisposedAndRemovedInDeclarationOrder) {
    // Declared before the harness, so it is destroyed after it and services that go down with the
    // harness can still write to it.
    Journal journal;
    engine::Harness h;
    auto* registry = MakeRegistry(h, [&journal](TestRegistry& r) {
        r.Register<A>(&journal);
        r.Register<B>(&journal);
        r.Register<C>(&journal);
    });
    // Creation step: all three exist before the first pre-initialise hook.
    EXPECT_EQ(journal, (Journal{"A created", "B created", "C created", "A pre-initialised", "B pre-initialised",
                                "C pre-initialised"}));
    journal.clear();

    h.Step();  // first frame: initialise, then the first tick
    EXPECT_EQ(journal, (Journal{"A initialised", "B initialised", "C initialised", "A ticked", "B ticked",
                                "C ticked"}));
    journal.clear();
    // The second frame brings ticks without another initialise.
    h.Step();
    EXPECT_EQ(journal, (Journal{"A ticked", "B ticked", "C ticked"}));
    journal.clear();

    // These three messages reach the services during the call itself, so the journal is compared
    // without a step in between. Each message goes to all three services before the next one is
    // sent.
    h.GetEngine().SendApplicationFocus(false);
    h.GetEngine().SendApplicationPause(true);
    h.GetEngine().SendApplicationQuit();
    EXPECT_EQ(journal, (Journal{"A no focus", "B no focus", "C no focus", "A paused", "B paused", "C paused",
                                "A quit", "B quit", "C quit"}));
    journal.clear();

    EXPECT_TRUE(Manager::Has<A>());
    // Destroy doesn't cut the current frame short: the services still get one tick in the step
    // that follows, then the dispose hooks, then removal. The registry pointer must not be used
    // after that step.
    registry->GetGameObject()->Destroy();
    h.Step();
    // Every dispose comes before the first removal.
    EXPECT_EQ(Filter(journal, "ticked").size(), 3u);
    // The ticks were counted above and are dropped, so that the comparison covers just the order
    // of dispose and removal.
    std::erase_if(journal, [](const std::string& l) { return l.ends_with("ticked"); });
    EXPECT_EQ(journal, (Journal{"A disposed", "B disposed", "C disposed", "A removed", "B removed", "C removed"}));
    EXPECT_FALSE(Manager::Has<A>());
    EXPECT_FALSE(Manager::Has<B>());
    EXPECT_FALSE(Manager::Has<C>());
}

TEST_F(RegistryTest, SameClassRegisteredTwiceGivesOneInstanceHookedOncePerEvent) {
    Journal journal;
    engine::Harness h;
    std::shared_ptr<Voxtel::ManagerCreationInfo> first, second;
    MakeRegistry(h, [&](TestRegistry& r) {
        // Both locals are filled by the time MakeRegistry returns, because the lambda runs inside
        // it. The first call's record is the one that is stored and gets its From key.
        first = r.Register<A>(&journal);
        second = r.Register<A>(&journal);
    });
    h.Step();
    EXPECT_EQ(journal, (Journal{"A created", "A pre-initialised", "A initialised", "A ticked"}));
    // The second declaration got a fresh empty record that is not stored.
    EXPECT_FALSE(first->From.IsEmpty());
    EXPECT_TRUE(second->From.IsEmpty());
    EXPECT_TRUE(second->To.IsEmpty());
}

namespace {

// Carries no registry hooks. The implementing class adds them, which shows that hooks are found on
// the instance and not on the type it is registered under.
class IAnalyticsHandler {
public:
    virtual ~IAnalyticsHandler() = default;
    virtual int Received() const = 0;
};

// Listeners are matched by the type of this payload, so the struct needs no name or id for the
// event.
struct SessionBegan {
    int number = 0;
};

// Registers its listener on the bus in its pre-initialise hook, like the
// game's analytics handler (declared before the bus).
class AnalyticsHandler : public IAnalyticsHandler,
                         public Voxtel::IPreInitializable,
                         public std::enable_shared_from_this<AnalyticsHandler> {
public:
    // The bus is declared after this service, yet the lookup works because all services are
    // constructed before the first pre-initialise hook runs. The same lookup in the constructor
    // would come too early. The assert returns from the hook on failure, so a null bus is not
    // dereferenced.
    void PreInitialize() override {
        auto bus = Manager::Get<Voxtel::GameEvent::IGameEventManager>();
        ASSERT_TRUE(bus);
        bus->RegisterEvent(this, &AnalyticsHandler::OnSession);
    }
    int Received() const override { return received_; }

private:
    // Adds up instead of assigning, so an event delivered twice would read 14 and not 7.
    void OnSession(const SessionBegan& e) { received_ += e.number; }
    int received_ = 0;
};

// A service declared after the bus that fires on its first frame.
class BootController : public Voxtel::IInitializable {
public:
    // Initialize comes with the first frame, after the pre-initialise hooks, so the listener is
    // already on the bus whatever the declaration order.
    void Initialize() override { Manager::Get<Voxtel::GameEvent::IGameEventManager>()->Fire(SessionBegan{7}); }
};

}  // namespace

TEST_F(RegistryTest, ServiceUnderAnInterfaceIsFoundOnlyUnderThatInterface) {
    engine::Harness h;
    MakeRegistry(h, [](TestRegistry& r) {
        r.Register<AnalyticsHandler, IAnalyticsHandler>();
        r.Register<Voxtel::GameEvent::GameEventManager, Voxtel::GameEvent::IGameEventManager>();
    });
    EXPECT_TRUE(Manager::Has<IAnalyticsHandler>());
    EXPECT_NE(Manager::Get<IAnalyticsHandler>(), nullptr);
    // Lookup goes by the exact key. The stored object is an AnalyticsHandler, but asking for that
    // class still gives null because it was registered under the interface.
    EXPECT_EQ(Manager::Get<AnalyticsHandler>(), nullptr);
    EXPECT_FALSE(Manager::Has<AnalyticsHandler>());
}

TEST_F(RegistryTest, ListenerRegisteredInPreInitializeReceivesEventFiredByLaterService) {
    engine::Harness h;
    MakeRegistry(h, [](TestRegistry& r) {
        r.Register<AnalyticsHandler, IAnalyticsHandler>();
        r.Register<Voxtel::GameEvent::GameEventManager, Voxtel::GameEvent::IGameEventManager>();
        r.Register<BootController>();
    });
    auto handler = Manager::Get<IAnalyticsHandler>();
    ASSERT_TRUE(handler);
    // No frame has run yet, so BootController has been built but has not fired.
    EXPECT_EQ(handler->Received(), 0);
    h.Step();
    EXPECT_EQ(handler->Received(), 7);
}

namespace {

struct Camera {
    int id = 42;
};

// Looks at what its constructor can see in the registry.
struct Observer {
    // Runs in the middle of the creation step, so the line it writes is a snapshot of what was
    // stored at that moment.
    explicit Observer(std::vector<std::string>* seen) {
        seen->push_back(std::string("camera ") + (Manager::Has<Camera>() ? "yes" : "no") + ", A " +
                        (Manager::Has<A>() ? "yes" : "no") + ", C " + (Manager::Has<C>() ? "yes" : "no"));
    }
};

}  // namespace

// Ready-made instances are stored before any constructor runs, so the camera is visible although
// it is declared last. Constructed services appear one by one: A is there when Observer is built,
// C is not.
TEST_F(RegistryTest, ConstructorsSeeReadyMadeInstancesAndEarlierServicesOnly) {
    std::vector<std::string> seen;
    engine::Harness h;
    MakeRegistry(h, [&seen](TestRegistry& r) {
        r.Register<A>(nullptr);
        r.Register<Observer>(&seen);
        r.Register<C>(nullptr);
        r.RegisterInstance<Camera>(std::make_shared<Camera>());  // last in the list
    });
    EXPECT_EQ(seen, (std::vector<std::string>{"camera yes, A yes, C no"}));
    ASSERT_TRUE(Manager::Get<Camera>());
    EXPECT_EQ(Manager::Get<Camera>()->id, 42);
}

// Two registries live side by side, one on a kept object and one built by the Play scene. Loading
// Map takes down just the second, so B is disposed and A stays.
TEST_F(RegistryTest, SceneServicesGoWithTheirSceneWhilePersistentOnesStay) {
    Journal journal;
    engine::Harness h;
    auto* persistent = h.CreateObject("Persistent");
    persistent->KeepAcrossScenes();
    persistent->AddComponent<TestRegistry>([&journal](TestRegistry& r) { r.Register<A>(&journal); });
    // The builder runs at LoadScene and not here, so what it captures by reference has to live
    // until then.
    h.RegisterScene("Play", [&journal](engine::Scene& scene) {
        scene.CreateObject("PlayRegistry")->AddComponent<TestRegistry>([&journal](TestRegistry& r) {
            r.Register<B>(&journal);
        });
    });
    h.RegisterScene("Map", [](engine::Scene&) {});
    ASSERT_TRUE(h.LoadScene("Play"));
    EXPECT_TRUE(Manager::Has<B>());
    ASSERT_TRUE(h.LoadScene("Map"));
    EXPECT_FALSE(Manager::Has<B>());
    EXPECT_EQ(Manager::Get<B>(), nullptr);
    EXPECT_TRUE(Manager::Has<A>());
    EXPECT_EQ(Filter(journal, "disposed"), (Journal{"B disposed"}));
}

namespace {

// The notes end in "throws", so the filters for "pre-initialised" and "ticked" leave this service
// out and show just its neighbours.
struct Throwing : Recorded {
    explicit Throwing(Journal* j) : Recorded(j, "T") {}
    void PreInitialize() override {
        Note("pre-initialise throws");
        throw std::runtime_error("pre-initialise broke");
    }
    void Tick() override {
        Note("tick throws");
        throw std::runtime_error("tick broke");
    }
};

// No object ever comes into being, so there is nothing to store under the key while the
// declaration itself remains.
struct FailsToConstruct {
    explicit FailsToConstruct(int) { throw std::runtime_error("no device"); }
};

}  // namespace

TEST_F(RegistryTest, ThrowingHookIsLoggedAndLaterServicesStillGetTheirHooks) {
    Journal journal;
    engine::Harness h;
    MakeRegistry(h, [&journal](TestRegistry& r) {
        r.Register<A>(&journal);
        r.Register<Throwing>(&journal);
        r.Register<C>(&journal);
    });
    // Two frames give A and C two ticks each. The order A, C, A, C shows that the throw between
    // them doesn't end the round.
    h.Step(2);
    EXPECT_EQ(Filter(journal, "pre-initialised"), (Journal{"A pre-initialised", "C pre-initialised"}));
    EXPECT_EQ(Filter(journal, "ticked"), (Journal{"A ticked", "C ticked", "A ticked", "C ticked"}));
    // The log line joins the hook's name, the short class name and the exception's own text.
    EXPECT_TRUE(h.Log().Contains("PreInitialize of Throwing threw: pre-initialise broke", engine::LogLevel::Error));
    EXPECT_TRUE(h.Log().Contains("Tick of Throwing threw: tick broke", engine::LogLevel::Error));
}

TEST_F(RegistryTest, FailedCreationIsLoggedOnceAndCostsNoOtherServiceItsHooks) {
    Journal journal;
    engine::Harness h;
    MakeRegistry(h, [&journal](TestRegistry& r) {
        r.Register<A>(&journal);
        r.Register<FailsToConstruct>(3);
        r.Register<C>(&journal);
    });
    // Three frames with two working services give the 6 ticks expected below, and give the missing
    // key three chances to be reported again.
    h.Step(3);
    EXPECT_EQ(Filter(journal, "created"), (Journal{"A created", "C created"}));
    EXPECT_EQ(Filter(journal, " initialised"), (Journal{"A initialised", "C initialised"}));
    EXPECT_EQ(Filter(journal, "ticked").size(), 6u);
    EXPECT_TRUE(h.Log().Contains("Failed to create a FailsToConstruct instance.", engine::LogLevel::Error));
    EXPECT_TRUE(h.Log().Contains("no device", engine::LogLevel::Error));
    // The missing key is reported once, not every frame.
    size_t reports = 0;
    // Counts lines instead of using Contains, which could not tell one report from three.
    for (const auto& line : h.Log().Lines(engine::LogLevel::Error))
        if (line.text.find("no instance of FailsToConstruct") != std::string::npos) ++reports;
    EXPECT_EQ(reports, 1u);
    EXPECT_FALSE(Manager::Has<FailsToConstruct>());
}

TEST_F(RegistryTest, MissingReadyMadeInstanceIsLoggedAndNothingIsStored) {
    Journal journal;
    engine::Harness h;
    MakeRegistry(h, [&journal](TestRegistry& r) {
        // The null pointer is refused with an error, and the declaration after it is still carried
        // out.
        r.RegisterInstance<Camera>(std::shared_ptr<Camera>());
        r.Register<A>(&journal);
    });
    h.Step();
    EXPECT_TRUE(h.Log().Contains("Camera instance is null", engine::LogLevel::Error));
    EXPECT_FALSE(Manager::Has<Camera>());
    EXPECT_EQ(Filter(journal, " initialised"), (Journal{"A initialised"}));
}

namespace {

// A scene component handed in as a ready-made instance.
class CameraHolder : public engine::Component, public Voxtel::IInitializable {
public:
    // Counts calls, so a second initialise would show as 2.
    void Initialize() override { ++initialised; }
    int initialised = 0;
};

}  // namespace

TEST_F(RegistryTest, ReadyMadeSceneComponentIsHookedAndReadsAbsentOnceDestroyed) {
    engine::Harness h;
    auto* cameraObject = h.CreateObject("Camera");
    auto* camera = cameraObject->AddComponent<CameraHolder>();
    // Passes a raw pointer, since the component belongs to its scene object and the registry
    // doesn't own it.
    MakeRegistry(h, [camera](TestRegistry& r) { r.RegisterInstance<CameraHolder>(camera); });
    h.Step();
    EXPECT_EQ(camera->initialised, 1);
    // Compares addresses: the lookup gives the component itself and not a copy.
    EXPECT_EQ(Manager::Get<CameraHolder>().get(), camera);
    // The registry component is still alive here. It is the camera's own end that makes the lookup
    // give null, and the local pointer is not used after the step.
    cameraObject->Destroy();
    h.Step();
    EXPECT_EQ(Manager::Get<CameraHolder>(), nullptr);
    EXPECT_FALSE(Manager::Has<CameraHolder>());
}

// The component that stored A first keeps it. The second finds the key taken, so it builds
// nothing, sends no hooks, and its own end leaves A alone.
TEST_F(RegistryTest, KeyHeldByAnotherComponentIsNeitherHookedTwiceNorRemovedByTheSecond) {
    Journal journal;
    engine::Harness h;
    MakeRegistry(h, [&journal](TestRegistry& r) { r.Register<A>(&journal); }, "First");
    auto* second = MakeRegistry(h, [&journal](TestRegistry& r) { r.Register<A>(&journal); }, "Second");
    h.Step();
    EXPECT_EQ(Filter(journal, "ticked"), (Journal{"A ticked"}));
    EXPECT_EQ(Filter(journal, "created").size(), 1u);
    second->GetGameObject()->Destroy();
    h.Step();
    EXPECT_TRUE(Manager::Has<A>());
    EXPECT_TRUE(Filter(journal, "disposed").empty());
}

TEST_F(RegistryTest, LazyDeclarationIsMadeByTheFirstLookup) {
    Journal journal;
    engine::Harness h;
    // SetLazy is called on the record Register returned, which works because construction waits
    // until the whole lambda has run.
    MakeRegistry(h, [&journal](TestRegistry& r) { r.Register<A>(&journal)->SetLazy(true); });
    EXPECT_TRUE(journal.empty());
    // Has doesn't trigger creation, while Get does, so this check has to come before the first
    // Get.
    EXPECT_FALSE(Manager::Has<A>());
    auto a = Manager::Get<A>();
    ASSERT_TRUE(a);
    EXPECT_EQ(Manager::Get<A>(), a);  // made once
    EXPECT_EQ(Filter(journal, "created").size(), 1u);
}

TEST_F(RegistryTest, DeclaringOutsideTheDeclarationStepIsRefused) {
    engine::Harness h;
    auto* registry = MakeRegistry(h, [](TestRegistry&) {});
    // The step is over once MakeRegistry has returned. A refused call still hands back a record,
    // with an empty From key, so chained calls on it don't meet a null pointer.
    auto record = registry->Register<Camera>();
    EXPECT_TRUE(record->From.IsEmpty());
    EXPECT_FALSE(Manager::Has<Camera>());
    EXPECT_TRUE(h.Log().Contains("can only be declared while", engine::LogLevel::Error));
}

TEST(TypeKeyTest, NamesAreShortClassNames) {
    // The namespaces are cut off. The log messages checked above use these short names.
    EXPECT_EQ(Voxtel::TypeName<Voxtel::GameEvent::GameEventManager>(), "GameEventManager");
    EXPECT_EQ(Voxtel::TypeName<int>(), "int");
    EXPECT_FALSE(Voxtel::TypeKey::Of<A>() == Voxtel::TypeKey::Of<B>());
    // Default keys are equal to each other and stand for the empty key that IsEmpty reports.
    EXPECT_TRUE(Voxtel::TypeKey() == Voxtel::TypeKey());
}
