// Floating numbers: what is shown where, how it rises and fades, its text, refused input,
// the full pool, and frames that allocate nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/FloatingNumbers.h"
#include "engine/tween/Ease.h"
#include "support/AllocationCounter.h"
#include "support/EngineFixture.h"
#include "support/MathExpect.h"

using namespace Engine;
using Engine::Testing::AllocationCounter;
using Engine::Testing::EngineFixture;

namespace {

// Shows a reward in its Update, as a sliced target would.
class Rewarder : public Behaviour {
public:
    // Amount to show in the next Update; zero or less shows nothing.
    float reward = 0;
    void Update() override {
        if (reward > 0) FloatingNumbers::Show(reward, GetTransform().Position(), FloatingNumberStyle::Money);
        // Cleared after use, so one reward gives one number and not one per frame.
        reward = 0;
    }
};

class FloatingNumbersTest : public EngineFixture {
protected:
    FloatingNumbers& Numbers() { return FloatingNumbers::Current(); }
};

// Follows one number shown from inside a frame and one shown between frames. The first checks the
// starting state, the second the motion, fade and removal over a known look.
TEST_F(FloatingNumbersTest, ANumberRisesFadesAndGoesAtTheEndOfItsLifetime) {
    FloatingNumberLook look;
    look.lifetime = 1.0f;
    look.rise = 2.0f;
    look.riseEase = Ease::Linear;
    look.fadeFrom = 0.5f;
    Numbers().SetLook(FloatingNumberStyle::Heal, look);

    auto& rewarder = GameObject::Create("Target").AddComponent<Rewarder>();
    rewarder.GetTransform().SetPosition({1, 2, 3});
    rewarder.reward = 25;
    StepFrames(1);
    // The frame that showed the number has also finished, yet its age below is still zero: ageing
    // starts with the following frame.
    ASSERT_EQ(Numbers().Count(), 1u);
    const FloatingNumber& shown = Numbers().Live()[0];
    EXPECT_EQ(shown.Text(), "+25");
    EXPECT_EQ(shown.value, 25.0f);
    EXPECT_EQ(shown.style, FloatingNumberStyle::Money);
    EXPECT_EQ(shown.age, 0.0f);  // drawn at its start on the frame it was shown
    Engine::Testing::ExpectNear(shown.position, Vector3(1, 2, 3), 1e-6f);

    FloatingNumbers::Show(5, {0, 0, 0}, FloatingNumberStyle::Heal);
    // Fifteen frames are a quarter of a second. At 0.25 s the height is 2 * 0.25 = 0.5; at 0.75 s
    // it is 1.5, and half of the fade from 0.5 s to 1 s is done, so alpha is 0.5.
    struct Row {
        int frames;
        float y, alpha;
    };
    // Linear rise of 2 over 1 s; full until half-way, then fading to 0 at the end.
    for (const Row row : {Row{15, 0.5f, 1.0f}, Row{15, 1.0f, 1.0f}, Row{15, 1.5f, 0.5f}}) {
        StepFrames(row.frames);
        // Fetched again after each step, since ageing and removal may change the live list. The
        // newest number is at the back.
        const FloatingNumber& heal = Numbers().Live().back();
        EXPECT_EQ(heal.style, FloatingNumberStyle::Heal);
        EXPECT_NEAR(heal.position.y, row.y, 1e-3f);
        EXPECT_NEAR(heal.alpha, row.alpha, 1e-3f);
        EXPECT_EQ(heal.color, look.color);
    }
    // These frames complete the full second. The count of zero also requires the earlier Money
    // number to be gone.
    StepFrames(15);
    EXPECT_EQ(Numbers().Count(), 0u);
}

TEST(FloatingNumberText, FollowsTheLook) {
    FloatingNumberLook plain, decimals;
    plain.plusSign = false;
    decimals.decimals = 1;
    // Pairs a value and a look with the exact expected text.
    struct Case {
        float value;
        const FloatingNumberLook* look;
        const char* text;
    };
    // The default look: a plus sign on positive values and no decimals. Halves round away from
    // zero, so 2.5 gives "+3", and a value that rounds to zero loses its sign, so -0.4 gives "0"
    // and not "-0". Huge values are capped, as 1e20 shows.
    const FloatingNumberLook signedLook;
    const Case cases[] = {
        {25, &signedLook, "+25"},     {-3, &signedLook, "-3"},    {12, &plain, "12"},
        {0.4f, &signedLook, "0"},     {-0.4f, &signedLook, "0"},  {2.5f, &signedLook, "+3"},
        {12.25f, &decimals, "+12.3"}, {0.05f, &decimals, "+0.1"}, {1e20f, &plain, "1000000000000000"},
    };
    for (const Case& c : cases) {
        char text[FloatingNumber::kTextCapacity];
        const size_t length = FormatFloatingNumber(c.value, *c.look, text, sizeof text);
        EXPECT_EQ(std::string(text, length), c.text) << c.value;
    }
    char tiny[3];
    // Three bytes hold two characters and the terminator, so "+12345" is cut to "+1" and the
    // returned length is 2.
    EXPECT_EQ(FormatFloatingNumber(12345, signedLook, tiny, sizeof tiny), 2u);  // cut, never past the buffer
    EXPECT_EQ(std::string(tiny), "+1");
}

// A bad value and a bad position are both refused and leave nothing in the pool. Three refusals
// share one warning, which keeps a repeated mistake from flooding the log.
TEST_F(FloatingNumbersTest, NonFiniteInputIsRefusedWithOneWarning) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    EXPECT_FALSE(FloatingNumbers::Show(nan, {0, 0, 0}));
    EXPECT_FALSE(FloatingNumbers::Show(inf, {0, 0, 0}));
    EXPECT_FALSE(FloatingNumbers::Show(1, {0, nan, 0}));
    EXPECT_EQ(Numbers().Count(), 0u);
    EXPECT_EQ(Logs().Count(LogLevel::Warning), 1u);

    // A look with nonsense in it is brought into range.
    FloatingNumberLook bad;
    bad.lifetime = -1;
    bad.fadeFrom = 7;
    bad.decimals = 12;
    bad.rise = nan;
    Numbers().SetLook(FloatingNumberStyle::Damage, bad);
    // Each field is corrected separately: the negative lifetime becomes positive, fadeFrom 7 drops
    // to 1, 12 decimals drop to 3 and the NaN rise becomes 0.
    const FloatingNumberLook& kept = Numbers().Look(FloatingNumberStyle::Damage);
    EXPECT_GT(kept.lifetime, 0.0f);
    EXPECT_EQ(kept.fadeFrom, 1.0f);
    EXPECT_EQ(kept.decimals, 3);
    EXPECT_EQ(kept.rise, 0.0f);
    ASSERT_TRUE(FloatingNumbers::Show(1, {0, 0, 0}, FloatingNumberStyle::Damage));
    // Stepping applies the rise to the position, where a NaN kept in the look would spread.
    StepFrames(1);
    EXPECT_TRUE(std::isfinite(Numbers().Live()[0].position.y));
}

TEST_F(FloatingNumbersTest, AFullPoolDropsTheOldestAndFramesAllocateNothing) {
    if (!AllocationCounter::Available()) GTEST_SKIP() << AllocationCounter::kUnavailable;
    FloatingNumbers& numbers = Numbers();
    // One frame runs before counting starts, so whatever it allocates is not held against the
    // numbers.
    StepFrames(1);
    AllocationCounter counter;
    // Shows five more than fit. The last value is kCapacity + 4, which the "+132" below puts at a
    // capacity of 128.
    for (size_t i = 0; i < FloatingNumbers::kCapacity + 5; ++i)
        FloatingNumbers::Show(static_cast<float>(i), {0, 0, 0}, FloatingNumberStyle::VerticalCut);
    StepFrames(10);
    EXPECT_EQ(counter.Count(), 0u);
    ASSERT_EQ(numbers.Count(), FloatingNumbers::kCapacity);
    EXPECT_EQ(numbers.Live().front().Text(), "+5");  // 0 to 4 gave way
    EXPECT_EQ(numbers.Live().back().Text(), "+132");
    // Ids grow in the order of showing, so the front of the list is the oldest and the first to
    // give way.
    EXPECT_LT(numbers.Live().front().id, numbers.Live().back().id);
}

}  // namespace
