#pragma once
// TextureCache: the GL textures of materials' Texture2Ds and of UI sprites, uploaded once
// and again when a texture's version changes. A flat-coloured sprite has no pixels and
// uses the shared white texture (its colour goes into the vertex colour). Textures whose
// asset died are freed at the next sweep.
#include <GLES3/gl3.h>

#include <cstdint>
#include <unordered_map>

#include "engine/core/Ref.h"

namespace Engine {
class Sprite;
class Texture2D;
}  // namespace Engine

namespace WebRender {

class TextureCache {
public:
    void Init();
    GLuint White() const { return _white; }
    GLuint Get(const Engine::Texture2D& texture);
    // The sprite's texture, or the white one for a flat sprite.
    GLuint Get(const Engine::Sprite& sprite);
    void Sweep();
    size_t Size() const { return _textures.size(); }

private:
    struct Entry {
        GLuint texture = 0;
        uint64_t version = 0;
        Engine::Ref<Engine::Object> owner;
    };
    std::unordered_map<int, Entry> _textures;
    GLuint _white = 0;
};

}  // namespace WebRender
