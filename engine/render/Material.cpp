/*
 * Stores a shader kind and three separate lists of named values, for colours, floats and textures,
 * each searched from the front. Setters overwrite an existing entry in place or append a new one,
 * which preserves first-set order. They raise _version even when the value is unchanged. Names are
 * unique only within a list, so a colour and a float may share one.
 */
#include "engine/render/Material.h"

namespace Engine {

Material::Material(std::string name, ShaderKind shader, Color color) : Object(std::move(name)), _shader(shader) {
    _colors.emplace_back(std::string(kBaseColor), color);
}

// The version is not copied but starts again at 1, so version numbers are comparable only within
// one material.
Material::Material(const Material& source)
    : Object(source.Name()), _shader(source._shader), _colors(source._colors), _floats(source._floats), _textures(source._textures) {}

void Material::SetShader(ShaderKind shader) {
    _shader = shader;
    ++_version;
}

const Color* Material::FindColor(std::string_view property) const {
    for (const auto& [name, value] : _colors)
        if (name == property) return &value;
    return nullptr;
}

const float* Material::FindFloat(std::string_view property) const {
    for (const auto& [name, value] : _floats)
        if (name == property) return &value;
    return nullptr;
}

void Material::SetColor(std::string_view property, const Color& value) {
    ++_version;
    // Casting away const is allowed here because this method is non-const and the entry itself is
    // not a const object.
    if (auto* existing = const_cast<Color*>(FindColor(property))) {
        *existing = value;
        return;
    }
    _colors.emplace_back(std::string(property), value);
}

Color Material::GetColor(std::string_view property) const {
    const Color* found = FindColor(property);
    return found ? *found : Color::Clear();
}

void Material::SetFloat(std::string_view property, float value) {
    ++_version;
    if (auto* existing = const_cast<float*>(FindFloat(property))) {
        *existing = value;
        return;
    }
    _floats.emplace_back(std::string(property), value);
}

float Material::GetFloat(std::string_view property) const {
    const float* found = FindFloat(property);
    return found ? *found : 0.0f;
}

void Material::SetTexture(std::string_view property, Texture2D* texture) {
    ++_version;
    for (auto& [name, value] : _textures) {
        if (name == property) {
            // Null keeps the entry with an empty reference, so Textures() can contain names
            // without a texture.
            value = Ref<Texture2D>(texture);
            return;
        }
    }
    if (texture) _textures.emplace_back(std::string(property), Ref<Texture2D>(texture));
}

Texture2D* Material::GetTexture(std::string_view property) const {
    for (const auto& [name, value] : _textures)
        if (name == property) return value.Get();
    return nullptr;
}

bool Material::HasProperty(std::string_view property) const { return FindColor(property) || FindFloat(property); }

void Material::CopyPropertiesFrom(const Material& source) {
    // Copying onto itself changes nothing and leaves the version alone.
    if (&source == this) return;
    _shader = source._shader;
    _colors = source._colors;
    _floats = source._floats;
    _textures = source._textures;
    ++_version;
}

}  // namespace Engine
