// A frame in which nothing is created allocates nothing, across the engine modules that run
// every frame: tweens, physics with resting contacts and a trigger overlap, a state-driven
// camera rig, the UI with a pointer held on a button, input with a drag in progress, an
// animator with a motion, a timeline, particles, a trail, a looping sound and the broker.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/animation/PlayableDirector.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSynth.h"
#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/StateDrivenCamera.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/input/EnhancedTouch.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/reactive/MessageBroker.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "support/AllocationCounter.h"
#include "support/EngineFixture.h"
#include "tests/engine/ui/UiTestSupport.h"

using namespace Engine;
using Engine::Testing::AllocationCounter;
using Engine::Testing::EngineFixture;

namespace {

struct QuietRecord {
    int value = 0;
};

class QuietFrameTest : public EngineFixture {};

TEST_F(QuietFrameTest, ASteadyFrameAllocatesNothing) {
    if (!AllocationCounter::Available()) GTEST_SKIP() << AllocationCounter::kUnavailable;

    // Tweens: a looping move, a value tween, a looping sequence, a shake, a long delayed call.
    Transform& mover = GameObject::Create("Mover").GetTransform();
    float value = 0;
    Tweens::DOMove(mover, {5, 5, 5}, 10).SetLoops(-1, LoopType::Yoyo);
    Tweens::To([&] { return value; }, [&](float v) { value = v; }, 5.0f, 10.0f);
    Tweens::Sequence().Append(Tweens::DOScale(mover, 2.0f, 1)).AppendInterval(1).SetLoops(-1);
    Tweens::DOShakePosition(GameObject::Create("Shaken").GetTransform(), 100);
    Tweens::DelayedCall(100, [] {});

    // Physics: a ball resting on a floor inside a trigger volume.
    Physics::SetGroundPlane(-10);
    GameObject& floor = GameObject::Create("Floor");
    floor.AddComponent<BoxCollider>().SetSize({10, 1, 10});
    GameObject& ball = GameObject::Create("Ball");
    ball.GetTransform().SetPosition({0, 1, 0});
    ball.AddComponent<SphereCollider>();
    ball.AddComponent<Rigidbody>();
    GameObject& zone = GameObject::Create("Zone");
    auto& volume = zone.AddComponent<BoxCollider>();
    volume.SetIsTrigger(true);
    volume.SetSize({4, 4, 4});

    // Camera: a rig driven by an animator whose state names do not fit a string's inline buffer.
    GameObject& view = GameObject::Create("Main Camera");
    view.SetTag(Camera::kMainCameraTag);
    view.AddComponent<Camera>();
    view.AddComponent<CameraBrain>();
    auto& states = Resources::Emplace<AnimatorController>("QuietCameraStates");
    auto& stateLayer = states.AddLayer("Base");
    const std::vector<std::string> names = {"RunnerFollowCameraState", "ForgeOverviewCameraState"};
    for (const std::string& name : names) stateLayer.AddState(name);
    auto& rig = GameObject::Create("Rig").AddComponent<StateDrivenCamera>();
    for (int i = 0; i < 2; ++i) GameObject::Create("Child", &rig.GetTransform()).AddComponent<VirtualCamera>().SetFollow(&mover);
    auto& rigAnimator = rig.GetGameObject().AddComponent<Animator>();
    rigAnimator.SetController(&states);
    rig.MapStatesToChildren(names);
    rig.SetAnimatedTarget(rigAnimator);

    // Animation: a hand with a procedural motion, a playing timeline, particles and a trail.
    auto& hand = Resources::Emplace<AnimatorController>("QuietHand");
    float swing = 0;
    hand.AddLayer("Hand").AddState("Swing", 0.6f, true, [&](Animator&, float t, float) { swing = t; });
    GameObject::Create("Hand").AddComponent<Animator>().SetController(&hand);
    auto& timeline = Resources::Emplace<TimelineAsset>("QuietTimeline");
    timeline.SetDuration(100);
    timeline.AddFloatTrack("Blend", {{0, 0}, {100, 1}});
    auto& director = GameObject::Create("Director").AddComponent<PlayableDirector>();
    float blend = 0;
    director.SetFloatBinding("Blend", [&](float v) { blend = v; });
    director.Play(&timeline);
    GameObject::Create("Sparks").AddComponent<ParticleSystem>();
    mover.GetGameObject().AddComponent<TrailRenderer>().SetMinVertexDistance(0);

    // Sound and the broker.
    auto clip = AudioSynth::Blip("Hum", 220, 50);
    auto& sound = GameObject::Create("A sound source with a long name").AddComponent<AudioSource>();
    sound.SetClip(clip.get());
    sound.SetLoop(true);
    sound.Play();
    int heard = 0;
    MessageBroker::Default().Receive<QuietRecord>().Subscribe([&](const QuietRecord&) { ++heard; });
    MessageBroker::Default().Receive<QuietRecord>().DelayFrame(1).Subscribe([&](const QuietRecord&) { ++heard; });

    // UI and input: a finger pressed on a button, then dragging on it.
    Canvas& canvas = Testing::Ui::MakeCanvas("Canvas");
    Testing::Ui::MakeButton("Button", canvas.GetTransform(), {0, 0}, {600, 600}).OnClick().AddListener([] {});
    GameObject::Create("EventSystem").AddComponent<EventSystem>();
    EnhancedTouch::Enable();
    int moves = 0;
    EnhancedTouch::Touch::onFingerMove() += [&](EnhancedTouch::Finger&) { ++moves; };
    const int64_t next = GetRuntime().GetClock().frameCount + 1;
    ScriptedInput::Current().DragAt(next, {Testing::Ui::kCentre, Testing::Ui::kCentre + Vector2(200, 0)}, 200);

    StepFrames(60);  // everything settles and reaches its working size
    ASSERT_GT(moves, 0);
    AllocationCounter counter;
    StepFrames(5);
    EXPECT_EQ(counter.Count(), 0u);
    EXPECT_GT(blend, 0.0f);
    EXPECT_GT(swing, 0.0f);
    EXPECT_EQ(heard, 0);
}

}  // namespace
