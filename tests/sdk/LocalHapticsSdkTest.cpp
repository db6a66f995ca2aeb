// The local haptics SDK: what it hands the motor and what it keeps.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "sdk/haptics/LocalHapticsSdk.h"

namespace {

using Sdk::HapticPreset;

// The fallback must be set before the empty clip plays. The tap pattern shows that a negative time
// becomes 0 and keeps its place in the list.
TEST(LocalHapticsSdkTest, AClipPlaysItsPatternAndAnEmptyOneThePresetItFallsBackTo) {
    Sdk::LocalHapticsSdk sdk;
    const std::vector<int> tap{30, 40, -5};
    sdk.PlayClip("Tap", tap);
    sdk.SetFallbackPreset(HapticPreset::HeavyImpact);
    sdk.PlayClip("Empty", {});
    ASSERT_EQ(sdk.Recent().size(), 2u);
    EXPECT_EQ(sdk.Recent()[0].patternMs, (std::vector<int>{30, 40, 0}));  // no negative time reaches the motor
    const auto heavy = Sdk::PresetPattern(HapticPreset::HeavyImpact);
    EXPECT_EQ(sdk.Recent()[1].patternMs, std::vector<int>(heavy.begin(), heavy.end()));
}

TEST(LocalHapticsSdkTest, ALongRunKeepsTheCountAndOnlyTheLatestPatterns) {
    Sdk::LocalHapticsSdk sdk;
    // Play i has the one-step pattern i + 1, so a hundred plays overrun the kept list. The count
    // still reaches 100, while the newest entry stays at the back as "Tap99".
    for (int i = 0; i < 100; ++i) sdk.PlayClip("Tap" + std::to_string(i), std::vector<int>{i + 1});
    EXPECT_EQ(sdk.VibrationCount(), 100);
    ASSERT_EQ(sdk.Recent().size(), Sdk::LocalHapticsSdk::kKeptPatterns);
    EXPECT_EQ(sdk.Recent().back().clip, "Tap99");
}

TEST(LocalHapticsSdkTest, EveryPresetHasItsOwnPattern) {
    std::set<std::vector<int>> patterns;
    // The presets are listed by hand, so a new one must be added here and the 9 below raised with
    // it.
    for (auto preset :
         {HapticPreset::Selection, HapticPreset::Success, HapticPreset::Warning, HapticPreset::Failure, HapticPreset::LightImpact,
          HapticPreset::MediumImpact, HapticPreset::HeavyImpact, HapticPreset::RigidImpact, HapticPreset::SoftImpact}) {
        const auto pattern = Sdk::PresetPattern(preset);
        ASSERT_FALSE(pattern.empty()) << Sdk::ToString(preset);
        // A set drops duplicates: two presets sharing a pattern would leave 8 entries.
        patterns.emplace(pattern.begin(), pattern.end());
    }
    EXPECT_EQ(patterns.size(), 9u);
}

}  // namespace
