/*
 * Pins down how the event bus identifies, orders and drops its listeners. Tests register member
 * functions, EventListener objects or free functions, fire an event, and compare the text lines
 * that the listeners wrote into a shared list. That list shows who was called, how often and in
 * which order, which is the behaviour that code using the bus depends on. Lifetime matters
 * throughout: the bus must notice when a listener's owner is gone, even if it was registered
 * through a raw pointer.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/events/GameEventManager.h"
#include "app/events/GameEvents.h"
#include "engine/core/Harness.h"

using Voxtel::GameEvent::EventCallback;
using Voxtel::GameEvent::EventListener;
using Voxtel::GameEvent::GameEventManager;
using Voxtel::GameEvent::IGameEventManager;

namespace {

struct Ping {
    int value = 0;
};
struct Pong {};

// Listeners are plain classes and free functions with no link to the fixture, so they write
// through this pointer. It is valid only between SetUp and TearDown; a listener called outside a
// running test would dereference null.
std::vector<std::string>* gHeard = nullptr;

// Deriving from enable_shared_from_this lets the bus find the owning shared_ptr from a raw pointer
// and so notice when the object is gone. Instances must therefore be created with make_shared.
class Listener : public std::enable_shared_from_this<Listener> {
public:
    explicit Listener(std::string name) : name_(std::move(name)) {}
    void OnPing(const Ping& ping) { gHeard->push_back(name_ + ":" + std::to_string(ping.value)); }
    void OnPingAgain(const Ping&) { gHeard->push_back(name_ + " again"); }

private:
    std::string name_;
};

class ListeningComponent : public engine::Component {
public:
    void OnPing(const Ping&) { gHeard->push_back("component"); }
};

class BusTest : public ::testing::Test {
protected:
    void SetUp() override { gHeard = &heard; }
    void TearDown() override { gHeard = nullptr; }
    std::vector<std::string> heard;
    // The same object is reached in two ways: events go through the interface, while the entry and
    // listener counts are read from the concrete class.
    GameEventManager concrete;
    IGameEventManager& bus = concrete;
};

}  // namespace

TEST_F(BusTest, SameCallbackRegisteredTwiceIsCalledOnce) {
    auto a = std::make_shared<Listener>("a");
    bus.RegisterEvent(a.get(), &Listener::OnPing);
    // A registration is identified by its object and its function together, so this one replaces
    // the first instead of adding another call.
    bus.RegisterEvent(a.get(), &Listener::OnPing);
    bus.Fire(Ping{1});
    EXPECT_EQ(heard, (std::vector<std::string>{"a:1"}));
}

TEST_F(BusTest, RegisteringAgainMovesTheListenerToTheEnd) {
    auto a = std::make_shared<Listener>("a");
    auto b = std::make_shared<Listener>("b");
    bus.RegisterEvent(a.get(), &Listener::OnPing);
    bus.RegisterEvent(b.get(), &Listener::OnPing);
    bus.Fire(Ping{1});
    // The old place is given up and the listener joins at the end: a, b becomes b, a for the
    // second event.
    bus.RegisterEvent(a.get(), &Listener::OnPing);
    bus.Fire(Ping{2});
    EXPECT_EQ(heard, (std::vector<std::string>{"a:1", "b:1", "b:2", "a:2"}));
}

TEST_F(BusTest, SameObjectWithAnotherFunctionIsAnotherListener) {
    auto a = std::make_shared<Listener>("a");
    bus.RegisterEvent(a.get(), &Listener::OnPing);
    bus.RegisterEvent(a, &Listener::OnPingAgain);
    // A raw pointer and a shared_ptr to the same object count as the same listener. This moves
    // OnPing behind OnPingAgain, which is why "a again" comes first.
    bus.RegisterEvent(a, &Listener::OnPing);  // the same as the raw-pointer registration
    bus.Fire(Ping{3});
    EXPECT_EQ(heard, (std::vector<std::string>{"a again", "a:3"}));
}

TEST_F(BusTest, FiringAnEventNobodyRegisteredDoesNothingAndCreatesNoEntry) {
    bus.Fire(Pong{});
    // Firing only looks the type up. If it added an entry, unheard events would make the table
    // grow.
    EXPECT_EQ(concrete.EntryCount(), 0u);
    auto a = std::make_shared<Listener>("a");
    bus.UnregisterEvent(a.get(), &Listener::OnPing);  // unregistering may create an empty entry
    bus.Fire(Ping{1});
    EXPECT_TRUE(heard.empty());
}

TEST_F(BusTest, UnregisteringAnUnknownCallbackLeavesTheOthers) {
    auto a = std::make_shared<Listener>("a");
    auto b = std::make_shared<Listener>("b");
    bus.RegisterEvent(a.get(), &Listener::OnPing);
    // Neither this nor the next call matches: one has another object, the other another function.
    // Both parts must agree before a listener is removed.
    bus.UnregisterEvent(b.get(), &Listener::OnPing);
    bus.UnregisterEvent(a.get(), &Listener::OnPingAgain);
    bus.Fire(Ping{4});
    EXPECT_EQ(heard, (std::vector<std::string>{"a:4"}));
    bus.UnregisterEvent(a.get(), &Listener::OnPing);
    bus.Fire(Ping{5});
    EXPECT_EQ(heard, (std::vector<std::string>{"a:4"}));
}

namespace {

class FakeAnalyticsEvent : public FZ2::GameEvent::IAnalyticsEvent {
public:
    void LogEvent(Voxtel::Analytics::IAnalyticsManager&) const override {}
};

}  // namespace

TEST_F(BusTest, EventsAreKeyedByTheStaticTypeNamedAtTheCall) {
    int asInterface = 0;
    int asClass = 0;
    EventListener<FZ2::GameEvent::IAnalyticsEvent> interfaceListener(
        [&](const FZ2::GameEvent::IAnalyticsEvent&) { ++asInterface; });
    EventListener<FakeAnalyticsEvent> classListener([&](const FakeAnalyticsEvent&) { ++asClass; });
    bus.RegisterEvent<FZ2::GameEvent::IAnalyticsEvent>(interfaceListener);
    bus.RegisterEvent<FakeAnalyticsEvent>(classListener);
    FakeAnalyticsEvent event;
    // The type named in the call picks the listeners, not the object's real class. Fired as the
    // interface, the event does not reach the listener of the concrete class.
    bus.Fire<FZ2::GameEvent::IAnalyticsEvent>(event);
    EXPECT_EQ(asInterface, 1);
    EXPECT_EQ(asClass, 0);
    // Here the type is deduced as FakeAnalyticsEvent, so the interface listener stays at one call.
    // An event meant for interface listeners has to be fired with the interface named explicitly.
    bus.Fire(event);
    EXPECT_EQ(asInterface, 1);
    EXPECT_EQ(asClass, 1);
}

TEST_F(BusTest, ThrowingListenerIsLoggedAndTheOthersStillGetTheEvent) {
    engine::LogCapture log;
    EventListener<Ping> first([](const Ping&) { gHeard->push_back("first"); });
    EventListener<Ping> thrower([](const Ping&) { throw std::runtime_error("listener broke"); });
    EventListener<Ping> last([](const Ping&) { gHeard->push_back("last"); });
    bus.RegisterEvent<Ping>(first);
    bus.RegisterEvent<Ping>(thrower);
    bus.RegisterEvent<Ping>(last);
    // The exception is caught for each listener separately: "last" still runs, and the code that
    // fired the event sees nothing of it.
    EXPECT_NO_THROW(bus.Fire(Ping{}));
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "last"}));
    EXPECT_TRUE(log.Contains("A listener of Ping threw: listener broke", engine::LogLevel::Error));
}

TEST_F(BusTest, ListenersOfDestroyedObjectsAreNotCalled) {
    engine::Harness h;
    auto* object = h.CreateObject("Screen");
    auto* component = object->AddComponent<ListeningComponent>();
    // A component is not held by a shared_ptr; the engine tracks its lifetime, so the bus must
    // accept a raw pointer to it.
    bus.RegisterEvent(component, &ListeningComponent::OnPing);
    auto plain = std::make_shared<Listener>("plain");
    bus.RegisterEvent(plain.get(), &Listener::OnPing);
    auto lambda = std::make_unique<EventListener<Ping>>([](const Ping&) { gHeard->push_back("lambda"); });
    bus.RegisterEvent<Ping>(*lambda);

    bus.Fire(Ping{1});
    EXPECT_EQ(heard, (std::vector<std::string>{"component", "plain:1", "lambda"}));
    heard.clear();

    object->Destroy();
    // The step lets the engine carry out the destruction before the next event. The other two
    // listeners are gone as soon as their pointers are reset.
    h.Step();
    plain.reset();
    lambda.reset();
    bus.Fire(Ping{2});
    EXPECT_TRUE(heard.empty());
    // None of the three was unregistered by hand, yet no listener is left after the event, so dead
    // ones do not pile up.
    EXPECT_EQ(concrete.ListenerCount<Ping>(), 0u);
}

TEST_F(BusTest, ChangesMadeDuringDeliveryTakeEffectFromTheNextFire) {
    auto late = std::make_shared<Listener>("late");
    auto b = std::make_shared<Listener>("b");
    // Delivery works from the listeners as they stood when Fire began. In the first event late is
    // added but not called, and b is still called although it was removed before its turn. The
    // second event reaches changer and late only.
    EventListener<Ping> changer([&](const Ping&) {
        gHeard->push_back("changer");
        bus.RegisterEvent(late.get(), &Listener::OnPing);
        bus.UnregisterEvent(b.get(), &Listener::OnPing);
    });
    bus.RegisterEvent<Ping>(changer);
    bus.RegisterEvent(b.get(), &Listener::OnPing);
    bus.Fire(Ping{1});
    EXPECT_EQ(heard, (std::vector<std::string>{"changer", "b:1"}));
    heard.clear();
    bus.Fire(Ping{2});
    EXPECT_EQ(heard, (std::vector<std::string>{"changer", "late:2"}));
}

TEST_F(BusTest, ListenerCanFireAnotherEvent) {
    EventListener<Pong> pong([](const Pong&) { gHeard->push_back("pong"); });
    EventListener<Ping> ping([&](const Ping&) {
        gHeard->push_back("ping");
        // Fires while Ping is still being delivered, so the bus must not hold a lock or state that
        // a nested Fire would trip over.
        bus.Fire(Pong{});
    });
    bus.RegisterEvent<Pong>(pong);
    bus.RegisterEvent<Ping>(ping);
    bus.Fire(Ping{});
    EXPECT_EQ(heard, (std::vector<std::string>{"ping", "pong"}));
}

namespace {
class NotShared : public std::enable_shared_from_this<NotShared> {
public:
    void OnPing(const Ping&) { gHeard->push_back("not shared"); }
};
void FreePing(const Ping&) { gHeard->push_back("free"); }
}  // namespace

TEST_F(BusTest, ObjectNotHeldBySharedPtrIsRefusedAndFreeFunctionsWork) {
    engine::LogCapture log;
    // No shared_ptr owns this object, so the bus could not tell when it dies. Registration is
    // refused with an error, and the object is never called.
    NotShared onStack;
    bus.RegisterEvent(&onStack, &NotShared::OnPing);
    bus.RegisterEvent<Ping>(&FreePing);
    // Free functions are compared by address, so the second registration does not add a second
    // call.
    bus.RegisterEvent<Ping>(&FreePing);
    bus.Fire(Ping{});
    EXPECT_EQ(heard, (std::vector<std::string>{"free"}));
    EXPECT_TRUE(log.Contains("is not held by a shared_ptr", engine::LogLevel::Error));
    bus.UnregisterEvent<Ping>(&FreePing);
    bus.Fire(Ping{});
    EXPECT_EQ(heard.size(), 1u);
}
