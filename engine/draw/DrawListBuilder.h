/*
 * Declares the builder whose Build turns tracked renderers, particle systems, canvases and number
 * sources into one DrawList. BuildCamera sets the view state that the other steps share, so it has
 * to run before them. Canvases pass through a queue that can grow while it is being walked.
 */
#pragma once
// DrawListBuilder: fills a DrawList from the live scene. It holds the renderers and
// particle systems that are enabled (each remembers its slot, so adding and removing are
// constant time) and scratch lists that keep their capacity, so a steady frame allocates
// nothing.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"
#include "engine/draw/DrawList.h"

namespace Engine {

class IFloatingNumberSource;
class ParticleSystem;
class Renderer;
class Transform;

class DrawListBuilder {
public:
    void Build(DrawList& out);

    void Track(Renderer& renderer);
    void Untrack(Renderer& renderer);
    void Track(ParticleSystem& system);
    void Untrack(ParticleSystem& system);
    void AddSource(IFloatingNumberSource& source);
    void RemoveSource(IFloatingNumberSource& source);

    size_t TrackedRendererCount() const { return _renderers.size(); }

private:
    // Other is drawn through AddMesh like Mesh; Skinned adds blend weights.
    enum class RendererKind { Mesh, Skinned, Trail, Other };
    struct TrackedRenderer {
        Ref<Renderer> renderer;
        RendererKind kind = RendererKind::Other;
    };
    // A canvas waiting to be walked, with the alpha and clip inherited from the parents above it;
    // root canvases keep the defaults.
    struct CanvasEntry {
        const Canvas* canvas = nullptr;
        int sortingOrder = 0;
        int sequence = 0;
        float alpha = 1;
        bool clipped = false;
        Rect clip;
    };
    // A point is on the inner side when dot(normal, point) + distance is zero or more.
    struct Plane {
        Vector3 normal;
        float distance;
    };

    void BuildCamera(DrawList& out);
    void BuildMeshes(DrawList& out);
    void AddMesh(DrawList& out, const Renderer& renderer, RendererKind kind);
    void AddTrail(DrawList& out, const TrailRenderer& trail);
    void BuildParticles(DrawList& out);
    void BuildCanvases(DrawList& out);
    void WalkCanvas(DrawList& out, const CanvasEntry& entry);
    void Visit(DrawList& out, const Transform& node, const Canvas& drawing, float alpha, bool clipped, Rect clip, float scale);
    void AddGraphic(DrawList& out, const Graphic& graphic, float alpha, bool clipped, const Rect& clip, float scale);
    void BuildFloatingNumbers(DrawList& out);
    bool Visible(const Vector3& center, const Vector3& extents) const;
    float ViewDepth(const Vector3& point) const;

    // The index here equals the renderer's _drawListSlot, so entries must not be reordered without
    // updating it.
    std::vector<TrackedRenderer> _renderers;
    std::vector<Ref<ParticleSystem>> _particleSystems;
    // Not owned: a source must be removed before it is destroyed.
    std::vector<IFloatingNumberSource*> _sources;
    std::vector<CanvasEntry> _canvasQueue;
    std::array<Plane, 6> _frustum{};
    // False makes the mesh and particle steps return early, as the view fields below may then be
    // out of date.
    bool _haveCamera = false;
    Vector3 _cameraPosition{0, 0, 0};
    Vector3 _cameraForward{0, 0, 1};
    float _farClip = 1000;
    int _canvasSequence = 0;
};

}  // namespace Engine
