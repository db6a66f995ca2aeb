#pragma once
// HapticClip: a design-time vibration clip, the pattern in milliseconds on, off, on... An
// empty pattern lets the haptics library play its fallback preset instead.
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace KovrenGame {

class HapticClip : public Engine::Object {
public:
    HapticClip() = default;
    HapticClip(std::string name, std::vector<int> pattern) : Engine::Object(std::move(name)), patternMs(std::move(pattern)) {}

    std::vector<int> patternMs;
};

}  // namespace KovrenGame
