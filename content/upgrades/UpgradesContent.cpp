/*
 * Draws the start upgrade icons and builds the upgrade manager together with its canvas and row of
 * buttons. RegisterUpgradesContent makes the sprites, and the prefab's builder later finds them by
 * name, so registration has to come first. For each record in the data, the builder creates a
 * button with a background, an icon and a label, adds the controller for its type and enters it in
 * the manager's map. The row is built hidden.
 */
#include "content/upgrades/UpgradesContent.h"

#include <cmath>
#include <string>

#include "content/art/SpriteArt.h"
#include "content/core/Assets.h"
#include "content/upgrades/UpgradesData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/upgrades/StartUpgradeButtons.h"
#include "game/upgrades/StartUpgradeManager.h"

namespace KovrenContent {
namespace {

using KovrenGame::StartUpgradeType;

constexpr int kRowSortingOrder = 10;
constexpr int kIconSize = 96;

// Registration and lookup both get the name here, so they cannot drift apart. It uses the enum's
// number: a type with value 2 gives "StartUpgradeIcon_2" and "StartUpgradeIcon_2_Collected".
std::string IconName(StartUpgradeType type, bool collected) {
    return "StartUpgradeIcon_" + std::to_string(static_cast<int>(type)) + (collected ? "_Collected" : "");
}

// The kind's symbol on a disc: a coin's inner ring (Income), a shield (Armor), a flame (Fire)
// and a mushroom cap (Boost). A collected icon is greyed with a tick over it.
bool Symbol(StartUpgradeType type, float x, float y) {
    // x and y run from -0.5 to 0.5 with the centre at 0 and positive y towards the top of the
    // symbol. The result says whether the point lies in the shape.
    switch (type) {
        case StartUpgradeType::Income:
            // The ring covers radii from 0.17 to 0.27, and a bar 0.08 wide and 0.28 tall stands in
            // its middle.
            return std::abs(std::sqrt(x * x + y * y) - 0.22f) < 0.05f || (std::abs(x) < 0.04f && std::abs(y) < 0.14f);
        case StartUpgradeType::Armor:
            // The half-width is 0.24 from the middle up and shrinks below it to form the point: at
            // y = -0.2 it is 0.24 - 0.12 = 0.12.
            return std::abs(x) < 0.24f - std::max(0.0f, -y) * 0.6f && y < 0.22f && y > -0.3f;
        case StartUpgradeType::Fire:
            // The half-width falls to zero at the tip, y = 0.3, and the last factor rounds the
            // sides. It is about 0.17 at y = -0.2, 0.12 at y = 0 and 0.03 at y = 0.2.
            return y > -0.28f && y < 0.3f && std::abs(x) < (0.3f - y) * 0.4f * (1 - std::abs(y) * 0.8f);
        case StartUpgradeType::Boost:
            // The cap is the upper half of a disc of radius 0.3 (0.09 is its square), with a stem
            // 0.16 wide below it.
            return (y > 0 && x * x + y * y < 0.09f) || (y <= 0 && y > -0.25f && std::abs(x) < 0.08f);
    }
    return false;
}

// Draws one icon and registers it under IconName. The tests run from the top layer down: outside
// the disc, then the tick, the symbol, and last the rim or face. Moving the tick after the symbol
// would let the white shape cover it.
Engine::Sprite& Icon(StartUpgradeType type, Engine::Color color, bool collected) {
    return Engine::Resources::Add(IconName(type, collected), Engine::Sprite::Generate(kIconSize, kIconSize, [=](int px, int py) {
                                      const float x = (static_cast<float>(px) + 0.5f) / kIconSize - 0.5f;
                                      const float y = (static_cast<float>(py) + 0.5f) / kIconSize - 0.5f;
                                      const float r = std::sqrt(x * x + y * y);
                                      if (r > 0.48f) return Engine::Color::Clear();
                                      // The tick is two strokes meeting at (0, -0.08). The left
                                      // one rises to 0.17 at x = -0.25 and the steeper right one
                                      // to 0.34 at x = 0.3. Points within 0.05 above or below the
                                      // line belong to it.
                                      const bool tick = collected && std::abs(y - (x < 0 ? -x - 0.08f : x * 1.4f - 0.08f) * 1.0f) < 0.05f &&
                                                        x > -0.25f && x < 0.3f;
                                      if (tick) return Engine::Color(0.25f, 0.85f, 0.35f, 1);
                                      // A collected icon ignores the colour passed in, so
                                      // collected icons of different kinds differ by their symbol
                                      // alone.
                                      const Engine::Color base = collected ? Engine::Color(0.55f, 0.55f, 0.58f, 1) : color;
                                      if (Symbol(type, x, y)) return Engine::Color(1, 1, 1, 1);
                                      return r > 0.42f ? Engine::Color(base.r * 0.6f, base.g * 0.6f, base.b * 0.6f, 1) : base;
                                  }));
}

// The cast is not checked, so the object must have been created with a RectTransform, as UiObject
// does. With a plain Transform the behaviour would be undefined.
Engine::RectTransform& Rect(Engine::GameObject& object) { return static_cast<Engine::RectTransform&>(object.GetTransform()); }

// Creates the object with a RectTransform from the start, which Rect relies on in the two calls
// below.
Engine::GameObject& UiObject(const std::string& name, Engine::Transform& parent, Engine::Vector2 position, Engine::Vector2 size) {
    auto& object = Engine::GameObject::CreateWith<Engine::RectTransform>(name, &parent);
    Rect(object).SetSizeDelta(size);
    Rect(object).SetAnchoredPosition(position);
    return object;
}

// Adds the controller component that matches the record's type and returns it as the shared base,
// so the caller can wire the common fields in one place. The percentage is set here because it
// belongs to the concrete types.
KovrenGame::StartUpgradeButtonControllerBase& AddButtonKind(Engine::GameObject& object, const StartUpgradeButtonRecord& record) {
    switch (record.type) {
        case StartUpgradeType::Income:
            // Income is the one kind that does not take increasePercent from its record.
            return object.AddComponent<KovrenGame::StartUpgradeButtonIncome>();
        case StartUpgradeType::Armor: {
            auto& armor = object.AddComponent<KovrenGame::StartUpgradeButtonArmor>();
            armor.increasePercent = record.increasePercent;
            return armor;
        }
        case StartUpgradeType::Fire: {
            auto& fire = object.AddComponent<KovrenGame::StartUpgradeButtonFire>();
            fire.increasePercent = record.increasePercent;
            return fire;
        }
        case StartUpgradeType::Boost:
            // Leaves the switch for the code below, which builds the Boost button. A type value
            // outside the four cases would end up there as well.
            break;
    }
    auto& boost = object.AddComponent<KovrenGame::StartUpgradeButtonBoost>();
    boost.increasePercent = record.increasePercent;
    return boost;
}

}  // namespace

void RegisterUpgradesContent() {
    // Both looks of an icon are made up front, because the builder requires the normal and the
    // collected sprite of each button.
    for (const StartUpgradeButtonRecord& record : UpgradesContentData().buttons) {
        Icon(record.type, record.color, false);
        Icon(record.type, record.color, true);
    }
    Art::RoundedPanel("StartUpgradePanel", Engine::Color(1, 0.97f, 0.9f, 1), Engine::Color(0.93f, 0.84f, 0.7f, 1));
    Engine::Resources::Emplace<KovrenGame::StartUpgradeManagerEventBindings>("StartUpgradeManagerEventBindings");
}

Engine::Prefab<KovrenCore::ManagerBase> StartUpgradeManagerPrefab() {
    static const Engine::Prefab<KovrenCore::ManagerBase> prefab("StartUpgradeManager", []() -> KovrenCore::ManagerBase& {
        const UpgradesData& data = UpgradesContentData();
        auto& object = Engine::GameObject::Create("StartUpgradeManager");
        auto& manager = object.AddComponent<KovrenGame::StartUpgradeManager>();
        auto& canvas = Engine::GameObject::CreateWith<Engine::RectTransform>("StartUpgradeCanvas", &object.GetTransform());
        canvas.AddComponent<Engine::Canvas>().SetSortingOrder(kRowSortingOrder);
        canvas.AddComponent<Engine::CanvasScaler>();
        canvas.AddComponent<Engine::GraphicRaycaster>();
        for (const StartUpgradeButtonRecord& record : data.buttons) {
            // The buttons share one height and size from the data and differ in x alone. The event
            // name also serves as the object's name.
            auto& buttonObject = UiObject(record.eventName, canvas.GetTransform(), {record.x, data.rowY}, data.buttonSize);
            auto& background = buttonObject.AddComponent<Engine::Image>(&RequireAsset<Engine::Sprite>("StartUpgradePanel"));
            auto& button = buttonObject.AddComponent<Engine::Button>();
            // The layout is in proportion to the button. For one 200 wide and 250 tall, the icon
            // is 140 square and sits 30 above the centre, and the label is 90 below it. The
            // label's height of 60 and its font size are fixed.
            const float iconSide = data.buttonSize.x * 0.7f;
            auto& icon = UiObject("Icon", buttonObject.GetTransform(), {0, data.buttonSize.y * 0.12f}, {iconSide, iconSide})
                             .AddComponent<Engine::Image>(&RequireAsset<Engine::Sprite>(IconName(record.type, false)));
            auto& label = UiObject("Label", buttonObject.GetTransform(), {0, -data.buttonSize.y * 0.36f}, {data.buttonSize.x, 60})
                              .AddComponent<Engine::Text>();
            label.SetText(record.label);
            label.SetFontSize(40);
            label.SetAlignment(Engine::TextAnchor::MiddleCenter);
            label.SetColor(Engine::Color(0.16f, 0.12f, 0.10f, 1));

            auto& controller = AddButtonKind(buttonObject, record);
            controller.upgradeButton = &button;
            controller.backgroundImage = &background;
            controller.spriteImage = &icon;
            // The icon image already starts with this sprite. The controller is given both looks,
            // and the event name from the data.
            controller.upgradeSprite = &RequireAsset<Engine::Sprite>(IconName(record.type, false));
            controller.collectedSprite = &RequireAsset<Engine::Sprite>(IconName(record.type, true));
            controller.eventName = record.eventName;
            // The map is keyed by type, so a type should appear once in the data: a second record
            // of the same type would replace the first controller here, though its button would
            // still exist.
            manager.buttonControllers[record.type] = &controller;
            // The button is switched off on its own, apart from the canvas below, so activating
            // the canvas does not by itself activate the buttons.
            buttonObject.SetActive(false);
        }
        // The row shows once the runner opens.
        manager.rowCanvas = &canvas;
        canvas.SetActive(false);
        return manager;
    });
    return prefab;
}

}  // namespace KovrenContent
