#pragma once
// UiService: the UI's per-runtime state. Canvases, raycasters and event systems register
// here while enabled; at the start of every frame (the input latch) it brings the rect
// transforms and layout groups up to date and hands the pointer source's sample to the
// current event system.
#include <optional>
#include <vector>

#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"
#include "engine/core/RuntimeService.h"

namespace Engine {

class Canvas;
class GraphicRaycaster;
class EventSystem;
class Transform;

class UiService : public RuntimeService {
public:
    // The current runtime's service (created on first use).
    static UiService& Get();
    // The current runtime's service if it exists (no runtime, or none yet: nullptr).
    static UiService* Find();

    // Puts back a Screen size that UiScreen::SetSizeOverride changed: the override goes with the runtime.
    ~UiService() override;

    void OnPhase(FramePhase phase) override;

    void Add(Canvas& canvas);
    void Remove(Canvas& canvas);
    void Add(GraphicRaycaster& raycaster);
    void Remove(GraphicRaycaster& raycaster);
    void Add(EventSystem& eventSystem);
    void Remove(EventSystem& eventSystem);

    const std::vector<Ref<Canvas>>& Canvases() const { return _canvases; }
    const std::vector<Ref<GraphicRaycaster>>& Raycasters() const { return _raycasters; }
    EventSystem* CurrentEventSystem() const;
    void SetCurrentEventSystem(EventSystem* eventSystem);

    // Places every rect transform of the enabled canvases and runs their layout groups.
    void UpdateCanvases();

    // A size only the UI sees (kept for code that writes it; UiScreen::SetSizeOverride resizes
    // the engine's Screen instead, so cameras and input agree with the UI).
    std::optional<Vector2> screenSizeOverride;
    // The Screen's size before UiScreen::SetSizeOverride changed it.
    std::optional<Vector2> screenSizeBeforeOverride;

    // Places the rect transforms below `node` in their parents' current rectangles.
    static void SyncTree(Transform& node);

private:
    std::vector<Ref<Canvas>> _canvases;
    std::vector<Ref<GraphicRaycaster>> _raycasters;
    std::vector<Ref<EventSystem>> _eventSystems;
    Ref<EventSystem> _current;
};

}  // namespace Engine
