#pragma once
// DrawListService: builds the frame's DrawList at the render step and hands it to the
// platform's renderer. It exists only once something asks for it (the web build, a test);
// the simulator never does, so it pays nothing. SetEnabled(false) stops the building.
//
// It keeps the lists of enabled renderers and particle systems itself: they report from
// OnEnable/OnDisable through RenderTracking, where the service installs itself, and it picks
// up the ones already enabled when it is made.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/RuntimeService.h"
#include "engine/draw/DrawList.h"
#include "engine/draw/DrawListBuilder.h"
#include "engine/render/RenderTracking.h"

namespace Engine {

class IFloatingNumberSource;
class ParticleSystem;
class Renderer;

// Receives the list within the render step, while every pointer in it is valid.
class IDrawListConsumer {
public:
    virtual ~IDrawListConsumer() = default;
    virtual void Submit(const DrawList& list) = 0;
};

class DrawListService : public RuntimeService, public IRenderTracker {
public:
    DrawListService();
    ~DrawListService() override;
    DrawListService(const DrawListService&) = delete;
    DrawListService& operator=(const DrawListService&) = delete;

    // The current runtime's service (made on first use) / nullptr when none was made.
    static DrawListService& Current();
    static DrawListService* Find();

    void OnPhase(FramePhase phase) override;

    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled) { _enabled = enabled; }
    // The last built list (cleared when building is switched off).
    const DrawList& List() const { return _list; }
    // Builds the list now, outside the frame's render step (tests, a first frame).
    const DrawList& Rebuild();

    // Null: nobody draws the list.
    void SetConsumer(IDrawListConsumer* consumer) { _consumer = consumer; }
    IDrawListConsumer* Consumer() const { return _consumer; }

    // A source stays registered until removed; the caller keeps it alive meanwhile.
    void AddFloatingNumberSource(IFloatingNumberSource& source);
    void RemoveFloatingNumberSource(IFloatingNumberSource& source);

    // Renderers and particle systems report from OnEnable and OnDisable, through RenderTracking.
    void Track(Renderer& renderer) override;
    void Untrack(Renderer& renderer) override;
    void Track(ParticleSystem& system) override;
    void Untrack(ParticleSystem& system) override;

private:
    DrawListBuilder _builder;
    DrawList _list;
    IDrawListConsumer* _consumer = nullptr;
    bool _enabled = true;
};

}  // namespace Engine
