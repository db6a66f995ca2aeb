/*
 * Turns a screen size into a scale factor, either a fixed one or one taken from the screen's
 * ratios to the reference resolution.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

namespace Engine {

// Kept to at least 1 on each axis because ComputeScaleFactor divides by both.
void CanvasScaler::SetReferenceResolution(Vector2 resolution) { _referenceResolution = glm::max(resolution, Vector2(1, 1)); }

void CanvasScaler::SetMatchWidthOrHeight(float match) { _match = std::clamp(match, 0.0f, 1.0f); }

void CanvasScaler::SetScaleFactor(float factor) { _scaleFactor = std::max(factor, 0.0001f); }

float CanvasScaler::ComputeScaleFactor(Vector2 screenSize) const {
    if (_scaleMode == ScaleMode::ConstantPixelSize) return _scaleFactor;
    const float widthRatio = screenSize.x / _referenceResolution.x;
    const float heightRatio = screenSize.y / _referenceResolution.y;
    switch (_matchMode) {
        case ScreenMatchMode::Expand:
            return std::min(widthRatio, heightRatio);
        case ScreenMatchMode::Shrink:
            return std::max(widthRatio, heightRatio);
        case ScreenMatchMode::MatchWidthOrHeight:
            break;
    }
    // Ratios of 2 and 0.5 with a match of 0.5 have logs 1 and -1, which blend to 0 and give 1; a
    // plain average would give 1.25.
    const float logWidth = std::log2(widthRatio);
    const float logHeight = std::log2(heightRatio);
    return std::exp2(logWidth + (logHeight - logWidth) * _match);
}

}  // namespace Engine
