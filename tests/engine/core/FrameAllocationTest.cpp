// A frame in which nothing is created or destroyed allocates nothing: updates, routines on
// every kind of wait, repeating invokes and events all run on memory set up beforehand.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Runtime.h"
#include "support/AllocationCounter.h"
#include "support/EngineFixture.h"

using namespace Engine;
using Engine::Testing::AllocationCounter;
using Engine::Testing::EngineFixture;

namespace {

// Checks that frames without creation or destruction allocate nothing once everything has settled.
// Each Busy subscribes to its own event in Awake, then starts five endless routines and a
// repeating invoke in Start. Update raises the event and flips the flag that OnFlag waits on.
// Several of these paths add to work, which lets the test show that the measured frames really did
// something.
class Busy : public Behaviour {
public:
    Event<int> ping;
    long work = 0;
    bool flag = false;

    void Awake() override {
        ping.Add([this](int v) { work += v; });
    }
    void Start() override {
        StartCoroutine(EveryFrame());
        StartCoroutine(Timed());
        StartCoroutine(AtEndOfFrame());
        StartCoroutine(AtFixedStep());
        StartCoroutine(OnFlag());
        InvokeRepeating("tick", 0.05f, 0.05f, [this] { ++work; });
    }
    void FixedUpdate() override { ++work; }
    void Update() override {
        ping.Invoke(1);
        // Flipping in each Update lets both the WaitUntil and the WaitWhile in OnFlag come true in
        // turn.
        flag = !flag;
    }
    void LateUpdate() override { ++work; }

    Routine EveryFrame() {
        for (;;) co_await NextFrame();
    }
    Routine Timed() {
        for (;;) {
            co_await WaitForSeconds(0.1f);
            co_await WaitForSecondsRealtime(0.05f);
        }
    }
    Routine AtEndOfFrame() {
        for (;;) co_await WaitForEndOfFrame();
    }
    Routine AtFixedStep() {
        for (;;) co_await WaitForFixedUpdate();
    }
    Routine OnFlag() {
        for (;;) {
            co_await WaitUntil([this] { return flag; });
            co_await WaitWhile([this] { return flag; });
            ++work;
        }
    }
};

class FrameAllocationTest : public EngineFixture {};

TEST_F(FrameAllocationTest, SteadyFramesAllocateNothing) {
    if (!AllocationCounter::Available()) GTEST_SKIP() << AllocationCounter::kUnavailable;
    std::vector<Busy*> busy;
    for (int i = 0; i < 8; ++i) {
        auto& parent = GameObject::Create("busy");
        busy.push_back(&parent.AddComponent<Busy>());
        busy.push_back(&GameObject::Create("child", &parent.GetTransform()).AddComponent<Busy>());
    }
    StepFrames(5);  // Starts, first waits and invokes are behind us
    const long workBefore = busy.front()->work;

    {
        // The counter is created after the warm-up, so allocations made by Start and the first
        // waits are not counted.
        AllocationCounter counter;
        StepFrames(120);
        EXPECT_EQ(counter.Count(), 0u);
    }
    // The event and LateUpdate alone add 2 per frame, 240 over 120 frames.
    EXPECT_GT(busy.front()->work, workBefore + 120);
    // Eight parents and eight children make 16 components, so 80 routines must still be running.
    EXPECT_EQ(GetRuntime().RunningRoutineCount(), busy.size() * 5);
}

}  // namespace
