#pragma once
// Texture2D: RGBA pixels a material samples through a named texture property ("_BaseMap").
// Rows run from the bottom, 4 bytes a pixel. Content generates them; the web renderer
// uploads each once and again only when its version changes.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/MathTypes.h"
#include "engine/core/Object.h"

namespace Engine {

class Texture2D : public Object {
public:
    // Throws std::invalid_argument unless there are width * height * 4 bytes (both sizes above zero).
    Texture2D(std::string name, int width, int height, std::vector<uint8_t> rgba);
    // Pixels from a function of the pixel position (x from the left, y from the bottom).
    static std::unique_ptr<Texture2D> Generate(std::string name, int width, int height, const std::function<Color(int x, int y)>& pixel);

    int Width() const { return _width; }
    int Height() const { return _height; }
    const std::vector<uint8_t>& Pixels() const { return _pixels; }
    // Same rules as the constructor; bumps the version.
    void SetPixels(int width, int height, std::vector<uint8_t> rgba);

    // Repeat (tiles past the 0..1 range) or clamp at the edges.
    bool Repeat() const { return _repeat; }
    void SetRepeat(bool repeat);
    // Bumped by every change, so a renderer knows when to upload again.
    uint64_t Version() const { return _version; }

private:
    int _width = 0;
    int _height = 0;
    std::vector<uint8_t> _pixels;
    bool _repeat = true;
    uint64_t _version = 1;
};

}  // namespace Engine
