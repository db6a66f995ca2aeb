#include "content/Managers.h"

#include "content/camera/CameraContent.h"
#include "content/core/Assets.h"
#include "content/feedback/FeedbackContent.h"
#include "content/forge/ForgeContent.h"
#include "content/input/InputContent.h"
#include "content/runner/PickupsContent.h"
#include "content/runner/RunnerContent.h"
#include "content/state/StateContent.h"
#include "content/store/StoreContent.h"
#include "content/upgrades/UpgradesContent.h"
#include "engine/core/Resources.h"
#include "game/core/BaseEventBindings.h"
#include "game/core/ManagerContainer.h"

namespace KovrenContent {
namespace {

KovrenCore::BaseEventBindings* Bindings(const char* name) { return &RequireAsset<KovrenCore::BaseEventBindings>(name); }

}  // namespace

void RegisterManagerContainer() {
    auto& container = Engine::Resources::Emplace<KovrenCore::ManagerContainer>("ManagerContainer");
    // The game manager comes first: it clears the bus and loads the records the others read.
    // The camera constructor sits before every manager that looks the camera manager up.
    container.initializeInitialManagers = {GameManagerPrefab(), LevelManagerPrefab(), ScoreManagerPrefab(), CameraConstructorPrefab(),
                                           InputManagerPrefab()};
    // The sector manager reads the core record in its first frame and spawns the track. The
    // drag manager reads the camera manager's main camera when it initialises.
    container.initializeSecondaryManagers = {AudioManagerPrefab(),  HapticManagerPrefab(),     SettingsManagerPrefab(),
                                             SectorManagerPrefab(), CosmeticManagerPrefab(),   StartUpgradeManagerPrefab(),
                                             HeatManagerPrefab(),   DragAndDropManagerPrefab()};
    container.managerEventBindings = {
        Bindings("GameManagerEventBindings"),         Bindings("LevelManagerEventBindings"),      Bindings("ScoreManagerEventBindings"),
        Bindings("CameraManagerEventBindings"),       Bindings("SettingsManagerEventBindings"),   Bindings("AudioManagerEventBindings"),
        Bindings("HapticManagerEventBindings"),       Bindings("InputManagerEventBindings"),      Bindings("CosmeticManagerEventBindings"),
        Bindings("StartUpgradeManagerEventBindings"), Bindings("DragAndDropManagerEventBindings")};
}

}  // namespace KovrenContent
