/*
 * Turns the views file into CameraData, checking values as they are read; Fail throws, so the code
 * after a check can rely on it.
 */
#include "content/camera/CameraData.h"

#include <string>

namespace KovrenContent {

CameraData ReadCameraData(const DataFileSet& files) {
    const DataReader file = files.Open(kCameraViewsFile);
    CameraData data;
    data.defaultBlendTime = file.Float("defaultBlendTime");
    if (data.defaultBlendTime < 0) file.Fail("defaultBlendTime", "must not be negative");

    const std::vector<DataReader> views = file.List("views", ListRule::NonEmpty);
    // The manager finds a state's camera by the state's number: every state needs its view.
    if (views.size() != static_cast<size_t>(KovrenGame::kCameraStateCount))
        file.Fail("views", "lists " + std::to_string(views.size()) + " views, but each of the " +
                               std::to_string(KovrenGame::kCameraStateCount) + " camera states needs one, in state order");
    for (size_t i = 0; i < views.size(); ++i) {
        const DataReader& view = views[i];
        const std::string name = view.String("state");
        const auto state = KovrenGame::ParseCameraState(name);
        // Must come before `*state` is read, since an unknown name leaves it empty.
        if (!state) view.Fail("state", "'" + name + "' is not a camera state");
        // With the count checked above, this also rules out missing and doubled states: state 0
        // repeated at index 1 fails here.
        if (static_cast<size_t>(*state) != i)
            view.Fail("state", "'" + name + "' is listed at index " + std::to_string(i) + ", but views are listed in state order ('" +
                                   std::string(KovrenGame::kCameraStateNames[i]) + "' belongs here)");
        CameraViewRecord record;
        record.state = *state;
        record.position = view.Vector3("position");
        record.eulerAngles = view.Vector3("eulerAngles");
        // Falling back to the position keeps the same viewpoint for a target at the origin.
        record.followOffset = view.Has("followOffset") ? view.Vector3("followOffset") : record.position;
        record.fixed = view.Bool("fixed", false);
        record.fieldOfView = view.Float("fieldOfView");
        // Negated so that NaN is refused too, along with 0 and 180 themselves.
        if (!(record.fieldOfView > 0 && record.fieldOfView < 180)) view.Fail("fieldOfView", "must lie between 0 and 180 degrees");
        data.views.push_back(record);
    }
    return data;
}

const CameraData& CameraContentData() {
    // If reading throws, nothing is kept and the next call reads again.
    static const CameraData data = ReadCameraData(GameDataFiles());
    return data;
}

}  // namespace KovrenContent
