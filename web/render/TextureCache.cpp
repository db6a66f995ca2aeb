/*
 * Hands out GL textures for engine textures and sprites, creating and filling them on first
 * request. Both Get overloads share one map of entries, and each entry holds a reference to its
 * owner that Sweep uses to find the dead ones. Init has to run first, because sprites without
 * pixels get the white texture, which is 0 until then.
 */
#include "web/render/TextureCache.h"

#include "engine/render/Texture2D.h"
#include "engine/ui/Sprite.h"
#include "web/render/Gl.h"

namespace WebRender {
namespace {

void Upload(GLuint texture, int width, int height, const uint8_t* rgba, bool repeat, bool mipmaps) {
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    const GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    if (mipmaps) {
        glGenerateMipmap(GL_TEXTURE_2D);
        // This filter reads the mip levels, so they are built from level 0 first. The other branch
        // has to set a filter too: GL's default expects mipmaps and would leave the texture
        // incomplete.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    } else {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    }
}

}  // namespace

void TextureCache::Init() {
    if (_white) return;
    _white = CreateTexture();
    const uint8_t white[4] = {255, 255, 255, 255};
    Upload(_white, 1, 1, white, false, false);
}

GLuint TextureCache::Get(const Engine::Texture2D& texture) {
    // Textures and sprites use the same keys, so an id must not be shared between the two kinds.
    Entry& entry = _textures[texture.GetInstanceID()];
    if (!entry.texture || entry.version != texture.Version()) {
        if (!entry.texture) entry.texture = CreateTexture();
        entry.version = texture.Version();
        entry.owner = Engine::Ref<Engine::Object>(const_cast<Engine::Texture2D*>(&texture));
        // Respecifies the whole image under the same GL name, so a new version may also have a new
        // size.
        Upload(entry.texture, texture.Width(), texture.Height(), texture.Pixels().data(), texture.Repeat(), true);
    }
    return entry.texture;
}

GLuint TextureCache::Get(const Engine::Sprite& sprite) {
    if (!sprite.HasPixels()) return _white;
    Entry& entry = _textures[sprite.GetInstanceID()];
    if (!entry.texture) {
        // A sprite's pixels never change.
        entry.texture = CreateTexture();
        entry.version = 1;
        entry.owner = Engine::Ref<Engine::Object>(const_cast<Engine::Sprite*>(&sprite));
        Upload(entry.texture, sprite.Width(), sprite.Height(), sprite.Pixels().data(), false, false);
    }
    return entry.texture;
}

void TextureCache::Sweep() {
    for (auto it = _textures.begin(); it != _textures.end();) {
        if (!it->second.owner.IsAlive()) {
            // Erasing an entry doesn't release its GL name, so the texture is deleted first.
            DeleteTexture(it->second.texture);
            it = _textures.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace WebRender
