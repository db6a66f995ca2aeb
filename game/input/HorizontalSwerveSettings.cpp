#include "game/input/HorizontalSwerveSettings.h"

#include <string>

#include "game/analytics/PublisherExtension.h"
#include "game/input/InputSystemRemoteKeys.h"

namespace KovrenGame {

// Read on every frame the finger moves: the keys are made once, not on each read.
float HorizontalSwerveSettings::MinDistanceToMove() const {
    static const std::string key = InputSystemRemoteKeys::MinDistanceToMove();
    return PublisherExtension::GetRemoteFloat(key, minDistanceToMove);
}

float HorizontalSwerveSettings::MinSwerveDelta() const {
    static const std::string key = InputSystemRemoteKeys::MinSwerveDelta();
    return PublisherExtension::GetRemoteFloat(key, minSwerveDelta);
}

}  // namespace KovrenGame
