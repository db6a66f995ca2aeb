#pragma once
// MeshCache: each engine mesh uploaded once to a vertex array (positions, normals and uvs
// in one buffer, 32-bit indices) and again only when its version changes; blend-shape
// offsets go into a float texture the vertex shader reads by vertex id.
#include <GLES3/gl3.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/Mesh.h"

namespace WebRender {

struct GpuMesh {
    GLuint vertexArray = 0;
    GLuint vertices = 0;
    GLuint indices = 0;
    GLuint blendDeltas = 0;  // RGBA32F, shape s of vertex v at texel s * vertexCount + v
    int indexCount = 0;
    int vertexCount = 0;
    int blendShapes = 0;  // shapes with offsets, at most kMaxBlendShapes
    int deltaWidth = 1;
    uint64_t version = 0;
    Engine::Ref<Engine::Mesh> mesh;
    int64_t lastUsed = 0;
};

class MeshCache {
public:
    static constexpr int kMaxBlendShapes = 8;

    // The uploaded mesh, uploading it first when new or changed.
    GpuMesh& Get(const Engine::Mesh& mesh, int64_t frame);
    // Frees the meshes that died. Live ones stay, however long unseen: showing them again
    // must not make GL objects.
    void Sweep();
    size_t Size() const { return _meshes.size(); }

private:
    void Upload(GpuMesh& gpu, const Engine::Mesh& mesh);
    void Free(GpuMesh& gpu);

    std::unordered_map<int, GpuMesh> _meshes;
    std::vector<float> _deltaScratch;
};

}  // namespace WebRender
