#pragma once
// Colours and shader kinds as the design data writes them: a colour is [r, g, b] or
// [r, g, b, a] with each part in 0..1; a shader is "Lit", "Unlit" or "Transparent".
#include "content/core/DataSchema.h"
#include "engine/core/MathTypes.h"
#include "engine/render/Material.h"

namespace KovrenContent {

Engine::Color ReadColor(const DataReader& reader, const char* name);
// The stricter forms some files keep: exactly [r, g, b] (opaque), or exactly [r, g, b, a].
Engine::Color ReadOpaqueColor(const DataReader& reader, const char* name);
Engine::Color ReadColorWithAlpha(const DataReader& reader, const char* name);
Engine::ShaderKind ReadShader(const DataReader& reader, const char* name);

}  // namespace KovrenContent
