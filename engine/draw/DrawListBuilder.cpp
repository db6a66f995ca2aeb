/*
 * Flattens the live scene into arrays a renderer can read: camera, mesh draws, trails, particle
 * batches, UI draws and floating numbers. Build clears the list and fills in the camera first,
 * because culling, view depth and sort keys read the frustum, position and far plane that
 * BuildCamera leaves in the builder. Data of varying length, such as trail points, blend weights
 * and text, goes into shared arrays that draws refer to by first index and count. Between builds,
 * Track and Untrack maintain the slot lists that the mesh, trail and particle steps walk, while
 * the UI comes from a tree walk over the canvases.
 */
#include "engine/draw/DrawListBuilder.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/draw/FloatingNumberSource.h"
#include "engine/render/FloatingNumbers.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiService.h"

namespace Engine {
namespace {

constexpr std::string_view kEmissionColor = "_EmissionColor";
constexpr std::string_view kFiller = "_Filler";
constexpr std::string_view kSmoothness = "_Smoothness";

// Copies the properties a draw needs out of the material's named lists. A null material yields the
// default values, which AddMesh relies on for a renderer that has no material slots.
MaterialValues ValuesOf(const Material* material) {
    MaterialValues values;
    if (!material) return values;
    values.material = material;
    values.materialId = material->GetInstanceID();
    values.shader = material->Shader();
    for (const auto& [name, color] : material->Colors()) {
        if (name == Material::kBaseColor)
            values.baseColor = color;
        else if (name == kEmissionColor)
            values.emission = color;
    }
    for (const auto& [name, value] : material->Floats()) {
        if (name == kFiller)
            values.filler = value;
        else if (name == kSmoothness)
            values.smoothness = std::clamp(value, 0.0f, 1.0f);
    }
    for (const auto& [name, texture] : material->Textures())
        if (name == Material::kBaseMap) values.baseMap = texture.Get();
    // Has to follow the colour loop because it reads the base colour. A base alpha of 0.5 moves a
    // draw to the transparent group whatever its shader, while 0.9995 still counts as opaque.
    values.transparent = values.shader == ShaderKind::Transparent || values.shader == ShaderKind::Particle || values.baseColor.a < 0.999f;
    return values;
}

// Opaque draws group by shader, texture and mesh, then go front to back inside a group;
// transparent ones go back to front after every opaque one.
uint64_t SortKey(const MaterialValues& material, const Mesh& mesh, float depth, float farClip) {
    // Depth becomes a fraction of the far distance: 250 with a far plane of 1000 gives 0.25. The
    // floor on farClip avoids dividing by zero. The clamp matters because a box whose centre lies
    // behind the camera can still be visible, and converting its negative depth to an unsigned
    // integer would be undefined.
    const float t = std::clamp(depth / std::max(farClip, 1e-3f), 0.0f, 1.0f);
    if (material.transparent) {
        // Inverted so that farther draws get smaller keys: t = 0.75 gives 1073741824 and t = 0.25
        // gives 3221225472.
        const auto farFirst = static_cast<uint64_t>((1.0f - t) * 4294967295.0f);
        // Bit 63 lifts transparent keys above the opaque ones, whose highest field ends at bit 62.
        // The mesh id sits below the depth, so it matters only between equal depths.
        return (uint64_t{1} << 63) | (farFirst << 24) | (static_cast<uint64_t>(mesh.GetInstanceID()) & 0xFFFFFF);
    }
    // Opaque layout from the top: shader in bits 56-62, texture in 40-55, mesh in 16-39, depth in
    // 0-15. The masks stop a large id from spilling into the field above; two ids that share their
    // low bits merely land in the same group.
    const uint64_t shader = static_cast<uint64_t>(material.shader) & 0x7F;
    const uint64_t texture = material.baseMap ? static_cast<uint64_t>(material.baseMap->GetInstanceID()) & 0xFFFF : 0;
    const uint64_t meshBits = static_cast<uint64_t>(mesh.GetInstanceID()) & 0xFFFFFF;
    // Depth is the lowest field, so it orders draws only within one shader, texture and mesh
    // group. With t = 0.25 it is 16383, ahead of 32767 for t = 0.5.
    const auto nearFirst = static_cast<uint64_t>(t * 65535.0f);
    return (shader << 56) | (texture << 40) | (meshBits << 16) | nearFirst;
}

Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.XMin(), b.XMin()), y0 = std::max(a.YMin(), b.YMin());
    const float x1 = std::min(a.XMax(), b.XMax()), y1 = std::min(a.YMax(), b.YMax());
    return Rect::MinMaxRect(x0, y0, std::max(x0, x1), std::max(y0, y1));
}

// Does not clamp t, so the caller keeps it within 0..1, as AddTrail does.
Color Lerp(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Color Multiply(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

template <class T>
const T* EnabledOn(const GameObject& object) {
    for (const auto& component : object.Components()) {
        if (!component->IsAlive()) continue;
        if (auto* found = dynamic_cast<const T*>(component.get()); found && found->IsEnabledSelf()) return found;
    }
    return nullptr;
}

}  // namespace

// Clearing the vectors keeps their capacity for the next build. The frame number is left alone:
// Build overwrites it straight afterwards, and DrawListService::OnPhase resets it itself when
// building is off.
void DrawList::Clear() {
    camera = DrawCamera{};
    meshes.clear();
    blendShapeWeights.clear();
    particleBatches.clear();
    particles.clear();
    trails.clear();
    trailPoints.clear();
    canvases.clear();
    ui.clear();
    floatingNumbers.clear();
    floatingText.clear();
    stats = DrawListStats{};
}

// A renderer with several materials has one draw per filled slot, so this returns whichever of
// them sorted first. The pointer leads into the vector and is valid until the list is next cleared
// or rebuilt.
const MeshDraw* DrawList::FindMesh(int rendererId) const {
    for (const MeshDraw& draw : meshes)
        if (draw.rendererId == rendererId) return &draw;
    return nullptr;
}

const UiDraw* DrawList::FindUi(int graphicId) const {
    for (const UiDraw& draw : ui)
        if (draw.graphicId == graphicId) return &draw;
    return nullptr;
}

int DrawList::CanvasIndex(int canvasId) const {
    for (size_t i = 0; i < canvases.size(); ++i)
        if (canvases[i].canvasId == canvasId) return static_cast<int>(i);
    return -1;
}

// Copies the characters into the list's shared text buffer, so the caller's string has to live
// only for the duration of this call. The number is stored even when it cannot be projected.
void FloatingNumberSink::Add(const Vector3& worldPosition, std::string_view text, const Color& color, float fontSize, float scale) {
    FloatingNumberDraw number;
    number.worldPosition = worldPosition;
    number.color = color;
    number.fontSize = fontSize;
    number.scale = scale;
    if (_camera.valid) {
        const Vector4 clip = _camera.viewProjection * Vector4(worldPosition, 1.0f);
        // Rejects points level with or behind a perspective camera, where the division by w would
        // blow up or mirror the position.
        if (clip.w > 1e-5f) {
            // Maps -1..1 after the division to pixels: x / w = 0.5 on an 800 pixel wide screen
            // gives (0.25 + 0.5) * 800 = 600. The y axis is not flipped, so 0 is the bottom edge.
            number.screenPosition = {(clip.x / clip.w * 0.5f + 0.5f) * static_cast<float>(_screenWidth),
                                     (clip.y / clip.w * 0.5f + 0.5f) * static_cast<float>(_screenHeight)};
            number.onScreen = true;
        }
    }
    // The offset must be read before the insert below, while the buffer's size still marks where
    // this text begins.
    number.textFirst = static_cast<uint32_t>(_list.floatingText.size());
    number.textLength = static_cast<uint32_t>(text.size());
    _list.floatingText.insert(_list.floatingText.end(), text.begin(), text.end());
    _list.floatingNumbers.push_back(number);
}

// ---------------------------------------------------------------------------------------
// Tracking

void DrawListBuilder::Track(Renderer& renderer) {
    // A slot of 0 or more means the renderer is already listed, so a repeated report adds no
    // second entry.
    if (renderer._drawListSlot >= 0) return;
    TrackedRenderer entry;
    entry.renderer = Ref<Renderer>(renderer);
    // The type is worked out once here, so that the per-frame code can use static_cast on the
    // strength of the stored kind instead of repeating dynamic_cast for each renderer.
    if (dynamic_cast<TrailRenderer*>(&renderer))
        entry.kind = RendererKind::Trail;
    else if (dynamic_cast<SkinnedMeshRenderer*>(&renderer))
        entry.kind = RendererKind::Skinned;
    else if (dynamic_cast<MeshRenderer*>(&renderer))
        entry.kind = RendererKind::Mesh;
    renderer._drawListSlot = static_cast<int>(_renderers.size());
    _renderers.push_back(std::move(entry));
}

void DrawListBuilder::Untrack(Renderer& renderer) {
    const int slot = renderer._drawListSlot;
    // The slot alone is not proof: the entry must also refer to this very renderer. A renderer
    // that was not tracked, or is untracked twice, leaves the list unchanged.
    if (slot < 0 || slot >= static_cast<int>(_renderers.size()) || _renderers[static_cast<size_t>(slot)].renderer.Raw() != &renderer)
        return;
    renderer._drawListSlot = -1;
    auto& last = _renderers.back();
    // Fills the gap with the last entry so that nothing else shifts. With A, B, C in slots 0, 1,
    // 2, removing A puts C in slot 0 and tells it so, then drops the tail. The order of the list
    // therefore changes, which is why BuildMeshes sorts what it emits.
    if (static_cast<size_t>(slot) + 1 != _renderers.size()) {
        if (Renderer* moved = last.renderer.Raw(); moved && last.renderer.IsAlive()) moved->_drawListSlot = slot;
        _renderers[static_cast<size_t>(slot)] = std::move(last);
    }
    _renderers.pop_back();
}

// Follows the same slot scheme as the renderers, but without a kind.
void DrawListBuilder::Track(ParticleSystem& system) {
    if (system._drawListSlot >= 0) return;
    system._drawListSlot = static_cast<int>(_particleSystems.size());
    _particleSystems.emplace_back(system);
}

void DrawListBuilder::Untrack(ParticleSystem& system) {
    const int slot = system._drawListSlot;
    if (slot < 0 || slot >= static_cast<int>(_particleSystems.size()) || _particleSystems[static_cast<size_t>(slot)].Raw() != &system)
        return;
    system._drawListSlot = -1;
    auto& last = _particleSystems.back();
    if (static_cast<size_t>(slot) + 1 != _particleSystems.size()) {
        // The moved system must learn its new slot before the next line empties the last
        // reference. Skipping this would make its own later Untrack fail the identity check.
        if (last.IsAlive()) last.Raw()->_drawListSlot = slot;
        _particleSystems[static_cast<size_t>(slot)] = std::move(last);
    }
    _particleSystems.pop_back();
}

void DrawListBuilder::AddSource(IFloatingNumberSource& source) {
    // Kept free of duplicates, since a source listed twice would add its numbers twice per build.
    if (std::find(_sources.begin(), _sources.end(), &source) == _sources.end()) _sources.push_back(&source);
}

void DrawListBuilder::RemoveSource(IFloatingNumberSource& source) { std::erase(_sources, &source); }

// ---------------------------------------------------------------------------------------
// Building

void DrawListBuilder::Build(DrawList& out) {
    out.Clear();
    out.frame = Time::FrameCount();
    BuildCamera(out);
    BuildMeshes(out);
    BuildParticles(out);
    BuildCanvases(out);
    BuildFloatingNumbers(out);
}

// The screen size is filled in even without a main camera. In that case camera.valid keeps its
// cleared value, and _haveCamera makes the mesh and particle steps return early, so the view data
// left from an earlier build is not used.
void DrawListBuilder::BuildCamera(DrawList& out) {
    DrawCamera& camera = out.camera;
    camera.pixelWidth = Screen::Width();
    camera.pixelHeight = Screen::Height();
    const Camera* main = Camera::Main();
    _haveCamera = main != nullptr;
    if (!main) return;
    const Transform& t = main->GetTransform();
    camera.valid = true;
    camera.cameraId = main->GetInstanceID();
    camera.position = t.Position();
    camera.forward = t.Forward();
    camera.view = main->WorldToCameraMatrix();
    camera.projection = main->ProjectionMatrix();
    camera.viewProjection = camera.projection * camera.view;
    camera.fieldOfView = main->fieldOfView;
    camera.nearClip = main->nearClipPlane;
    camera.farClip = main->farClipPlane;
    camera.orthographic = main->orthographic;
    camera.clearColor = main->backgroundColor;
    _cameraPosition = camera.position;
    _cameraForward = camera.forward;
    _farClip = camera.farClip;

    // The six planes of the view volume, normals pointing inwards.
    const Matrix4& m = camera.viewProjection;
    // Matrices are stored by column, so row i is gathered from element i of the four columns.
    auto row = [&m](int i) { return Vector4(m[0][i], m[1][i], m[2][i], m[3][i]); };
    // A point is inside when -w <= x <= w, and likewise for y and z. Rewritten, w + x >= 0 is row
    // 3 plus row 0 and w - x >= 0 is row 3 minus row 0, giving left, right, bottom, top, near and
    // far in that order.
    const Vector4 planes[6] = {row(3) + row(0), row(3) - row(0), row(3) + row(1), row(3) - row(1), row(3) + row(2), row(3) - row(2)};
    for (int i = 0; i < 6; ++i) {
        const Vector3 normal(planes[i]);
        // Normal and distance are divided by the same length, which makes the plane equation a
        // true distance in world units. The floor guards against a degenerate projection with a
        // zero normal.
        const float length = std::max(glm::length(normal), 1e-8f);
        _frustum[static_cast<size_t>(i)] = {normal / length, planes[i].w / length};
    }
}

// Tests a world-space box, given as centre and half size, against the six planes. It errs towards
// visible: a box near a corner of the frustum can be outside without lying wholly behind a single
// plane.
bool DrawListBuilder::Visible(const Vector3& center, const Vector3& extents) const {
    for (const Plane& plane : _frustum) {
        // The farthest the box extends along the normal. For a plane with normal (1, 0, 0) and
        // distance 5 and a half width of 2, a centre at x = -6 gives -6 + 5 + 2 = 1 and stays,
        // while x = -8 gives -1 and is culled.
        const float reach = glm::dot(glm::abs(plane.normal), extents);
        if (glm::dot(plane.normal, center) + plane.distance + reach < 0) return false;
    }
    return true;
}

// Measured along the view direction, not in a straight line: from the origin looking down +z, the
// point (3, 0, 4) has depth 4 although it is 5 away. Points behind the camera give negative
// values.
float DrawListBuilder::ViewDepth(const Vector3& point) const { return glm::dot(point - _cameraPosition, _cameraForward); }

void DrawListBuilder::BuildMeshes(DrawList& out) {
    if (!_haveCamera) return;
    for (size_t i = 0; i < _renderers.size(); ++i) {
        const TrackedRenderer& entry = _renderers[i];
        const Renderer* renderer = entry.renderer.Get();
        if (!renderer || !renderer->IsActiveAndEnabled()) continue;
        // Trails go into their own list, with no frustum test and no sort key.
        if (entry.kind == RendererKind::Trail)
            AddTrail(out, static_cast<const TrailRenderer&>(*renderer));
        else
            AddMesh(out, *renderer, entry.kind);
    }
    std::sort(out.meshes.begin(), out.meshes.end(), [](const MeshDraw& a, const MeshDraw& b) {
        // std::sort is not stable, so the renderer id settles equal keys. Without it, two
        // renderers with the same key could swap places when the tracking order changes.
        if (a.sortKey != b.sortKey) return a.sortKey < b.sortKey;
        return a.rendererId < b.rendererId;
    });
}

void DrawListBuilder::AddMesh(DrawList& out, const Renderer& renderer, RendererKind kind) {
    const Mesh* mesh = renderer.RenderMesh();
    if (!mesh || mesh->IndexCount() == 0) return;
    const Matrix4 world = renderer.GetTransform().LocalToWorldMatrix();
    const MeshBounds& local = mesh->Bounds();
    const Vector3 center(world * Vector4(local.center, 1.0f));
    const glm::mat3 linear(world);
    const Vector3 half = local.size * 0.5f;
    // Turns the rotated local box into an axis-aligned world box by summing the absolute reach of
    // its three axes. Half sizes (2, 1, 0.5) turned 90 degrees about y become (0.5, 1, 2). Scale
    // is included, and the absolute values keep a mirrored axis from shrinking the box.
    const Vector3 extents = glm::abs(linear[0]) * half.x + glm::abs(linear[1]) * half.y + glm::abs(linear[2]) * half.z;
    if (!Visible(center, extents)) {
        ++out.stats.culled;
        return;
    }
    const float depth = ViewDepth(center);

    uint32_t blendFirst = 0, blendCount = 0;
    if (kind == RendererKind::Skinned) {
        const auto& skinned = static_cast<const SkinnedMeshRenderer&>(renderer);
        // The renderer and its mesh may disagree on the number of shapes; the smaller count keeps
        // the index valid for both. The weights are written once, and the draws of all slots share
        // that range.
        const int shapes = std::min(skinned.BlendShapeCount(), mesh->BlendShapeCount());
        blendFirst = static_cast<uint32_t>(out.blendShapeWeights.size());
        for (int s = 0; s < shapes; ++s) out.blendShapeWeights.push_back(skinned.GetBlendShapeWeight(s));
        blendCount = static_cast<uint32_t>(std::max(shapes, 0));
    }

    const auto& slots = renderer.SharedMaterials();
    // A renderer with no slots still gets one pass, with a null material and so the default
    // values. That differs from a slot that exists but is empty, which is skipped below.
    const size_t slotCount = std::max<size_t>(slots.size(), 1);
    for (size_t slot = 0; slot < slotCount; ++slot) {
        const Material* material = slot < slots.size() ? slots[slot].Get() : nullptr;
        if (slot < slots.size() && !material) continue;  // an empty or destroyed slot draws nothing
        MeshDraw draw;
        draw.renderer = &renderer;
        draw.rendererId = renderer.GetInstanceID();
        draw.objectId = renderer.GetGameObject().GetInstanceID();
        draw.layer = renderer.GetGameObject().Layer();
        draw.mesh = mesh;
        draw.materialSlot = static_cast<int>(slot);
        draw.material = ValuesOf(material);
        draw.world = world;
        draw.blendShapeFirst = blendFirst;
        draw.blendShapeCount = blendCount;
        draw.viewDepth = depth;
        draw.sortKey = SortKey(draw.material, *mesh, depth, _farClip);
        out.meshes.push_back(draw);
        ++out.stats.meshes;
        // Counted per slot: a mesh of 100 triangles with two filled slots adds 200.
        out.stats.triangles += mesh->TriangleCount();
    }
}

void DrawListBuilder::AddTrail(DrawList& out, const TrailRenderer& trail) {
    const int count = trail.PositionCount();
    if (count == 0) return;
    // The floor keeps the age division below finite when the trail time is zero.
    const float lifetime = std::max(trail.TrailTime(), 1e-4f);
    TrailDraw draw;
    draw.trail = &trail;
    draw.trailId = trail.GetInstanceID();
    draw.material = ValuesOf(trail.SharedMaterial().Get());
    draw.first = static_cast<uint32_t>(out.trailPoints.size());
    auto point = [&](const Vector3& position, float age) {
        const float t = std::clamp(age / lifetime, 0.0f, 1.0f);
        // The start values belong to the newest point (the head), the end values to the tail.
        TrailPoint p;
        p.position = position;
        // With widths 1 to 0.2, a lifetime of 2 and an age of 0.5, t is 0.25 and the width 1 - 0.8
        // * 0.25 = 0.8.
        p.width = trail.StartWidth() + (trail.EndWidth() - trail.StartWidth()) * t;
        p.color = Multiply(Lerp(trail.StartColor(), trail.EndColor(), t), draw.material.baseColor);
        out.trailPoints.push_back(p);
    };
    for (int i = 0; i < count; ++i) point(trail.GetPosition(i), trail.GetPointAge(i));
    // The head follows the object between recorded points.
    const Vector3 head = trail.GetTransform().Position();
    // The extra point has age 0, so it takes the start width and colour. The distance check avoids
    // a zero-length segment when the object has not moved since its last recorded point.
    if (trail.Emitting() && glm::length(head - trail.GetPosition(count - 1)) > 1e-4f) point(head, 0);
    draw.count = static_cast<uint32_t>(out.trailPoints.size()) - draw.first;
    // A strip needs two points. The single point already written is taken back, so that the shared
    // array holds no entries without an owner.
    if (draw.count < 2) {
        out.trailPoints.resize(draw.first);
        return;
    }
    out.stats.trailPoints += static_cast<int>(draw.count);
    out.trails.push_back(draw);
}

void DrawListBuilder::BuildParticles(DrawList& out) {
    if (!_haveCamera) return;
    for (size_t i = 0; i < _particleSystems.size(); ++i) {
        const ParticleSystem* system = _particleSystems[i].Get();
        if (!system || system->ParticleCount() == 0 || !system->GetGameObject().ActiveInHierarchy()) continue;
        ParticleBatch batch;
        batch.system = system;
        batch.systemId = system->GetInstanceID();
        batch.first = static_cast<uint32_t>(out.particles.size());
        const bool local = system->Main().simulationSpace == ParticleSimulationSpace::Local;
        // Locally simulated particles are stored relative to the system and need its matrix;
        // others are already in world space, so their positions are copied as they are.
        const Matrix4 world = local ? system->GetTransform().LocalToWorldMatrix() : Matrix4(1.0f);
        for (const Particle& particle : system->Particles()) {
            ParticleInstance instance;
            instance.position = local ? Vector3(world * Vector4(particle.position, 1.0f)) : particle.position;
            instance.size = particle.size;
            instance.color = particle.color;
            out.particles.push_back(instance);
        }
        batch.count = static_cast<uint32_t>(out.particles.size()) - batch.first;
        // The whole batch is sorted by the position of its system. Particles inside a batch keep
        // the system's order, so two interleaved systems are not sorted particle by particle.
        batch.viewDepth = ViewDepth(system->GetTransform().Position());
        out.stats.particles += static_cast<int>(batch.count);
        out.particleBatches.push_back(batch);
    }
    // Back to front, as they blend.
    std::sort(out.particleBatches.begin(), out.particleBatches.end(),
              [](const ParticleBatch& a, const ParticleBatch& b) { return a.viewDepth > b.viewDepth; });
}

// ---------------------------------------------------------------------------------------
// Canvases

void DrawListBuilder::BuildCanvases(DrawList& out) {
    UiService* service = UiService::Find();
    if (!service) return;
    _canvasQueue.clear();
    _canvasSequence = 0;
    const auto& canvases = service->Canvases();
    for (size_t i = 0; i < canvases.size(); ++i) {
        const Canvas* canvas = canvases[i].Get();
        // Starts from root canvases only, because a nested canvas is reached through its parent's
        // tree and would otherwise be drawn twice.
        if (!canvas || !canvas->IsActiveAndEnabled() || !canvas->IsRootCanvas()) continue;
        if (canvas->GetGameObject().GetScene().IsDormant()) continue;
        CanvasEntry entry;
        entry.canvas = canvas;
        entry.sortingOrder = canvas->SortingOrder();
        entry.sequence = _canvasSequence++;
        _canvasQueue.push_back(entry);
    }
    // Nested canvases that sort on their own join the queue while their parents are walked.
    for (size_t i = 0; i < _canvasQueue.size(); ++i) {
        // Copied, not referenced: WalkCanvas may append to the queue, and a reallocation would
        // leave a reference dangling. The loop rereads the size for the same reason, so canvases
        // added on the way are walked too.
        const CanvasEntry entry = _canvasQueue[i];
        WalkCanvas(out, entry);
    }
    // Lower orders first; equal orders in the order the canvases were found.
    std::sort(out.canvases.begin(), out.canvases.end(), [](const CanvasDraw& a, const CanvasDraw& b) {
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        return a.first < b.first;
    });
}

void DrawListBuilder::WalkCanvas(DrawList& out, const CanvasEntry& entry) {
    const Canvas& canvas = *entry.canvas;
    CanvasDraw draw;
    draw.canvas = &canvas;
    draw.canvasId = canvas.GetInstanceID();
    draw.mode = canvas.GetRenderMode();
    draw.sortingOrder = entry.sortingOrder;
    draw.first = static_cast<uint32_t>(out.ui.size());
    const float scale = draw.mode == RenderMode::WorldSpace ? 1.0f : canvas.ScaleFactor();
    Visit(out, canvas.GetTransform(), canvas, entry.alpha, entry.clipped, entry.clip, scale);
    // Valid because a nested canvas that sorts on its own is queued, not walked in place, which
    // keeps this canvas's draws contiguous. Sorting the canvases later does not disturb these
    // ranges, since the ui array stays as it is.
    draw.count = static_cast<uint32_t>(out.ui.size()) - draw.first;
    out.canvases.push_back(draw);
}

// Walks depth first, emitting a parent before its children so that children draw on top. Alpha and
// clip are passed by value, so what one object changes reaches its descendants but not its
// siblings.
void DrawListBuilder::Visit(DrawList& out, const Transform& node, const Canvas& drawing, float alpha, bool clipped, Rect clip,
                            float scale) {
    const GameObject& object = node.GetGameObject();
    // Checking the object's own flag is enough, since an inactive parent has already ended the
    // walk above it.
    if (!object.ActiveSelf() || !object.IsAlive()) return;

    const Graphic* graphic = nullptr;
    bool drawGraphic = true;
    bool clipsChildren = false;
    for (const auto& component : object.Components()) {
        const Component* c = component.get();
        if (!c->IsAlive()) continue;
        if (auto* group = dynamic_cast<const CanvasGroup*>(c)) {
            // Groups multiply down the tree: 0.5 inside 0.5 gives 0.25. A group that ignores its
            // parents starts again from its own alpha.
            if (group->Enabled()) alpha = group->IgnoreParentGroups() ? group->Alpha() : alpha * group->Alpha();
        } else if (auto* nested = dynamic_cast<const Canvas*>(c)) {
            // The walk of a queued canvas begins at that canvas's own object, so without the
            // comparison with drawing it would queue itself again and again.
            if (nested != &drawing && nested->Enabled() && nested->OverrideSorting()) {
                CanvasEntry entry;
                entry.canvas = nested;
                entry.sortingOrder = nested->SortingOrder();
                entry.sequence = _canvasSequence++;
                entry.alpha = alpha;
                entry.clipped = clipped;
                entry.clip = clip;
                _canvasQueue.push_back(entry);
                // Leaves the whole subtree to the queued entry. A nested canvas that does not
                // override sorting falls through and is drawn as part of its parent.
                return;
            }
        } else if (auto* g = dynamic_cast<const Graphic*>(c)) {
            if (!graphic && g->Enabled()) graphic = g;
        } else if (auto* mask = dynamic_cast<const Mask*>(c)) {
            if (mask->Enabled()) {
                clipsChildren = true;
                drawGraphic = drawGraphic && mask->ShowMaskGraphic();
            }
        } else if (auto* rectMask = dynamic_cast<const RectMask2D*>(c)) {
            if (rectMask->Enabled()) clipsChildren = true;
        }
    }
    // A canvas group's alpha applies to the graphic on its own object too.
    if (graphic && drawGraphic) AddGraphic(out, *graphic, alpha, clipped, clip, scale);
    // Comes after AddGraphic, so a mask limits its children but not its own graphic. Both mask
    // types clip to the object's rectangle, and nested masks narrow it further through Intersect.
    if (clipsChildren && drawing.GetRenderMode() != RenderMode::WorldSpace) {
        if (auto* rect = dynamic_cast<const RectTransform*>(&node)) {
            const Rect own = rect->GetWorldRect();
            clip = clipped ? Intersect(clip, own) : own;
            clipped = true;
        }
    }
    for (const Transform* child : node.Children()) Visit(out, *child, drawing, alpha, clipped, clip, scale);
}

void DrawListBuilder::AddGraphic(DrawList& out, const Graphic& graphic, float alpha, bool clipped, const Rect& clip, float scale) {
    const auto* rect = dynamic_cast<const RectTransform*>(&graphic.GetTransform());
    if (!rect) return;
    Color color = Multiply(graphic.GetColor(), graphic.TransitionTint());
    // Alphas multiply: 0.8 on the graphic, 0.5 from the tint and 0.5 from the groups leave 0.2. A
    // result of zero or less produces no draw.
    color.a *= alpha;
    if (color.a <= 0.0f) return;
    if (clipped && (clip.width <= 0 || clip.height <= 0)) return;

    UiDraw draw;
    draw.graphic = &graphic;
    draw.graphicId = graphic.GetInstanceID();
    draw.color = color;
    draw.clipped = clipped;
    draw.clip = clip;
    draw.pixelsPerUnit = scale;
    if (auto* text = dynamic_cast<const Text*>(&graphic)) {
        if (text->GetText().empty() || text->FontSize() <= 0) return;
        draw.kind = UiDrawKind::Text;
        draw.text = text;
        draw.rect = rect->GetRect();
    } else if (auto* image = dynamic_cast<const Image*>(&graphic)) {
        if (image->GetType() == Image::Type::Filled && image->FillAmount() <= 0.0f) return;
        draw.kind = UiDrawKind::Image;
        draw.sprite = image->GetSprite();
        draw.imageType = image->GetType();
        draw.fillMethod = image->GetFillMethod();
        // Image types other than Filled report a full amount, so a stored fill amount has no
        // effect on them.
        draw.fillAmount = image->GetType() == Image::Type::Filled ? image->FillAmount() : 1.0f;
        draw.fillOrigin = image->FillOrigin();
        draw.fillClockwise = image->FillClockwise();
        // Images supply their own drawing rectangle, whereas text and raw images use the plain
        // rect of the transform.
        draw.rect = image->DrawingRect();
    } else if (auto* raw = dynamic_cast<const RawImage*>(&graphic)) {
        draw.kind = UiDrawKind::RawImage;
        draw.texture = raw->Texture();
        draw.uvRect = raw->UvRect();
        draw.rect = rect->GetRect();
    } else {
        return;  // a graphic kind the renderer does not know
    }
    if (draw.rect.width == 0 || draw.rect.height == 0) return;
    // The rect stays in the object's local space, and this matrix carries it to world space.
    draw.toCanvas = rect->LocalToWorldMatrix();
    ++out.stats.uiGraphics;
    out.ui.push_back(draw);
}

void DrawListBuilder::BuildFloatingNumbers(DrawList& out) {
    // The runtime's own floating numbers come first, then any other sources.
    const FloatingNumbers* numbers = FloatingNumbers::Find();
    // Numbers may be null past this point when sources are registered, hence the second check
    // below.
    if (_sources.empty() && (!numbers || numbers->Count() == 0)) return;
    FloatingNumberSink sink(out, out.camera, Screen::Width(), Screen::Height());
    if (numbers) {
        constexpr float kBaseFontSize = 64;  // screen pixels at scale 1
        for (const FloatingNumber& number : numbers->Live()) {
            Color color = number.color;
            // The fade is folded into the colour's alpha, so the sink needs no separate value for
            // it.
            color.a *= number.alpha;
            sink.Add(number.position, number.Text(), color, kBaseFontSize, number.scale);
        }
    }
    // A source may remove itself while it collects.
    for (size_t i = 0; i < _sources.size(); ++i) {
        IFloatingNumberSource* source = _sources[i];
        source->CollectFloatingNumbers(sink);
    }
}

}  // namespace Engine
