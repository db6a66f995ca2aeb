#pragma once
// The game's own meshes, built procedurally and kept as named assets.
#include "engine/render/Mesh.h"

namespace KovrenContent::Art {

// A faceted ball of 80 flat triangles, radius about 0.5, slightly uneven: tree crowns,
// bushes and hills in the low-poly look.
Engine::Mesh& LowPolyBall();

}  // namespace KovrenContent::Art
