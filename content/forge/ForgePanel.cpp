// The forge panel: its canvas, the five buttons and the three texts the forge fills.
#include <algorithm>
#include <array>
#include <string>

#include "content/art/SpriteArt.h"
#include "content/forge/ForgeAssets.h"
#include "content/forge/ForgeData.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/forge/MergeUI.h"

namespace KovrenContent {
namespace {

using Engine::GameObject;
using Engine::RectTransform;

// Indexed by PanelButtonRole, so the order has to follow the values of that enum. The lookups are
// unchecked: a new role needs a name here and a larger `buttons` array in BuildForgePanel.
constexpr std::array<const char*, 5> kButtonNames = {"BuyOreButton", "BuyOreRewardedButton", "ReleaseButton", "MeltButton",
                                                     "PlayRunnerButton"};
// Indexed by PanelTextRole in the same way, together with the `texts` array.
constexpr std::array<const char*, 3> kTextNames = {"OrePriceText", "OreLevelText", "RewardedOreLevelText"};

// The cast is unchecked, so it may be used just on objects made with CreateWith<RectTransform>; on
// a plain Transform it would be undefined behaviour.
RectTransform& Rect(GameObject& object) { return static_cast<RectTransform&>(object.GetTransform()); }

// Leaves the string unset: a caption gets it from MakeButton, the three forge texts are passed on
// to MergeUI. Raycasts are turned off so that a press on the letters goes to the button beneath
// them.
Engine::Text& MakeText(const std::string& name, RectTransform& parent, Engine::Vector2 position, Engine::Vector2 size, int fontSize,
                       const Engine::Color& color) {
    auto& object = GameObject::CreateWith<RectTransform>(name, &parent);
    Rect(object).SetSizeDelta(size);
    Rect(object).SetAnchoredPosition(position);
    auto& text = object.AddComponent<Engine::Text>();
    text.SetFontSize(fontSize);
    text.SetAlignment(Engine::TextAnchor::MiddleCenter);
    text.SetColor(color);
    text.SetRaycastTarget(false);
    return text;
}

// Builds the button's picture and caption from its record but attaches no click handler;
// BuildForgePanel passes the returned button to MergeUI.
Engine::Button& MakeButton(const PanelData& panel, const PanelButtonRecord& record, RectTransform& parent) {
    auto& object = GameObject::CreateWith<RectTransform>(kButtonNames[static_cast<size_t>(record.role)], &parent);
    RectTransform& rect = Rect(object);
    // Placed from the bottom-left of the reference screen.
    rect.SetAnchors({0, 0}, {0, 0});
    rect.SetSizeDelta(record.size);
    rect.SetAnchoredPosition(record.position);
    auto& image = object.AddComponent<Engine::Image>();
    // The lower colour is the record's at three quarters, so a channel of 0.8 ends at 0.6. Its
    // alpha is fixed at 1, whatever the record's own alpha is.
    const Engine::Color bottom(record.color.r * 0.75f, record.color.g * 0.75f, record.color.b * 0.75f, 1);
    // The role's name goes into the sprite's name, as in ForgeMeltButton, which keeps the five
    // panels apart. Sliced drawing then stretches the middle and leaves the rounded corners
    // unstretched at different button sizes.
    image.SetSprite(&Art::RoundedPanel(std::string("Forge") + kButtonNames[static_cast<size_t>(record.role)], record.color, bottom));
    image.SetType(Engine::Image::Type::Sliced);
    auto& button = object.AddComponent<Engine::Button>();
    button.SetTargetGraphic(&image);
    if (!record.caption.empty()) {
        // A caption sits above the button's own texts; alone on its button it is centred.
        const bool carriesTexts =
            std::any_of(panel.texts.begin(), panel.texts.end(), [&](const PanelTextRecord& text) { return text.button == record.role; });
        // One text record naming this role is enough to move the caption. An empty caption creates
        // no object at all.
        const Engine::Vector2 offset = carriesTexts ? panel.captionOffset : Engine::Vector2(0, 0);
        Engine::Text& caption = MakeText("Caption", rect, offset, {record.size.x, 80}, panel.captionFontSize, panel.textColor);
        caption.SetText(record.caption);
        caption.SetFontStyle(Engine::FontStyle::Bold);
    }
    return button;
}

}  // namespace

// Works from the outside in: canvas, root, buttons, then the texts, which need their button as
// parent, and last the MergeUI that ties them together. The canvas has no parent, so the forge's
// origin does not move the panel.
void BuildForgePanel() {
    const PanelData& panel = ForgeContentData().panel;
    auto& canvasObject = GameObject::CreateWith<RectTransform>("ForgeCanvas");
    canvasObject.AddComponent<Engine::Canvas>().SetSortingOrder(panel.sortingOrder);
    canvasObject.AddComponent<Engine::CanvasScaler>();
    // Presses reach the buttons through this raycaster; without it the canvas would be drawn but
    // not answer to the finger.
    canvasObject.AddComponent<Engine::GraphicRaycaster>();

    // The root holds the panel without a graphic of its own, so the table under it stays
    // reachable by the finger.
    auto& root = GameObject::CreateWith<RectTransform>("MergePanel", &canvasObject.GetTransform());
    Rect(root).SetAnchors({0, 0}, {1, 1});
    Rect(root).SetSizeDelta({0, 0});

    // Filled by role, not by the order of the records, so the data may list buttons freely. A role
    // left out stays null, and a text must not name such a button. If a role comes twice, both
    // buttons are built but the later one is wired up.
    std::array<Engine::Button*, 5> buttons{};
    for (const PanelButtonRecord& record : panel.buttons)
        buttons[static_cast<size_t>(record.role)] = &MakeButton(panel, record, Rect(root));
    std::array<Engine::Text*, 3> texts{};
    for (const PanelTextRecord& record : panel.texts) {
        auto& parent = static_cast<RectTransform&>(buttons[static_cast<size_t>(record.button)]->GetTransform());
        texts[static_cast<size_t>(record.role)] =
            &MakeText(kTextNames[static_cast<size_t>(record.role)], parent, record.position, record.size, record.fontSize, panel.textColor);
    }
    // The price is money: a coin stands before it.
    auto& price = static_cast<RectTransform&>(texts[static_cast<size_t>(PanelTextRole::Price)]->GetTransform());
    auto& coin = GameObject::CreateWith<RectTransform>("Coin", &price);
    // Anchored to the middle of the price text's left edge, so the coin keeps its place however
    // many digits the price has.
    Rect(coin).SetAnchors({0, 0.5f}, {0, 0.5f});
    Rect(coin).SetSizeDelta({64, 64});
    Rect(coin).SetAnchoredPosition({70, 0});
    auto& coinImage = coin.AddComponent<Engine::Image>();
    coinImage.SetSprite(&Art::CoinIcon());
    coinImage.SetRaycastTarget(false);

    // MergeUI sits on the canvas, not on the root it is given, so hiding the root leaves the
    // component itself active. Its references are set after AddComponent returns and can't be used
    // while it is being added.
    auto& ui = canvasObject.AddComponent<KovrenGame::MergeUI>();
    ui.root = Engine::Ref<GameObject>(root);
    ui.buyOreButton = Engine::Ref<Engine::Button>(buttons[static_cast<size_t>(PanelButtonRole::Buy)]);
    ui.buyOreRewardedButton = Engine::Ref<Engine::Button>(buttons[static_cast<size_t>(PanelButtonRole::Rewarded)]);
    ui.releaseButton = Engine::Ref<Engine::Button>(buttons[static_cast<size_t>(PanelButtonRole::Release)]);
    ui.meltButton = Engine::Ref<Engine::Button>(buttons[static_cast<size_t>(PanelButtonRole::Melt)]);
    ui.playRunnerButton = Engine::Ref<Engine::Button>(buttons[static_cast<size_t>(PanelButtonRole::Play)]);
    ui.orePriceTextField = Engine::Ref<Engine::Text>(texts[static_cast<size_t>(PanelTextRole::Price)]);
    ui.oreLevelTextField = Engine::Ref<Engine::Text>(texts[static_cast<size_t>(PanelTextRole::Level)]);
    ui.rewardedOreLevelTextField = Engine::Ref<Engine::Text>(texts[static_cast<size_t>(PanelTextRole::RewardedLevel)]);
    ui.enableInstantPlayRunner = panel.enableInstantPlayRunner;
}

}  // namespace KovrenContent
