#pragma once
// Sprite: a named image asset, either one flat colour or generated RGBA pixels (rows from
// the bottom, 4 bytes a pixel), with its pixels-per-unit and the border a sliced image keeps.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/MathTypes.h"
#include "engine/core/Object.h"
#include "engine/ui/Rect.h"

namespace Engine {

class Sprite : public Object {
public:
    // A flat-coloured sprite.
    Sprite(int width, int height, Color color, float pixelsPerUnit = 100);
    // Pixels in RGBA order; throws std::invalid_argument when the count does not match the size.
    Sprite(int width, int height, std::vector<uint8_t> rgba, float pixelsPerUnit = 100);
    // Pixels generated from a function of the pixel position (x from the left, y from the bottom).
    static std::unique_ptr<Sprite> Generate(int width, int height, const std::function<Color(int x, int y)>& pixel,
                                            float pixelsPerUnit = 100);

    int Width() const { return _width; }
    int Height() const { return _height; }
    Vector2 Size() const { return {static_cast<float>(_width), static_cast<float>(_height)}; }
    Rect GetRect() const { return {0, 0, Size().x, Size().y}; }
    float PixelsPerUnit() const { return _pixelsPerUnit; }

    bool HasPixels() const { return !_pixels.empty(); }
    const Color& FlatColor() const { return _flat; }
    const std::vector<uint8_t>& Pixels() const { return _pixels; }
    // The colour at a pixel (the flat colour for a flat sprite); positions are clamped.
    Color GetPixel(int x, int y) const;

    // Left, bottom, right, top in pixels: the part a sliced image does not stretch.
    Vector4 Border() const { return _border; }
    void SetBorder(Vector4 border) { _border = border; }

private:
    int _width;
    int _height;
    float _pixelsPerUnit;
    Color _flat = Color::White();
    std::vector<uint8_t> _pixels;
    Vector4 _border{0, 0, 0, 0};
};

}  // namespace Engine
