#pragma once
// What a virtual camera outputs (CameraState) and how two outputs are blended.
#include <cmath>
#include <string>

#include "engine/core/MathTypes.h"

namespace Engine {

struct LensSettings {
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    float orthographicSize = 5.0f;
};

// A camera pose and lens: what a virtual camera wants the real camera to show.
struct CameraState {
    Vector3 position{0, 0, 0};
    Quaternion rotation{1, 0, 0, 0};
    LensSettings lens;

    // Position and lens lerp, rotation slerp (shortest way), by `t` in [0, 1].
    static CameraState Lerp(const CameraState& from, const CameraState& to, float t);
};

enum class BlendStyle {
    Cut,        // no blend: the new view at once
    EaseInOut,  // smooth start and end (0.5 at the halfway time)
    EaseIn,     // smooth start, linear end
    EaseOut,    // linear start, smooth end
    HardIn,     // slow start, sharp end
    HardOut,    // sharp start, slow end
    Linear,
};

struct CameraBlendDefinition {
    BlendStyle style = BlendStyle::EaseInOut;
    float time = 2.0f;  // seconds

    CameraBlendDefinition() = default;
    CameraBlendDefinition(BlendStyle style_, float time_) : style(style_), time(time_) {}
    // A time that is not a positive finite number (0, negative, NaN, infinite) is a cut.
    bool IsCut() const { return style == BlendStyle::Cut || !(time > 0) || !std::isfinite(time); }
    // Blend weight of the incoming view at `progress` (elapsed / time, clamped to [0, 1]).
    float Weight(float progress) const;
};

// One blend in progress: from a frozen pose towards the incoming camera's live pose.
class CameraBlend {
public:
    CameraBlend() = default;
    CameraBlend(const CameraState& from, std::string fromName, std::string toName, const CameraBlendDefinition& definition);

    const CameraState& From() const { return _from; }
    const std::string& FromName() const { return _fromName; }
    const std::string& ToName() const { return _toName; }
    BlendStyle Style() const { return _definition.style; }
    float Duration() const { return _definition.time; }
    float TimeInBlend() const { return static_cast<float>(_elapsed); }
    // Elapsed share of the duration in [0, 1].
    float Progress() const;
    // The eased weight of the incoming view in [0, 1].
    float BlendWeight() const { return _definition.Weight(Progress()); }
    // A microsecond of slack absorbs the rounding of summed frame times.
    bool IsComplete() const { return _definition.IsCut() || _elapsed + 1e-6 >= _definition.time; }

    void Advance(double seconds) { _elapsed += seconds; }
    CameraState Evaluate(const CameraState& to) const { return CameraState::Lerp(_from, to, BlendWeight()); }

private:
    CameraState _from;
    std::string _fromName;
    std::string _toName;
    CameraBlendDefinition _definition;
    double _elapsed = 0;
};

}  // namespace Engine
