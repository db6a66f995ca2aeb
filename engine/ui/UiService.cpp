/*
 * Keeps the lists of UI objects and drives the UI once per frame. On the input latch, OnPhase
 * first settles the geometry of the active root canvases, then feeds one pointer sample to the
 * current event system. The lists hold Refs, and entries that no longer resolve are swept out
 * whenever something of that kind is added or removed.
 */
#include "engine/ui/UiService.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace Engine {
namespace {

template <class T>
void AddOnce(std::vector<Ref<T>>& list, T& item) {
    std::erase_if(list, [](const Ref<T>& r) { return !r; });
    if (std::find(list.begin(), list.end(), Ref<T>(item)) == list.end()) list.emplace_back(item);
}

template <class T>
void RemoveFrom(std::vector<Ref<T>>& list, T& item) {
    std::erase_if(list, [&](const Ref<T>& r) { return !r || r.Raw() == &item; });
}

}  // namespace

UiService& UiService::Get() { return Runtime::Current().Service<UiService>(); }

UiService* UiService::Find() {
    Runtime* runtime = Runtime::TryCurrent();
    return runtime ? runtime->FindService<UiService>() : nullptr;
}

UiService::~UiService() {
    if (screenSizeBeforeOverride)
        Screen::SetSize(static_cast<int>(screenSizeBeforeOverride->x), static_cast<int>(screenSizeBeforeOverride->y));
}

void UiService::OnPhase(FramePhase phase) {
    if (phase != FramePhase::InputLatch) return;
    // Geometry comes first, so the pointer is processed after this frame's rectangles have been
    // placed.
    UpdateCanvases();
    if (EventSystem* eventSystem = CurrentEventSystem(); eventSystem && eventSystem->AutomaticPointer())
        eventSystem->ProcessPointer(EventSystem::SamplePointerSource());
}

void UiService::Add(Canvas& canvas) { AddOnce(_canvases, canvas); }
void UiService::Remove(Canvas& canvas) { RemoveFrom(_canvases, canvas); }
void UiService::Add(GraphicRaycaster& raycaster) { AddOnce(_raycasters, raycaster); }
void UiService::Remove(GraphicRaycaster& raycaster) { RemoveFrom(_raycasters, raycaster); }
void UiService::Add(EventSystem& eventSystem) { AddOnce(_eventSystems, eventSystem); }

void UiService::Remove(EventSystem& eventSystem) {
    RemoveFrom(_eventSystems, eventSystem);
    // Forgetting the chosen system lets CurrentEventSystem fall back to the remaining ones.
    if (_current.Raw() == &eventSystem) _current.Reset();
}

EventSystem* UiService::CurrentEventSystem() const {
    // The chosen system wins while it is active and enabled; otherwise the first such system in
    // registration order is used.
    if (EventSystem* current = _current.Get(); current && current->IsActiveAndEnabled()) return current;
    for (const Ref<EventSystem>& eventSystem : _eventSystems)
        if (EventSystem* e = eventSystem.Get(); e && e->IsActiveAndEnabled()) return e;
    return nullptr;
}

void UiService::SetCurrentEventSystem(EventSystem* eventSystem) { _current = eventSystem; }

void UiService::UpdateCanvases() {
    // Indexing with the size read again on each pass stays valid if layout work adds a canvas and
    // the vector reallocates.
    for (size_t i = 0; i < _canvases.size(); ++i) {
        Canvas* canvas = _canvases[i].Get();
        // Nested canvases are skipped here because the walk from their root already covers their
        // transforms.
        if (!canvas || !canvas->IsActiveAndEnabled() || !canvas->IsRootCanvas()) continue;
        if (auto* rect = canvas->GetRectTransform()) rect->ForceUpdateRectTransforms();
        SyncTree(canvas->GetTransform());
        LayoutRebuilder::LayoutTree(canvas->GetTransform());
        // The second pass is needed because layout groups may have changed rectangles after the
        // first one, leaving descendants placed against old parents.
        SyncTree(canvas->GetTransform());
    }
}

// Parents before children, so each one is placed in its parent's current rectangle.
void UiService::SyncTree(Transform& node) {
    for (Transform* child : node.Children()) {
        if (auto* rect = dynamic_cast<RectTransform*>(child)) rect->SyncSelf();
        SyncTree(*child);
    }
}

}  // namespace Engine
