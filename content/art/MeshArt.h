#pragma once
// The game's own meshes, built procedurally and kept as named assets.
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace KovrenContent::Art {

// A faceted ball of 80 flat triangles, radius about 0.5, slightly uneven: tree crowns,
// bushes and hills in the low-poly look.
Engine::Mesh& LowPolyBall();

// A soft dark blot that fades out towards its edge, for a shadow on the ground under what
// floats above it (the hand and its sword): put it on a flat plane a little above the road.
Engine::Material& SoftShadowMaterial();

}  // namespace KovrenContent::Art
