#include "game/input/HorizontalSwerveSettings.h"

#include "game/analytics/PublisherExtension.h"
#include "game/input/InputSystemRemoteKeys.h"

namespace KovrenGame {

float HorizontalSwerveSettings::MinDistanceToMove() const {
    return PublisherExtension::GetRemoteFloat(InputSystemRemoteKeys::MinDistanceToMove(), minDistanceToMove);
}

float HorizontalSwerveSettings::MinSwerveDelta() const {
    return PublisherExtension::GetRemoteFloat(InputSystemRemoteKeys::MinSwerveDelta(), minSwerveDelta);
}

}  // namespace KovrenGame
