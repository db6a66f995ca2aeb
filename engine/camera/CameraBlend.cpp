/*
 * Mixes two camera views and measures how far a blend has come. Elapsed time becomes a progress
 * from 0 to 1, Weight bends it along the style's curve, and Lerp takes the result as the share of
 * the incoming view.
 */
#include "engine/camera/CameraBlend.h"

#include <algorithm>
#include <utility>

#include "engine/util/MathUtil.h"

namespace Engine {

CameraState CameraState::Lerp(const CameraState& from, const CameraState& to, float t) {
    // This one clamp keeps the LerpUnclamped calls below from overshooting either lens.
    t = std::clamp(t, 0.0f, 1.0f);
    CameraState out;
    out.position = glm::mix(from.position, to.position, t);
    // Normalizing removes rounding drift, so the result stays a unit rotation.
    out.rotation = glm::normalize(glm::slerp(from.rotation, to.rotation, t));
    out.lens.fieldOfView = Mathf::LerpUnclamped(from.lens.fieldOfView, to.lens.fieldOfView, t);
    out.lens.nearClipPlane = Mathf::LerpUnclamped(from.lens.nearClipPlane, to.lens.nearClipPlane, t);
    out.lens.farClipPlane = Mathf::LerpUnclamped(from.lens.farClipPlane, to.lens.farClipPlane, t);
    out.lens.orthographicSize = Mathf::LerpUnclamped(from.lens.orthographicSize, to.lens.orthographicSize, t);
    return out;
}

float CameraBlendDefinition::Weight(float progress) const {
    const float t = std::clamp(progress, 0.0f, 1.0f);
    switch (style) {
        case BlendStyle::Cut:
            return 1.0f;
        case BlendStyle::EaseInOut:
            return t * t * (3.0f - 2.0f * t);
        // Hermite curves: zero slope at the eased end, slope one at the other.
        case BlendStyle::EaseIn:
            // At half time this gives 0.25 * 1.5 = 0.375 and EaseOut gives 0.5 * 1.25 = 0.625:
            // each curve is the other one turned around.
            return t * t * (2.0f - t);
        case BlendStyle::EaseOut:
            return t * (1.0f + t - t * t);
        case BlendStyle::HardIn:
            return t * t * t;
        case BlendStyle::HardOut:
            return 1.0f - (1.0f - t) * (1.0f - t) * (1.0f - t);
        case BlendStyle::Linear:
            return t;
    }
    return t;
}

CameraBlend::CameraBlend(const CameraState& from, std::string fromName, std::string toName, const CameraBlendDefinition& definition)
    : _from(from), _fromName(std::move(fromName)), _toName(std::move(toName)), _definition(definition) {}

float CameraBlend::Progress() const {
    // Cuts return early, which also keeps a zero, NaN or infinite time out of the division.
    if (_definition.IsCut()) return 1.0f;
    return std::clamp(static_cast<float>(_elapsed / _definition.time), 0.0f, 1.0f);
}

}  // namespace Engine
