#pragma once
// PopupButton: one claim button of a popup, with its label, its picture and the cover shown
// while it is off. A permanent setting locks its interactable state for good.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
class Animator;
class Button;
class GameObject;
class GraphicRaycaster;
class Image;
class LayoutElement;
class Sprite;
class Text;
}  // namespace Engine

namespace KovrenGame {

class PopupButton : public Engine::Behaviour {
public:
    // Design time.
    Engine::Ref<Engine::Text> buttonText;
    Engine::Ref<Engine::Image> buttonImage;
    Engine::Ref<Engine::Button> myButton;
    Engine::Ref<Engine::GameObject> disableRoot;
    Engine::Ref<Engine::GraphicRaycaster> grCaster;
    Engine::Ref<Engine::LayoutElement> layoutElement;
    Engine::Ref<Engine::Animator> animator;

    Engine::Button* MyButton() const { return myButton.Get(); }
    Engine::Text* ButtonText() const { return buttonText.Get(); }

    void SetInteractable(bool status, bool isPermanent = false);
    void SetEnable(bool status);
    void SetLayout(bool status);
    void SetButtonText(const std::string& text);
    void SetButtonImage(Engine::Sprite* sprite);
    // Every `identifier` in the current label becomes `replaceText` (a blank one changes nothing).
    void AppendClaimButtonText(const std::string& replaceText, const std::string& identifier);
    void DisableAnimator();

private:
    bool _permanentStatus = false;
    bool _permanentSet = false;
};

}  // namespace KovrenGame
