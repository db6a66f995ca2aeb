#pragma once
// Material: a shader kind plus named colour and float properties ("_BaseColor",
// "_Filler"...). A data asset: content creates them, renderers point at them, and a
// renderer's instancing getters make per-renderer copies (see Renderer).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/MathTypes.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/render/Texture2D.h"

namespace Engine {

enum class ShaderKind { Lit, Unlit, Transparent, Particle };

class Material : public Object {
public:
    static constexpr std::string_view kBaseColor = "_BaseColor";
    // The texture the lit shaders multiply the base colour with.
    static constexpr std::string_view kBaseMap = "_BaseMap";

    // Every material starts with "_BaseColor" = `color`.
    explicit Material(std::string name = "Material", ShaderKind shader = ShaderKind::Lit, Color color = Color::White());
    // A copy: same shader and properties, under the source's name.
    explicit Material(const Material& source);
    Material& operator=(const Material&) = delete;

    ShaderKind Shader() const { return _shader; }
    void SetShader(ShaderKind shader);

    void SetColor(std::string_view property, const Color& value);
    // Zero (transparent black) for a colour the material does not have.
    Color GetColor(std::string_view property) const;
    void SetFloat(std::string_view property, float value);
    // Zero for a float the material does not have.
    float GetFloat(std::string_view property) const;
    // A texture property; null clears it. The material does not own the texture.
    void SetTexture(std::string_view property, Texture2D* texture);
    // Null for a texture the material does not have (or one destroyed since).
    Texture2D* GetTexture(std::string_view property) const;
    bool HasTexture(std::string_view property) const { return GetTexture(property) != nullptr; }
    // True when the material has a colour or a float of that name.
    bool HasProperty(std::string_view property) const;
    bool HasColor(std::string_view property) const { return FindColor(property) != nullptr; }
    bool HasFloat(std::string_view property) const { return FindFloat(property) != nullptr; }

    // The "_BaseColor" property, the colour most shaders tint with.
    Color GetColor() const { return GetColor(kBaseColor); }
    void SetColor(const Color& value) { SetColor(kBaseColor, value); }

    // Takes the shader and every property of `source` (the name stays).
    void CopyPropertiesFrom(const Material& source);

    // For the renderer: every property in the order it was first set.
    const std::vector<std::pair<std::string, Color>>& Colors() const { return _colors; }
    const std::vector<std::pair<std::string, float>>& Floats() const { return _floats; }
    const std::vector<std::pair<std::string, Ref<Texture2D>>>& Textures() const { return _textures; }
    // Bumped by every change, so a renderer can skip re-uploading unchanged materials.
    uint64_t Version() const { return _version; }

private:
    const Color* FindColor(std::string_view property) const;
    const float* FindFloat(std::string_view property) const;

    ShaderKind _shader;
    std::vector<std::pair<std::string, Color>> _colors;
    std::vector<std::pair<std::string, float>> _floats;
    std::vector<std::pair<std::string, Ref<Texture2D>>> _textures;
    uint64_t _version = 1;
};

}  // namespace Engine
