#pragma once
// The design data of touch input ("input/swerve.json"): the swerve thresholds and the
// runner's steering controller, read and checked once per process.
#include "content/core/DataFiles.h"
#include "game/input/InputTypes.h"

namespace KovrenContent {

inline constexpr const char* kSwerveFile = "input/swerve.json";
inline constexpr const char* kSwerveSettingsAsset = "HorizontalSwerveSettings";

struct SwerveRecord {
    float minDistanceToMove = 0.01f;
    float minSwerveDelta = 1;
    float xBound = 1.5f;
    bool rotateObject = false;
    float rotateAngle = 0;
    KovrenGame::UpdateType updateType = KovrenGame::UpdateType::Normal;
    KovrenGame::InitType initOn = KovrenGame::InitType::OnStart;
};

// Reads and checks the file; throws DataError naming the file and the field.
SwerveRecord ReadInputData(const DataFileSet& files);

// The game's input data, read from the embedded files on first use.
const SwerveRecord& InputContentData();

}  // namespace KovrenContent
