#pragma once
// Builders for UI tests: a full-screen overlay canvas at the default 1080x1920 screen,
// rectangles, images and buttons placed by anchored position and size, pointer samples.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Engine::Testing::Ui {

inline Canvas& MakeCanvas(const std::string& name, int sortingOrder = 0) {
    GameObject& object = GameObject::CreateWith<RectTransform>(name);
    auto& canvas = object.AddComponent<Canvas>();
    canvas.SetSortingOrder(sortingOrder);
    object.AddComponent<CanvasScaler>();
    object.AddComponent<GraphicRaycaster>();
    return canvas;
}

inline RectTransform& MakeRect(const std::string& name, Transform& parent, Vector2 position = {0, 0}, Vector2 size = {100, 100}) {
    auto& rect = static_cast<RectTransform&>(GameObject::CreateWith<RectTransform>(name, &parent).GetTransform());
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta(size);
    return rect;
}

inline Image& MakeImage(const std::string& name, Transform& parent, Vector2 position = {0, 0}, Vector2 size = {100, 100}) {
    return MakeRect(name, parent, position, size).GetGameObject().AddComponent<Image>();
}

inline Button& MakeButton(const std::string& name, Transform& parent, Vector2 position = {0, 0}, Vector2 size = {200, 100}) {
    return MakeImage(name, parent, position, size).GetGameObject().AddComponent<Button>();
}

// Driven sample by sample through ProcessPointer, not by the frame's pointer.
inline EventSystem& MakeEventSystem(bool automaticPointer = false) {
    auto& events = GameObject::Create("EventSystem").AddComponent<EventSystem>();
    events.SetAutomaticPointer(automaticPointer);
    return events;
}

inline PointerSample Press(Vector2 at) { return {true, true, false, at}; }
inline PointerSample Hold(Vector2 at) { return {false, true, false, at}; }
inline PointerSample Release(Vector2 at) { return {false, false, true, at}; }
inline PointerSample Idle(Vector2 at) { return {false, false, false, at}; }

// The screen centre of the default screen.
inline constexpr Vector2 kCentre{540, 960};

}  // namespace Engine::Testing::Ui
