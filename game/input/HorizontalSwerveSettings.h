#pragma once
// HorizontalSwerveSettings: the steering thresholds, a design-time asset that remote
// configuration may override key by key.
#include "engine/core/Object.h"

namespace KovrenGame {

class HorizontalSwerveSettings : public Engine::Object {
public:
    // World units of sideways travel per pixel of finger travel.
    float minDistanceToMove = 0.01f;
    // The smallest finger travel, in pixels, that counts as a swerve.
    float minSwerveDelta = 1.0f;

    // The remote value when one is set, else the design-time value.
    float MinDistanceToMove() const;
    float MinSwerveDelta() const;
};

}  // namespace KovrenGame
