/*
 * Keeps at most one unclosed popup per opener; a touch, a call to Close or the delay running out
 * closes it, and opening again meanwhile just restarts the delay.
 */
#include "game/monetization/PopupWorldOpener.h"

#include "engine/tween/Tweens.h"
#include "game/monetization/PopupData.h"
#include "game/monetization/PopupOffer.h"

namespace KovrenGame {

void PopupWorldOpener::Open() {
    if (_openedPopup && !_openedPopup->IsClosed()) {
        if (autoClose) ScheduleAutoClose();
        return;
    }
    if (!targetPopup) return;
    _openedPopup = &targetPopup->OpenPopup(showRoot.Get());
    if (autoClose) ScheduleAutoClose();
}

void PopupWorldOpener::ScheduleAutoClose() {
    // Without this, an earlier countdown could close the popup too soon.
    _autoCloseTween.Kill();
    _autoCloseTween = Engine::Tweens::DelayedCall(
                          autoCloseDuration, [this] { Close(); }, true)
                          .SetTarget(*this);
}

void PopupWorldOpener::Close() {
    _autoCloseTween.Kill();
    if (_openedPopup) _openedPopup->ClosePopup();
    _openedPopup = nullptr;
}

void PopupWorldOpener::OnTouch(Engine::Vector2) { Close(); }

// Only the countdown stops here; the popup itself is not closed.
void PopupWorldOpener::OnDisable() { _autoCloseTween.Kill(); }

}  // namespace KovrenGame
