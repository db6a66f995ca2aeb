#pragma once
// SkinnedMeshRenderer: a mesh renderer with blend-shape weights (0 to 100 is the full
// range; other values pass through as they are). The shape count is the mesh's, or more
// when content declares shapes its mesh does not model.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace Engine {

class SkinnedMeshRenderer : public Renderer {
public:
    Mesh* SharedMesh() const { return _mesh.Get(); }
    void SetSharedMesh(Mesh* mesh) { _mesh = mesh; }
    const Mesh* RenderMesh() const override { return SharedMesh(); }

    int BlendShapeCount() const;
    // Declares at least `count` shapes for a mesh without (enough) modelled ones.
    void SetBlendShapeCount(int count);
    // An index outside [0, BlendShapeCount()) is ignored (warned once per renderer).
    void SetBlendShapeWeight(int index, float weight);
    // 0 for an index outside the range.
    float GetBlendShapeWeight(int index) const;

private:
    Ref<Mesh> _mesh;
    std::vector<float> _weights;
    int _declaredShapes = 0;
    bool _warned = false;
};

}  // namespace Engine
