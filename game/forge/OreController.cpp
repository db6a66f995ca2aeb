/*
 * Owns the forge's live ores and keeps them in step with the saved list of levels, the buy price
 * and the panel's texts. Bus records drive it: purchases, collected ores and claimed rewards go
 * through AddNewOre, while merge requests lead to MergeOres, which turns two ores into one of the
 * next level. _spawnedOreList holds the ores that may be merged; _snappedOreList marks those
 * already matched to a saved slot. The save stores levels and not single ores, so a change to an
 * ore edits the first entry of equal level.
 */
#include "game/forge/OreController.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <exception>
#include <limits>
#include <set>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/util/Random.h"
#include "game/analytics/PublisherEvents.h"
#include "game/analytics/PublisherExtension.h"
#include "game/core/DebugTool.h"
#include "game/core/FloatVariable.h"
#include "game/core/ReactiveMessageHelper.h"
#include "game/core/Singleton.h"
#include "game/core/events/forge.h"
#include "game/core/events/runner.h"
#include "game/feedback/PlayFx.h"
#include "game/forge/BusHandlers.h"
#include "game/forge/ForgeLinks.h"
#include "game/forge/MergeUI.h"
#include "game/forge/OreBase.h"
#include "game/forge/OreSlotBase.h"
#include "game/forge/OreSpawner.h"
#include "game/forge/SwordPartOreSlot.h"
#include "game/state/GameManager.h"
#include "game/state/NewCostList.h"
#include "game/state/ScoreManager.h"

namespace KovrenGame {
namespace {

using KovrenCore::Singleton;

// The game manager once its records are loaded (they load together at its construction).
KovrenEssential::GameManager* LoadedGameManager() {
    auto gameManager = Singleton::Get<KovrenEssential::GameManager>();
    return gameManager && gameManager->HasCoreSaveData() ? gameManager.Get() : nullptr;
}

int SaturatedInt(int64_t value) {
    // A 64-bit sum beyond the int range ends at the nearest limit instead of wrapping.
    return static_cast<int>(std::clamp<int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

void SetLevelLabel(Engine::Text* label, int level) {
    if (label) label->SetText(std::string(OreController::LevelLabelPrefix) + std::to_string(level));
}

void SetLayerRecursively(Engine::Transform& transform, int layer) {
    // Only objects that carry a renderer change layer; the others keep theirs.
    for (Engine::Renderer* renderer : transform.GetGameObject().GetComponentsInChildren<Engine::Renderer>(true))
        renderer->GetGameObject().SetLayer(layer);
}

}  // namespace

// --- remote values ---

int OreController::PositiveRemoteInt(const char* key, int fallback) const {
    // A value of 0 or less must not reach the callers: MinimumOreLevel divides by one of these
    // values, and another is the repeat time of the reward roll.
    const int value = PublisherExtension::GetRemoteInt(key, fallback);
    if (value > 0) return value;
    // The insert succeeds only for a key not seen before, so a bad key warns once however often it
    // is read.
    if (_warnedRemoteKeys.insert(key).second)
        Engine::LogWarning(std::string("The remote value \"") + key + "\" is " + std::to_string(value) + "; it must be at least 1, so " +
                           std::to_string(fallback) + " is used.");
    return fallback;
}

int OreController::MaxButtonPrice() const { return PositiveRemoteInt(MaxButtonPriceKey, kDefaultMaxButtonPrice); }

// The design value is held to at least 1 as well, because the fallback is returned without a
// check.
int OreController::MaxOrbLevel() const { return PositiveRemoteInt(MaxOrbLevelKey, std::max(1, maxOrbLevel)); }

int OreController::SectorLevelToIncreaseOrbLevel() const {
    return PositiveRemoteInt(SectorLevelToIncreaseOrbLevelKey, std::max(1, sectorLevelToIncreaseOrbLevel));
}

int OreController::RewardedOreMaxLevel() const { return PositiveRemoteInt(RewardedOreMaxLevelKey, kDefaultRewardedOreMaxLevel); }

// --- life cycle ---

void OreController::Awake() {
    for (const Engine::Prefab<OreBase>& oreTemplate : oreTemplateList) {
        if (!oreTemplate) continue;
        const int level = oreTemplate.Template().OreLevel();
        // The first template of a level wins and a duplicate is ignored. This ends as the level
        // last added in list order, not necessarily the highest; GetOreTemplate falls back on it.
        if (_oreDict.emplace(level, oreTemplate).second) _lastDictLevel = level;
    }
    OnRecord(*this, &OreController::OnOresMerged, 1);
    OnRecord(*this, &OreController::OnMergeUIBuild);
    OnRecord(*this, &OreController::OnBuyOre);
    OnRecord(*this, &OreController::OnBuyOreRewarded);
    OnRecord(*this, &OreController::OnOreCollected);
    OnRecord(*this, &OreController::OnMergeUIOpened);
    OnRecord(*this, &OreController::OnOreLoadedFromSave, 1);
    // The call also loads _buttonClickedCount, from which IncreaseCurrentButtonPrice counts on.
    _currentButtonPrice = GetCurrentButtonPrice();
    const float rate = static_cast<float>(PositiveRemoteInt(RewardedOreChangeRateKey, kDefaultRewardedOreChangeRate));
    InvokeRepeating("RandomizeRewardedLevel", kFirstRewardedRoll, rate, [this] { RandomizeRewardedLevel(); });
}

void OreController::Start() {
    KovrenEssential::OreSaveData* save = OreSave();
    if (!save) return;
    // A save without ores gets the design-time levels, which are then saved like earned ones.
    if (save->TotalEarnedOreSlotsByLevelList.empty()) save->TotalEarnedOreSlotsByLevelList = oreLevelsExample;
    SaveOre();
    // The loop runs over a copy, so it does not depend on the saved list while ores are made.
    // These levels are already in the save, so owned is false; true would list each of them twice.
    const std::vector<int> levels = save->TotalEarnedOreSlotsByLevelList;
    for (int level : levels) AddNewOre(level, false);
}

void OreController::OnDestroy() {
    // The handler was added with this controller as its owner, and that is how it is found and
    // removed here.
    if (_watchedMoney) _watchedMoney->OnValueChanged.RemoveOwner(this);
    _watchedMoney = nullptr;
}

// --- levels and prices ---

int OreController::MinimumOreLevel() const {
    int sectorLevel = 0;
    if (auto* gameManager = LoadedGameManager()) sectorLevel = std::max(0, gameManager->CoreSaveData().SectorLevel);
    // The minimum rises by one for each full step of sector levels. With a step of 10 and a
    // maximum of 5, sector level 0 gives 1, 25 gives 3, and 70 gives 8, cut to 5.
    return std::min(MaxOrbLevel(), sectorLevel / SectorLevelToIncreaseOrbLevel() + 1);
}

int OreController::GetRewardedOreLevel() const { return std::min(RewardedOreMaxLevel(), _rewardedLevel); }

Engine::Prefab<OreBase> OreController::GetOreTemplate(int level) const {
    if (auto it = _oreDict.find(level); it != _oreDict.end()) return it->second;
    // A level without its own template borrows the last one registered, whose ore may carry
    // another level, so a caller that instantiates it must set the level itself. An empty prefab
    // comes back only when no template was registered.
    if (auto last = _oreDict.find(_lastDictLevel); last != _oreDict.end()) return last->second;
    return {};
}

int OreController::GetCurrentButtonPrice() {
    KovrenEssential::OreSaveData* save = OreSave();
    const int additionalPrice = save ? save->BuyOreAdditionalPrice : 0;
    _buttonClickedCount = save ? save->OreBuyButtonClickedLevel : 0;
    // Older saves kept only a price: it becomes the purchase count it corresponds to.
    if (save && save->OreBuyButtonClickedLevel <= 0 && additionalPrice > 0 && costList) {
        // The sum is taken in 64 bits and clamped, so a huge saved price cannot wrap to a negative
        // one. Once the count found is above 0, later calls skip this conversion.
        const int closest = costList->GetClosestCostLevel(SaturatedInt(int64_t{startPrice} + additionalPrice));
        _buttonClickedCount = save->OreBuyButtonClickedLevel = std::max(0, closest);
    }
    int price = 0;
    // The count holds purchases already made, so the price asked is that of the next one: after 4
    // purchases, cost level 5.
    if (_useButtonClickLevel && costList)
        price = costList->GetCost(_buttonClickedCount + 1);
    else
        // A saved price below one is not a price (a damaged save): the start price stands.
        price = additionalPrice > 0 ? additionalPrice : startPrice;
    return std::min(price, MaxButtonPrice());
}

void OreController::IncreaseCurrentButtonPrice() {
    _buttonClickedCount += 1;
    KovrenEssential::OreSaveData* save = OreSave();
    if (save) save->OreBuyButtonClickedLevel = _buttonClickedCount;
    // The price is summed in 64 bits so that adding the increase cannot overflow before the cap is
    // applied.
    int64_t price = _currentButtonPrice;
    if (_useButtonClickLevel && costList) {
        price = costList->GetCost(_buttonClickedCount + 1);
    } else if (costList) {
        // Without click levels the price grows by the increase the cost list gives for the level
        // after LevelNumber. A price of 200 with an increase of 50 becomes 250, or 240 if that is
        // the highest price allowed.
        int levelNumber = 0;
        if (auto* gameManager = LoadedGameManager()) levelNumber = gameManager->CoreSaveData().LevelNumber;
        price += costList->GetCopyRelevantMultiplier(SaturatedInt(int64_t{levelNumber} + 1)).increaseValue;
    }
    _currentButtonPrice = SaturatedInt(std::min<int64_t>(price, MaxButtonPrice()));
    // GetCurrentButtonPrice reads this back as the price when click levels are not in use.
    if (save) save->BuyOreAdditionalPrice = _currentButtonPrice;
    SaveOre();
}

void OreController::RandomizeRewardedLevel() {
    int highest = 0;
    bool any = false;
    for (const auto& ore : _spawnedOreList)
        if (ore) {
            highest = any ? std::max(highest, ore->OreLevel()) : ore->OreLevel();
            any = true;
        }
    // With no live ore there is nothing to measure by, and the earlier reward level stands.
    if (!any) return;
    int level = 0;
    // The reward follows the highest live ore. Below 5 it is two levels higher, held between 3 and
    // 5: 1 gives 3, 2 gives 4 and 4 gives 5. From 5 to 7 a random step is added and the result
    // stays within 5 to 8; 8 and 9 give themselves; from 10 up it is counted down from 10, however
    // high the ore is.
    if (highest >= 10)
        level = 10 - Engine::Random::Range(0, 2);
    else if (highest >= 8)
        level = highest;
    else if (highest >= 5)
        level = std::clamp(highest + Engine::Random::Range(0, 2), 5, 8);
    else
        level = std::clamp(highest + 2, 3, 5);
    _rewardedLevel = std::min(level, RewardedOreMaxLevel());

    class MergeUI* panel = _mergeUI.Get();
    Engine::Text* label = panel ? panel->RewardedOreLevelTextField() : nullptr;
    // The level is already stored, so a roll made without a panel still counts for the next claim.
    if (!label) return;
    Engine::Transform& labelTransform = label->GetTransform();
    Engine::Tweens::DOShakeScale(labelTransform, kRewardedShakeDuration, kRewardedShakeStrength, kRewardedShakeVibrato,
                                 kRewardedShakeRandomness, true)
        .OnComplete([target = Engine::Ref<Engine::Transform>(labelTransform)] {
            // The scale is set to exactly 1 at the end, so nothing of the shake stays on the
            // label.
            if (target) target->SetLocalScale({1, 1, 1});
        });
    _rewardedLevelStr = LevelLabelPrefix;
    _rewardedLevelStr += std::to_string(_rewardedLevel);
    label->SetText(_rewardedLevelStr);
}

// --- ores given ---

OreBase* OreController::AddNewOre(int level, bool owned) {
    // owned is true for an ore the player gains now, which is added to the save, and false for one
    // the save already lists. Without a template or spawner the result is null and the save is
    // left unchanged.
    const Engine::Prefab<OreBase> oreTemplate = GetOreTemplate(level);
    if (!oreTemplate || !oreSpawner) {
        Engine::LogWarning("The forge cannot make an ore of level " + std::to_string(level) + ": it has no ore template or no spawner.");
        return nullptr;
    }
    OreBase& ore = oreSpawner->SpawnOre(oreTemplate, level);
    _spawnedOreList.emplace_back(ore);
    if (owned) {
        if (KovrenEssential::OreSaveData* save = OreSave()) save->TotalEarnedOreSlotsByLevelList.push_back(level);
        SaveOre();
    }
    return &ore;
}

void OreController::ClaimRewardedOreButton() {
    AddNewOre(GetRewardedOreLevel(), true);
    _lastPurchasedRewardedButtonLevel = _rewardedLevel;
}

void OreController::SpawnOre(int level) {
    if (KovrenCore::DebugKeys::EnableDebug)
        Engine::Log(KovrenCore::DebugHelpers::GetMessage("Ore spawned: " + std::to_string(level), Engine::Color(0.4f, 1, 0.4f, 1)));
    AddNewOre(level, true);
}

void OreController::Magnet(int maxLevel) {
    // Each round merges one pair and then starts again from the new lowest level. With ores 1, 2,
    // 2, a maximum of 5 and a span of at least 1, the first round finds no pair at 1 and merges
    // the 2s into a 3; the second finds 1 and 3, no pair, and stops.
    for (int round = 0; round < kMagnetRounds; ++round) {
        int lowest = std::numeric_limits<int>::max();
        for (const auto& ore : _spawnedOreList)
            if (ore) lowest = std::min(lowest, ore->OreLevel());
        if (lowest == std::numeric_limits<int>::max()) return;
        bool merged = false;
        for (int offset = 0; offset <= kMagnetLevelSpan && !merged; ++offset) {
            const int level = lowest + offset;
            if (level > maxLevel) break;
            // The pair is gathered first and merged after the loop, because MergeOres changes
            // _spawnedOreList.
            std::vector<OreBase*> pair;
            for (const auto& ore : _spawnedOreList)
                if (ore && ore->OreLevel() == level && pair.size() < 2) pair.push_back(ore.Get());
            if (pair.size() < 2) continue;
            MergeOres(*pair[0], *pair[1]);
            merged = true;
        }
        if (!merged) return;
    }
}

// --- merging ---

void OreController::OnOresMerged(const KovrenCore::OnOresMergedREvent& record) {
    OreBase* mainOre = record.MainOre().Get();
    OreBase* otherOre = record.OtherOre().Get();
    // Either ore may be gone by the time the record arrives; the request is then dropped.
    if (mainOre && otherOre) MergeOres(*mainOre, *otherOre);
}

void OreController::MergeOres(OreBase& mainOre, OreBase& otherOre) {
    // A pair already merged (two drops in one frame) or an ore the forge does not own.
    if (&mainOre == &otherOre || !IsInList(mainOre) || !IsInList(otherOre)) return;
    // Place and parent are read now because the main ore is destroyed further down.
    const Engine::Vector3 position = mainOre.GetTransform().Position();
    Engine::Transform* parent = mainOre.GetTransform().Parent();
    // The new level comes from the main ore alone. That both ores share a level is up to the
    // callers, as CheckNearbyOre and Magnet see to it.
    const int level = mainOre.OreLevel() + 1;
    const Engine::Prefab<OreBase> oreTemplate = GetOreTemplate(level);
    if (!oreTemplate) return;

    // Everything the merge changes is done and saved before the offer, which may fail.
    OreBase& merged = Engine::Instantiate(oreTemplate, position, Engine::IdentityRotation(), parent);
    // A borrowed template brings its own level. If the last one registered is 10, a merge to 11
    // uses it and the ore is then set to 11.
    if (!_oreDict.contains(level)) merged.ChangeOreLevel(level);
    // The slots are told before merged.Build searches for one, so a slot the old ores held can
    // take the merged ore instead of throwing it out.
    for (OreBase* ore : {&mainOre, &otherOre})
        if (OreSlotBase* slot = ore->SnappedOreSlot()) slot->OnOreExit(*ore);

    if (KovrenEssential::OreSaveData* save = OreSave()) {
        auto& levels = save->TotalEarnedOreSlotsByLevelList;
        // One entry goes for each old ore: merging two 3s removes two 3s and adds one 4. A level
        // that is not listed is passed over.
        for (int oldLevel : {mainOre.OreLevel(), otherOre.OreLevel()})
            if (auto it = std::find(levels.begin(), levels.end(), oldLevel); it != levels.end()) levels.erase(it);
        levels.push_back(merged.OreLevel());
    }
    // The offer is marked before the save, so that the mark and the new list are written together.
    // It opens only at the end, when the old ores are out of the lists.
    const bool offerDue = TakeMergeOffer(level);
    SaveOre();

    merged.Build();
    // IsInList found this entry at the start, so the result is used without a test. The merged ore
    // takes over the main ore's place.
    auto mainEntry = std::find(_spawnedOreList.begin(), _spawnedOreList.end(), &mainOre);
    *mainEntry = Engine::Ref<OreBase>(merged);
    std::erase(_spawnedOreList, &otherOre);
    std::erase(_snappedOreList, &mainOre);
    std::erase(_snappedOreList, &otherOre);
    Engine::Destroy(&mainOre.GetGameObject());
    Engine::Destroy(&otherOre.GetGameObject());

    if (oreMergeParticleTemplate) {
        auto& effect =
            Engine::Instantiate(oreMergeParticleTemplate, merged.GetTransform().Position(), Engine::IdentityRotation(), &GetTransform());
        effect.GetTransform().SetLocalScale(Engine::Vector3(oreMergeParticleScale));
    }
    PlayFx::OreMerge(false);

    if (offerDue) OpenMergeOffer(level);
}

void OreController::CheckMergeOffer(int level) {
    if (TakeMergeOffer(level)) {
        // No merge follows here to save the mark, so it is saved before the offer opens.
        SaveOre();
        OpenMergeOffer(level);
    }
}

// Grants an offer only for a level above the last one marked and not below the start level. With a
// start of 5 and 6 marked, a merge to 6 gets none, while 7 gets one and becomes the new mark. The
// mark is set in memory only; the caller must save it.
bool OreController::TakeMergeOffer(int level) {
    KovrenEssential::OreSaveData* save = OreSave();
    if (!save) return false;
    if (level < PublisherExtension::GetRemoteInt(OreOfferStartLevelKey, kDefaultOreOfferStartLevel)) return false;
    if (save->LastMergedOfferLevel >= level) return false;
    save->LastMergedOfferLevel = level;
    return true;
}

void OreController::OpenMergeOffer(int level) {
    IMergeOfferOpener* offers = Singleton::Get<ForgeLinks>().MergeOfferOpener();
    if (!offers) return;
    // The prize is one level below the merged ore: a merge to 7 offers a 6.
    const int prizeLevel = level - 1;
    MergeOfferRequest request;
    request.prizeLevel = prizeLevel;
    request.description = MergeOfferDescriptionPrefix + std::to_string(prizeLevel);
    // The ore made here is for show: it enters neither _spawnedOreList nor the save, so it cannot
    // be merged. The claim makes the real one through AddNewOre.
    request.showPrize = [self = Engine::Ref<OreController>(*this), prizeLevel](Engine::Transform& showRoot) {
        if (!self) return;
        const Engine::Prefab<OreBase> oreTemplate = self->GetOreTemplate(prizeLevel);
        if (!oreTemplate) return;
        OreBase& shown = Engine::Instantiate(oreTemplate, &showRoot);
        const int showroom = Engine::LayerMask::NameToLayer(ShowroomLayerName);
        // A negative number means there is no such layer, and the ore then keeps its own.
        if (showroom >= 0) SetLayerRecursively(shown.GetTransform(), showroom);
        shown.ChangeOreLevel(prizeLevel);
        shown.SetText();
        if (Engine::Rigidbody* body = shown.Rb()) body->SetIsKinematic(true);
    };
    request.onClaimed = [self = Engine::Ref<OreController>(*this), prizeLevel] {
        if (self) self->AddNewOre(prizeLevel, true);
    };
    // The merge is finished and saved by now, so a refusal or a standard exception ends in a
    // warning. The level stays marked either way.
    try {
        if (!offers->OpenMergeOffer(request)) Engine::LogWarning("The merge offer could not open; the merge stands without it.");
    } catch (const std::exception& e) {
        Engine::LogWarning(std::string("The merge offer could not open (") + e.what() + "); the merge stands without it.");
    }
}

void OreController::CheckLevelUpOres() {
    const int minimum = MinimumOreLevel();
    const Engine::Prefab<OreBase> oreTemplate = GetOreTemplate(minimum);
    if (!oreTemplate || !oreSpawner) return;
    // The loop runs over a copy because it removes from and adds to _spawnedOreList.
    const std::vector<Engine::Ref<OreBase>> ores = _spawnedOreList;
    for (const auto& ref : ores) {
        OreBase* old = ref.Get();
        if (!old || old->OreLevel() >= minimum) continue;
        const int oldLevel = old->OreLevel();
        // The slot is kept before the old ore leaves it, so that the raised ore can take the same
        // place at the end.
        OreSlotBase* slot = old->SnappedOreSlot();
        if (slot) slot->OnOreExit(*old);
        std::erase(_spawnedOreList, old);
        std::erase(_snappedOreList, old);
        Engine::Destroy(&old->GetGameObject());

        OreBase& raised = oreSpawner->SpawnOre(oreTemplate, minimum);
        if (KovrenEssential::OreSaveData* save = OreSave()) {
            auto& levels = save->TotalEarnedOreSlotsByLevelList;
            // The entry is overwritten where it stands, so the number of saved ores does not
            // change: with a minimum of 3, the levels 1 and 4 become 3 and 4.
            if (auto it = std::find(levels.begin(), levels.end(), oldLevel); it != levels.end()) *it = minimum;
        }
        SaveOre();
        _spawnedOreList.emplace_back(raised);
        if (slot) raised.PlaceToSlot(*slot);
    }
}

// --- bus reactions ---

void OreController::OnMergeUIBuild(const KovrenCore::MergeUIBuildREvent& record) {
    _mergeUI = record.MergeUI();
    RefreshPanelTexts();
    if (class MergeUI* panel = _mergeUI.Get()) SetLevelLabel(panel->RewardedOreLevelTextField(), GetRewardedOreLevel());
    WatchMoney();
}

void OreController::OnMergeUIOpened(const KovrenCore::MergeUIOpenedREvent&) {
    // The minimum may have risen with the sector level since the last visit, so lower ores are
    // raised at each opening.
    CheckLevelUpOres();
    RefreshPanelTexts();
}

void OreController::OnBuyOre(const KovrenCore::OnBuyOreButtonClickedREvent& record) {
    auto scoreManager = Singleton::Get<KovrenEssential::ScoreManager>();
    KovrenCore::FloatVariable* money = Money();
    // One amount serves the check, the charge and the report, since IncreaseCurrentButtonPrice
    // changes the member further down.
    const int price = _currentButtonPrice;
    // The live money decides, at the moment of buying: short of the price, nothing happens.
    if (!scoreManager || !money || money->Value() < static_cast<float>(price)) {
        RefreshBuyButton();
        return;
    }
    const int level = MinimumOreLevel();
    // With the flag set, the price is still paid and still rises, but no ore is made.
    if (!record.IgnorePurchaseOre()) AddNewOre(level, true);
    scoreManager->DecreaseScore(static_cast<float>(price));
    // The balance is read after the charge, so the report carries what is left.
    PublisherEvents::KovrenTransactionEvent("Money", int64_t{price}, static_cast<int64_t>(std::llround(money->Value())), "Ore Purchase");
    if (auto gameManager = Singleton::Get<KovrenEssential::GameManager>()) gameManager->SaveCore();

    IncreaseCurrentButtonPrice();
    // The record brings the label and button to update, so this part does not depend on _mergeUI.
    if (Engine::Text* label = record.PriceTextField.Get()) label->SetText(std::to_string(_currentButtonPrice));
    if (Engine::Button* button = record.TargetButton.Get())
        button->SetInteractable(money->Value() >= static_cast<float>(_currentButtonPrice));
}

void OreController::OnBuyOreRewarded(const KovrenCore::OnBuyOreRewardedButtonClickedREvent&) {
    // With a video player the ore is given only in its callback; without one the reward is given
    // at once.
    if (IRewardedVideoPlayer* ads = Singleton::Get<ForgeLinks>().RewardedVideoPlayer()) {
        ads->PlayRewardedVideo(PurchaseOreRewardName, [self = Engine::Ref<OreController>(*this)] {
            if (self) self->ClaimRewardedOreButton();
        });
        return;
    }
    ClaimRewardedOreButton();
}

void OreController::OnOreCollected(const KovrenCore::OnOreCollectedREvent& record) {
    // A collected ore is never below the current minimum: a 1 comes in as a 3 when the minimum is
    // 3.
    AddNewOre(std::max(record.OreLevel(), MinimumOreLevel()), true);
}

void OreController::OnOreLoadedFromSave(const KovrenCore::OnOreLoadedFromSaveREvent& record) {
    const int level = record.TargetLevel();
    OreSlotBase* slot = record.Slot().Get();
    if (level <= 0 || !slot || !slot->OreSnapRoot()) return;
    for (const auto& ref : _spawnedOreList) {
        OreBase* ore = ref.Get();
        if (!ore || ore->OreLevel() != level) continue;
        // An ore already matched to a slot is passed over, so two slots saved with level 2 get two
        // different ores.
        if (std::find(_snappedOreList.begin(), _snappedOreList.end(), ore) != _snappedOreList.end()) continue;
        if (Engine::Rigidbody* body = ore->Rb()) body->SetVelocity({0, 0, 0});
        ore->GetTransform().SetPositionAndRotation(slot->OreSnapRoot()->Position(), Engine::IdentityRotation());
        // Build searches straight down from the snap point, and that is how the ore enters the
        // slot.
        ore->Build();
        _snappedOreList.emplace_back(*ore);
        return;
    }
}

// --- panel ---

void OreController::RefreshPanelTexts() {
    class MergeUI* panel = _mergeUI.Get();
    if (!panel) return;
    if (Engine::Text* price = panel->OrePriceTextField()) price->SetText(std::to_string(_currentButtonPrice));
    SetLevelLabel(panel->OreLevelTextField(), MinimumOreLevel());
    RefreshBuyButton();
}

void OreController::RefreshBuyButton() {
    class MergeUI* panel = _mergeUI.Get();
    Engine::Button* button = panel ? panel->BuyOreButton() : nullptr;
    KovrenCore::FloatVariable* money = Money();
    // A missing money variable counts as too little, and the button is off.
    if (button) button->SetInteractable(money && money->Value() >= static_cast<float>(_currentButtonPrice));
}

void OreController::WatchMoney() {
    // One subscription is enough for every panel. If the money was not available, the member stays
    // null and the next panel built tries again.
    if (_watchedMoney) return;
    _watchedMoney = Money();
    if (_watchedMoney)
        _watchedMoney->OnValueChanged.Add(
            [self = Engine::Ref<OreController>(*this)] {
                if (self) self->RefreshBuyButton();
            },
            this);
}

// --- helpers ---

void OreController::SaveOre() const {
    if (auto gameManager = Singleton::Get<KovrenEssential::GameManager>()) gameManager->SaveOre();
}

KovrenEssential::OreSaveData* OreController::OreSave() const {
    auto* gameManager = LoadedGameManager();
    return gameManager ? &gameManager->OreSaveData() : nullptr;
}

KovrenCore::FloatVariable* OreController::Money() const {
    auto scoreManager = Singleton::Get<KovrenEssential::ScoreManager>();
    return scoreManager ? scoreManager->GameScore() : nullptr;
}

bool OreController::IsInList(const OreBase& ore) const {
    return std::find(_spawnedOreList.begin(), _spawnedOreList.end(), &ore) != _spawnedOreList.end();
}

}  // namespace KovrenGame
