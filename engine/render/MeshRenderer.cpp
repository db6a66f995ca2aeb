/*
 * Looks the mesh up afresh on each call, so swapping a filter's mesh needs no notification.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/GameObject.h"

namespace Engine {

Mesh* MeshRenderer::GetMesh() const {
    if (Mesh* own = _mesh.Get()) return own;
    const MeshFilter* filter = GetComponent<MeshFilter>();
    return filter ? filter->GetMesh() : nullptr;
}

}  // namespace Engine
