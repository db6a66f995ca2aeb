#include "content/core/ColorData.h"

#include <string>
#include <vector>

namespace KovrenContent {

Engine::Color ReadColor(const DataReader& reader, const char* name) {
    const std::vector<float> parts = reader.FloatList(name, ListRule::NonEmpty);
    if (parts.size() != 3 && parts.size() != 4) reader.Fail(name, "a colour is a list of three or four numbers (r, g, b and alpha)");
    for (float part : parts)
        if (part < 0 || part > 1) reader.Fail(name, "every part of a colour lies between 0 and 1");
    return Engine::Color(parts[0], parts[1], parts[2], parts.size() == 4 ? parts[3] : 1.0f);
}

Engine::ShaderKind ReadShader(const DataReader& reader, const char* name) {
    const std::string shader = reader.String(name);
    if (shader == "Lit") return Engine::ShaderKind::Lit;
    if (shader == "Unlit") return Engine::ShaderKind::Unlit;
    if (shader == "Transparent") return Engine::ShaderKind::Transparent;
    reader.Fail(name, "'" + shader + "' is not a shader; use Lit, Unlit or Transparent");
}

}  // namespace KovrenContent
