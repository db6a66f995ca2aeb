#pragma once
// LayoutElement: overrides the sizes a layout group reads from a child (values below 0
// mean "not set"), or takes the child out of its parent's layout with ignoreLayout.
#include "engine/core/Component.h"

namespace Engine {

class LayoutElement : public Behaviour {
public:
    bool IgnoreLayout() const { return _ignoreLayout; }
    void SetIgnoreLayout(bool value) { _ignoreLayout = value; }
    float MinWidth() const { return _minWidth; }
    void SetMinWidth(float value) { _minWidth = value; }
    float MinHeight() const { return _minHeight; }
    void SetMinHeight(float value) { _minHeight = value; }
    float PreferredWidth() const { return _preferredWidth; }
    void SetPreferredWidth(float value) { _preferredWidth = value; }
    float PreferredHeight() const { return _preferredHeight; }
    void SetPreferredHeight(float value) { _preferredHeight = value; }
    float FlexibleWidth() const { return _flexibleWidth; }
    void SetFlexibleWidth(float value) { _flexibleWidth = value; }
    float FlexibleHeight() const { return _flexibleHeight; }
    void SetFlexibleHeight(float value) { _flexibleHeight = value; }

    // Per axis (0 horizontal, 1 vertical).
    float Min(int axis) const { return axis == 0 ? _minWidth : _minHeight; }
    float Preferred(int axis) const { return axis == 0 ? _preferredWidth : _preferredHeight; }
    float Flexible(int axis) const { return axis == 0 ? _flexibleWidth : _flexibleHeight; }

private:
    bool _ignoreLayout = false;
    float _minWidth = -1;
    float _minHeight = -1;
    float _preferredWidth = -1;
    float _preferredHeight = -1;
    float _flexibleWidth = -1;
    float _flexibleHeight = -1;
};

}  // namespace Engine
