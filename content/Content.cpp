/*
 * Gathers the subsystems' content behind two entry points that work independently. One runs the
 * registrations in a fixed order, ending with the manager container and the scenes; the other runs
 * the data loaders over a given set of files and registers nothing itself.
 */
#include "content/Content.h"

#include "content/Managers.h"
#include "content/Scenes.h"
#include "content/camera/CameraContent.h"
#include "content/camera/CameraData.h"
#include "content/combat/BossContent.h"
#include "content/combat/BossData.h"
#include "content/combat/CombatContent.h"
#include "content/combat/CombatData.h"
#include "content/combat/TargetData.h"
#include "content/combat/TargetPrefabs.h"
#include "content/feedback/FeedbackContent.h"
#include "content/feedback/FeedbackData.h"
#include "content/forge/ForgeContent.h"
#include "content/forge/ForgeData.h"
#include "content/input/InputContent.h"
#include "content/input/InputData.h"
#include "content/monetization/MonetizationContent.h"
#include "content/monetization/MonetizationData.h"
#include "content/runner/FinaleContent.h"
#include "content/runner/FinaleData.h"
#include "content/runner/PickupsContent.h"
#include "content/runner/PickupsData.h"
#include "content/runner/RunnerContent.h"
#include "content/runner/RunnerData.h"
#include "content/state/StateContent.h"
#include "content/state/StateData.h"
#include "content/store/StoreContent.h"
#include "content/store/StoreData.h"
#include "content/upgrades/UpgradesContent.h"
#include "content/upgrades/UpgradesData.h"

namespace KovrenContent {

// The order matters to any step that looks something up at once: it can find only what an earlier
// call has put in place. Calling this again runs every step again, so each one has to cope with
// repetition itself.
void RegisterAll() {
    RegisterStateContent();
    RegisterCameraContent();
    RegisterInputContent();
    RegisterTargetContent();
    RegisterRunnerContent();
    RegisterFeedbackContent();
    RegisterCombatContent();
    RegisterBossContent();
    RegisterMonetizationContent();
    RegisterPickupsContent();
    RegisterFinaleContent();
    RegisterForgeContent();
    RegisterStoreContent();
    RegisterUpgradesContent();
    RegisterManagerContainer();
    RegisterScenes();
}

// The results are thrown away because only the exceptions count. Nothing is caught here, so the
// first bad file ends the check and later loaders do not run.
void CheckAllData(const DataFileSet& files) {
    (void)ReadStateData(files);
    (void)ReadCameraData(files);
    (void)ReadInputData(files);
    // Kept, unlike the other results, because the runner loader needs the targets.
    const TargetData targets = ReadTargetData(files);
    (void)ReadRunnerData(files, targets);
    (void)ReadFeedbackData(files);
    (void)ReadCombatData(files);
    (void)ReadBossData(files);
    (void)ReadMonetizationData(files);
    (void)ReadPickupsData(files);
    (void)ReadFinaleData(files);
    (void)ReadForgeData(files);
    (void)ReadStoreData(files);
    (void)ReadUpgradesData(files);
}

}  // namespace KovrenContent
