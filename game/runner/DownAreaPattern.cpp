#include "game/runner/DownAreaPattern.h"

#include <cmath>

#include "engine/core/Transform.h"

namespace KovrenGame {

Engine::Vector3 DownAreaPattern::Start() const { return startPoint ? startPoint->Position() : Engine::Vec3::Zero; }

Engine::Vector3 DownAreaPattern::GetWorldPosition(int x, int y) const {
    return Start() + Engine::Vector3(size * static_cast<float>(x), 0, size * static_cast<float>(y));
}

Engine::Vector3 DownAreaPattern::GetInstantiatePosition(int x, int y) const {
    return Start() + Engine::Vector3(size * static_cast<float>(x) + size / 2, 0, size * static_cast<float>(y) + size / 2);
}

void DownAreaPattern::GetGridCellPosition(const Engine::Vector3& world, int& x, int& y) const {
    const Engine::Vector3 start = Start();
    // A grid of no size has one cell at its corner rather than a division by zero.
    if (size == 0) {
        x = y = 0;
        return;
    }
    x = static_cast<int>(std::floor((world.x - start.x) / size));
    y = static_cast<int>(std::floor((world.z - start.z) / size));
}

}  // namespace KovrenGame
