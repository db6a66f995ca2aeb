#pragma once
// WorldPass: the 3D part of a frame. The sky, then the meshes of the draw list (in its
// order: opaque grouped by mesh, then transparent back to front), each run of the same
// mesh, shader and texture drawn as one instanced call, then trails and particles as
// instanced camera-facing quads. Per-frame data goes into buffers that only grow, so a
// steady frame makes no GL objects.
#include <GLES3/gl3.h>

#include <vector>

#include "engine/draw/DrawList.h"
#include "web/render/FrameStats.h"
#include "web/render/MeshCache.h"
#include "web/render/TextureCache.h"

namespace WebRender {

class WorldPass {
public:
    bool Init();
    void Draw(const Engine::DrawList& list, MeshCache& meshes, TextureCache& textures, FrameStats& stats);

private:
    struct MeshInstance {
        float model[16];
        float color[4];
        float emission[4];
        float params[4];
    };
    struct Batch {
        const GpuMesh* mesh = nullptr;
        int firstInstance = 0;
        int count = 0;
        bool unlit = false;
        bool transparent = false;
        GLuint texture = 0;
        const Engine::MeshDraw* blended = nullptr;  // drawn alone, with its blend-shape weights
    };
    struct ParticleInstance {
        float positionSize[4];
        float color[4];
    };
    struct TrailSegment {
        float start[4];
        float end[4];
        float startColor[4];
        float endColor[4];
    };
    struct MeshUniforms {
        GLint viewProjection, blendCount, blendWeights, vertexCount, deltaWidth, lightDirection, lightColor, skyColor, groundColor,
            fogColor, fogRange, cameraPosition, unlit, useBaseMap;
    };

    void DrawSky(const Engine::DrawCamera& camera, FrameStats& stats);
    void BuildBatches(const Engine::DrawList& list, MeshCache& meshes, TextureCache& textures);
    void DrawBatches(const Engine::DrawList& list, const Engine::DrawCamera& camera, FrameStats& stats);
    void DrawTrails(const Engine::DrawList& list, FrameStats& stats);
    void DrawParticles(const Engine::DrawList& list, FrameStats& stats);

    GLuint _meshProgram = 0, _skyProgram = 0, _particleProgram = 0, _trailProgram = 0;
    MeshUniforms _mesh{};
    GLint _skyHorizon = -1, _skyZenith = -1, _skyHorizonY = -1;
    GLint _particleViewProjection = -1, _particleRight = -1, _particleUp = -1;
    GLint _trailViewProjection = -1, _trailCamera = -1;

    GLuint _emptyVertexArray = 0;
    GLuint _instanceBuffer = 0;
    size_t _instanceCapacity = 0;
    GLuint _quadCorners = 0;
    GLuint _particleVertexArray = 0, _particleBuffer = 0;
    size_t _particleCapacity = 0;
    GLuint _trailVertexArray = 0, _trailCorners = 0, _trailBuffer = 0;
    size_t _trailCapacity = 0;

    std::vector<MeshInstance> _instances;
    std::vector<Batch> _batches;
    std::vector<ParticleInstance> _particles;
    std::vector<TrailSegment> _segments;
};

}  // namespace WebRender
