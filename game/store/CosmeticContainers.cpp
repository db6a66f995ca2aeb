/*
 * Builds the default remote strings by encoding each cosmetic in list order and joining the
 * results. Nothing is put between entries here, so any separator has to come from CosmeticEncoder.
 * The containers' separate default cosmetics are not included.
 */
#include "game/store/CosmeticContainers.h"

#include "game/store/CosmeticEncoder.h"

namespace KovrenGame {
namespace {

template <class Record>
std::string RemoteEntries(const std::vector<Record>& list) {
    std::string text;
    for (const Record& record : list) text += CosmeticEncoder::EncodeRemote(record.cosmeticName, record.flags, record.cost);
    return text;
}

// Appends to the caller's string so that several lists can form one text. Any record type with the
// three fields used here fits.
template <class Record>
void AppendEndGameEntries(std::string& text, const std::vector<Record>& list) {
    for (const Record& record : list)
        text += CosmeticEncoder::EncodeEndGame(record.cosmeticName, record.endGameReward, record.endGameRewardOrder);
}

}  // namespace

std::string CostumeContainer::SetAndGetLocalRemoteKey() const { return RemoteEntries(costumeDataList); }
std::string HandCostumeContainer::SetAndGetLocalRemoteKey() const { return RemoteEntries(handCostumeDataList); }
std::string AccessoryContainer::SetAndGetLocalRemoteKey() const { return RemoteEntries(accessoryDataList); }

std::string CosmeticResources::SetAndGetLocalEndGameRemoteKey() const {
    std::string text;
    // A container that is not set adds nothing, and the others keep their order.
    if (costumeContainer) AppendEndGameEntries(text, costumeContainer->costumeDataList);
    if (accessoryContainer) AppendEndGameEntries(text, accessoryContainer->accessoryDataList);
    if (handCostumeContainer) AppendEndGameEntries(text, handCostumeContainer->handCostumeDataList);
    return text;
}

}  // namespace KovrenGame
