// PlayableDirector: signals once per pass, float tracks, wrap modes, pause and stop.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/animation/PlayableDirector.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "support/AllocationCounter.h"
#include "support/EngineFixture.h"

using namespace Engine;
using Engine::Testing::AllocationCounter;
using Engine::Testing::EngineFixture;

namespace {

class TimelineTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        timeline = &Resources::Emplace<TimelineAsset>("Melt");
        timeline->SetDuration(2.0);
        timeline->AddFloatTrack("Blend", {{0.0, 0.0f}, {1.0, 1.0f}, {2.0, 0.5f}});
        timeline->AddSignal(0.5, "SetRenderer");
        timeline->AddSignal(1.9, "FinishSequence");
        director = &GameObject::Create("Director").AddComponent<PlayableDirector>();
        director->SetPlayOnAwake(false);
        director->SetPlayableAsset(timeline);
        director->SetFloatBinding("Blend", [this](float v) { blend = v; });
        director->BindSignal("SetRenderer", [this] { fired.push_back("SetRenderer"); });
        director->BindSignal("FinishSequence", [this] { fired.push_back("FinishSequence"); });
    }

    int Count(const std::string& name) const { return static_cast<int>(std::count(fired.begin(), fired.end(), name)); }

    TimelineAsset* timeline = nullptr;
    PlayableDirector* director = nullptr;
    std::vector<std::string> fired;
    float blend = -1;
};

TEST_F(TimelineTest, ASignalFiresOnceWhenPlayCrossesItAndNotOnEvaluate) {
    director->Play();
    StepSeconds(0.6);
    EXPECT_EQ(Count("SetRenderer"), 1);
    director->Pause();
    director->SetTime(0.5);
    director->Evaluate();
    director->Evaluate();
    EXPECT_EQ(Count("SetRenderer"), 1);
    StepSeconds(0.5);  // paused: nothing moves
    EXPECT_DOUBLE_EQ(director->Time(), 0.5);
    EXPECT_EQ(Count("SetRenderer"), 1);

    // Playing on from a time set before it is a new pass.
    director->SetTime(0.25);
    director->Play();
    StepSeconds(0.5);
    EXPECT_EQ(Count("SetRenderer"), 2);
    EXPECT_EQ(Count("FinishSequence"), 0);
}

TEST_F(TimelineTest, FloatTracksDriveTheirSetterLinearly) {
    director->SetTime(0.25);
    director->Evaluate();
    EXPECT_FLOAT_EQ(blend, 0.25f);
    director->SetTime(1.5);
    director->Evaluate();
    EXPECT_FLOAT_EQ(blend, 0.75f);
    director->SetTime(3.0);
    director->Evaluate();
    EXPECT_FLOAT_EQ(blend, 0.5f);  // held after the last key

    float byFunction = 0;
    timeline->AddFloatTrack("Fov", [](double t) { return static_cast<float>(40 + 10 * t); });
    director->SetFloatBinding("Fov", [&](float v) { byFunction = v; });
    director->SetTime(0);
    director->Play();
    StepSeconds(0.5);
    EXPECT_NEAR(byFunction, 45.0f, 0.2f);
    EXPECT_NEAR(blend, 0.5f, 0.02f);
}

TEST_F(TimelineTest, WrapModesEndHoldOrLoopAndLoopingRearmsSignals) {
    int stops = 0;
    director->stopped.Add([&](PlayableDirector&) { ++stops; });
    director->SetWrapMode(DirectorWrapMode::None);
    director->Play();
    StepSeconds(2.1);
    EXPECT_FALSE(director->IsPlaying());
    EXPECT_EQ(stops, 1);
    EXPECT_DOUBLE_EQ(director->Time(), 0.0);
    EXPECT_EQ(Count("FinishSequence"), 1);

    director->SetWrapMode(DirectorWrapMode::Hold);
    director->Play();
    StepSeconds(2.5);
    EXPECT_TRUE(director->IsPlaying());
    EXPECT_DOUBLE_EQ(director->Time(), 2.0);
    EXPECT_EQ(Count("FinishSequence"), 2);

    fired.clear();
    director->Stop();
    director->SetWrapMode(DirectorWrapMode::Loop);
    director->Play();
    StepSeconds(4.6);  // two full passes and a bit
    EXPECT_TRUE(director->IsPlaying());
    EXPECT_EQ(Count("SetRenderer"), 3);
    EXPECT_EQ(Count("FinishSequence"), 2);
    EXPECT_NEAR(director->Time(), 0.6, 0.02);
}

TEST_F(TimelineTest, AReceiverMayPauseOrStopTheDirector) {
    timeline->AddSignal(0.5, "Late");  // same moment, after SetRenderer
    director->BindSignal("Late", [this] { fired.push_back("Late"); });
    director->BindSignal("SetRenderer", [this] { director->Pause(); });
    director->Play();
    StepSeconds(0.6);
    EXPECT_FALSE(director->IsPlaying());
    EXPECT_EQ(Count("Late"), 1);  // crossed in the same frame: still fires
    director->Play();             // resuming does not fire them again
    StepSeconds(0.5);
    EXPECT_EQ(Count("SetRenderer"), 1);
    EXPECT_EQ(Count("Late"), 1);

    // A receiver that stops the director ends the pass: what follows waits for the next one.
    director->Stop();
    director->ClearBindings();
    fired.clear();
    director->BindSignal("SetRenderer", [this] { director->Stop(); });
    director->BindSignal("Late", [this] { fired.push_back("Late"); });
    director->Play();
    StepSeconds(0.6);
    EXPECT_FALSE(director->IsPlaying());
    EXPECT_DOUBLE_EQ(director->Time(), 0.0);
    EXPECT_EQ(Count("Late"), 0);
}

TEST_F(TimelineTest, SettersAndReceiversMayRebindWhileTheyRun) {
    // A setter that binds many more tracks (the list reallocates under the running call) and
    // replaces itself; a receiver that clears every binding, itself included.
    director->ClearBindings();
    int calls = 0;
    director->SetFloatBinding("Blend", [this, &calls](float) {
        ++calls;
        for (int i = 0; i < 16; ++i) director->SetFloatBinding("Extra" + std::to_string(i), [](float) {});
        director->SetFloatBinding("Blend", [this](float v) { blend = v; });
    });
    director->BindSignal("SetRenderer", [this] {
        fired.push_back("cleared");
        director->ClearBindings();
    });
    director->BindSignal("SetRenderer", [this] { fired.push_back("after"); });
    director->Play();
    EXPECT_EQ(calls, 1);
    StepSeconds(0.3);
    EXPECT_EQ(calls, 1);  // the replacement took over from the next evaluation
    EXPECT_NEAR(blend, 0.3f, 0.02f);
    StepSeconds(0.3);  // crosses SetRenderer: the bindings are gone
    EXPECT_EQ(Count("cleared"), 1);
    EXPECT_EQ(Count("after"), 0);
    const float last = blend;
    StepSeconds(0.3);
    EXPECT_EQ(blend, last);
}

TEST_F(TimelineTest, NonFiniteTimesAreIgnored) {
    director->Play();
    StepSeconds(0.25);
    const double before = director->Time();
    for (double bad : {std::nan(""), std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()}) {
        director->SetTime(bad);
        director->Advance(bad);
        EXPECT_EQ(director->Time(), before) << bad;
    }
    StepSeconds(0.5);
    EXPECT_EQ(Count("SetRenderer"), 1);
    EXPECT_NEAR(blend, 0.75f, 0.02f);
    // A track read at NaN once searched past its last key; it holds its first value instead.
    EXPECT_EQ(timeline->FloatTracks()[0].Evaluate(std::nan("")), 0.0f);
}

TEST_F(TimelineTest, CrossingASignalAllocatesNothing) {
    if (!AllocationCounter::Available()) GTEST_SKIP() << AllocationCounter::kUnavailable;
    // A receiver with more state than fits inside a std::function: copying it would allocate.
    std::string a = "a receiver whose captures do not fit in place", b = a, c = a;
    int heard = 0;
    director->ClearBindings();
    director->BindSignal("SetRenderer", [a, b, c, &heard] { heard += static_cast<int>(a.size() + b.size() + c.size()) > 0 ? 1 : 0; });
    director->Play();
    StepSeconds(0.45);
    AllocationCounter counter;
    StepSeconds(0.1);
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(counter.Count(), 0u);
}

}  // namespace
