/*
 * Turns one sample of the primary pointer per frame into UI events, and answers whether the
 * pointer is over the UI. Raycasters append their hits to one list, which is sorted front first,
 * and the first hit becomes the target for hover, press, drag and release. One PointerEventData
 * carries the state of a press between samples and is what the handlers receive. Hover is settled
 * before down is sent, and a release is followed by leaving everything hovered. The pointer source
 * is process-wide, while the press state belongs to each event system.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/UiService.h"

namespace Engine {
namespace {

constexpr double kMultiClickSeconds = 0.3;

// The function-local static is built on first use, so a source can be set during start-up whatever
// the order of static initialisation.
std::function<PointerSample()>& PointerSource() {
    static std::function<PointerSample()> source;
    return source;
}

}  // namespace

// Depth numbers start again with every raycaster's walk, so they are compared only once
// _unitSequence is equal. With all else equal, depth 7 sorts before depth 3. The unique _index
// settles what is left, so no two hits tie.
bool EventSystem::FrontFirst(const RaycastResult& a, const RaycastResult& b) {
    if (a._renderGroup != b._renderGroup) return a._renderGroup < b._renderGroup;
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
    if (a._unitSequence != b._unitSequence) return a._unitSequence > b._unitSequence;
    if (a.depth != b.depth) return a.depth > b.depth;
    return a._index < b._index;
}

EventSystem* EventSystem::Current() {
    const UiService* service = UiService::Find();
    return service ? service->CurrentEventSystem() : nullptr;
}

void EventSystem::SetCurrent(EventSystem* eventSystem) { UiService::Get().SetCurrentEventSystem(eventSystem); }

void EventSystem::SetPointerSource(std::function<PointerSample()> source) { PointerSource() = std::move(source); }
// Without a source of its own the event system reads the engine's primary pointer.
PointerSample EventSystem::SamplePointerSource() {
    if (PointerSource()) return PointerSource()();
    const PointerState& pointer = Pointer::Current();
    return PointerSample{pointer.pressedThisFrame, pointer.pressed, pointer.releasedThisFrame, pointer.position};
}

void EventSystem::RaycastAll(Vector2 screenPoint, std::vector<RaycastResult>& results) {
    results.clear();
    const UiService* service = UiService::Find();
    if (!service) return;
    for (const Ref<GraphicRaycaster>& raycaster : service->Raycasters())
        if (const GraphicRaycaster* r = raycaster.Get()) r->Raycast(screenPoint, results);
    // Numbered after all raycasters have appended, because std::sort does not keep the order of
    // equal elements and FrontFirst needs this as its last tie-break.
    for (size_t i = 0; i < results.size(); ++i) results[i]._index = static_cast<int>(i);
    std::sort(results.begin(), results.end(), FrontFirst);
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screenPoint) {
    std::vector<RaycastResult> results;
    RaycastAll(screenPoint, results);
    return results;
}

bool EventSystem::IsPointerOverGameObject() {
    // Fed from the engine's pointer, ask it directly: finger and action callbacks run inside
    // the input latch, before this frame's sample reaches the event system, and must not be
    // answered for last frame's pointer.
    if (!IsActiveAndEnabled()) return false;
    if (_automaticPointer && !PointerSource()) {
        const PointerState& pointer = Pointer::Current();
        // The same test as _pointerPresent in ProcessPointer: the frame of the release still
        // counts as present.
        const bool present = pointer.pressed || pointer.pressedThisFrame || pointer.releasedThisFrame;
        return present && IsPointerOverGameObject(pointer.position);
    }
    return _pointerPresent && IsPointerOverGameObject(_pointer.position);
}

bool EventSystem::IsPointerOverGameObject(Vector2 screenPoint) {
    // Overwrites the _hits buffer that ProcessPointer also uses. A handler may still call this
    // during an event, because ProcessPointer has copied the front hit out before it calls any
    // handler.
    RaycastAll(screenPoint, _hits);
    return !_hits.empty();
}

void EventSystem::ProcessPointer(const PointerSample& sample) {
    if (!IsActiveAndEnabled()) return;
    PointerEventData& p = _pointer;
    // Taken before the position is overwritten. Without a press under way there is no earlier
    // position to measure from, so the delta is zero.
    p.delta = _pointerActive ? sample.position - p.position : Vector2(0, 0);
    p.position = sample.position;
    _pointerPresent = sample.held || sample.pressedThisFrame || sample.releasedThisFrame;

    RaycastAll(sample.position, _hits);
    p.pointerCurrentRaycast = _hits.empty() ? RaycastResult{} : _hits.front();
    GameObject* over = p.pointerCurrentRaycast.gameObject.Get();

    // A sample can be pressed and released at once: this branch presses, the release block below
    // then runs on the same target, and a full click happens in one call.
    if (sample.pressedThisFrame) {
        if (_pointerActive) Release(over);  // a release this source never reported
        // Hover goes first so that an object gets enter before down.
        UpdateHover(over);
        Press(over);
    } else if (_pointerActive) {
        UpdateHover(over);
        Drag();
    }
    // A sample that is neither held nor newly pressed also ends the press, so a source that misses
    // the release frame does not leave it stuck.
    const bool released = sample.releasedThisFrame || (!sample.held && !sample.pressedThisFrame);
    if (_pointerActive && released) {
        Release(over);
        // Hover lasts only as long as the press, so every hovered object gets its exit here.
        UpdateHover(nullptr);
    }
}

void EventSystem::Press(GameObject* over) {
    PointerEventData& p = _pointer;
    p.eligibleForClick = true;
    p.delta = Vector2(0, 0);
    p.dragging = false;
    // Reset before any handler runs, so a down or potential-drag handler can turn the threshold
    // off for this press only.
    p.useDragThreshold = true;
    p.used = false;
    p.pressPosition = p.position;
    p.pointerPressRaycast = p.pointerCurrentRaycast;

    GameObject* pressed = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(over, [&](IPointerDownHandler& h) { h.OnPointerDown(p); });
    // The nearest down handler owns the press; only without one does the nearest click handler.
    // Release compares this owner with the click handler under the pointer.
    if (!pressed) pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);

    const double now = Time::UnscaledTimeAsDouble();
    // The time runs from the previous press, not from the first of a series. Presses on one object
    // at 1.0, 1.2 and 1.6 s count 1, 2 and 1, since the last gap of 0.4 s is over the limit.
    if (pressed && p.lastPress.Raw() == pressed && now - p.clickTime < kMultiClickSeconds)
        ++p.clickCount;
    else
        p.clickCount = 1;
    p.clickTime = now;
    p.pointerPress = pressed;
    p.lastPress = pressed;
    p.rawPointerPress = over;
    // Only looked up here; begin-drag waits until Drag sees enough movement.
    p.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(over);
    _pointerActive = true;
    ExecuteEvents::Execute<IInitializePotentialDragHandler>(p.pointerDrag.Get(),
                                                            [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(p); });
}

void EventSystem::Drag() {
    PointerEventData& p = _pointer;
    GameObject* drag = p.pointerDrag.Get();
    if (!drag || !p.IsPointerMoving()) return;
    if (!p.dragging) {
        const Vector2 moved = p.position - p.pressPosition;
        const float threshold = static_cast<float>(_dragThreshold);
        // Squared lengths avoid a root. With a threshold of 10, a move of (6, 7) gives 85 < 100
        // and waits, while (6, 8) gives 100 and begins the drag.
        if (p.useDragThreshold && glm::dot(moved, moved) < threshold * threshold) return;
        ExecuteEvents::Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(p); });
        p.dragging = true;
    }
    // Once something drags, the press is no longer a click.
    if (p.pointerPress.Raw() != drag) {
        // The pressed object gets its up event now, and clearing pointerPress keeps Release from
        // sending it a second up or a click. On later drag frames there is nothing left to notify.
        ExecuteEvents::Execute<IPointerUpHandler>(p.pointerPress.Get(), [&](IPointerUpHandler& h) { h.OnPointerUp(p); });
        p.eligibleForClick = false;
        p.pointerPress.Reset();
        p.rawPointerPress.Reset();
    }
    ExecuteEvents::Execute<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(p); });
}

// Handlers see a fixed order: up, then click or drop, then end-drag. The drop goes to the object
// under the pointer and the end-drag to the one being dragged.
void EventSystem::Release(GameObject* over) {
    PointerEventData& p = _pointer;
    GameObject* pressed = p.pointerPress.Get();
    ExecuteEvents::Execute<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(p); });
    GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
    if (pressed && pressed == clickHandler && p.eligibleForClick)
        ExecuteEvents::Execute<IPointerClickHandler>(pressed, [&](IPointerClickHandler& h) { h.OnPointerClick(p); });
    else if (p.dragging && p.pointerDrag)
        ExecuteEvents::ExecuteHierarchy<IDropHandler>(over, [&](IDropHandler& h) { h.OnDrop(p); });
    p.eligibleForClick = false;
    p.pointerPress.Reset();
    p.rawPointerPress.Reset();
    // Sent before dragging and pointerDrag are cleared, so the handler can still read both.
    if (p.dragging) ExecuteEvents::Execute<IEndDragHandler>(p.pointerDrag.Get(), [&](IEndDragHandler& h) { h.OnEndDrag(p); });
    p.dragging = false;
    p.pointerDrag.Reset();
    _pointerActive = false;
}

// Exit to the objects left behind up to the common ancestor, enter to the new ones below it.
void EventSystem::UpdateHover(GameObject* over) {
    PointerEventData& p = _pointer;
    GameObject* previous = p.pointerEnter.Get();
    // With both null but hovered not empty, the entered object is gone while others remain listed;
    // they still need their exit below.
    if (previous == over && (over || p.hovered.empty())) return;
    if (!over || !previous) {
        for (const Ref<GameObject>& hovered : p.hovered)
            ExecuteEvents::Execute<IPointerExitHandler>(hovered.Get(), [&](IPointerExitHandler& h) { h.OnPointerExit(p); });
        p.hovered.clear();
        p.pointerEnter.Reset();
        if (!over) return;
    }
    // Moving from A/B/C to A/D finds A as common: C and B get exit, D gets enter, and A hears
    // nothing. With no common ancestor both loops run up to the root.
    const Transform* common = nullptr;
    if (previous)
        for (const Transform* t = &over->GetTransform(); t && !common; t = t->Parent())
            if (previous->GetTransform().IsChildOf(*t)) common = t;
    if (previous) {
        for (Transform* t = &previous->GetTransform(); t && t != common; t = t->Parent()) {
            GameObject* left = &t->GetGameObject();
            ExecuteEvents::Execute<IPointerExitHandler>(left, [&](IPointerExitHandler& h) { h.OnPointerExit(p); });
            std::erase_if(p.hovered, [left](const Ref<GameObject>& h) { return h.Raw() == left; });
        }
    }
    p.pointerEnter = over;
    for (Transform* t = &over->GetTransform(); t && t != common; t = t->Parent()) {
        GameObject* entered = &t->GetGameObject();
        ExecuteEvents::Execute<IPointerEnterHandler>(entered, [&](IPointerEnterHandler& h) { h.OnPointerEnter(p); });
        p.hovered.push_back(entered);
    }
}

// Forgets the press and hover without sending up, exit or end-drag.
void EventSystem::CancelPointer() {
    _pointer = PointerEventData{};
    _pointerActive = false;
    _pointerPresent = false;
}

void EventSystem::OnEnable() { UiService::Get().Add(*this); }

void EventSystem::OnDisable() {
    CancelPointer();
    if (UiService* service = UiService::Find()) service->Remove(*this);
}

}  // namespace Engine
