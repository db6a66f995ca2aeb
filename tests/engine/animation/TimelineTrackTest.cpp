// Timeline object tracks: transforms, material values, blend shapes and active state of
// objects bound by name, found again when they are replaced; eased keys; missing targets;
// callbacks that change the director while it evaluates; frames that allocate nothing.
#include <gtest/gtest.h>

#include "engine/animation/PlayableDirector.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/tween/Ease.h"
#include "support/AllocationCounter.h"
#include "support/EngineFixture.h"
#include "support/MathExpect.h"

using namespace Engine;
using Engine::Testing::AllocationCounter;
using Engine::Testing::EngineFixture;
using Engine::Testing::ExpectNear;

namespace {

// Counts its enables and disables; can run an action on enable.
class Watcher : public Behaviour {
public:
    int enables = 0, disables = 0;
    // Runs inside the enable itself, after the count, so a test can change the director while one
    // of its tracks is still switching the object. It may stay empty, and calling an empty
    // std::function would throw, hence the check.
    std::function<void()> onEnable;
    void OnEnable() override {
        ++enables;
        if (onEnable) onEnable();
    }
    void OnDisable() override { ++disables; }
};

// Tests add their own tracks to a timeline the director already holds, and bind objects by name.
// No duration is set here, so it comes from the keys.
class TimelineTrackTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        timeline = &Resources::Emplace<TimelineAsset>("Cast");
        director = &GameObject::Create("Director").AddComponent<PlayableDirector>();
        // Time moves only when a test sets it or calls Play, so frames stepped for other reasons
        // apply no tracks.
        director->SetPlayOnAwake(false);
        director->SetPlayableAsset(timeline);
    }
    // A sword root with a blade child carrying a renderer of the shared material.
    GameObject& MakeSword(const char* name = "Sword") {
        GameObject& sword = GameObject::Create(name);
        GameObject& blade = GameObject::Create("Blade", &sword.GetTransform());
        blade.AddComponent<SkinnedMeshRenderer>().SetSharedMaterial(&shared);
        // Two shapes make indices 0 and 1 valid for the blend shape tracks.
        blade.GetComponent<SkinnedMeshRenderer>()->SetBlendShapeCount(2);
        return sword;
    }
    // Applies the tracks at an exact time without playing or stepping a frame, so the expected
    // values need no frame tolerance.
    void At(double seconds) {
        director->SetTime(seconds);
        director->Evaluate();
    }

    Material shared{"Steel"};
    TimelineAsset* timeline = nullptr;
    PlayableDirector* director = nullptr;
};

TEST_F(TimelineTrackTest, TransformTracksMoveTurnAndScaleLocallyOrInTheWorld) {
    GameObject& sword = MakeSword();
    // An offset and scaled parent makes local and world values differ, so a track that used the
    // wrong space would show.
    sword.GetTransform().SetPosition({10, 0, 0});
    sword.GetTransform().SetLocalScale({2, 2, 2});
    director->SetBinding("Sword", &sword);
    timeline->AddTransformTrack("Sword", TimelineTransformProperty::Position, {{0, {10, 0, 0}}, {2, {10, 4, 0}}});
    // The part before the slash is the binding name and the rest is looked up among that object's
    // children, so the blade needs no binding of its own.
    timeline->AddTransformTrack("Sword/Blade", TimelineTransformProperty::Position, {{0, {0, 0, 0}}, {2, {0, 0, 8}}}, TimelineSpace::World);
    timeline->AddTransformTrack("Sword/Blade", TimelineTransformProperty::Rotation, {{0, {0, 0, 0}}, {2, {0, 90, 0}}});
    timeline->AddTransformTrack("Sword/Blade", TimelineTransformProperty::Scale, {{0, {1, 1, 1}}, {2, {3, 3, 3}}}, TimelineSpace::World);
    // The latest key of any track sets the duration.
    EXPECT_DOUBLE_EQ(timeline->Duration(), 2.0);
    Transform& blade = *sword.GetTransform().Find("Blade");

    // Halfway between the keys. The sword moves in this same evaluation, yet the blade's world
    // position must not follow it.
    At(1.0);
    ExpectNear(sword.GetTransform().LocalPosition(), {10, 2, 0});
    ExpectNear(blade.Position(), {0, 0, 4});  // world, whatever the parent
    ExpectNear(blade.LocalEulerAngles(), {0, 45, 0});
    ExpectNear(blade.LossyScale(), {2, 2, 2});  // world 2 under a parent of 2: local 1
    ExpectNear(blade.LocalScale(), {1, 1, 1});

    At(5.0);  // held after the last key
    ExpectNear(sword.GetTransform().Position(), {10, 4, 0});
    // World scale 3 holds although the parent is scaled by 2, which leaves the blade a local scale
    // of 1.5.
    ExpectNear(blade.LossyScale(), {3, 3, 3});
}

TEST_F(TimelineTrackTest, EasedKeysFollowTheirEaseAndPlayingAppliesTheTracks) {
    GameObject& sword = MakeSword();
    director->SetBinding("Sword", &sword);
    // A key's ease shapes the stretch from that key to the next, so the last key needs none.
    timeline->AddTransformTrack("Sword", TimelineTransformProperty::Position,
                                {{0, {0, 0, 0}, Ease::InOutCubic}, {1, {0, 10, 0}, Ease::Linear}, {2, {0, 0, 0}}});
    At(0.25);
    // The cubic gives 4 * 0.25^3 = 0.0625, so y is 0.625 where a linear stretch would give 2.5.
    EXPECT_NEAR(sword.GetTransform().Position().y, 10 * EvaluateEase(Ease::InOutCubic, 0.25f), 1e-4f);
    At(1.5);
    EXPECT_NEAR(sword.GetTransform().Position().y, 5.0f, 1e-4f);  // the second stretch is linear

    director->SetTime(0);
    director->Play();
    StepSeconds(0.5);
    // The ease passes through half at its midpoint, hence 5. The curve is steepest there, about 30
    // units/s or half a unit per frame, so 0.3 allows less than one frame of drift.
    EXPECT_NEAR(sword.GetTransform().Position().y, 5.0f, 0.3f);
}

TEST_F(TimelineTrackTest, RendererTracksChangeThisRenderersMaterialAndBlendShapes) {
    GameObject& sword = MakeSword();
    auto& blade = *sword.GetTransform().Find("Blade")->GetGameObject().GetComponent<SkinnedMeshRenderer>();
    // A second renderer on the same material shows whether a track's changes leak beyond its
    // target.
    MeshRenderer& other = GameObject::Create("Other").AddComponent<MeshRenderer>();
    other.SetSharedMaterial(&shared);
    director->SetBinding("Sword", &sword);
    // The shared material has no _Filler, so finding the property on a material later tells that a
    // track wrote to it.
    timeline->AddMaterialFloatTrack("Sword/Blade", "_Filler", {{0, 0.0f}, {1, 1.0f}});
    timeline->AddMaterialColorTrack("Sword/Blade", "_BaseColor", {{0, Color::Black()}, {1, Color::White()}});
    timeline->AddBlendShapeTrack("Sword/Blade", 1, {{0, 0.0f}, {1, 100.0f}});

    At(0.5);
    ASSERT_TRUE(blade.OwnsMaterial(blade.SharedMaterial().Get()));  // its own copy
    EXPECT_FLOAT_EQ(blade.SharedMaterial()->GetFloat("_Filler"), 0.5f);
    EXPECT_EQ(blade.SharedMaterial()->GetColor(), Color(0.5f, 0.5f, 0.5f, 1));
    EXPECT_FLOAT_EQ(blade.GetBlendShapeWeight(1), 50.0f);
    EXPECT_FALSE(shared.HasFloat("_Filler"));  // the shared material is untouched
    EXPECT_EQ(other.SharedMaterial().Get(), &shared);

    // Given another material, the renderer's new copy is the one animated.
    Material lava("Lava");
    // The copy made at 0.5 belonged to the old material. The next evaluation has to notice the
    // change and copy Lava, or it would animate a material no longer shown.
    blade.SetSharedMaterial(&lava);
    At(1.0);
    EXPECT_FLOAT_EQ(blade.SharedMaterial()->GetFloat("_Filler"), 1.0f);
    EXPECT_FALSE(lava.HasFloat("_Filler"));
}

TEST_F(TimelineTrackTest, ActivationTracksSwitchTheObjectOnlyWhenTheStateChanges) {
    GameObject& sword = MakeSword();
    // Added while the sword is active, so its first enable is counted before any track runs.
    Watcher& watcher = sword.AddComponent<Watcher>();
    director->SetBinding("Sword", &sword);
    // Activation holds each key's state until the next key: off at 0.5 and 0.7, on at 1.2 and 1.5,
    // off at 3.0. Only 0.5, 1.2 and 3.0 change anything, giving two disables and one enable.
    timeline->AddActivationTrack("Sword", {{0, false}, {1, true}, {2, false}});
    At(0.5);
    EXPECT_FALSE(sword.ActiveSelf());
    At(0.7);
    At(1.2);
    At(1.5);
    EXPECT_TRUE(sword.ActiveSelf());
    At(3.0);
    EXPECT_FALSE(sword.ActiveSelf());
    EXPECT_EQ(watcher.enables, 2);  // created active, then once by the track
    EXPECT_EQ(watcher.disables, 2);
}

TEST_F(TimelineTrackTest, AReplacedObjectIsFoundAgainAndAMissingOneIsWarnedOnce) {
    timeline->AddTransformTrack("Sword/Blade", TimelineTransformProperty::Position, {{0, {0, 1, 0}}, {1, {0, 2, 0}}});
    // Nothing is bound yet. Two evaluations must produce one warning, or a missing object would
    // flood the log every frame.
    At(0.5);
    At(0.6);
    EXPECT_EQ(Logs().Count(LogLevel::Warning), 1u);
    EXPECT_TRUE(Logs().Contains("Sword/Blade"));

    GameObject& first = MakeSword();
    director->SetBinding("Sword", &first);
    At(0.5);
    EXPECT_FLOAT_EQ(first.GetTransform().Find("Blade")->LocalPosition().y, 1.5f);

    // The content rebuilds the sword under the same binding, and later only its blade.
    GameObject& second = MakeSword();
    director->SetBinding("Sword", &second);
    // A quarter of the way from 1 to 2 gives 1.25 on the new blade. The first blade keeps its 1.5,
    // which shows the director dropped the target it had found before.
    At(0.25);
    EXPECT_FLOAT_EQ(second.GetTransform().Find("Blade")->LocalPosition().y, 1.25f);
    EXPECT_FLOAT_EQ(first.GetTransform().Find("Blade")->LocalPosition().y, 1.5f);
    Destroy(second.GetTransform().Find("Blade")->GetGameObject());
    // Lets the destruction take effect before another child named Blade is added, so the lookup by
    // name can only find the new one.
    StepFrames(1);
    GameObject& newBlade = GameObject::Create("Blade", &second.GetTransform());
    At(1.0);
    EXPECT_FLOAT_EQ(newBlade.GetTransform().LocalPosition().y, 2.0f);

    // A bound object that was destroyed is missing: nothing happens, one more warning.
    Destroy(second);
    StepFrames(1);
    At(0.5);
    At(0.7);
    // The path was found in between, which lets it warn again, but the two evaluations at 0.5 and
    // 0.7 still add just one.
    EXPECT_EQ(Logs().Count(LogLevel::Warning), 2u);
    // A destroyed object reads back as null, not as a stale pointer.
    EXPECT_EQ(director->GetBinding("Sword"), nullptr);
}

TEST_F(TimelineTrackTest, AnEnableCallbackMayStopTheDirectorOrClearItsBindings) {
    GameObject& sword = MakeSword();
    GameObject& shield = MakeSword("Shield");
    // Both start inactive so that the tracks cause a real change. The watcher added below
    // therefore sees its first enable during evaluation.
    sword.SetActive(false);
    shield.SetActive(false);
    director->SetBinding("Sword", &sword);
    director->SetBinding("Shield", &shield);
    // The sword's track is added before the shield's, so its callback runs while the shield's
    // activation and position tracks are still to come.
    timeline->AddActivationTrack("Sword", {{0, false}, {1, true}});
    timeline->AddActivationTrack("Shield", {{0, false}, {1, true}});
    // The key at 2 keeps the duration beyond the 1.1 s reached below, so the time of 0 at the end
    // comes from Stop and not from running out.
    timeline->AddTransformTrack("Shield", TimelineTransformProperty::Position, {{0, {0, 0, 0}}, {2, {0, 2, 0}}});
    Watcher& watcher = sword.AddComponent<Watcher>();
    watcher.onEnable = [this] { director->ClearBindings(); };

    At(1.5);  // the sword's enable clears the table: the shield is bound no more
    EXPECT_TRUE(sword.ActiveSelf());
    EXPECT_FALSE(shield.ActiveSelf());

    // The first callback emptied the table and left the sword active, so both bindings and the
    // inactive start have to be restored.
    sword.SetActive(false);
    director->SetBinding("Sword", &sword);
    director->SetBinding("Shield", &shield);
    watcher.onEnable = [this] { director->Stop(); };
    // Just before the keys at 1: Play finds both objects already in the right state, and the
    // enable comes from a frame during playback.
    director->SetTime(0.9);
    director->Play();
    StepSeconds(0.2);
    EXPECT_FALSE(director->IsPlaying());
    EXPECT_DOUBLE_EQ(director->Time(), 0.0);
}

TEST_F(TimelineTrackTest, PlayingObjectTracksAllocatesNothing) {
    if (!AllocationCounter::Available()) GTEST_SKIP() << AllocationCounter::kUnavailable;
    GameObject& sword = MakeSword();
    director->SetBinding("Sword", &sword);
    timeline->AddTransformTrack("Sword/Blade", TimelineTransformProperty::Rotation, {{0, {0, 0, 0}}, {2, {0, 360, 0}}});
    timeline->AddMaterialFloatTrack("Sword/Blade", "_Filler", {{0, 0.0f}, {2, 1.0f}});
    timeline->AddBlendShapeTrack("Sword/Blade", 0, {{0, 0.0f}, {2, 100.0f}});
    timeline->AddActivationTrack("Sword/Blade", {{0, true}});
    director->Play();
    // The first evaluations may allocate, since they look up the targets and give the renderer its
    // own material copy. Counting starts once that is done.
    StepFrames(2);
    AllocationCounter counter;
    // Playback ends near 1.03 of 2 s, so the counted frames contain no end or wrap of the
    // timeline.
    StepSeconds(1.0);
    EXPECT_EQ(counter.Count(), 0u);
}

}  // namespace
