#include "content/Content.h"

#include "content/Managers.h"
#include "content/Scenes.h"
#include "content/camera/CameraContent.h"
#include "content/camera/CameraData.h"
#include "content/forge/ForgeContent.h"
#include "content/forge/ForgeData.h"
#include "content/state/StateContent.h"
#include "content/state/StateData.h"

namespace KovrenContent {

void RegisterAll() {
    RegisterStateContent();
    RegisterCameraContent();
    RegisterForgeContent();
    RegisterManagerContainer();
    RegisterScenes();
}

void CheckAllData(const DataFileSet& files) {
    (void)ReadStateData(files);
    (void)ReadCameraData(files);
    (void)ReadForgeData(files);
}

}  // namespace KovrenContent
