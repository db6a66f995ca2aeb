#include "content/Content.h"

#include "content/Managers.h"
#include "content/Scenes.h"
#include "content/camera/CameraContent.h"
#include "content/camera/CameraData.h"
#include "content/combat/CombatContent.h"
#include "content/combat/CombatData.h"
#include "content/feedback/FeedbackContent.h"
#include "content/feedback/FeedbackData.h"
#include "content/state/StateContent.h"
#include "content/state/StateData.h"
#include "content/store/StoreContent.h"
#include "content/store/StoreData.h"
#include "content/upgrades/UpgradesContent.h"
#include "content/upgrades/UpgradesData.h"

namespace KovrenContent {

void RegisterAll() {
    RegisterStateContent();
    RegisterCameraContent();
    RegisterFeedbackContent();
    RegisterCombatContent();
    RegisterStoreContent();
    RegisterUpgradesContent();
    RegisterManagerContainer();
    RegisterScenes();
}

void CheckAllData(const DataFileSet& files) {
    (void)ReadStateData(files);
    (void)ReadCameraData(files);
    (void)ReadFeedbackData(files);
    (void)ReadCombatData(files);
    (void)ReadStoreData(files);
    (void)ReadUpgradesData(files);
}

}  // namespace KovrenContent
