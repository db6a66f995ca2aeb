// The singleton registry, the object registry and the shared variables.
#include <gtest/gtest.h>

#include "engine/core/Resources.h"
#include "game/core/FloatVariable.h"
#include "game/core/GameEvent.h"
#include "game/core/KovrenObjectHelper.h"
#include "game/core/Singleton.h"
#include "support/GameFixture.h"

using namespace KovrenCore;
using KovrenTesting::GameFixture;

namespace RegistryTypes {
// Checks how shared things are found: single instances by type, objects by type and id, and values
// and events held in shared objects. The singleton lookup searches for components and assets,
// creates plain classes on demand and refuses an abstract class like this one. Most tests ask
// twice or repeat a call, because what is remembered between calls is the point.
class Abstract {
public:
    virtual ~Abstract() = default;
    virtual void F() = 0;
};
}  // namespace RegistryTypes
using RegistryTypes::Abstract;

namespace {

class Service : public Engine::Behaviour {};
struct Plain {
    int value = 0;
};
// A plain class that looks up another one while it is being made.
struct Composite {
    // This initializer runs while Get<Composite> is still creating the object, so one lookup
    // happens inside another.
    Plain* part = &Singleton::Get<Plain>();
};
class AbstractService : public Engine::Behaviour {
public:
    virtual int Kind() const = 0;
};
class ConcreteService : public AbstractService {
public:
    int Kind() const override { return 1; }
};
// Neither a component nor a plain class, so it is looked up among the loaded assets.
class Settings : public Engine::Object {};

class Registered : public IKovrenObject {
public:
    explicit Registered(int id) : _id(id) {}
    int InstanceID() const override { return _id; }
    void SetInstanceID(int id) override { _id = id; }

private:
    int _id;
};
// Derives from Registered, yet the object registry must file it separately under its own type.
class Other : public Registered {
    using Registered::Registered;
};

class RegistryTest : public GameFixture {};

TEST_F(RegistryTest, GetSearchesTheSceneCachesAndKeepsADeadReferenceUntilRemoved) {
    EXPECT_FALSE(Singleton::Get<Service>());  // nothing yet, nothing cached
    auto& first = Engine::GameObject::Create("first").AddComponent<Service>();
    // The failed lookup above was not remembered; otherwise the new component would not be found
    // here.
    EXPECT_EQ(Singleton::Get<Service>().Get(), &first);

    Engine::Destroy(first.GetGameObject());
    StepFrames(1);
    auto& second = Engine::GameObject::Create("second").AddComponent<Service>();
    auto cached = Singleton::Get<Service>();
    EXPECT_FALSE(cached);  // the dead one is still cached
    // The raw address is still that of the first component although the reference tests false, so
    // the cache answered without searching and finding the second.
    EXPECT_EQ(cached.Raw(), &first);
    Singleton::Remove<Service>();
    EXPECT_EQ(Singleton::Get<Service>().Get(), &second);
}

TEST_F(RegistryTest, PlainClassesAreCreatedOnceAndInterfacesRefused) {
    // Written through the returned reference and read back by the next call, which works only if
    // both reach the same instance.
    Singleton::Get<Plain>().value = 7;
    EXPECT_EQ(Singleton::Get<Plain>().value, 7);
    EXPECT_EQ(&Singleton::Get<Plain>(), &Singleton::Get<Plain>());
    try {
        Singleton::Get<Abstract>();
        FAIL() << "expected an error";
    } catch (const Engine::NotSupportedError& e) {
        // The message carries the qualified type name, which is why Abstract lives in a named
        // namespace and not in the unnamed one.
        EXPECT_STREQ(e.what(), "RegistryTypes::Abstract cannot be created in Singleton module.");
    }
}

TEST_F(RegistryTest, LookUpsInsideAConstructorAbstractComponentsAndAssets) {
    EXPECT_EQ(Singleton::Get<Composite>().part, &Singleton::Get<Plain>());  // the locks are re-entrant

    auto& concrete = Engine::GameObject::Create("service").AddComponent<ConcreteService>();
    // An abstract component type is not refused: the search finds the object of the derived class.
    EXPECT_EQ(Singleton::Get<AbstractService>().Get(), &concrete);

    EXPECT_FALSE(Singleton::Get<Settings>());
    auto& settings = Engine::Resources::Emplace<Settings>("Settings");
    EXPECT_EQ(Singleton::Get<Settings>().Get(), &settings);
}

TEST_F(RegistryTest, ImplementationsAreMadeOncePerRegisteredClass) {
    struct Impl : Abstract {
        void F() override {}
    };
    Singleton::RegisterImplementation<Abstract, Impl>();
    Singleton::RegisterImplementation<Abstract, Impl>();  // announced twice, still one class
    auto first = Singleton::GetImplementationsOf<Abstract>();
    ASSERT_EQ(first.size(), 1u);
    // A second call returns the same pointer, so the implementation is not made again.
    EXPECT_EQ(Singleton::GetImplementationsOf<Abstract>()[0], first[0]);
}

TEST_F(RegistryTest, ObjectRegistryKeysByTheNamedTypeAndId) {
    Registered player(10);
    Other slot(11);
    int adds = 0, removes = 0;
    KovrenObjectHelper::OnAddObject().Add([&](std::type_index, int) { ++adds; });
    KovrenObjectHelper::OnRemoveObject().Add([&](std::type_index, int) { ++removes; });

    KovrenObjectHelper::AddObj<Registered>(player);
    // The same id under the same type is ignored, so three calls raise the add event only twice.
    KovrenObjectHelper::AddObj<Registered>(player);
    KovrenObjectHelper::AddObj<Other>(slot);
    EXPECT_EQ(adds, 2);

    Registered* found = nullptr;
    EXPECT_TRUE(KovrenObjectHelper::TryToGetObj<Registered>(10, found));
    EXPECT_EQ(found, &player);
    EXPECT_FALSE(KovrenObjectHelper::TryToGetObj<Registered>(11, found));  // registered under Other only
    Other* other = nullptr;
    EXPECT_TRUE(KovrenObjectHelper::TryToGetObj<Other>(11, other));

    // The type named in the call decides where to look, and player was filed under Registered.
    KovrenObjectHelper::RemoveObj<Other>(player);  // not registered there: nothing
    EXPECT_EQ(removes, 0);
    KovrenObjectHelper::RemoveObj<Registered>(player);
    EXPECT_EQ(removes, 1);
    // Starts at -1 so that the 0 below is known to have been written by the call.
    int count = -1;
    EXPECT_TRUE(KovrenObjectHelper::TryToGetObjCount<Registered>(count));
    EXPECT_EQ(count, 0);
    struct Never : Registered {
        using Registered::Registered;
    };
    // A type that was never registered gives false, whereas one whose last object was removed
    // gives true with a count of 0.
    EXPECT_FALSE(KovrenObjectHelper::TryToGetObjCount<Never>(count));
    std::vector<Other*> list;
    EXPECT_TRUE(KovrenObjectHelper::TryToGetObjList<Other>(list));
    EXPECT_EQ(list.size(), 1u);
}

TEST_F(RegistryTest, FloatVariableNotifiesEvenWhenUnchangedAndReferencesCheckTheirData) {
    FloatVariable variable;
    int notified = 0;
    variable.OnValueChanged.Add([&] { ++notified; });
    // Setting 0 on a fresh variable still raises the event once.
    variable.SetValue(0);
    EXPECT_EQ(notified, 1);

    FloatReference reference;
    reference.constant = 3;
    EXPECT_EQ(reference.Value(), 3);
    reference.referenceType = ReferenceType::Data;
    try {
        reference.Value();
        FAIL();
    } catch (const Engine::NullReferenceError& e) {
        EXPECT_STREQ(e.what(), "variable data is null");
    }
    reference.data = &variable;
    // In Data mode the write goes through to the variable, so its value becomes 5 and its event
    // fires a second time.
    reference.SetValue(5);
    EXPECT_EQ(variable.Value(), 5);
    EXPECT_EQ(notified, 2);
    // A value that names no mode must throw and not fall back to the constant 3 or the variable's
    // 5.
    reference.referenceType = static_cast<ReferenceType>(7);
    EXPECT_THROW(reference.Value(), std::out_of_range);
}

TEST_F(RegistryTest, GameEventFiresItsOwnEventThenListenersWhileEnabled) {
    GameEvent event;
    std::vector<std::string> order;
    event.OnEvent.Add([&] { order.push_back("event"); });
    auto& object = Engine::GameObject::Create("listener");
    // Inactive while it is wired up, so the event to listen to is known when the listener is
    // enabled.
    object.SetActive(false);
    auto& listener = object.AddComponent<GameEventListener>();
    listener.eventToListen = &event;
    listener.response.Add([&] { order.push_back("listener"); });
    object.SetActive(true);
    event.Fire();
    // Switching the object off detaches the listener, so the second firing adds only "event" and
    // the list ends with three entries.
    object.SetActive(false);
    event.Fire();
    EXPECT_EQ(order, (std::vector<std::string>{"event", "listener", "event"}));
}

}  // namespace
