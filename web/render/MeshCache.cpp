/*
 * Turns engine meshes into GL vertex arrays, buffers and an optional texture of blend-shape
 * offsets, kept in a map by instance id. Get is the way in: it compares the entry with the mesh,
 * runs Upload when they differ and stamps the frame. Upload creates the GL objects once per entry
 * and refills them for later versions. Sweep hands entries whose mesh has died to Free and erases
 * them.
 */
#include "web/render/MeshCache.h"

#include <algorithm>
#include <cstddef>

#include "web/render/Gl.h"

namespace WebRender {
namespace {
constexpr int kDeltaRowTexels = 1024;
}  // namespace

GpuMesh& MeshCache::Get(const Engine::Mesh& mesh, int64_t frame) {
    // A first request adds an empty entry, whose vertexArray of 0 forces the upload below. The
    // reference stays valid while the map grows, until Sweep erases the entry.
    GpuMesh& gpu = _meshes[mesh.GetInstanceID()];
    // The pointer test catches an id that now belongs to a different mesh object, even if both
    // versions are equal.
    if (!gpu.vertexArray || gpu.version != mesh.Version() || gpu.mesh.Raw() != &mesh) Upload(gpu, mesh);
    gpu.lastUsed = frame;
    return gpu;
}

void MeshCache::Upload(GpuMesh& gpu, const Engine::Mesh& mesh) {
    // An entry taken over from another mesh gives up its GL objects; a new version of the same
    // mesh keeps them and replaces their contents.
    if (gpu.mesh.Raw() != &mesh) Free(gpu);
    if (!gpu.vertexArray) {
        gpu.vertexArray = CreateVertexArray();
        gpu.vertices = CreateBuffer();
        gpu.indices = CreateBuffer();
        glBindVertexArray(gpu.vertexArray);
        // Each attribute pointer remembers the buffer bound at the time of its call, so this bind
        // has to come first.
        glBindBuffer(GL_ARRAY_BUFFER, gpu.vertices);
        constexpr GLsizei stride = sizeof(Engine::MeshVertex);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Engine::MeshVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Engine::MeshVertex, normal)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Engine::MeshVertex, uv)));
        // Instance attributes: the pointers are set per draw, into the frame's instance buffer.
        for (GLuint location = 3; location <= 9; ++location) {
            glEnableVertexAttribArray(location);
            glVertexAttribDivisor(location, 1);
        }
        // The index buffer binding is part of the vertex array's state, which is why the refill
        // below needs no bind for it.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indices);
        glBindVertexArray(0);
    }
    gpu.mesh = Engine::Ref<Engine::Mesh>(const_cast<Engine::Mesh*>(&mesh));
    gpu.version = mesh.Version();
    gpu.vertexCount = mesh.VertexCount();
    gpu.indexCount = mesh.IndexCount();

    glBindVertexArray(gpu.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.Vertices().size() * sizeof(Engine::MeshVertex)), mesh.Vertices().data(),
                 GL_STATIC_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.Indices().size() * sizeof(uint32_t)), mesh.Indices().data(),
                 GL_STATIC_DRAW);
    glBindVertexArray(0);

    // Shapes up to the last one that moves anything; an empty shape reads zeros.
    int shapes = 0;
    // If shapes 0 and 2 have one delta per vertex and shape 1 has none, the count is 3 and shape 1
    // keeps its slot. The cap equals the length of the shader's weight array.
    for (int s = 0; s < std::min(mesh.BlendShapeCount(), kMaxBlendShapes); ++s)
        if (static_cast<int>(mesh.GetBlendShapeDeltas(s).size()) == gpu.vertexCount) shapes = s + 1;
    gpu.blendShapes = shapes;
    if (shapes > 0 && gpu.vertexCount > 0) {
        const int texels = shapes * gpu.vertexCount;
        gpu.deltaWidth = std::min(texels, kDeltaRowTexels);
        // Rounds up: 3 shapes of 500 vertices are 1500 texels, so the width is 1024 and (1500 +
        // 1023) / 1024 gives 2 rows.
        const int rows = (texels + gpu.deltaWidth - 1) / gpu.deltaWidth;
        // Zeros fill the skipped shapes and the unused end of the last row, four floats to a
        // texel.
        _deltaScratch.assign(static_cast<size_t>(gpu.deltaWidth) * static_cast<size_t>(rows) * 4, 0.0f);
        for (int s = 0; s < shapes; ++s) {
            const auto& deltas = mesh.GetBlendShapeDeltas(s);
            if (static_cast<int>(deltas.size()) != gpu.vertexCount) continue;
            for (int v = 0; v < gpu.vertexCount; ++v) {
                // The vertex shader computes the same index and splits it by deltaWidth, so both
                // have to change together.
                float* texel = &_deltaScratch[static_cast<size_t>(s * gpu.vertexCount + v) * 4];
                texel[0] = deltas[static_cast<size_t>(v)].x;
                texel[1] = deltas[static_cast<size_t>(v)].y;
                texel[2] = deltas[static_cast<size_t>(v)].z;
            }
        }
        if (!gpu.blendDeltas) gpu.blendDeltas = CreateTexture();
        glBindTexture(GL_TEXTURE_2D, gpu.blendDeltas);
        // 32-bit float textures can't be filtered linearly in plain ES 3.0, and the default
        // minification filter wants mipmaps; without nearest the texture would be incomplete.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA32F, gpu.deltaWidth, rows, 0, GL_RGBA, GL_FLOAT, _deltaScratch.data());
        glBindTexture(GL_TEXTURE_2D, 0);
    }
}

void MeshCache::Free(GpuMesh& gpu) {
    DeleteVertexArray(gpu.vertexArray);
    DeleteBuffer(gpu.vertices);
    DeleteBuffer(gpu.indices);
    DeleteTexture(gpu.blendDeltas);
    // Back to defaults, so the zeroed names make the next Upload create new objects.
    gpu = GpuMesh{};
}

void MeshCache::Sweep() {
    for (auto it = _meshes.begin(); it != _meshes.end();) {
        if (!it->second.mesh.IsAlive()) {
            // GpuMesh has no destructor that releases GL names, so they have to go before the
            // entry does.
            Free(it->second);
            it = _meshes.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace WebRender
