/*
 * Holds RGBA pixels with their size and raises a version number on each later change. The
 * constructor and SetPixels check the size before storing anything, so a rejected SetPixels leaves
 * the old picture and version.
 */
#include "engine/render/Texture2D.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Engine {
namespace {

// Clamps first, so 1.5 gives 255 instead of wrapping; 0.5 becomes 127.5 and rounds to 128.
uint8_t ToByte(float channel) { return static_cast<uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f)); }

void CheckSize(int width, int height, const std::vector<uint8_t>& rgba) {
    // The casts widen before multiplying, so large sizes do not overflow int. A 2 x 2 texture
    // needs 16 bytes.
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4)
        throw std::invalid_argument("A texture needs width * height * 4 bytes of RGBA pixels.");
}

}  // namespace

Texture2D::Texture2D(std::string name, int width, int height, std::vector<uint8_t> rgba) : Object(std::move(name)) {
    CheckSize(width, height, rgba);
    _width = width;
    _height = height;
    _pixels = std::move(rgba);
}

std::unique_ptr<Texture2D> Texture2D::Generate(std::string name, int width, int height, const std::function<Color(int x, int y)>& pixel) {
    // Sizes below 1 become 1 here, so they give a tiny texture instead of an exception.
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
    return std::make_unique<Texture2D>(std::move(name), width, height, std::move(rgba));
}

void Texture2D::SetPixels(int width, int height, std::vector<uint8_t> rgba) {
    CheckSize(width, height, rgba);
    _width = width;
    _height = height;
    _pixels = std::move(rgba);
    ++_version;
}

void Texture2D::SetRepeat(bool repeat) {
    _repeat = repeat;
    ++_version;
}

}  // namespace Engine
