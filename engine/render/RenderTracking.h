#pragma once
// RenderTracking: enabled renderers and particle systems report here from OnEnable and
// OnDisable, so whatever draws the frame keeps its own lists without the renderers knowing
// it. Nobody listens until a listener installs itself (the draw list, in builds that draw).
namespace Engine {

class ParticleSystem;
class Renderer;

class IRenderTracker {
public:
    virtual ~IRenderTracker() = default;
    virtual void Track(Renderer& renderer) = 0;
    virtual void Untrack(Renderer& renderer) = 0;
    virtual void Track(ParticleSystem& system) = 0;
    virtual void Untrack(ParticleSystem& system) = 0;
};

class RenderTracking {
public:
    // The listener, or null.
    static IRenderTracker* Current();
    // Installs `tracker` (null: none); Uninstall clears it only if it is still `tracker`.
    static void Install(IRenderTracker* tracker);
    static void Uninstall(IRenderTracker* tracker);
};

}  // namespace Engine
