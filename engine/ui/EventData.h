#pragma once
// What the event system knows about the pointer and what a raycast found.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"

namespace Engine {

class Canvas;
class Graphic;
class GraphicRaycaster;

// One frame of the primary pointer (first touch, or the mouse standing in), in screen pixels.
struct PointerSample {
    bool pressedThisFrame = false;
    bool held = false;
    bool releasedThisFrame = false;
    Vector2 position{0, 0};
};

struct RaycastResult {
    Ref<GameObject> gameObject;
    Ref<Graphic> graphic;
    Ref<Canvas> canvas;  // the canvas the graphic belongs to
    Ref<GraphicRaycaster> module;
    int sortingOrder = 0;  // the effective sorting order of that canvas
    int depth = 0;         // draw order within the canvas: higher is drawn later (on top)
    Vector2 screenPosition{0, 0};

    bool IsValid() const { return gameObject.IsAlive(); }

private:
    friend class GraphicRaycaster;
    friend class EventSystem;
    int _renderGroup = 0;        // overlay canvases before camera ones
    uint64_t _unitSequence = 0;  // equal orders: the later-created sorting canvas is on top
    int _index = 0;
};

class PointerEventData {
public:
    Vector2 position{0, 0};
    Vector2 delta{0, 0};
    Vector2 pressPosition{0, 0};
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    Ref<GameObject> pointerEnter;     // the object under the pointer
    Ref<GameObject> pointerPress;     // the object that took the press (a down or click handler)
    Ref<GameObject> rawPointerPress;  // the object under the pointer at the press
    Ref<GameObject> pointerDrag;      // the object that takes drags of this press
    Ref<GameObject> lastPress;
    std::vector<Ref<GameObject>> hovered;
    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true;
    int clickCount = 0;
    double clickTime = 0;

    bool IsPointerMoving() const { return delta.x != 0 || delta.y != 0; }
    // A handler that used the event (handlers may check it; the system never does).
    bool used = false;
    void Use() { used = true; }
};

}  // namespace Engine
