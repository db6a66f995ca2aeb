// Transform and UI shortcuts, and tweens whose object is destroyed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/util/Random.h"
#include "support/AllocationCounter.h"
#include "support/EngineFixture.h"
#include "support/MathExpect.h"

using namespace Engine;
using Engine::Testing::EngineFixture;

namespace {

using Engine::Testing::ExpectNear;

// Degrees between two rotations (precise near zero, unlike acos of w).
float AngleBetween(const Quaternion& a, const Quaternion& b) {
    // The vector part of the difference has length sin(angle/2) and w is cos(angle/2), so doubling
    // the arc tangent gives the angle: 10 degrees comes from atan2(0.087, 0.996), about 5 degrees.
    // The absolute value of w makes q and -q, which are the same rotation, give the same answer,
    // within 0 to 180.
    const Quaternion d = glm::inverse(a) * b;
    return glm::degrees(2 * std::atan2(glm::length(Vector3(d.x, d.y, d.z)), std::abs(d.w)));
}

// Gives the tests transforms to move and a way to look at them on each frame, since overshoots,
// arcs and shakes show only between the start and the end.
class TweenShortcutTest : public EngineFixture {
protected:
    // Names may repeat: one test makes several objects called "t". The reference is good for as
    // long as the object lives.
    Transform& Make(const char* name = "t", Transform* parent = nullptr) { return GameObject::Create(name, parent).GetTransform(); }
    // Steps frame by frame, calling `sample` after each.
    void Sample(int frames, const std::function<void()>& sample) {
        for (int i = 0; i < frames; ++i) {
            // Steps before sampling, so the value from before the first frame is never seen and
            // the last sample is the state after the last frame.
            StepFrames(1);
            sample();
        }
    }
};

TEST_F(TweenShortcutTest, OutBackScaleReachesItsOvershootAndEndsAtExactlyOne) {
    Transform& t = Make();
    t.SetLocalScale(Vec3::Zero);
    Tween tween = Tweens::DOScale(t, 1, 0.2f).SetEase(Ease::OutBack);
    float peak = 0;
    // 0.2 s is 12 frames; stopping at 11 leaves the tween running, so the last write can be
    // checked by itself.
    Sample(11, [&] { peak = std::max(peak, t.LocalScale().x); });
    // The usual OutBack curve peaks at about 1.1 near 58% of its time, and frame 7 of 12 falls
    // almost on it.
    EXPECT_GT(peak, 1.09f);
    EXPECT_TRUE(tween.IsActive());
    StepFrames(1);
    // Compared exactly: the last write must be the end value itself, not a rounded result of the
    // curve.
    EXPECT_EQ(t.LocalScale(), Vec3::One);
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenShortcutTest, MovesReachTheirEndsInWorldAndLocalSpace) {
    Transform& parent = Make("parent");
    // The offset and scale make world and local space differ: world position {1, 2, 3} is local
    // {-4.5, 1, 1.5} under this parent.
    parent.SetPosition({10, 0, 0});
    parent.SetLocalScale({2, 2, 2});
    Transform& world = Make("world", &parent);
    Transform& local = Make("local", &parent);
    Transform& axis = Make("axis", &parent);
    Tweens::DOMove(world, {1, 2, 3}, 0.1f);
    Tweens::DOLocalMove(local, {1, 2, 3}, 0.1f);
    Tweens::DOLocalMoveX(axis, 5, 0.1f);
    Sample(6, [&] { axis.SetLocalPosition(axis.LocalPosition() + Vector3(0, 1, 0)); });  // y moved by others meanwhile
    // Goes through the parent's transform and so needs a tolerance, while the local positions
    // below are compared exactly.
    ExpectNear(world.Position(), {1, 2, 3});
    EXPECT_EQ(local.LocalPosition(), (Vector3{1, 2, 3}));
    // x comes from the tween and y from the six additions, which would be lost if the tween wrote
    // back a whole position.
    EXPECT_EQ(axis.LocalPosition(), (Vector3{5, 6, 0}));
}

TEST_F(TweenShortcutTest, YoyoLoopReturnsToItsStart) {
    Transform& t = Make();
    // A start away from the origin tells a return to the start from a reset to zero.
    t.SetLocalPosition({1, 1, 1});
    Tweens::DOLocalMove(t, {4, 5, 6}, 0.1f).SetLoops(2, LoopType::Yoyo);
    StepFrames(6);
    EXPECT_EQ(t.LocalPosition(), (Vector3{4, 5, 6}));
    StepFrames(6);
    EXPECT_EQ(t.LocalPosition(), (Vector3{1, 1, 1}));
}

TEST_F(TweenShortcutTest, LocalRotateTakesTheShortWayUnlessToldOtherwise) {
    Transform& shortWay = Make("short");
    Transform& fullTurn = Make("turn");
    shortWay.SetLocalEulerAngles({0, 350, 0});
    // From 350 to 10 is 20 degrees through 0. Linear easing puts half the angle at half the time,
    // frame 3 of 6.
    Tweens::DOLocalRotate(shortWay, {0, 10, 0}, 0.1f).SetEase(Ease::Linear);
    // 360 degrees is the same rotation as the start, so a shortest-way tween would not move at
    // all; this mode has to keep the full angle.
    Tweens::DOLocalRotate(fullTurn, {0, 360, 0}, 0.1f, RotateMode::FastBeyond360).SetEase(Ease::Linear);
    StepFrames(3);
    EXPECT_LT(AngleBetween(shortWay.LocalRotation(), IdentityRotation()), 0.01f);  // through 0, not 180
    ExpectNear(fullTurn.Forward(), Vec3::Back);                                    // half a turn
    StepFrames(3);
    EXPECT_LT(AngleBetween(shortWay.LocalRotation(), EulerToQuaternion({0, 10, 0})), 0.01f);
    EXPECT_LT(AngleBetween(fullTurn.LocalRotation(), IdentityRotation()), 0.01f);
}

TEST_F(TweenShortcutTest, JumpMakesItsArcsAndLandsOnTheEnd) {
    Transform& t = Make();
    Tweens::DOJump(t, {3, 1, 0}, 2, 2, 1).SetEase(Ease::Linear);
    std::vector<float> heights;
    // Leaves out frame 60, so the landing is checked separately below.
    Sample(59, [&] { heights.push_back(t.Position().y); });
    int peaks = 0;
    // Strict on the left and loose on the right, so a top made of two equal samples counts once.
    for (size_t i = 1; i + 1 < heights.size(); ++i) peaks += heights[i] > heights[i - 1] && heights[i] >= heights[i + 1] ? 1 : 0;
    EXPECT_EQ(peaks, 2);
    // The arcs are added to a base that is itself rising, so the top passes 2.
    EXPECT_GT(*std::max_element(heights.begin(), heights.end()), 2.0f);
    // Index 29 holds the height after frame 30, which is 0.5 s.
    EXPECT_NEAR(heights[29], 0.75f, 1e-3);  // half way: base 1 * OutQuad(0.5), between two arcs
    StepFrames(1);
    EXPECT_EQ(t.Position(), (Vector3{3, 1, 0}));
}

TEST_F(TweenShortcutTest, PunchScaleSwingsOutAndBackToItsStart) {
    Transform& soft = Make("soft");
    Transform& springy = Make("springy");
    // One swing: out to start + punch in the first third, back over the rest.
    Tweens::DOPunchScale(soft, Vector3(0.75f), 0.5f, 1, 0.5f).SetEase(Ease::Linear);
    Tweens::DOPunchScale(springy, Vector3(0.5f), 0.5f, 10, 1);
    // The low mark begins at the start scale, so it drops only if the swing goes below it.
    float softPeak = 0, springyLow = 1;
    Sample(29, [&] {
        softPeak = std::max(softPeak, soft.LocalScale().x);
        springyLow = std::min(springyLow, springy.LocalScale().x);
    });
    // The first third of 30 frames ends exactly on frame 10, so a sample catches the full 1 +
    // 0.75.
    EXPECT_NEAR(softPeak, 1.75f, 1e-4);
    EXPECT_LT(springyLow, 0.8f);  // the backswing goes past the start
    StepFrames(1);
    EXPECT_EQ(soft.LocalScale(), Vec3::One);
    EXPECT_EQ(springy.LocalScale(), Vec3::One);
}

TEST_F(TweenShortcutTest, ShakesStayWithinTheirStrengthAndEndWhereTheyStarted) {
    // The random state is global: a fixed seed makes the shakes repeatable, and the saved state
    // goes back at the end. A failed EXPECT does not leave the test, so the restore is still
    // reached after one.
    const Random::State saved = Random::GetState();
    Random::InitState(5);
    Transform& position = Make("position");
    Transform& scale = Make("scale");
    Transform& rotation = Make("rotation");
    position.SetLocalPosition({1, 2, 3});
    Tweens::DOShakePosition(position, 0.5f, 0.3f);
    Tweens::DOShakeScale(scale, 0.5f, 0.2f, 10, 90, false);
    Tweens::DOShakeRotation(rotation, 0.5f, 20);
    float farthest = 0, farthestScale = 0, widest = 0;
    Sample(29, [&] {
        // Measured from the start position, since the strength limits the offset and not the
        // position.
        farthest = std::max(farthest, glm::length(position.LocalPosition() - Vector3(1, 2, 3)));
        farthestScale = std::max(farthestScale, glm::length(scale.LocalScale() - Vec3::One));
        widest = std::max(widest, AngleBetween(rotation.LocalRotation(), IdentityRotation()));
    });
    // The lower bounds catch a shake that hardly moves, which would pass the upper bounds; the
    // 1e-4 allows for float rounding.
    EXPECT_GT(farthest, 0.1f);
    EXPECT_LE(farthest, 0.3f + 1e-4f);
    EXPECT_GT(farthestScale, 0.1f);
    EXPECT_LE(farthestScale, 0.2f + 1e-4f);
    EXPECT_GT(widest, 5.0f);
    StepFrames(1);
    EXPECT_EQ(position.LocalPosition(), (Vector3{1, 2, 3}));
    EXPECT_EQ(scale.LocalScale(), Vec3::One);
    EXPECT_LT(AngleBetween(rotation.LocalRotation(), IdentityRotation()), 1e-3f);
    Random::SetState(saved);
}

TEST_F(TweenShortcutTest, PunchesAndShakesWithNoUsableDurationEndOnTheirStartAtOnce) {
    // NaN compares false with everything and infinity is above zero, so a plain "duration <= 0"
    // test would let both through.
    const float durations[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), -1.0f, 0.0f};
    for (float duration : durations) {
        Transform& t = Make();
        t.SetLocalPosition({1, 2, 3});
        const Tween shake = Tweens::DOShakePosition(t, duration, 5);
        const Tween punch = Tweens::DOPunchScale(t, Vector3(2), duration);
        // A single frame has to be enough for all four durations.
        StepFrames(1);
        EXPECT_FALSE(shake.IsActive()) << duration;
        EXPECT_FALSE(punch.IsActive()) << duration;
        EXPECT_EQ(t.LocalPosition(), (Vector3{1, 2, 3})) << duration;
        EXPECT_EQ(t.LocalScale(), Vec3::One) << duration;
    }
}

TEST_F(TweenShortcutTest, ALongShakeKeepsItsPathSmall) {
    if (!Engine::Testing::AllocationCounter::Available()) GTEST_SKIP() << Engine::Testing::AllocationCounter::kUnavailable;
    // Ten swings a second for a million seconds once asked for ten million path segments.
    Transform& t = Make();
    Engine::Testing::AllocationCounter counter;
    const Tween shake = Tweens::DOShakePosition(t, 1e6f);
    // The limit is 1 MiB in one allocation; ten million segments would exceed it even at one byte
    // each.
    EXPECT_LT(counter.LargestBytes(), 1u << 20);
    // Rules out a small allocation that came from dropping the shake as unusable.
    EXPECT_TRUE(shake.IsActive());
}

TEST_F(TweenShortcutTest, TweenOnADestroyedTransformDiesWithoutTouchingIt) {
    Transform& doomed = Make("doomed");
    Transform& other = Make("other");
    bool killed = false;
    // The doomed transform is used both by a tween of its own and by one nested in a sequence, so
    // both kinds lose their object.
    Tween move = Tweens::DOMove(doomed, {5, 0, 0}, 1).OnKill([&] { killed = true; });
    float sideValue = 0;
    // The sequence outlives the destroyed child and plays the rest.
    Sequence s = Tweens::Sequence()
                     .Append(Tweens::DOLocalMove(doomed, {0, 5, 0}, 0.5f))
                     .Join(Tweens::DOLocalMove(other, {0, 5, 0}, 0.5f))
                     .Join(Tweens::Float(0, 1, 0.5f, [&](float v) { sideValue = v; }));
    StepFrames(3);
    Destroy(doomed.GetGameObject());
    // Longer than the 1 s tween and the 0.5 s sequence together need after frame 3, so neither can
    // still be running merely for lack of time.
    StepFrames(60);  // a touch of the dead transform would throw and fail the test
    EXPECT_TRUE(killed);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(s.IsActive());
    EXPECT_EQ(sideValue, 1);
    EXPECT_EQ(other.LocalPosition(), (Vector3{0, 5, 0}));
}

TEST_F(TweenShortcutTest, ShortcutsHaveTheirTransformAsTarget) {
    Transform& t = Make();
    Tweens::DOScale(t, 2, 1);
    Tweens::DOLocalMoveY(t, 2, 1);
    Tween sequence = Tweens::Sequence().Append(Tweens::DOLocalMoveZ(t, 1, 1));  // nested: not a root of its own
    EXPECT_TRUE(Tweens::IsTweening(t));
    // Counts the scale and the y move. The z move also has this transform as target but belongs to
    // the sequence, so it is neither counted nor killed.
    EXPECT_EQ(Tweens::Kill(t), 2);
    EXPECT_FALSE(Tweens::IsTweening(t));
    EXPECT_TRUE(sequence.IsActive());
}

// Anything with the UI's accessor names tweens, engine object or not.
struct PlainGauge {
    Color color = Color::White();
    float fill = 0;
    // These four accessors have the same names as those of Image, and the shortcuts reach the
    // gauge through them; renaming one breaks the calls below.
    const Color& GetColor() const { return color; }
    void SetColor(const Color& c) { color = c; }
    float FillAmount() const { return fill; }
    void SetFillAmount(float f) { fill = f; }
};

TEST_F(TweenShortcutTest, UiShortcutsFadeColourAndFill) {
    auto& group = GameObject::CreateWith<RectTransform>("group").AddComponent<CanvasGroup>();
    auto& image = GameObject::CreateWith<RectTransform>("image").AddComponent<Image>();
    // Starts empty, so a fill of 1 at the end can only come from the tween.
    image.SetFillAmount(0);
    PlainGauge gauge;
    Tweens::DOFade(group, 0, 0.1f);
    // Two tweens run on one image at once: the fade changes alpha and leaves the white colour
    // channels at 1, and the fill goes its own way.
    Tweens::DOFade(image, 0.5f, 0.1f);
    Tweens::DOFillAmount(image, 1, 0.1f);
    Tweens::DOColor(gauge, Color::Red(), 0.1f);
    Tweens::DOFillAmount(gauge, 0.5f, 0.1f);
    EXPECT_TRUE(Tweens::IsTweening(group));
    EXPECT_TRUE(Tweens::IsTweening(gauge));
    StepFrames(6);
    EXPECT_EQ(group.Alpha(), 0);
    EXPECT_EQ(image.GetColor(), (Color{1, 1, 1, 0.5f}));
    EXPECT_EQ(image.FillAmount(), 1);
    EXPECT_EQ(gauge.color, Color::Red());
    EXPECT_EQ(gauge.fill, 0.5f);

    Tween fade = Tweens::DOFade(group, 1, 1);
    StepFrames(1);
    // Destroys the component, not its object. It lasts until the end of the frame, hence the two
    // steps before the tween is checked.
    Destroy(group);
    StepFrames(2);
    EXPECT_FALSE(fade.IsActive());
}

TEST_F(TweenShortcutTest, CompletingASequenceOfJumpsLandsEveryItem) {
    Transform& first = Make("first");
    Transform& second = Make("second");
    first.SetLocalScale(Vec3::Zero);
    second.SetLocalScale(Vec3::Zero);
    bool done = false;
    // The first item lands at 0.2 s, the second at 0.4 s, and the interval holds the end back to
    // 15.4 s.
    Sequence s = Tweens::Sequence()
                     .Append(Tweens::DOJump(first, {1, 0, 1}, 2, 2, 0.2f))
                     .Join(Tweens::DOScale(first, 1, 0.2f).SetEase(Ease::OutBack))
                     .Append(Tweens::DOJump(second, {-1, 0, 1}, 2, 2, 0.2f))
                     .Join(Tweens::DOScale(second, 1, 0.2f).SetEase(Ease::OutBack))
                     .AppendInterval(15)
                     .OnComplete([&] { done = true; });
    // Frame 3 is a quarter of the way into the first jump, so completing must finish one pair and
    // also start and finish a pair not yet reached.
    StepFrames(3);
    s.Complete();
    EXPECT_TRUE(done);
    EXPECT_EQ(first.Position(), (Vector3{1, 0, 1}));
    EXPECT_EQ(second.Position(), (Vector3{-1, 0, 1}));
    EXPECT_EQ(second.LocalScale(), Vec3::One);
}

}  // namespace
