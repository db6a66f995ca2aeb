/*
 * Limits the fill amount and works out sprite-based sizes: the rectangle's native size, and the
 * area drawn when proportions are kept.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

// NaN is tested first because std::clamp would let it through.
void Image::SetFillAmount(float amount) { _fillAmount = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f); }

void Image::SetNativeSize() {
    RectTransform* rect = GetRectTransform();
    const Sprite* sprite = GetSprite();
    if (!rect || !sprite) return;
    const Canvas* canvas = GetCanvas();
    const float referencePpu = canvas ? canvas->ReferencePixelsPerUnit() : 100.0f;
    // A 128-pixel sprite at 200 pixels per unit on a canvas with reference 100 gives a ratio of 2
    // and a size of 64.
    const float ppu = sprite->PixelsPerUnit() / referencePpu;
    rect->SetAnchorMax(rect->AnchorMin());
    rect->SetSizeDelta(sprite->Size() / ppu);
}

Rect Image::DrawingRect() const {
    const RectTransform* rectTransform = GetRectTransform();
    if (!rectTransform) return {};
    Rect r = rectTransform->GetRect();
    const Sprite* sprite = GetSprite();
    if (!_preserveAspect || !sprite || r.width <= 0 || r.height <= 0) return r;
    const float spriteAspect = sprite->Size().x / sprite->Size().y;
    const Vector2 pivot = rectTransform->Pivot();
    // A square sprite in a 200 x 100 rectangle is drawn 100 wide; pivot 0.5 moves it 50 to the
    // right, pivot 0 leaves it at the left edge.
    if (r.width / r.height > spriteAspect) {
        const float width = r.height * spriteAspect;
        r.x += (r.width - width) * pivot.x;
        r.width = width;
    } else {
        const float height = r.width / spriteAspect;
        r.y += (r.height - height) * pivot.y;
        r.height = height;
    }
    return r;
}

}  // namespace Engine
