/*
 * Keeps blend-shape weights in a vector that grows on demand, checked against a count that can
 * change with the mesh or the declared number. Writes outside the count are dropped, and reads of
 * weights never set give 0.
 */
#include "engine/render/SkinnedMeshRenderer.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace Engine {

int SkinnedMeshRenderer::BlendShapeCount() const {
    const Mesh* mesh = SharedMesh();
    return std::max(_declaredShapes, mesh ? mesh->BlendShapeCount() : 0);
}

void SkinnedMeshRenderer::SetBlendShapeCount(int count) { _declaredShapes = std::max(0, count); }

void SkinnedMeshRenderer::SetBlendShapeWeight(int index, float weight) {
    if (index < 0 || index >= BlendShapeCount()) {
        if (!_warned) {
            _warned = true;
            LogWarning("SkinnedMeshRenderer on '" + GetGameObject().Name() + "': blend shape " + std::to_string(index) +
                       " is out of range (" + std::to_string(BlendShapeCount()) + " shapes).");
        }
        return;
    }
    const auto slot = static_cast<size_t>(index);
    if (_weights.size() <= slot) _weights.resize(slot + 1, 0.0f);
    _weights[slot] = weight;
}

float SkinnedMeshRenderer::GetBlendShapeWeight(int index) const {
    // Weights stored under a larger count stay in the vector but read as 0 while the count is
    // smaller.
    if (index < 0 || static_cast<size_t>(index) >= _weights.size() || index >= BlendShapeCount()) return 0.0f;
    return _weights[static_cast<size_t>(index)];
}

}  // namespace Engine
