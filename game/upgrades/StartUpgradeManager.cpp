/*
 * Drives the button row from reactive events and keeps its taken flags in the saved record of the
 * current level. EndInitialization subscribes, clears that level's record and sets up the buttons;
 * after that, events show, hide, reset or re-boost the row, and a claimed button writes its flag
 * back through SaveActivatedUpgrade. Records are edited in place in the save data's list, and
 * SaveUpgrade then asks the game manager to store them. Without core save data there are no
 * records, but the buttons are still set up.
 */
#include "game/upgrades/StartUpgradeManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/analytics/PublisherExtension.h"
#include "game/combat/CombatLinks.h"
#include "game/core/ReactiveMessageHelper.h"
#include "game/core/Singleton.h"
#include "game/core/events/combat.h"
#include "game/core/events/forge.h"
#include "game/core/events/runner.h"
#include "game/core/events/ui.h"
#include "game/state/GameManager.h"
#include "game/upgrades/StartUpgradeRecord.h"

namespace KovrenGame {

void StartUpgradeManager::Construct() { MakeSingleton<StartUpgradeManager>(); }

void StartUpgradeManager::EndInitialization() {
    const int level = TotalSectorLevel();
    Subscribe();
    ResetActiveLevelUpgrades();
    ActivateTakenBoosts();
    const int found = FindRecord(level);
    if (found >= 0) {
        _isInit = true;
        // FindRecord returned this index, so the text parses and the optional can be read
        // unchecked. The reset above has already put "0" in each of its flags.
        const auto record = StartUpgradeRecord::Parse((*Records())[static_cast<size_t>(found)]);
        std::string flags;
        for (size_t i = 0; i < record->flags.size(); ++i) flags += (i ? "$" : "") + record->flags[i];
        InitializeButtons(flags);
    } else {
        // The reset has already set up the buttons, so a level without a record only needs one
        // added.
        CurrentSectorLevelChanged(level);
    }
}

void StartUpgradeManager::OnDestroy() {
    for (Engine::Subscription& subscription : _subscriptions) subscription.Dispose();
    _subscriptions.clear();
}

void StartUpgradeManager::Subscribe() {
    using KovrenCore::ReactiveMessageHelper;
    // Each handler captures this Ref and tests it, so an event that arrives after the manager is
    // gone does nothing.
    const Engine::Ref<StartUpgradeManager> self(this);
    _subscriptions.push_back(
        ReactiveMessageHelper::OnEvent<KovrenCore::OnRunnerOpenedREvent>().Subscribe([self](const KovrenCore::OnRunnerOpenedREvent&) {
            if (!self) return;
            // Must be set before ShowAfterOpening ends its wait, because the coroutine reads it
            // only then.
            self->_buttonOpenStatus = true;
            self->_currentSectorType = SectorTypes::Level;
            self->ActivateTakenBoosts();
            self->StartCoroutine(self->ShowAfterOpening());
        }));
    _subscriptions.push_back(
        ReactiveMessageHelper::OnEvent<KovrenCore::PlayerStartedREvent>().Subscribe([self](const KovrenCore::PlayerStartedREvent&) {
            if (!self) return;
            self->_buttonOpenStatus = false;
            // The row stays up during the run only if the remote value, true by default, allows it
            // and the sector is not a bonus one.
            if (!PublisherExtension::GetRemoteBool(ShowInGameRemoteKey, true) || self->CurrentSectorType() == SectorTypes::Bonus)
                self->SetButtonsVisible(false);
        }));
    _subscriptions.push_back(ReactiveMessageHelper::OnEvent<KovrenCore::OnSectorDoorTriggeredREvent>().Subscribe(
        [self](const KovrenCore::OnSectorDoorTriggeredREvent& door) {
            if (!self) return;
            // Kept as the answer CurrentSectorType falls back on when the sector reader has none.
            self->_currentSectorType = door.SectorType();
            if (door.SectorType() == SectorTypes::Bonus) self->SetButtonsVisible(false);
        }));
    _subscriptions.push_back(
        ReactiveMessageHelper::OnEvent<KovrenCore::PlayerSwordBrokenREvent>().Subscribe([self](const KovrenCore::PlayerSwordBrokenREvent&) {
            if (self) self->SetButtonsVisible(false);
        }));
    _subscriptions.push_back(
        ReactiveMessageHelper::OnEvent<KovrenCore::OnMergeAreaOpenedREvent>().Subscribe([self](const KovrenCore::OnMergeAreaOpenedREvent&) {
            if (self) self->ResetActiveLevelUpgrades();
        }));
}

// Calls ActivateBoost rather than Claim, so nothing is saved again and the delayed follow-ups of
// Fire and Boost do not run.
void StartUpgradeManager::ActivateTakenBoosts() {
    for (auto& [type, button] : buttonControllers)
        if (button && button->IsActivated()) button->ActivateBoost();
}

Engine::Routine StartUpgradeManager::ShowAfterOpening() {
    co_await Engine::WaitForSecondsRealtime(kShowDelay);
    // A run started within the 0.75 s wait has set the status to false, so the row is then hidden
    // instead of shown.
    SetButtonsVisible(_buttonOpenStatus);
}

void StartUpgradeManager::SetButtonsVisible(bool visible) {
    if (rowCanvas) rowCanvas->SetActive(visible);
    for (auto& [type, button] : buttonControllers)
        if (button) button->GetGameObject().SetActive(visible);
}

void StartUpgradeManager::ResetActiveLevelUpgrades() {
    if (const int found = FindRecord(TotalSectorLevel()); found >= 0) {
        // The reference points into the saved list, so assigning to it changes the record itself:
        // "7#1$0$1" becomes "7#0$0$0", with the level and the number of flags kept.
        std::string& text = (*Records())[static_cast<size_t>(found)];
        auto record = *StartUpgradeRecord::Parse(text);
        for (std::string& flag : record.flags) flag = "0";
        text = record.ToText();
        SaveUpgrade();
    }
    // Initialize does not make a button pressable again, so without ResetButton one taken earlier
    // would stay switched off.
    for (auto& [type, button] : buttonControllers)
        if (button) button->ResetButton();
    InitializeButtons(StartUpgradeRecord::NewFlags);
}

// A flag's position is the numeric value of the button's type, and only the exact text "1" means
// taken: "0$1$0" marks the type with value 1. Initialize claims a taken button, which applies its
// boost and goes through SaveActivated again.
void StartUpgradeManager::InitializeButtons(const std::string& data) {
    const std::vector<std::string> flags = StartUpgradeRecord::SplitFlags(data);
    for (auto& [type, button] : buttonControllers) {
        if (!button) continue;
        const auto index = static_cast<size_t>(type);
        // A button whose kind has no flag in the record (Boost) is offered anew each time
        // rather than left on screen without a press to answer.
        button->Initialize(index < flags.size() && flags[index] == "1");
    }
}

void StartUpgradeManager::SaveActivatedUpgrade(StartUpgradeType type) {
    const int found = FindRecord(TotalSectorLevel());
    if (found < 0) return;
    std::string& text = (*Records())[static_cast<size_t>(found)];
    auto record = *StartUpgradeRecord::Parse(text);
    // With the record "4#0$0$0", index 2 gives "4#0$0$1", while index 3 is past the end and
    // returns before anything is saved.
    const auto index = static_cast<size_t>(type);
    if (index >= record.flags.size()) return;  // this kind has no flag in the record
    record.flags[index] = "1";
    text = record.ToText();
    SaveUpgrade();
}

void StartUpgradeManager::CurrentSectorLevelChanged(int level) {
    std::vector<std::string>* records = Records();
    // An existing record is left alone, so a second call for the same level neither clears its
    // flags nor adds a duplicate.
    if (!records || FindRecord(level) >= 0) return;
    // Changes only the list in memory; SaveUpgrade is not called here.
    records->push_back(StartUpgradeRecord::NewRecordText(level));
}

SectorTypes StartUpgradeManager::CurrentSectorType() const {
    if (ISectorReader* sectors = KovrenCore::Singleton::Get<CombatLinks>().SectorReader())
        if (const auto type = sectors->CurrentSectorType()) return *type;
    return _currentSectorType;
}

int StartUpgradeManager::TotalSectorLevel() const {
    auto gameManager = KovrenCore::Singleton::Get<KovrenEssential::GameManager>();
    return gameManager && gameManager->HasCoreSaveData() ? gameManager->CoreSaveData().TotalSectorLevel : 0;
}

// Points into the live save data, or is null without core save data. Adding a record may move the
// strings, so a reference to one must not be kept across a push_back.
std::vector<std::string>* StartUpgradeManager::Records() const {
    auto gameManager = KovrenCore::Singleton::Get<KovrenEssential::GameManager>();
    return gameManager && gameManager->HasCoreSaveData() ? &gameManager->UpgradeSaveData().StartUpgradeSaveDataList : nullptr;
}

// A result of 0 or more also means that Records() is not null and that the entry parses, which is
// why callers dereference both without a check.
int StartUpgradeManager::FindRecord(int level) const {
    const std::vector<std::string>* records = Records();
    if (!records) return -1;
    for (size_t i = 0; i < records->size(); ++i) {
        const auto record = StartUpgradeRecord::Parse((*records)[i]);
        if (record && record->level == level) return static_cast<int>(i);
    }
    return -1;
}

void StartUpgradeManager::SaveUpgrade() {
    if (auto gameManager = KovrenCore::Singleton::Get<KovrenEssential::GameManager>()) gameManager->SaveUpgrade();
}

void StartUpgradeManagerEventBindings::BindEvents() { _startUpgradeManager = KovrenCore::Singleton::Get<StartUpgradeManager>(); }

}  // namespace KovrenGame
