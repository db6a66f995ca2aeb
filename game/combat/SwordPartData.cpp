/*
 * Finds part records by scanning the list in order and skipping null entries; among records that
 * match equally, the earliest wins, so list order matters.
 */
#include "game/combat/SwordPartData.h"

namespace KovrenGame {

SwordPartDataBase* SwordPartsContainerData::GetPart(SwordPartsType targetType, int level) const {
    for (SwordPartDataBase* part : swordPartDataList)
        if (part && part->partLevel == level && part->targetPartType == targetType) return part;
    return nullptr;
}

SwordPartDataBase* SwordPartsContainerData::FirstOfType(SwordPartsType targetType) const {
    for (SwordPartDataBase* part : swordPartDataList)
        if (part && part->targetPartType == targetType) return part;
    return nullptr;
}

}  // namespace KovrenGame
