#include "content/Content.h"

#include "content/Managers.h"
#include "content/Scenes.h"
#include "content/state/StateContent.h"
#include "content/state/StateData.h"

namespace KovrenContent {

void RegisterAll() {
    RegisterStateContent();
    RegisterManagerContainer();
    RegisterScenes();
}

void CheckAllData(const DataFileSet& files) { (void)ReadStateData(files); }

}  // namespace KovrenContent
