/*
 * Connects the draw list builder to the runtime. Enabled renderers and particle systems reach the
 * builder through Track and Untrack, and the Render phase builds the list and submits it to the
 * consumer, if one is set. The list is reused from frame to frame, so a reference to it shows new
 * contents after each build.
 */
#include "engine/draw/DrawListService.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"

namespace Engine {

DrawListService::DrawListService() {
    RenderTracking::Install(this);
    // Renderers enabled before the service existed had nobody to report to.
    if (Runtime* runtime = Runtime::TryCurrent()) {
        runtime->ForEachComponent([this](Component& component) {
            // Applies to components found by the scan; Track ignores those that are already
            // listed.
            if (!component.IsActiveAndEnabled() || component.GetGameObject().GetScene().IsDormant()) return;
            if (auto* renderer = dynamic_cast<Renderer*>(&component))
                Track(*renderer);
            else if (auto* system = dynamic_cast<ParticleSystem*>(&component))
                Track(*system);
        });
    }
}

DrawListService::~DrawListService() { RenderTracking::Uninstall(this); }

DrawListService& DrawListService::Current() { return Runtime::Current().Service<DrawListService>(); }

DrawListService* DrawListService::Find() {
    Runtime* runtime = Runtime::TryCurrent();
    return runtime ? runtime->FindService<DrawListService>() : nullptr;
}

void DrawListService::OnPhase(FramePhase phase) {
    if (phase != FramePhase::Render) return;
    if (!_enabled) {
        // A frame number of 0 marks the list as already emptied, so later disabled frames do no
        // work.
        if (_list.frame != 0) {
            _list.Clear();
            _list.frame = 0;
        }
        return;
    }
    _builder.Build(_list);
    if (_consumer) _consumer->Submit(_list);
}

// Builds even when the service is disabled, and does not call the consumer.
const DrawList& DrawListService::Rebuild() {
    _builder.Build(_list);
    return _list;
}

void DrawListService::AddFloatingNumberSource(IFloatingNumberSource& source) { _builder.AddSource(source); }
void DrawListService::RemoveFloatingNumberSource(IFloatingNumberSource& source) { _builder.RemoveSource(source); }
void DrawListService::Track(Renderer& renderer) { _builder.Track(renderer); }
void DrawListService::Untrack(Renderer& renderer) { _builder.Untrack(renderer); }
void DrawListService::Track(ParticleSystem& system) { _builder.Track(system); }
void DrawListService::Untrack(ParticleSystem& system) { _builder.Untrack(system); }

}  // namespace Engine
