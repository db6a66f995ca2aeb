// Trigger enter and exit: once per overlap start, to both objects (and a parent's
// rigidbody object), exits when a collider goes away, nothing without a rigidbody.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "PhysicsTestSupport.h"
#include "engine/core/Runtime.h"

using namespace Engine;
using Engine::Testing::PhysicsFixture;

namespace {

// The handlers have no link to the running test, so they write to this file-wide log. Tests
// compare the whole vector, which checks the order and the absence of extra calls as well as the
// content.
std::vector<std::string> g_log;

// Each line names the receiver first and the other collider's object second: "Zone enter Mover"
// was heard by Zone. An object holding two recorders writes two lines for one event.
class TriggerRecorder : public Behaviour {
public:
    void OnTriggerEnter(Collider& other) override { g_log.push_back(GetGameObject().Name() + " enter " + other.GetGameObject().Name()); }
    void OnTriggerExit(Collider& other) override { g_log.push_back(GetGameObject().Name() + " exit " + other.GetGameObject().Name()); }
};

using Log = std::vector<std::string>;

// Supplies the usual pair: a trigger without a rigidbody and a ball with one. The ball's body is
// what lets the pair raise events.
class TriggerTest : public PhysicsFixture {
protected:
    void SetUp() override {
        PhysicsFixture::SetUp();
        // The log is global and outlives a test, so entries left by the previous test must go
        // before this one starts.
        g_log.clear();
    }

    // A static trigger volume at the origin and a kinematic ball that starts outside it.
    GameObject& MakeZone() {
        GameObject& zone = Box("Zone", Vector3(0), Vector3(2), true);
        zone.AddComponent<TriggerRecorder>();
        return zone;
    }
    // The default position is well outside the zone. Passing Vector3(0) starts the ball in overlap
    // instead, so the first stepped frame already logs the enter.
    GameObject& MakeMover(const Vector3& at = Vector3(-5, 0, 0)) {
        GameObject& mover = Ball("Mover", at);
        Body(mover, true);
        mover.AddComponent<TriggerRecorder>();
        return mover;
    }
};

// Walks one pair through outside, inside, a move within, outside and inside again. The three
// changes of state give two lines each, six in total, however many frames pass in between.
TEST_F(TriggerTest, EnterFiresOncePerOverlapStartOnBothObjects) {
    MakeZone();
    GameObject& mover = MakeMover();
    mover.GetComponent<TriggerRecorder>()->SetEnabled(false);  // disabled behaviours hear triggers too
    StepFrames(2);
    EXPECT_TRUE(g_log.empty());

    // Moving the transform logs nothing by itself here; the frames that follow detect the overlap.
    // Three are stepped, so an enter repeated on each frame would show up as extra lines.
    mover.GetTransform().SetPosition(Vector3(0.5f, 0, 0));
    StepFrames(3);
    EXPECT_EQ(g_log, (Log{"Zone enter Mover", "Mover enter Zone"}));

    mover.GetTransform().SetPosition(Vector3(0.8f, 0.2f, 0));  // moving inside is no new enter
    StepFrames(2);
    mover.GetTransform().SetPosition(Vector3(5, 0, 0));
    StepFrames(2);
    mover.GetTransform().SetPosition(Vector3(0, 0, 0));
    StepFrames(2);
    EXPECT_EQ(g_log,
              (Log{"Zone enter Mover", "Mover enter Zone", "Zone exit Mover", "Mover exit Zone", "Zone enter Mover", "Mover enter Zone"}));
}

// One way of ending an overlap. `end` receives both objects and touches just one of them.
struct EndCase {
    const char* name;
    std::function<void(GameObject& zone, GameObject& mover)> end;
    bool immediate;  // the exit arrives before the call returns
};

// Disabling or deactivating reports the exit inside the call, while Destroy reports it in a later
// frame. Either way the total must be one exit per object.
TEST_F(TriggerTest, ContactEndsWithOneExitWhenAColliderGoesAway) {
    const std::vector<EndCase> cases = {
        {"trigger disabled", [](GameObject& zone, GameObject&) { zone.GetComponent<BoxCollider>()->SetEnabled(false); }, true},
        {"other collider disabled", [](GameObject&, GameObject& mover) { mover.GetComponent<SphereCollider>()->SetEnabled(false); }, true},
        {"zone object deactivated", [](GameObject& zone, GameObject&) { zone.SetActive(false); }, true},
        {"trigger collider destroyed", [](GameObject& zone, GameObject&) { Destroy(zone.GetComponent<BoxCollider>()); }, false},
        {"other object destroyed", [](GameObject&, GameObject& mover) { Destroy(mover); }, false},
    };
    for (const EndCase& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& zone = MakeZone();
        GameObject& mover = MakeMover(Vector3(0));
        // The plain references are no use once an object is destroyed. A Ref tests false by then,
        // which lets the cleanup below skip what the case already removed.
        const Ref<GameObject> zoneRef(zone), moverRef(mover);
        StepFrames(1);
        ASSERT_EQ(g_log, (Log{"Zone enter Mover", "Mover enter Zone"}));
        g_log.clear();

        c.end(zone, mover);
        // For the two Destroy cases nothing is checked at this point, only after the frames below.
        if (c.immediate) {
            EXPECT_EQ(g_log, (Log{"Zone exit Mover", "Mover exit Zone"}));
        }
        // For the immediate cases these frames prove that the physics step does not report the
        // same exit a second time.
        StepFrames(3);
        EXPECT_EQ(g_log, (Log{"Zone exit Mover", "Mover exit Zone"}));

        // The contact is already over, so removing the remaining objects must stay silent. It also
        // empties the scene, or the next case would find an old Zone still overlapping its new
        // Mover.
        g_log.clear();
        for (const Ref<GameObject>& left : {zoneRef, moverRef})
            if (left) Destroy(*left);
        StepFrames(1);
        EXPECT_TRUE(g_log.empty());
    }
}

// Off and on again within one frame is not treated as unchanged. The contact ends with an exit and
// the next step finds a new overlap, although neither object moved.
TEST_F(TriggerTest, ReenablingAColliderEntersAgain) {
    GameObject& zone = MakeZone();
    MakeMover(Vector3(0));
    StepFrames(1);
    zone.GetComponent<BoxCollider>()->SetEnabled(false);
    zone.GetComponent<BoxCollider>()->SetEnabled(true);
    StepFrames(1);
    EXPECT_EQ(g_log,
              (Log{"Zone enter Mover", "Mover enter Zone", "Zone exit Mover", "Mover exit Zone", "Zone enter Mover", "Mover enter Zone"}));
}

// The mover's collider is switched off while the enter is still being handed out. The exit has to
// wait until both sides have heard the enter; sent at once, it would land ahead of "Mover enter
// Zone".
TEST_F(TriggerTest, DisablingTheOtherFromAnEnterFinishesTheEnterFirst) {
    struct Repeller : Behaviour {
        void OnTriggerEnter(Collider& other) override { other.SetEnabled(false); }
    };
    GameObject& zone = MakeZone();
    zone.AddComponent<Repeller>();
    MakeMover(Vector3(0));
    // The second frame shows that the disabled collider does not enter again.
    StepFrames(2);
    EXPECT_EQ(g_log, (Log{"Zone enter Mover", "Mover enter Zone", "Zone exit Mover", "Mover exit Zone"}));
}

// The collider sits on the child and the rigidbody on its parent. Zone is told about Probe, the
// collider's object, and hears it once, while on the other side both Probe and Body are told.
TEST_F(TriggerTest, RigidbodyOnAParentCountsAndHearsItToo) {
    MakeZone();
    GameObject& body = GameObject::Create("Body");
    Body(body, true);
    body.AddComponent<TriggerRecorder>();
    GameObject& probe = GameObject::Create("Probe", &body.GetTransform());
    probe.AddComponent<SphereCollider>();
    probe.AddComponent<TriggerRecorder>();
    StepFrames(1);
    EXPECT_EQ(g_log, (Log{"Zone enter Probe", "Probe enter Zone", "Body enter Zone"}));
}

// Both objects sit at the origin in every case, so overlap is given and one other condition is
// missing each time.
TEST_F(TriggerTest, NoEventsWhenThePairDoesNotQualify) {
    const std::vector<std::pair<const char*, std::function<void(GameObject & zone, GameObject & other)>>> cases = {
        {"neither has a rigidbody", [](GameObject&, GameObject&) {}},
        {"layers ignore each other",
         [](GameObject& zone, GameObject& other) {
             // With a rigidbody present, the ignored layer pair is the only thing left that can
             // keep this case silent.
             Body(other, true);
             zone.SetLayer(8);
             other.SetLayer(9);
             Physics::IgnoreLayerCollision(8, 9);
         }},
        {"both belong to one rigidbody",
         [](GameObject& zone, GameObject& other) {
             Body(other, true);
             // As a child of the other object, the zone's collider falls under the same rigidbody,
             // and colliders of one body do not trigger each other.
             zone.GetTransform().SetParent(&other.GetTransform());
         }},
    };
    for (const auto& [name, arrange] : cases) {
        SCOPED_TRACE(name);
        GameObject& zone = MakeZone();
        GameObject& other = Ball("Other", Vector3(0));
        other.AddComponent<TriggerRecorder>();
        arrange(zone, other);
        StepFrames(2);
        EXPECT_TRUE(g_log.empty());
        Destroy(other);
        Destroy(zone);
        StepFrames(1);
        // The ignore setting belongs to Physics, not to the destroyed objects, so it would leak
        // into later cases and tests. Resetting it is harmless for the cases that did not set it.
        Physics::IgnoreLayerCollision(8, 9, false);
    }
}

TEST_F(TriggerTest, AColliderWithANonFinitePoseSitsOutWithoutHidingOtherPairs) {
    // A NaN bound between two colliders once kept the broadphase from ever sorting the second
    // past it, and the pairs beyond it were lost.
    GameObject& ball = MakeMover(Vector3(0, 0, 0));
    ball.SetName("Ball");
    GameObject& lost = Box("Lost", Vector3(0));
    Body(lost, true);
    lost.GetTransform().SetPosition(Vector3(std::numeric_limits<float>::quiet_NaN(), 0, 0));
    // Starts on the far side of the NaN collider from the ball and must later pair with it. It is
    // the only trigger here, so Ball and Lost log nothing between themselves.
    GameObject& zone = Ball("Zone", Vector3(10, 0, 0), 0.5f, true);
    Body(zone, true);
    zone.AddComponent<TriggerRecorder>();
    StepFrames(2);
    EXPECT_TRUE(g_log.empty());

    zone.GetTransform().SetPosition(Vector3(0.5f, 0, 0));
    StepFrames(2);
    EXPECT_EQ(g_log, (Log{"Zone enter Ball", "Ball enter Zone"}));
    // Three colliders exist and the radius would cover them all; the count of two leaves out the
    // one with the NaN position.
    EXPECT_EQ(Physics::OverlapSphere(Vector3(0), 100.0f).size(), 2u);  // no query sees it either

    g_log.clear();
    lost.GetTransform().SetPosition(Vector3(0.2f, 0, 0));  // finite again: back in
    lost.AddComponent<TriggerRecorder>();
    StepFrames(2);
    // Ball stayed inside Zone all along, so only the returning collider adds lines.
    EXPECT_EQ(g_log, (Log{"Zone enter Lost", "Lost enter Zone"}));
}

// MakeZone has already added one recorder, so the thrower sits between two. Both "Zone enter
// Mover" lines and the mover's own line must arrive, which shows that the exception costs only the
// handler that threw it.
TEST_F(TriggerTest, ThrowingHandlerDoesNotStopTheOthers) {
    struct Thrower : Behaviour {
        void OnTriggerEnter(Collider&) override { throw std::runtime_error("boom"); }
    };
    AllowCaughtExceptions();
    GameObject& zone = MakeZone();
    zone.AddComponent<Thrower>();
    zone.AddComponent<TriggerRecorder>();
    MakeMover(Vector3(0));
    StepFrames(1);
    EXPECT_EQ(GetRuntime().CaughtExceptionCount(), 1);
    EXPECT_EQ(g_log, (Log{"Zone enter Mover", "Zone enter Mover", "Mover enter Zone"}));
}

}  // namespace
