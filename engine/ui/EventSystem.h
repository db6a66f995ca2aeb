#pragma once
// EventSystem: pointer raycasts against the UI and the primary pointer's events.
//
// RaycastAll returns the raycast targets under a screen point, front first: overlay
// canvases before camera ones, then higher sorting order, then (same order) the
// later-created canvas, then within a canvas the later-drawn graphic (later in
// depth-first hierarchy order). A target is a graphic with raycastTarget on an active
// object, enabled, whose canvas groups block raycasts and whose masks contain the point,
// belonging to an enabled canvas with an enabled GraphicRaycaster.
//
// ProcessPointer takes one sample of the primary pointer a frame (the frame's input latch
// feeds it from the pointer source; tests call it directly) and sends down, up, click,
// enter, exit and drag events to the handlers of the frontmost target and its parents.
// A click needs the press and the release over the same click handler, without a drag
// having started in between.
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/EventData.h"

namespace Engine {

class EventSystem : public Behaviour {
public:
    // The enabled event system (the first enabled one unless one was made current), or nullptr.
    static EventSystem* Current();
    static void SetCurrent(EventSystem* eventSystem);

    // Where the frame's input latch gets the primary pointer: the source set here, or the
    // engine's primary pointer when none is. Process-wide, set once at start-up.
    static void SetPointerSource(std::function<PointerSample()> source);
    static PointerSample SamplePointerSource();

    // Whether the frame's input latch feeds this event system (on by default); off, only
    // ProcessPointer calls move it (tests that script the pointer sample by sample).
    bool AutomaticPointer() const { return _automaticPointer; }
    void SetAutomaticPointer(bool automatic) { _automaticPointer = automatic; }

    // Replaces `results` with the targets under the point, front first.
    void RaycastAll(Vector2 screenPoint, std::vector<RaycastResult>& results);
    std::vector<RaycastResult> RaycastAll(Vector2 screenPoint);
    // Whether the primary pointer (while down, or in the frame it went up) is over a target.
    // Fed from the engine's pointer, it answers for this frame's pointer at any point of the
    // frame, input callbacks included; otherwise for the last sample processed.
    bool IsPointerOverGameObject();
    bool IsPointerOverGameObject(Vector2 screenPoint);

    void ProcessPointer(const PointerSample& sample);
    const PointerEventData& PrimaryPointer() const { return _pointer; }

    // How far (pixels) a press must move before a drag begins.
    int PixelDragThreshold() const { return _dragThreshold; }
    void SetPixelDragThreshold(int pixels) { _dragThreshold = pixels < 0 ? 0 : pixels; }

    void OnEnable() override;
    void OnDisable() override;

private:
    bool _automaticPointer = true;
    static bool FrontFirst(const RaycastResult& a, const RaycastResult& b);
    void Press(GameObject* over);
    void Release(GameObject* over);
    void Drag();
    void UpdateHover(GameObject* over);
    void CancelPointer();

    PointerEventData _pointer;
    std::vector<RaycastResult> _hits;
    bool _pointerActive = false;   // pressed and not yet released
    bool _pointerPresent = false;  // down now, or went up this frame
    int _dragThreshold = 10;
};

}  // namespace Engine
