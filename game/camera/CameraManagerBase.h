#pragma once
// CameraManagerBase: base of the camera managers; it adds nothing to a manager, so the
// camera constructor can build any of them from its blueprint.
#include "game/core/ManagerBase.h"

namespace KovrenGame {

class CameraManagerBase : public KovrenCore::ManagerBase {};

}  // namespace KovrenGame
