/*
 * Turns the swerve file into a checked SwerveRecord and keeps one for the whole process. Fields
 * are checked as they are read, and a failed check throws, so the first bad field ends the read
 * and no half-filled record gets out.
 */
#include "content/input/InputData.h"

#include <string>

namespace KovrenContent {

SwerveRecord ReadInputData(const DataFileSet& files) {
    const DataReader file = files.Open(kSwerveFile);
    SwerveRecord record;
    record.minDistanceToMove = file.Float("minDistanceToMove");
    record.minSwerveDelta = file.Float("minSwerveDelta");
    if (record.minDistanceToMove < 0 || record.minSwerveDelta < 0) file.Fail("minDistanceToMove", "the thresholds must not be negative");
    record.xBound = file.Float("xBound");
    // Zero passes here, as it does for both thresholds above.
    if (record.xBound < 0) file.Fail("xBound", "must not be negative");
    record.rotateObject = file.Bool("rotateObject");
    record.rotateAngle = file.Float("rotateAngle");
    const std::string update = file.String("updateType");
    // The match is exact, so "late" is rejected. A new update type needs a branch here and a place
    // in the failure message.
    if (update == "Normal")
        record.updateType = KovrenGame::UpdateType::Normal;
    else if (update == "Fixed")
        record.updateType = KovrenGame::UpdateType::Fixed;
    else if (update == "Late")
        record.updateType = KovrenGame::UpdateType::Late;
    else if (update == "Empty")
        record.updateType = KovrenGame::UpdateType::Empty;
    else
        file.Fail("updateType", "'" + update + "' is not an update type; use Normal, Fixed, Late or Empty");
    const std::string init = file.String("initOn");
    if (init == "OnAwake")
        record.initOn = KovrenGame::InitType::OnAwake;
    else if (init == "OnEnable")
        record.initOn = KovrenGame::InitType::OnEnable;
    else if (init == "OnStart")
        record.initOn = KovrenGame::InitType::OnStart;
    else if (init == "Manual")
        record.initOn = KovrenGame::InitType::Manual;
    else
        file.Fail("initOn", "'" + init + "' is not an init type; use OnAwake, OnEnable, OnStart or Manual");
    return record;
}

const SwerveRecord& InputContentData() {
    // A function-local static is initialised once, even with several threads calling. If the read
    // throws, it stays uninitialised and the next call reads again.
    static const SwerveRecord data = ReadInputData(GameDataFiles());
    return data;
}

}  // namespace KovrenContent
