#include "game/input/HorizontalSwerveSettings.h"

#include <string>

#include "game/analytics/PublisherExtension.h"
#include "game/input/InputSystemRemoteKeys.h"

namespace KovrenGame {

// Read at every swerve step: the keys are made once, so a step allocates nothing.
float HorizontalSwerveSettings::MinDistanceToMove() const {
    static const std::string key = InputSystemRemoteKeys::MinDistanceToMove();
    return PublisherExtension::GetRemoteFloat(key, minDistanceToMove);
}

float HorizontalSwerveSettings::MinSwerveDelta() const {
    static const std::string key = InputSystemRemoteKeys::MinSwerveDelta();
    return PublisherExtension::GetRemoteFloat(key, minSwerveDelta);
}

}  // namespace KovrenGame
