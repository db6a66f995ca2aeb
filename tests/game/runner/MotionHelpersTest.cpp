// The track's motion helpers: the mover's ping-pong and its first approach (coinciding points
// take the full duration, never a NaN), the looper's cycle, the temporary wall, the rotator and
// the emoji faces.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/runner/EmojiManager.h"
#include "game/runner/Looper.h"
#include "game/runner/Mover.h"
#include "game/runner/TempWall.h"
#include "support/GameFixture.h"
#include "support/MathExpect.h"

using namespace Engine;
using namespace KovrenGame;

namespace {

// Runs each motion helper on a bare object for a stretch of simulated time and compares its state
// with what the elapsed seconds should give. Point supplies placed transforms for the movers to
// travel between. Fields are set before the first frame, or before activation where the helper
// starts on enable. Expected positions and angles carry tolerances, since time advances in whole
// frames. The approach duration is a pure calculation and is tested without the fixture.
class MotionHelpersTest : public KovrenTesting::GameFixture {
protected:
    static Transform& Point(const char* name, Vector3 at) {
        auto& object = GameObject::Create(name);
        object.GetTransform().SetPosition(at);
        return object.GetTransform();
    }
};

TEST(MoverApproachTest, ShareOfTheDurationMatchesTheShareOfTheDistance) {
    const Vector3 a(0, 0, 0), b(10, 0, 0);
    // The point lies 5 units from either end of a span of 10, so half of the 2 seconds is used.
    EXPECT_FLOAT_EQ(Mover::ApproachDuration(2, Vector3(5, 0, 0), a, b), 1.0f);
    EXPECT_FLOAT_EQ(Mover::ApproachDuration(2, Vector3(-20, 0, 0), a, b), 2.0f) << "farther than the span: the full duration";
    const float coincide = Mover::ApproachDuration(2, Vector3(3, 0, 0), a, a);
    EXPECT_FALSE(std::isnan(coincide));
    EXPECT_FLOAT_EQ(coincide, 2.0f) << "two coinciding points take the full duration";
}

TEST_F(MotionHelpersTest, MoverPingPongsBetweenItsPoints) {
    auto& object = GameObject::Create("Saw");
    auto& mover = object.AddComponent<Mover>();
    mover.startTransform = Point("A", {0, 0, 0});
    mover.endTransform = Point("B", {4, 0, 0});
    mover.goStartPosition = true;
    mover.duration = 1;
    StepFrames(1);
    EXPECT_NEAR(object.GetTransform().Position().x, 0, 0.1f);
    // One duration brings the object to B and the next one takes it back to A, so it turns around
    // without being told to.
    StepSeconds(1.0);
    EXPECT_NEAR(object.GetTransform().Position().x, 4, 0.15f);
    StepSeconds(1.0);
    EXPECT_NEAR(object.GetTransform().Position().x, 0, 0.15f);
    Destroy(object);
    // Time keeps running after the object is destroyed, because a tween that outlived it would
    // write to a dead transform in these frames.
    StepSeconds(0.5);  // the tweens die with the object
}

TEST_F(MotionHelpersTest, MoverWithCoincidingPointsAndACurrentStartStaysFinite) {
    auto& object = GameObject::Create("Stuck");
    // The object starts 2 units away from both points, so there is a real distance to approach but
    // a span of zero to measure it against. It must still settle at x = 1.
    object.GetTransform().SetPosition({3, 0, 0});
    auto& mover = object.AddComponent<MoverNew>();
    mover.startTransform = Point("A", {1, 0, 0});
    mover.endTransform = Point("B", {1, 0, 0});
    mover.startWithCurrentPosition = true;
    StepSeconds(1.5);
    const Vector3 at = object.GetTransform().LocalPosition();
    EXPECT_FALSE(std::isnan(at.x));
    EXPECT_NEAR(at.x, 1, 1e-3f);
}

TEST_F(MotionHelpersTest, LooperCyclesItsActionsAndEndsAtTheFirst) {
    auto& object = GameObject::Create("Lights");
    // The looper starts on enable, so the object stays inactive until its actions and listeners
    // are attached.
    object.SetActive(false);
    auto& looper = object.AddComponent<Looper>();
    looper.loopOnEnable = true;
    looper.betweenActionTime = 0.5f;
    looper.actionsForLoop.resize(3);
    std::string fired;
    for (int i = 0; i < 3; ++i) looper.actionsForLoop[static_cast<size_t>(i)].Add([&fired, i] { fired += std::to_string(i); });
    bool ended = false;
    looper.endLoopAction.Add([&] { ended = true; });
    object.SetActive(true);
    // The first action fires at once and the others follow every 0.5 s, at 0.5, 1.0 and 1.5 s.
    // That makes four calls in 1.6 s, with the fourth wrapping round to action 0.
    StepSeconds(1.6);
    EXPECT_EQ(fired, "0120");
    looper.EndLoop();
    EXPECT_TRUE(ended);
    // Action 1 would have been next. Ending the loop sets the index back to the first action, and
    // the second that follows fires nothing more.
    EXPECT_EQ(looper.NextActionIndex(), 0);
    StepSeconds(1.0);
    EXPECT_EQ(fired, "0120");
}

TEST_F(MotionHelpersTest, TempWallHidesAfterItsLifetime) {
    auto& object = GameObject::Create("Wall");
    auto& wall = object.AddComponent<TempWall>();
    wall.activateOnStart = true;
    wall.lifetime = 0.5f;
    // The wall is still up at 0.4 s and hidden at 0.6 s, around its lifetime of 0.5 s.
    StepSeconds(0.4);
    EXPECT_TRUE(object.ActiveSelf());
    StepSeconds(0.2);
    EXPECT_FALSE(object.ActiveSelf());
    wall.DelayedClose(0);  // 0 keeps the design lifetime
    // The call also shows the hidden wall again, and a delay of 0 does not close it on the spot.
    EXPECT_TRUE(object.ActiveSelf());
    StepSeconds(0.6);
    EXPECT_FALSE(object.ActiveSelf());
}

TEST_F(MotionHelpersTest, RotateLooperTurnsAtItsRateAndReverses) {
    auto& object = GameObject::Create("Fan");
    auto& rotator = object.AddComponent<RotateLooper>();
    rotator.rotateAngle = 90;
    // At 90 degrees a second, half a second turns the object by 45. The same time after reversing
    // undoes that turn.
    StepSeconds(0.5);
    const float turned = object.GetTransform().EulerAngles().y;
    EXPECT_NEAR(turned, 45, 2);
    rotator.ReverseAxis();
    StepSeconds(0.5);
    EXPECT_NEAR(std::fmod(object.GetTransform().EulerAngles().y + 360, 360), 0, 2);
}

TEST_F(MotionHelpersTest, EmojiManagerIsSingleAndItsFacesGoAway) {
    auto& first = GameObject::Create("Emojis").AddComponent<EmojiManager>();
    // The second manager is held by Ref because it is destroyed within the next frame, while the
    // first one stays the instance.
    Ref<GameObject> second(GameObject::Create("Emojis2"));
    second->AddComponent<EmojiManager>();
    StepFrames(1);
    EXPECT_FALSE(second);
    EXPECT_EQ(EmojiManager::Instance(), &first);

    // The emoji list stores a pointer to this local sprite, so the sprite has to live as long as
    // the face that shows it.
    Sprite happy(4, 4, Color::White());
    first.emojiDataList.push_back({EmojiTypes::Happy, {&happy}});
    first.emojiTemplate =
        Prefab<Image>("Face", []() -> Image& { return GameObject::CreateWith<RectTransform>("Face").AddComponent<Image>(); });
    // The face lives 0.6 s and fades over the last 0.2 s, so the fade begins at 0.4 s. At 0.5 s it
    // is partly transparent, and at 0.7 s it is gone.
    Ref<Image> face(first.SpawnEmoji(EmojiTypes::Happy, nullptr, 0.6f, 0.2f));
    ASSERT_TRUE(face);
    EXPECT_EQ(face->GetSprite(), &happy);
    StepSeconds(0.5);
    EXPECT_LT(face->GetColor().a, 1.0f) << "fading over its last 0.2 s";
    StepSeconds(0.2);
    EXPECT_FALSE(face);
}

}  // namespace
