// Which clip a preset plays, and when nothing vibrates.
#include <gtest/gtest.h>

#include "FeedbackRig.h"
#include "engine/core/Log.h"

using Sdk::HapticPreset;

namespace {

// Requests for haptic presets go through the manager to a recording SDK, whose list of plays shows
// which clip was chosen, which fallback went with it and when nothing was sent.
class HapticManagerTest : public KovrenTesting::FeedbackFixture {};

TEST_F(HapticManagerTest, APresetWithoutAClipPlaysTheSoftClipUnderItsOwnFallback) {
    auto& manager = MakeHaptics({HapticPreset::RigidImpact, HapticPreset::SoftImpact});
    manager.GiveHaptic(HapticPreset::RigidImpact);
    // Waits out the rate limit, so the second request is not dropped for coming too soon.
    StepSeconds(0.15);
    manager.GiveHaptic(HapticPreset::HeavyImpact);
    ASSERT_EQ(haptics->plays.size(), 2u);
    EXPECT_EQ(haptics->plays[0].clip, "Haptic_RigidImpact");
    EXPECT_EQ(haptics->plays[1].clip, "Haptic_SoftImpact");
    EXPECT_EQ(haptics->plays[1].fallback, HapticPreset::HeavyImpact);
}

TEST_F(HapticManagerTest, NoClipAtAllSkipsTheVibrationWithOneWarning) {
    auto& manager = MakeHaptics({HapticPreset::RigidImpact});
    for (int i = 0; i < 3; ++i) {
        manager.GiveHaptic(HapticPreset::HeavyImpact);
        // With the window closed each time, all three requests fail for want of a clip, and still
        // only one warning appears.
        StepSeconds(0.15);
    }
    EXPECT_TRUE(haptics->plays.empty());
    EXPECT_EQ(Logs().Count(Engine::LogLevel::Warning), 1u);
}

TEST_F(HapticManagerTest, SwitchedOffItNeitherVibratesNorOpensTheWindow) {
    auto& manager = MakeHaptics({HapticPreset::SoftImpact});
    manager.SetIsDisable(true);
    manager.GiveHaptic(HapticPreset::SoftImpact);
    manager.SetIsDisable(false);
    // No time passes after the refused request, so had it opened the window, this one would be
    // swallowed.
    manager.GiveHaptic(HapticPreset::SoftImpact);
    EXPECT_EQ(haptics->plays.size(), 1u);
}

}  // namespace
