#pragma once
// CanvasScaler: decides the scale factor of the root canvas on its object from the screen.
// ScaleWithScreenSize blends, in log space, the width ratio and the height ratio to the
// reference resolution by matchWidthOrHeight (0 = width, 1 = height), so a layout made
// for 1080x1920 keeps its proportions on other screens.
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"

namespace Engine {

class CanvasScaler : public Behaviour {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    enum class ScreenMatchMode {
        MatchWidthOrHeight,  // log-space blend of the two ratios
        Expand,              // the smaller ratio: the whole reference area stays visible
        Shrink,              // the larger ratio: the reference area fills the screen
    };

    ScaleMode UiScaleMode() const { return _scaleMode; }
    void SetUiScaleMode(ScaleMode mode) { _scaleMode = mode; }
    Vector2 ReferenceResolution() const { return _referenceResolution; }
    void SetReferenceResolution(Vector2 resolution);
    ScreenMatchMode GetScreenMatchMode() const { return _matchMode; }
    void SetScreenMatchMode(ScreenMatchMode mode) { _matchMode = mode; }
    float MatchWidthOrHeight() const { return _match; }
    void SetMatchWidthOrHeight(float match);  // clamped to [0, 1]
    float ReferencePixelsPerUnit() const { return _referencePixelsPerUnit; }
    void SetReferencePixelsPerUnit(float value) { _referencePixelsPerUnit = value; }
    // The factor of ConstantPixelSize.
    float ScaleFactor() const { return _scaleFactor; }
    void SetScaleFactor(float factor);

    float ComputeScaleFactor(Vector2 screenSize) const;

private:
    ScaleMode _scaleMode = ScaleMode::ScaleWithScreenSize;
    Vector2 _referenceResolution{1080, 1920};
    ScreenMatchMode _matchMode = ScreenMatchMode::MatchWidthOrHeight;
    float _match = 0;
    float _referencePixelsPerUnit = 100;
    float _scaleFactor = 1;
};

}  // namespace Engine
