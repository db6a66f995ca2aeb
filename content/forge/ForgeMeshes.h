#pragma once
// The forge's built meshes: a faceted gem per ore level (more facets and a second ring on
// the higher levels) with the two melt blend shapes, the open bowl, and the bowl's lava disc
// whose first blend shape raises it.
#include <memory>

#include "engine/render/Mesh.h"

namespace KovrenContent {

// A gem of `radius` around the origin with a ring of `facets` sides. Blend shape 0 slumps it
// (the ore softening), shape 1 sinks it into a puddle.
std::unique_ptr<Engine::Mesh> BuildOreGemMesh(const std::string& name, float radius, int facets);
// An open bowl standing on the origin: outer and inner walls of `height` around the y axis and
// a flat rim between `innerRadius` and `radius`, so what lies inside shows from above.
std::unique_ptr<Engine::Mesh> BuildBowlMesh(const std::string& name, float radius, float innerRadius, float height);
// A flat disc of `radius` in the xz plane; blend shape 0 lifts it by `rise`.
std::unique_ptr<Engine::Mesh> BuildLavaMesh(const std::string& name, float radius, float rise);

}  // namespace KovrenContent
