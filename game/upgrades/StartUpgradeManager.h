#pragma once
// StartUpgradeManager: the row of start-upgrade buttons. It shows the row when the runner
// opens and hides it as the run goes on, remembers per total sector level which upgrades
// were taken (UpgradeSaveData.StartUpgradeSaveDataList, one "level#f$f$f" record per level),
// re-applies taken upgrades when the runner reopens and clears the current level's record
// when the forge opens.
//
// Saved records are outside input: a record that does not parse is skipped, a flag is
// written only where the record has its index, and only buttons that exist are set up; a
// button whose kind has no flag in the record (Boost) is set up as not taken.
#include <map>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/reactive/Subscription.h"
#include "game/core/BaseEventBindings.h"
#include "game/core/ManagerBase.h"
#include "game/core/types/SectorTypes.h"
#include "game/upgrades/StartUpgradeButtonControllerBase.h"
#include "game/upgrades/StartUpgradeType.h"

namespace KovrenEssential {
struct UpgradeSaveData;
}

namespace KovrenGame {

class StartUpgradeManager : public KovrenCore::ManagerBase {
public:
    static constexpr const char* ShowInGameRemoteKey = "v3_show_start_upgrade_button_in_game";
    static constexpr float kShowDelay = 0.75f;

    // Design time.
    std::map<StartUpgradeType, Engine::Ref<StartUpgradeButtonControllerBase>> buttonControllers;
    // Optional: the canvas the row sits on, shown and hidden with the row so a hidden row
    // leaves nothing to draw.
    Engine::Ref<Engine::GameObject> rowCanvas;

    bool IsInit() const { return _isInit; }
    bool ButtonOpenStatus() const { return _buttonOpenStatus; }

    void Construct() override;
    void EndInitialization() override;
    void OnDestroy() override;

    void SaveActivatedUpgrade(StartUpgradeType type);
    void ResetActiveLevelUpgrades();
    void InitializeButtons(const std::string& data);
    // The sector manager's level-changed notification: a level seen for the first time gets
    // a record with no upgrade taken.
    void CurrentSectorLevelChanged(int level);
    // Shows or hides every button of the row.
    void SetButtonsVisible(bool visible);

private:
    void Subscribe();
    void ActivateTakenBoosts();
    Engine::Routine ShowAfterOpening();
    // The sector on the track as the sector manager tells it, else as the doors last did.
    SectorTypes CurrentSectorType() const;
    // The total sector level the records are kept for.
    int TotalSectorLevel() const;
    std::vector<std::string>* Records() const;
    // The index of the first record of `level` that parses, or -1.
    int FindRecord(int level) const;
    void SaveUpgrade();

    bool _isInit = false;
    bool _buttonOpenStatus = false;
    // The kind of the sector the last door led to.
    SectorTypes _currentSectorType = SectorTypes::Level;
    std::vector<Engine::Subscription> _subscriptions;
};

// The manager's designer-bound events need no wiring; the asset keeps the manager it found.
class StartUpgradeManagerEventBindings : public KovrenCore::BaseEventBindings {
public:
    void BindEvents() override;

    const Engine::Ref<StartUpgradeManager>& BoundManager() const { return _startUpgradeManager; }

private:
    Engine::Ref<StartUpgradeManager> _startUpgradeManager;
};

}  // namespace KovrenGame
