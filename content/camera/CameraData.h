#pragma once
// The design data of the cameras ("camera/views.json"): the rig's default blend time and
// one fixed view per camera state, listed in state order (a view's index is its state's
// number), read and checked once per process.
#include <vector>

#include "content/core/DataFiles.h"
#include "engine/core/MathTypes.h"
#include "game/core/types/KovrenCameraState.h"

namespace KovrenContent {

inline constexpr const char* kCameraViewsFile = "camera/views.json";

struct CameraViewRecord {
    KovrenGame::KovrenCameraState state = KovrenGame::KovrenCameraState::Preparing;
    Engine::Vector3 position{0, 0, 0};
    Engine::Vector3 eulerAngles{0, 0, 0};
    // From the followed target, when a state's camera is given one; optional, the position.
    Engine::Vector3 followOffset{0, 0, 0};
    float fieldOfView = 60;
    // Optional, false: a view fixed in the world stays where it is placed, whatever the rig follows.
    bool fixed = false;
};

struct CameraData {
    float defaultBlendTime = 0;
    std::vector<CameraViewRecord> views;
};

// Reads and checks the file; throws DataError naming the file and the field.
CameraData ReadCameraData(const DataFileSet& files);

// The game's camera data, read from the embedded files on first use.
const CameraData& CameraContentData();

}  // namespace KovrenContent
