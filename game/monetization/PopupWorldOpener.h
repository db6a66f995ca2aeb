#pragma once
// PopupWorldOpener: opens an offer popup from a world object (a touch on it, a trigger) and,
// when asked, closes it again after a while.
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace Engine {
class Transform;
}

namespace KovrenGame {

class PopupOffer;
template <class T>
class PopupDataBase;

class PopupWorldOpener : public Engine::Behaviour {
public:
    // Design time.
    Engine::Ref<Engine::Transform> showRoot;
    PopupDataBase<PopupOffer>* targetPopup = nullptr;
    bool autoClose = false;
    float autoCloseDuration = 3.0f;

    void Open();
    void Close();
    void OnTouch(Engine::Vector2 position);
    PopupOffer* OpenedPopup() const { return _openedPopup.Get(); }

    void OnDisable() override;

private:
    void ScheduleAutoClose();

    Engine::Tween _autoCloseTween;
    Engine::Ref<PopupOffer> _openedPopup;
};

}  // namespace KovrenGame
