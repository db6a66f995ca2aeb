#pragma once
// The design data of the popups ("monetization/popups.json"): the opening records, the popup
// templates the run's end and the forge open (their texts, colours and placeholder slots) and
// the reward wheel's bands, read and checked once per process.
#include <string>
#include <vector>

#include "content/core/DataFiles.h"
#include "engine/core/MathTypes.h"
#include "engine/tween/Ease.h"

namespace KovrenContent {

inline constexpr const char* kPopupsFile = "monetization/popups.json";

struct PopupOpeningRecord {
    std::string name;
    bool scale = true;  // else the panel slides to its place
    float openingDuration = 0.5f;
    float backgroundAlphaDuration = 0.3f;
    float closeButtonDelayDuration = 2.0f;
    Engine::Ease openingEase = Engine::Ease::Linear;
};

struct PopupRecord {
    std::string id;
    bool offer = true;  // else a reward popup
    std::string opening;
    std::string title;
    std::string description;
    std::string directText, rewardedText, priceText;  // offers; an empty text leaves that button out
    std::string claimText;                            // rewards
    bool applyLevelIdentifiers = false;
    bool instantReward = false;
    Engine::Color panelColor{0.3f, 0.3f, 0.4f, 1};
    std::vector<std::string> additionalTexts;
    int additionalImages = 0;
    int additionalRoots = 0;
    bool wheel = false;
};

struct WheelBandRecord {
    float from = 0, to = 0, multiplier = 1;
    Engine::Color color{1, 1, 1, 1};
};

struct MonetizationData {
    std::vector<PopupOpeningRecord> openings;
    std::vector<PopupRecord> popups;
    float zRotateValueMin = -12, zRotateValueMax = 12;
    std::vector<WheelBandRecord> bands;

    const PopupRecord* Popup(const std::string& id) const;
};

// Reads and checks the file; throws DataError naming the file and the field.
MonetizationData ReadMonetizationData(const DataFileSet& files);

const MonetizationData& MonetizationContentData();

}  // namespace KovrenContent
