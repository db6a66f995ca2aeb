#pragma once
// The draw list's side of floating numbers (damage and money numbers that rise from the
// world): an effect that owns live numbers implements IFloatingNumberSource and adds itself
// to the DrawListService; at every built frame it hands its numbers to the sink, which
// places them on screen. The list keeps the texts in one buffer of its own, so the source
// may pass views of its own strings.
#include <string_view>

#include "engine/core/MathTypes.h"

namespace Engine {

struct DrawCamera;
struct DrawList;

class FloatingNumberSink {
public:
    FloatingNumberSink(DrawList& list, const DrawCamera& camera, int screenWidth, int screenHeight)
        : _list(list), _camera(camera), _screenWidth(screenWidth), _screenHeight(screenHeight) {}

    // `fontSize` is in screen pixels at scale 1; `color` carries the fade in its alpha.
    void Add(const Vector3& worldPosition, std::string_view text, const Color& color, float fontSize = 48, float scale = 1);

private:
    DrawList& _list;
    const DrawCamera& _camera;
    int _screenWidth;
    int _screenHeight;
};

class IFloatingNumberSource {
public:
    virtual ~IFloatingNumberSource() = default;
    virtual void CollectFloatingNumbers(FloatingNumberSink& sink) = 0;
};

}  // namespace Engine
