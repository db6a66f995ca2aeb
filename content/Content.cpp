#include "content/Content.h"

#include "content/DataLoader.h"
#include "content/GamePrefabs.h"
#include "content/Scenes.h"

namespace KovrenContent {

void RegisterAll() {
    LoadDataAssets();
    RegisterManagerAssets();
    RegisterScenes();
}

}  // namespace KovrenContent
