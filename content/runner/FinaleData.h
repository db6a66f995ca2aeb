#pragma once
// The design data of the high-score finale ("runner/finale.json"): the tower's height, heat per
// segment, segment size, colours (repeated up the tower) and the names of every tenth segment.
#include <string>
#include <vector>

#include "content/core/DataFiles.h"
#include "engine/core/MathTypes.h"

namespace KovrenContent {

inline constexpr const char* kFinaleFile = "runner/finale.json";

struct FinaleData {
    std::string name;
    int segmentCount = 0;
    int valuePerSegment = 7;
    Engine::Vector3 segmentSize{3, 1, 1.5f};
    std::vector<Engine::Color> colors;
    std::vector<std::string> scoreNames;
    float climbTriggerDistance = 4;
};

FinaleData ReadFinaleData(const DataFileSet& files);
const FinaleData& FinaleContentData();

}  // namespace KovrenContent
