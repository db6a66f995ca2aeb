/*
 * Draws the 3D part of a frame: a sky, then the meshes in instanced batches, then trails and
 * particles blended over them. Init builds the programs, buffers and vertex arrays once and must
 * succeed before Draw. Each frame the draw list is flattened into CPU arrays that are refilled
 * from empty, uploaded in one go and drawn from there. Opaque meshes write depth, while trails and
 * particles only test against it, so they have to come after the meshes. Each step sets the GL
 * state it depends on.
 */
#include "web/render/WorldPass.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/render/Mesh.h"
#include "engine/render/Texture2D.h"
#include "web/render/Gl.h"
#include "web/render/Shaders.h"

namespace WebRender {
namespace {

using Engine::Color;
using Engine::Vector3;

// The look: a warm sun from the upper left behind the camera, a cool sky and a warm ground
// bouncing into the shadows.
constexpr float kLightDirection[3] = {-0.38f, 0.84f, -0.39f};
// The light and ambient colours are sent once in Init, since uniforms stay with their program;
// changing them at run time would need a new upload.
constexpr float kLightColor[3] = {0.60f, 0.57f, 0.50f};
constexpr float kSkyAmbient[3] = {0.44f, 0.48f, 0.56f};
constexpr float kGroundAmbient[3] = {0.34f, 0.30f, 0.27f};

void Put(float* out, const Color& c) {
    out[0] = c.r;
    out[1] = c.g;
    out[2] = c.b;
    out[3] = c.a;
}

// Linear blend of all four channels, with t not clamped. A channel of 0.5 mixed 0.3 of the way to
// white gives 0.5 + 0.5 * 0.3 = 0.65.
Color Mix(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Points the per-instance attributes at one batch's part of the shared buffer, because a WebGL2
// instanced draw takes no first-instance argument. Locations 3 to 6 are the matrix columns, 7
// colour, 8 emission and 9 params, so the offsets must follow the instance layout. With a stride
// of 112 bytes, first instance 3 starts at byte 336. The pointers are stored in the bound vertex
// array, so the mesh's own must be bound first.
void InstancePointers(GLuint buffer, size_t firstInstance, GLsizei stride) {
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    const size_t base = firstInstance * static_cast<size_t>(stride);
    for (GLuint column = 0; column < 4; ++column)
        glVertexAttribPointer(3 + column, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(base + column * 16));
    glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(base + 64));
    glVertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(base + 80));
    glVertexAttribPointer(9, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(base + 96));
}

}  // namespace

bool WorldPass::Init() {
    _meshProgram = CreateProgram("mesh", Shaders::kMeshVertex, Shaders::kMeshFragment);
    _skyProgram = CreateProgram("sky", Shaders::kSkyVertex, Shaders::kSkyFragment);
    _particleProgram = CreateProgram("particle", Shaders::kParticleVertex, Shaders::kParticleFragment);
    _trailProgram = CreateProgram("trail", Shaders::kTrailVertex, Shaders::kTrailFragment);
    // One failed program fails the whole pass, before any buffer or vertex array is made.
    if (!_meshProgram || !_skyProgram || !_particleProgram || !_trailProgram) return false;

    auto u = [this](const char* name) { return glGetUniformLocation(_meshProgram, name); };
    // Values are matched to the fields by position, so this order and the struct's field order
    // must change together.
    _mesh = {u("uViewProjection"), u("uBlendCount"),     u("uBlendWeights"), u("uVertexCount"), u("uDeltaWidth"),
             u("uLightDirection"), u("uLightColor"),     u("uSkyColor"),     u("uGroundColor"), u("uFogColor"),
             u("uFogRange"),       u("uCameraPosition"), u("uUnlit"),        u("uUseBaseMap")};
    // glUniform calls act on the program in use, so this has to precede the uploads below.
    glUseProgram(_meshProgram);
    // Base map on texture unit 0, blend deltas on unit 1; DrawBatches binds to the same two units.
    glUniform1i(u("uBaseMap"), 0);
    glUniform1i(u("uBlendDeltas"), 1);
    // Zero is the resting value: DrawBatches raises it for a blended mesh and puts it back right
    // after.
    glUniform1i(_mesh.blendCount, 0);
    glUniform1i(_mesh.deltaWidth, 1);
    glUniform3fv(_mesh.lightDirection, 1, kLightDirection);
    glUniform3fv(_mesh.lightColor, 1, kLightColor);
    glUniform3fv(_mesh.skyColor, 1, kSkyAmbient);
    glUniform3fv(_mesh.groundColor, 1, kGroundAmbient);
    _skyHorizon = glGetUniformLocation(_skyProgram, "uHorizon");
    _skyZenith = glGetUniformLocation(_skyProgram, "uZenith");
    _skyHorizonY = glGetUniformLocation(_skyProgram, "uHorizonY");
    _particleViewProjection = glGetUniformLocation(_particleProgram, "uViewProjection");
    _particleRight = glGetUniformLocation(_particleProgram, "uCameraRight");
    _particleUp = glGetUniformLocation(_particleProgram, "uCameraUp");
    _trailViewProjection = glGetUniformLocation(_trailProgram, "uViewProjection");
    _trailCamera = glGetUniformLocation(_trailProgram, "uCameraPosition");

    // For the sky, whose three vertices are drawn with no attribute arrays enabled.
    _emptyVertexArray = CreateVertexArray();
    _instanceBuffer = CreateBuffer();

    // A unit quad (two triangles) shared by particles; trails use 0..1 along, -1..1 across.
    const float particleCorners[12] = {-0.5f, -0.5f, 0.5f, -0.5f, 0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, -0.5f, 0.5f};
    _quadCorners = CreateBuffer();
    glBindBuffer(GL_ARRAY_BUFFER, _quadCorners);
    glBufferData(GL_ARRAY_BUFFER, sizeof particleCorners, particleCorners, GL_STATIC_DRAW);
    _particleBuffer = CreateBuffer();
    _particleVertexArray = CreateVertexArray();
    glBindVertexArray(_particleVertexArray);
    // glVertexAttribPointer records the buffer bound at that moment, so corners and instances each
    // need their own bind before their pointers are set.
    glBindBuffer(GL_ARRAY_BUFFER, _quadCorners);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glBindBuffer(GL_ARRAY_BUFFER, _particleBuffer);
    // Location 1 is position and size at offset 0, location 2 the colour at offset 16. A divisor
    // of 1 advances them once per particle, so all six corner vertices share one particle's
    // values.
    for (GLuint location = 1; location <= 2; ++location) {
        glEnableVertexAttribArray(location);
        glVertexAttribDivisor(location, 1);
        glVertexAttribPointer(location, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleInstance),
                              reinterpret_cast<const void*>((location - 1) * 16));
    }

    const float trailCorners[12] = {0, -1, 1, -1, 1, 1, 0, -1, 1, 1, 0, 1};
    _trailCorners = CreateBuffer();
    glBindBuffer(GL_ARRAY_BUFFER, _trailCorners);
    glBufferData(GL_ARRAY_BUFFER, sizeof trailCorners, trailCorners, GL_STATIC_DRAW);
    _trailBuffer = CreateBuffer();
    _trailVertexArray = CreateVertexArray();
    glBindVertexArray(_trailVertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, _trailCorners);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glBindBuffer(GL_ARRAY_BUFFER, _trailBuffer);
    // Four vectors per segment, 16 bytes apart: start, end, start colour, end colour. The order
    // must match TrailSegment.
    for (GLuint location = 1; location <= 4; ++location) {
        glEnableVertexAttribArray(location);
        glVertexAttribDivisor(location, 1);
        glVertexAttribPointer(location, 4, GL_FLOAT, GL_FALSE, sizeof(TrailSegment), reinterpret_cast<const void*>((location - 1) * 16));
    }
    // Unbinding keeps later attribute calls from altering the trail's vertex array.
    glBindVertexArray(0);
    return true;
}

// The order matters: the sky ignores depth and would cover anything drawn before it, and the
// blended trails and particles need the meshes' colour and depth already in place.
void WorldPass::Draw(const Engine::DrawList& list, MeshCache& meshes, TextureCache& textures, FrameStats& stats) {
    if (!list.camera.valid) return;
    DrawSky(list.camera, stats);
    BuildBatches(list, meshes, textures);
    DrawBatches(list, list.camera, stats);
    DrawTrails(list, stats);
    DrawParticles(list, stats);
    glBindVertexArray(0);
}

void WorldPass::DrawSky(const Engine::DrawCamera& camera, FrameStats& stats) {
    const Color horizon = Mix(camera.clearColor, Color::White(), 0.3f);
    // Where the horizon crosses the screen: a far point straight ahead at eye height.
    Vector3 ahead(camera.forward.x, 0, camera.forward.z);
    // The bottom edge of the screen, kept when the camera looks straight up or down and has no
    // level direction, or when the far point is not in front of it.
    float horizonY = -1;
    if (glm::length(ahead) > 1e-4f) {
        const Engine::Vector4 clip = camera.viewProjection * Engine::Vector4(camera.position + glm::normalize(ahead) * 10000.0f, 1.0f);
        // Dividing by a w of zero or less would give a mirrored or infinite position. For a 60
        // degree vertical field of view pitched 20 degrees down, y is tan 20 / tan 30, about 0.63.
        if (clip.w > 0) horizonY = std::clamp(clip.y / clip.w, -1.0f, 0.95f);
    }
    glDisable(GL_DEPTH_TEST);
    // With no depth written, every mesh can draw over the sky. The mask stays off here; later
    // steps set it themselves, and so does the next frame before its clear.
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glUseProgram(_skyProgram);
    // The vector forms pass numbers through the wasm heap, so the page boxes none per frame.
    const float horizonRgb[3] = {horizon.r, horizon.g, horizon.b};
    const float zenithRgb[3] = {camera.clearColor.r, camera.clearColor.g, camera.clearColor.b};
    glUniform3fv(_skyHorizon, 1, horizonRgb);
    glUniform3fv(_skyZenith, 1, zenithRgb);
    glUniform1fv(_skyHorizonY, 1, &horizonY);
    glBindVertexArray(_emptyVertexArray);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats.drawCalls;
    ++stats.triangles;
}

// Turns the mesh draws into instances and groups neighbours that can share a call. A batch's
// instances lie next to each other in _instances, so a first index and a count describe it.
void WorldPass::BuildBatches(const Engine::DrawList& list, MeshCache& meshes, TextureCache& textures) {
    _instances.clear();
    _batches.clear();
    for (const Engine::MeshDraw& draw : list.meshes) {
        // Batches keep this entry's address until DrawBatches has run, so cache entries must not
        // move while the list is being built.
        GpuMesh& gpu = meshes.Get(*draw.mesh, list.frame);
        const GLuint texture = draw.material.baseMap ? textures.Get(*draw.material.baseMap) : 0;
        const bool unlit = draw.material.shader == Engine::ShaderKind::Unlit || draw.material.shader == Engine::ShaderKind::Particle;
        // True only if a shape the GPU mesh really has carries a non-zero weight. A mesh with all
        // weights at zero is treated as a plain one and can still be batched.
        bool blended = false;
        if (gpu.blendShapes > 0)
            for (uint32_t i = 0; i < draw.blendShapeCount && static_cast<int>(i) < gpu.blendShapes; ++i)
                blended = blended || list.blendShapeWeights[draw.blendShapeFirst + i] != 0.0f;

        // Compares with the last batch only, which preserves the list's drawing order: meshes A,
        // A, B, A give three batches with counts 2, 1 and 1. A blended draw stays alone because
        // its weights are uniforms, which hold for a whole call.
        const bool joins = !_batches.empty() && !blended && !_batches.back().blended && _batches.back().mesh == &gpu &&
                           _batches.back().unlit == unlit && _batches.back().transparent == draw.material.transparent &&
                           _batches.back().texture == texture;
        if (!joins) {
            Batch batch;
            batch.mesh = &gpu;
            // Taken before this draw's instance is pushed, so it is the index that instance will
            // get.
            batch.firstInstance = static_cast<int>(_instances.size());
            batch.unlit = unlit;
            batch.transparent = draw.material.transparent;
            batch.texture = texture;
            // Points into the draw list, which must stay unchanged until the batches are drawn.
            batch.blended = blended ? &draw : nullptr;
            _batches.push_back(batch);
        }
        ++_batches.back().count;

        MeshInstance instance;
        // The matrix is stored column by column without gaps, the same order in which
        // InstancePointers hands the columns to the shader.
        std::memcpy(instance.model, &draw.world[0][0], sizeof instance.model);
        Put(instance.color, draw.material.baseColor);
        Put(instance.emission, draw.material.emission);
        // The second value tells a filler of 0 apart from a material without one.
        instance.params[0] = draw.material.HasFiller() ? draw.material.filler : 0.0f;
        instance.params[1] = draw.material.HasFiller() ? 1.0f : 0.0f;
        instance.params[2] = draw.material.smoothness;
        instance.params[3] = 0;
        _instances.push_back(instance);
    }
    UploadGrowing(GL_ARRAY_BUFFER, _instanceBuffer, _instanceCapacity, _instances.data(), _instances.size() * sizeof(MeshInstance));
}

void WorldPass::DrawBatches(const Engine::DrawList& list, const Engine::DrawCamera& camera, FrameStats& stats) {
    if (_batches.empty()) return;
    glUseProgram(_meshProgram);
    glUniformMatrix4fv(_mesh.viewProjection, 1, GL_FALSE, &camera.viewProjection[0][0]);
    glUniform3fv(_mesh.cameraPosition, 1, &camera.position[0]);
    // The same mix as the sky's horizon colour; change both together, or distant meshes will fade
    // to a colour that differs from the sky behind them.
    const Color fog = Mix(camera.clearColor, Color::White(), 0.3f);
    const float fogRgb[3] = {fog.r, fog.g, fog.b};
    glUniform3fv(_mesh.fogColor, 1, fogRgb);
    // A far clip of 1000 is capped to 220, giving fog from 94.05 to 209; a far clip of 100 gives
    // 42.75 to 95. The fog therefore ends a little before the clip plane.
    const float fogFar = std::min(camera.farClip, 220.0f) * 0.95f;
    const float fogRange[2] = {fogFar * 0.45f, fogFar};
    glUniform2fv(_mesh.fogRange, 1, fogRange);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glFrontFace(GL_CW);  // engine meshes wind clockwise seen from outside
    // -1 matches neither 0 nor 1, so the first batch sends both uniforms whatever the last frame
    // left in them. After that they are sent only on a change.
    int unlit = -1, useMap = -1;
    bool transparentState = false;
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glActiveTexture(GL_TEXTURE0);

    for (const Batch& batch : _batches) {
        // Transparent batches are still hidden by nearer opaque meshes but write no depth, so they
        // do not block what is drawn behind them later. Both of their faces are shown.
        if (batch.transparent != transparentState) {
            transparentState = batch.transparent;
            glDepthMask(transparentState ? GL_FALSE : GL_TRUE);
            if (transparentState) {
                glDisable(GL_CULL_FACE);
                glEnable(GL_BLEND);
                // Alpha has its own factors so that blending does not eat into the target's
                // opacity: a source alpha of 0.5 over 1.0 gives 0.5 + 0.5 = 1.0, where the colour
                // factors would give 0.75.
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            }
        }
        if ((batch.unlit ? 1 : 0) != unlit) glUniform1i(_mesh.unlit, unlit = batch.unlit ? 1 : 0);
        if ((batch.texture ? 1 : 0) != useMap) glUniform1i(_mesh.useBaseMap, useMap = batch.texture ? 1 : 0);
        if (batch.texture) glBindTexture(GL_TEXTURE_2D, batch.texture);

        glBindVertexArray(batch.mesh->vertexArray);
        InstancePointers(_instanceBuffer, static_cast<size_t>(batch.firstInstance), sizeof(MeshInstance));
        if (batch.blended) {
            // Starts at zero because the whole array is uploaded, including the slots beyond this
            // mesh's shapes. The mesh's shape count must not exceed the array size.
            float weights[MeshCache::kMaxBlendShapes] = {};
            const uint32_t count = std::min<uint32_t>(batch.blended->blendShapeCount, static_cast<uint32_t>(batch.mesh->blendShapes));
            for (uint32_t i = 0; i < count; ++i) weights[i] = list.blendShapeWeights[batch.blended->blendShapeFirst + i];
            glActiveTexture(GL_TEXTURE1);
            glBindTexture(GL_TEXTURE_2D, batch.mesh->blendDeltas);
            // Back to unit 0, where the next batch's base map is bound.
            glActiveTexture(GL_TEXTURE0);
            glUniform1i(_mesh.blendCount, static_cast<GLint>(count));
            glUniform1fv(_mesh.blendWeights, MeshCache::kMaxBlendShapes, weights);
            glUniform1i(_mesh.vertexCount, batch.mesh->vertexCount);
            glUniform1i(_mesh.deltaWidth, batch.mesh->deltaWidth);
        }
        glDrawElementsInstanced(GL_TRIANGLES, batch.mesh->indexCount, GL_UNSIGNED_INT, nullptr, batch.count);
        // Without this reset the following plain batches would be drawn with this mesh's blend
        // weights.
        if (batch.blended) glUniform1i(_mesh.blendCount, 0);
        ++stats.drawCalls;
        // Three indices make a triangle: 36 indices drawn for 10 instances count as 120.
        stats.triangles += batch.mesh->indexCount / 3 * batch.count;
        stats.meshInstances += batch.count;
    }
    glDepthMask(GL_TRUE);
    // Trails and particles are drawn next as flat quads, which culling could drop depending on the
    // side they show.
    glDisable(GL_CULL_FACE);
}

// Makes one segment from each pair of neighbouring points and draws the segments of all trails in
// one call. Four points give three segments; a trail with one point or none gives nothing.
void WorldPass::DrawTrails(const Engine::DrawList& list, FrameStats& stats) {
    _segments.clear();
    for (const Engine::TrailDraw& trail : list.trails) {
        for (uint32_t i = 1; i < trail.count; ++i) {
            const Engine::TrailPoint& a = list.trailPoints[trail.first + i - 1];
            const Engine::TrailPoint& b = list.trailPoints[trail.first + i];
            TrailSegment s;
            // The width travels in the fourth component, so each end of a segment has its own.
            s.start[0] = a.position.x, s.start[1] = a.position.y, s.start[2] = a.position.z, s.start[3] = a.width;
            s.end[0] = b.position.x, s.end[1] = b.position.y, s.end[2] = b.position.z, s.end[3] = b.width;
            Put(s.startColor, a.color);
            Put(s.endColor, b.color);
            _segments.push_back(s);
        }
    }
    if (_segments.empty()) return;
    UploadGrowing(GL_ARRAY_BUFFER, _trailBuffer, _trailCapacity, _segments.data(), _segments.size() * sizeof(TrailSegment));
    glUseProgram(_trailProgram);
    glUniformMatrix4fv(_trailViewProjection, 1, GL_FALSE, &list.camera.viewProjection[0][0]);
    glUniform3fv(_trailCamera, 1, &list.camera.position[0]);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_DEPTH_TEST);
    // Overlapping segments would cut into each other if they wrote depth, so they only test it.
    // The mask is turned on again after the draw.
    glDepthMask(GL_FALSE);
    glBindVertexArray(_trailVertexArray);
    glDrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(_segments.size()));
    glDepthMask(GL_TRUE);
    ++stats.drawCalls;
    stats.triangles += static_cast<int>(_segments.size()) * 2;
}

// Flattens all particle batches into one instanced draw, in list order. No sorting by distance is
// done here, so overlapping particles blend in that order.
void WorldPass::DrawParticles(const Engine::DrawList& list, FrameStats& stats) {
    if (list.particles.empty()) return;
    _particles.clear();
    for (const Engine::ParticleBatch& batch : list.particleBatches) {
        for (uint32_t i = 0; i < batch.count; ++i) {
            const Engine::ParticleInstance& p = list.particles[batch.first + i];
            ParticleInstance instance;
            instance.positionSize[0] = p.position.x;
            instance.positionSize[1] = p.position.y;
            instance.positionSize[2] = p.position.z;
            instance.positionSize[3] = p.size;
            Put(instance.color, p.color);
            _particles.push_back(instance);
        }
    }
    UploadGrowing(GL_ARRAY_BUFFER, _particleBuffer, _particleCapacity, _particles.data(), _particles.size() * sizeof(ParticleInstance));
    const Engine::Matrix4& view = list.camera.view;
    glUseProgram(_particleProgram);
    glUniformMatrix4fv(_particleViewProjection, 1, GL_FALSE, &list.camera.viewProjection[0][0]);
    // The first index picks a column, so these read the first two rows of the view rotation: the
    // camera's right and up axes in world space, which let the quads face the camera. An identity
    // view gives (1, 0, 0) and (0, 1, 0).
    const float right[3] = {view[0][0], view[1][0], view[2][0]};
    const float up[3] = {view[0][1], view[1][1], view[2][1]};
    glUniform3fv(_particleRight, 1, right);
    glUniform3fv(_particleUp, 1, up);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glBindVertexArray(_particleVertexArray);
    glDrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(_particles.size()));
    glDepthMask(GL_TRUE);
    ++stats.drawCalls;
    // Each particle is a quad of two triangles, so 50 particles add 100.
    stats.triangles += static_cast<int>(_particles.size()) * 2;
}

}  // namespace WebRender
