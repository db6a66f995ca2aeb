#pragma once
// The remote keys that override the swerve thresholds.

namespace KovrenGame {

struct InputSystemRemoteKeys {
    static constexpr const char* MinDistanceToMove() { return "IS_min_distance_to_move"; }
    static constexpr const char* MinSwerveDelta() { return "IS_min_swerve_delta"; }
};

}  // namespace KovrenGame
