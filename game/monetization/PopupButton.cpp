/*
 * Applies state, label and picture changes to a popup's button, skipping any part that was not
 * assigned in the design.
 */
#include "game/monetization/PopupButton.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Text.h"
#include "game/core/TextHelpers.h"
#include "game/monetization/StringReplacer.h"

namespace KovrenGame {

void PopupButton::SetInteractable(bool status, bool isPermanent) {
    // After a permanent call later ones are ignored, permanent or not: (false, true) followed by
    // (true) leaves the button off and covered.
    if (_permanentSet) return;
    if (disableRoot) disableRoot->SetActive(!status);
    if (myButton) myButton->SetInteractable(status);
    if (isPermanent) {
        _permanentSet = true;
        _permanentStatus = status;
    }
}

// Switches the components themselves rather than the interactable state, and does not consult the
// permanent lock.
void PopupButton::SetEnable(bool status) {
    if (disableRoot) disableRoot->SetActive(!status);
    if (grCaster) grCaster->SetEnabled(status);
    if (myButton) myButton->SetEnabled(status);
}

void PopupButton::SetLayout(bool status) {
    // True takes the button out of its parent's layout; false lets the layout place it.
    if (layoutElement) layoutElement->SetIgnoreLayout(status);
}

void PopupButton::SetButtonText(const std::string& text) {
    if (buttonText) buttonText->SetText(text);
}

void PopupButton::SetButtonImage(Engine::Sprite* sprite) {
    if (buttonImage) buttonImage->SetSprite(sprite);
}

void PopupButton::AppendClaimButtonText(const std::string& replaceText, const std::string& identifier) {
    if (!buttonText || KovrenCore::IsNullOrWhiteSpace(replaceText)) return;
    // Works on the current label, so the identifier is used up: "Claim {0}" with "50" for "{0}"
    // becomes "Claim 50", and a second call finds nothing to replace.
    buttonText->SetText(StringReplacer::ReplaceAll(buttonText->GetText(), identifier, replaceText));
}

void PopupButton::DisableAnimator() {
    if (!animator) return;
    animator->Rebind();
    animator->SetEnabled(false);
}

}  // namespace KovrenGame
