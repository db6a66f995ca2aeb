#pragma once
// RoadLooper: keeps a fixed set of road pieces under the runner. Every 3 s each piece that
// has fallen `respawnDistance` or more behind the player moves to the front of the row, one
// `roadSize` past the foremost piece. When a door is built or passed, a wave of the new
// road colour runs along the pieces' sides (one piece every 0.04 s); recycling waits while
// it runs. The release of the forge puts every piece back where it started.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace Engine {
class Material;
}

namespace KovrenGame {

class RoadBase;

class RoadLooper : public Engine::Behaviour {
public:
    static constexpr float CheckInterval = 3;
    static constexpr float ColorStepDelay = 0.04f;

    // Design time.
    std::vector<Engine::Ref<RoadBase>> roadList;
    float respawnDistance = 30;
    float roadSize = 10;

    const std::vector<Engine::Ref<RoadBase>>& OrderedRoadList() const { return _orderedRoadList; }
    bool IsColoring() const { return _coloring; }

    void Start() override;
    // Every piece back at its start position, in design order, with the last door's colour.
    void ResetRoads();
    // One recycling pass (the repeating check calls it).
    void CheckRoads();

private:
    void ColorWave(const std::vector<Engine::Ref<RoadBase>>& pieces, Engine::Material* material);
    static void SetSideMaterial(RoadBase& piece, Engine::Material* material);

    std::vector<Engine::Ref<RoadBase>> _orderedRoadList;
    std::vector<Engine::Vector3> _initalPos;
    Engine::Sequence _colorSeq;
    bool _coloring = false;
    Engine::Ref<Engine::Material> _lastMaterial;
};

}  // namespace KovrenGame
