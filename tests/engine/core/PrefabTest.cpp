// Prefabs, templates and the resource registry.
#include <gtest/gtest.h>

#include "engine/core/Prefab.h"
#include "engine/core/Resources.h"
#include "support/EngineFixture.h"

using namespace Engine;
using Engine::Testing::EngineFixture;

namespace {

// Builds a small coin prefab and a named resource, then checks what callers can rely on. The build
// function adds the component first and sets its field afterwards, so a coin that records its
// field in Awake shows whether Awake waited for the whole build. The same prefab serves for
// instances, which wake, and for its template, which must stay silent and out of searches.
class Coin : public Behaviour {
public:
    int value = 0;
    int valueSeenInAwake = -1;
    int awakes = 0;
    void Awake() override {
        ++awakes;
        valueSeenInAwake = value;
    }
};

Prefab<Coin> MakeCoinPrefab() {
    return Prefab<Coin>("Coin", []() -> Coin& {
        auto& root = GameObject::Create("Coin");
        GameObject::Create("Sparkle", &root.GetTransform());
        auto& coin = root.AddComponent<Coin>();
        // Set after AddComponent, yet Awake must see this 5; seeing the default 0 would mean it
        // ran too early.
        coin.value = 5;
        return coin;
    });
}

class PrefabTest : public EngineFixture {};

TEST_F(PrefabTest, InstantiateSetsFieldsBeforeAwakeAndAwakesInsideTheCall) {
    auto prefab = MakeCoinPrefab();
    auto& holder = GameObject::Create("holder").GetTransform();
    Coin& coin = Instantiate(prefab, {1, 2, 3}, IdentityRotation(), &holder);
    EXPECT_EQ(coin.awakes, 1);
    EXPECT_EQ(coin.valueSeenInAwake, 5);
    EXPECT_EQ(coin.GetTransform().Parent(), &holder);
    EXPECT_FLOAT_EQ(coin.GetTransform().Position().y, 2);
    EXPECT_EQ(coin.GetTransform().ChildCount(), 1);
}

TEST_F(PrefabTest, TemplateNeverRunsCallbacksAndIsNotFound) {
    auto prefab = MakeCoinPrefab();
    const Coin& templ = prefab.Template();
    EXPECT_EQ(templ.value, 5);
    EXPECT_EQ(templ.awakes, 0);
    EXPECT_EQ(&prefab.Template(), &templ);  // built once
    StepFrames(2);
    EXPECT_EQ(templ.awakes, 0);
    // No instance was made in this test, so the only Coin built is the template.
    EXPECT_EQ(FindObjectOfType<Coin>(), nullptr);
    EXPECT_THROW(Prefab<Coin>().Template(), NullReferenceError);
}

TEST_F(PrefabTest, ResourcesLoadByNameAndType) {
    struct Curve : Object {
        float scale = 2;
    };
    Resources::Emplace<Curve>("Economy");
    ASSERT_NE(Resources::Load<Curve>("Economy"), nullptr);
    EXPECT_EQ(Resources::Load<Curve>("Economy")->Name(), "Economy");
    EXPECT_EQ(Resources::Load<Curve>("Missing"), nullptr);
    // The name is taken by a Curve, so asking for another type gives null.
    EXPECT_EQ(Resources::Load<Coin>("Economy"), nullptr);
    EXPECT_EQ(Resources::LoadAll<Curve>().size(), 1u);
}

}  // namespace
