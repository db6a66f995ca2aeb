#pragma once
// BonusContainer: one stat bonus of a worn hand costume or accessory, added to every sword
// that is built as `actualPercentageValue` times the part's base value.
#include "game/core/types/SwordPartsType.h"

namespace KovrenGame {

struct BonusContainer {
    SwordPartsType bonusType = SwordPartsType::Power;
    float bonusValue = 0;             // the figure the store shows
    float actualPercentageValue = 0;  // the fraction of the part's base value that is added
};

}  // namespace KovrenGame
