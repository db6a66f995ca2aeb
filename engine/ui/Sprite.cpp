/*
 * An image is held either as one colour or as a byte buffer, and an empty buffer is what marks the
 * flat kind. Generate fills a buffer from a callback and hands it to the checking constructor.
 */
#include "engine/ui/Sprite.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Engine {
namespace {

// Clamping first keeps the cast within a byte; 0.5 becomes 127.5 and rounds to 128.
uint8_t ToByte(float channel) { return static_cast<uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f)); }

}  // namespace

Sprite::Sprite(int width, int height, Color color, float pixelsPerUnit)
    : _width(std::max(width, 1)), _height(std::max(height, 1)), _pixelsPerUnit(pixelsPerUnit), _flat(color) {}

Sprite::Sprite(int width, int height, std::vector<uint8_t> rgba, float pixelsPerUnit)
    : _width(width), _height(height), _pixelsPerUnit(pixelsPerUnit), _pixels(std::move(rgba)) {
    // Sizes are checked for sign before being widened to size_t, so a negative one never reaches
    // the product.
    if (width <= 0 || height <= 0 || _pixels.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4)
        throw std::invalid_argument("A sprite needs width * height * 4 bytes of RGBA pixels.");
}

std::unique_ptr<Sprite> Sprite::Generate(int width, int height, const std::function<Color(int x, int y)>& pixel, float pixelsPerUnit) {
    // Raised to at least 1 so the constructor's size check passes.
    width = std::max(width, 1);
    height = std::max(height, 1);
    std::vector<uint8_t> rgba;
    rgba.reserve(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const Color c = pixel(x, y);
            rgba.insert(rgba.end(), {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)});
        }
    }
    return std::make_unique<Sprite>(width, height, std::move(rgba), pixelsPerUnit);
}

Color Sprite::GetPixel(int x, int y) const {
    if (_pixels.empty()) return _flat;
    x = std::clamp(x, 0, _width - 1);
    y = std::clamp(y, 0, _height - 1);
    // In a sprite 4 wide, pixel (1, 2) starts at byte (2 * 4 + 1) * 4 = 36.
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(_width) + static_cast<size_t>(x)) * 4;
    return {_pixels[i] / 255.0f, _pixels[i + 1] / 255.0f, _pixels[i + 2] / 255.0f, _pixels[i + 3] / 255.0f};
}

}  // namespace Engine
