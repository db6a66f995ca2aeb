#pragma once
// DownAreaPattern: the layout grid of a pattern-cut area, cells of `size` units from the
// corner `startPoint`, `width` across and `height` along the track. A design-time aid: the
// run does not read it.
#include <map>
#include <vector>

#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"

namespace Engine {
class Transform;
}

namespace KovrenGame {

enum class PatternFillType { Empty = 0, Candy = 1, Wood = 2, Metal = 3, Stone = 4, Glass = 5 };

struct IntTuple {
    int x = 0;
    int y = 0;
    bool operator==(const IntTuple&) const = default;
    bool operator<(const IntTuple& other) const { return x != other.x ? x < other.x : y < other.y; }
};

struct PatternPoint {
    int x = 0;
    int y = 0;
    bool chosen = false;
    PatternFillType patternFillType = PatternFillType::Empty;
};

class DownAreaPattern {
public:
    Engine::Ref<Engine::Transform> startPoint;
    float size = 1;
    int width = 8;
    int height = 14;
    bool showBoxes = false;
    std::map<IntTuple, PatternPoint> patternPointDict;
    std::vector<PatternPoint> patternPointList;

    // The cell's corner, and its centre (where a piece of the pattern stands).
    Engine::Vector3 GetWorldPosition(int x, int y) const;
    Engine::Vector3 GetInstantiatePosition(int x, int y) const;
    // The cell a world point falls in (x across, y along the track).
    void GetGridCellPosition(const Engine::Vector3& world, int& x, int& y) const;

private:
    Engine::Vector3 Start() const;
};

}  // namespace KovrenGame
