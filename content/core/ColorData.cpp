/*
 * Turns named fields of a data object into engine colours and shader kinds. Each function lets the
 * DataReader check presence and type first, then applies its own range or spelling rule. A breach
 * goes through Fail, which throws, so a caller never receives a partly checked value.
 */
#include "content/core/ColorData.h"

#include <string>
#include <vector>

namespace KovrenContent {

Engine::Color ReadColor(const DataReader& reader, const char* name) {
    const std::vector<float> parts = reader.FloatList(name, ListRule::NonEmpty);
    if (parts.size() != 3 && parts.size() != 4) reader.Fail(name, "a colour is a list of three or four numbers (r, g, b and alpha)");
    for (float part : parts)
        if (part < 0 || part > 1) reader.Fail(name, "every part of a colour lies between 0 and 1");
    // Three parts give an opaque colour: [1, 0.5, 0] becomes (1, 0.5, 0, 1). Fail does not return,
    // so parts[3] is read only when it exists.
    return Engine::Color(parts[0], parts[1], parts[2], parts.size() == 4 ? parts[3] : 1.0f);
}

Engine::Color ReadOpaqueColor(const DataReader& reader, const char* name) {
    const Engine::Vector3 rgb = reader.Vector3(name);
    for (float channel : {rgb.x, rgb.y, rgb.z})
        if (!(channel >= 0 && channel <= 1)) reader.Fail(name, "holds a colour channel outside 0..1");
    return {rgb.x, rgb.y, rgb.z, 1};
}

Engine::Color ReadColorWithAlpha(const DataReader& reader, const char* name) {
    const std::vector<float> channels = reader.FloatList(name, ListRule::NonEmpty);
    if (channels.size() != 4) reader.Fail(name, "needs four channels (r, g, b, a)");
    for (float channel : channels)
        if (!(channel >= 0 && channel <= 1)) reader.Fail(name, "channels lie between 0 and 1");
    return Engine::Color(channels[0], channels[1], channels[2], channels[3]);
}

Engine::ShaderKind ReadShader(const DataReader& reader, const char* name) {
    const std::string shader = reader.String(name);
    if (shader == "Lit") return Engine::ShaderKind::Lit;
    if (shader == "Unlit") return Engine::ShaderKind::Unlit;
    if (shader == "Transparent") return Engine::ShaderKind::Transparent;
    // The match is exact, so "lit" ends up here; no return follows because Fail is [[noreturn]].
    reader.Fail(name, "'" + shader + "' is not a shader; use Lit, Unlit or Transparent");
}

}  // namespace KovrenContent
