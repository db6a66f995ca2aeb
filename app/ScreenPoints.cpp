/*
 * Translates a point's name from a touch script into the screen position of a button or forge
 * item. RunScreenPoint sends "popup:" names to the front popup and the rest to the forge. The
 * answer holds for the moment of the call, so main has names looked up just before the frame that
 * presses them.
 */
#include "app/ScreenPoints.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/forge/ForgeScreenPoints.h"
#include "game/monetization/PopupButton.h"
#include "game/monetization/PopupOffer.h"

namespace KovrenApp {
namespace {

// A hidden parent hides the button too, hence the test on the whole hierarchy. The cast fails for
// a plain transform, which has no rectangle to take a centre from.
std::optional<Engine::Vector2> CentreOf(const Engine::Component* button) {
    if (!button || !button->GetGameObject().ActiveInHierarchy()) return std::nullopt;
    const auto* rect = dynamic_cast<const Engine::RectTransform*>(&button->GetTransform());
    if (!rect) return std::nullopt;
    return rect->GetWorldRect().Center();
}

std::optional<Engine::Vector2> PopupPoint(std::string_view what) {
    // The popup opened last is the one in front.
    KovrenGame::PopupBase* front = nullptr;
    // Of the popups still open, the highest instance ID wins: with 12 and 40 open, 40 is in front.
    for (KovrenGame::PopupBase* popup : Engine::FindObjectsOfType<KovrenGame::PopupBase>())
        if (popup->IsOpened() && !popup->IsClosed() && (!front || popup->GetInstanceID() > front->GetInstanceID())) front = popup;
    if (!front) return std::nullopt;
    if (what == "close") return CentreOf(front->closeButton.Get());
    // A front popup that is not a PopupOffer has no such button and falls through to nullopt.
    if (what == "direct")
        if (auto* offer = dynamic_cast<KovrenGame::PopupOffer*>(front)) return CentreOf(offer->directClaimButton.Get());
    return std::nullopt;
}

}  // namespace

std::optional<Engine::Vector2> RunScreenPoint(std::string_view name) {
    if (name.substr(0, 6) == "popup:") return PopupPoint(name.substr(6));
    return KovrenGame::ForgeScreenPoint(name);
}

}  // namespace KovrenApp
