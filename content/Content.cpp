#include "content/Content.h"

#include "content/Managers.h"
#include "content/Scenes.h"
#include "content/camera/CameraContent.h"
#include "content/camera/CameraData.h"
#include "content/combat/BossContent.h"
#include "content/combat/BossData.h"
#include "content/combat/CombatContent.h"
#include "content/combat/CombatData.h"
#include "content/feedback/FeedbackContent.h"
#include "content/feedback/FeedbackData.h"
#include "content/monetization/MonetizationContent.h"
#include "content/monetization/MonetizationData.h"
#include "content/runner/FinaleContent.h"
#include "content/runner/FinaleData.h"
#include "content/runner/PickupsContent.h"
#include "content/runner/PickupsData.h"
#include "content/state/StateContent.h"
#include "content/state/StateData.h"

namespace KovrenContent {

void RegisterAll() {
    RegisterStateContent();
    RegisterCameraContent();
    RegisterFeedbackContent();
    RegisterCombatContent();
    RegisterBossContent();
    RegisterMonetizationContent();
    RegisterPickupsContent();
    RegisterFinaleContent();
    RegisterManagerContainer();
    RegisterScenes();
}

void CheckAllData(const DataFileSet& files) {
    (void)ReadStateData(files);
    (void)ReadCameraData(files);
    (void)ReadFeedbackData(files);
    (void)ReadCombatData(files);
    (void)ReadBossData(files);
    (void)ReadMonetizationData(files);
    (void)ReadPickupsData(files);
    (void)ReadFinaleData(files);
}

}  // namespace KovrenContent
