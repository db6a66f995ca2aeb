#pragma once
// RawImage: draws any texture-like asset (a sprite's pixels, a camera's render target)
// through a UV rectangle, in the colour of the graphic.
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Rect.h"

namespace Engine {

class RawImage : public Graphic {
public:
    Object* Texture() const { return _texture.Get(); }
    void SetTexture(Object* texture) { _texture = texture; }
    const Rect& UvRect() const { return _uvRect; }
    void SetUvRect(const Rect& uv) { _uvRect = uv; }

private:
    Ref<Object> _texture;
    Rect _uvRect{0, 0, 1, 1};
};

}  // namespace Engine
