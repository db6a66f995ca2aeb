#pragma once
// MeshRenderer draws a mesh with its materials. The mesh can sit on the renderer itself
// or on a MeshFilter of the same object; the renderer's own wins when both are set.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace Engine {

class MeshFilter : public Component {
public:
    Mesh* GetMesh() const { return _mesh.Get(); }
    void SetMesh(Mesh* mesh) { _mesh = mesh; }
    Mesh* SharedMesh() const { return GetMesh(); }
    void SetSharedMesh(Mesh* mesh) { SetMesh(mesh); }

private:
    Ref<Mesh> _mesh;
};

class MeshRenderer : public Renderer {
public:
    // The renderer's own mesh, else the mesh of a MeshFilter on the same object.
    Mesh* GetMesh() const;
    void SetMesh(Mesh* mesh) { _mesh = mesh; }
    const Mesh* RenderMesh() const override { return GetMesh(); }

private:
    Ref<Mesh> _mesh;
};

}  // namespace Engine
