#pragma once
// Defaults of remote settings read in several places, and a few fixed tuning values.

namespace KovrenEssential {

struct DefaultValueKeys {
    static constexpr int StoreReviewShowLevelNumber = 2;
    static constexpr bool EnableInterAdOnNextLevelButtonClicked = true;
    static constexpr bool EnableInterAdOnLevelCompleted = true;
    static constexpr int InterAdStartLevelNumber = 3;
    static constexpr bool EnableComManager = true;
    static constexpr int CosmeticOfferFrequency = 3;
    static constexpr float VerticalCutAreaSlowSpeed = 0.5f;
    static constexpr float VerticalCutAreaSpeed = 2.0f;
};

}  // namespace KovrenEssential
