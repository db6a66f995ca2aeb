/*
 * Registers the popup assets and builds their views in code from the monetization records.
 * Registration stores prefabs whose factories look the record up again by id and hand it to the
 * offer or reward builder. Both builders start from the same frame of canvas, dimmed background,
 * panel and close button, then add their own parts and wire them into the popup component.
 * Openings are registered before popups, because a popup loads its opening by name.
 */
#include "content/monetization/MonetizationContent.h"

#include <cstdio>
#include <vector>

#include "content/art/SpriteArt.h"
#include "content/monetization/MonetizationData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/monetization/PopupButton.h"
#include "game/monetization/PopupData.h"
#include "game/monetization/PopupOffer.h"
#include "game/monetization/PopupReward.h"
#include "game/monetization/SpinController.h"

namespace KovrenContent {
namespace {

using Engine::Color;
using Engine::RectTransform;
using Engine::Vector2;

// Given to each popup's canvas together with override sorting, so the popup is ordered by this
// number and not by its place in the hierarchy.
constexpr int kPopupSortingOrder = 40;
constexpr Color kCream{1.0f, 0.95f, 0.84f, 1};

// Scales the three colour channels and leaves alpha alone: 0.80 by 0.75 gives 0.60.
Color Darker(Color c, float by) { return Color(c.r * by, c.g * by, c.b * by, c.a); }

// Anchors and pivot all sit at the centre, so a position is the offset of the child's middle from
// the parent's middle. With both anchors on one point, the size delta is the full size. The layout
// numbers further down rely on this.
RectTransform& Rect(const std::string& name, Engine::Transform& parent, Vector2 position, Vector2 size) {
    auto& rect = static_cast<RectTransform&>(Engine::GameObject::CreateWith<RectTransform>(name, &parent).GetTransform());
    rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect.SetPivot({0.5f, 0.5f});
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta(size);
    return rect;
}

// Touches are off by default, so a decorative panel does not take them; MakeButton turns them on
// for the button's face.
Engine::Image& Panel(const std::string& name, Engine::Transform& parent, Vector2 position, Vector2 size, Color color,
                     bool raycast = false) {
    auto& image = Rect(name, parent, position, size).GetGameObject().AddComponent<Engine::Image>();
    // The sprite name carries the panel's name and its colour channels cut down to whole numbers,
    // so 0.25 becomes 63. Panels with the same name but a different colour, such as the wheel's
    // bands or the popups' own panels, thus get different sprite names.
    image.SetSprite(&Art::RoundedPanel("Popup" + name + std::to_string(static_cast<int>(color.r * 255)) + "_" +
                                           std::to_string(static_cast<int>(color.g * 255)) + "_" +
                                           std::to_string(static_cast<int>(color.b * 255)),
                                       color, Darker(color, 0.75f)));
    // Sliced: the corners keep their radius on the big panel instead of stretching into an oval.
    image.SetType(Engine::Image::Type::Sliced);
    image.SetRaycastTarget(raycast);
    return image;
}

// The text is centred in its box and takes no touches, so a caption laid over a button does not
// become a touch target of its own.
Engine::Text& Label(const std::string& name, Engine::Transform& parent, const std::string& text, int size, Color color, Vector2 position,
                    Vector2 box) {
    auto& label = Rect(name, parent, position, box).GetGameObject().AddComponent<Engine::Text>();
    label.SetText(text);
    label.SetFontSize(size);
    label.SetColor(color);
    label.SetAlignment(Engine::TextAnchor::MiddleCenter);
    label.SetFontStyle(Engine::FontStyle::Bold);
    label.SetRaycastTarget(false);
    return label;
}

// Puts the face image, the Button, the LayoutElement and the PopupButton on one object, with the
// caption and the disabled cover as its children. The PopupButton is added last because it is
// handed references to all the others.
KovrenGame::PopupButton& MakeButton(const std::string& name, Engine::Transform& parent, const std::string& text, Vector2 position,
                                    Vector2 size, Color color) {
    Engine::Image& face = Panel(name, parent, position, size, color, true);
    Engine::GameObject& object = face.GetGameObject();
    auto& button = object.AddComponent<Engine::Button>();
    auto& layout = object.AddComponent<Engine::LayoutElement>();
    Engine::Text& label = Label("Label", object.GetTransform(), text, 54, Color::White(), {0, 0}, size);
    // Made after the caption, so this translucent grey cover is the later sibling and lies over
    // both the face and the text.
    Engine::Image& cover = Panel("Disabled", object.GetTransform(), {0, 0}, size, Color(0.25f, 0.25f, 0.28f, 0.7f));
    // The button starts out looking enabled; disableRoot below gives PopupButton the object to
    // switch on.
    cover.GetGameObject().SetActive(false);
    auto& popupButton = object.AddComponent<KovrenGame::PopupButton>();
    popupButton.buttonText = label;
    popupButton.buttonImage = face;
    popupButton.myButton = button;
    popupButton.disableRoot = Engine::Ref<Engine::GameObject>(cover.GetGameObject());
    popupButton.layoutElement = layout;
    return popupButton;
}

// The parts every view shares: its own canvas, the dimmed background, the panel and the close button.
struct ViewFrame {
    // These pointers own nothing. They lead into the object tree under root, so they hold only as
    // long as that tree lives; MakeFrame fills all four before it returns.
    Engine::GameObject* root = nullptr;
    Engine::Image* background = nullptr;
    RectTransform* panel = nullptr;
    Engine::Button* close = nullptr;
};

// Builds from back to front: the background is made before the panel, so it lies behind it. The
// child names "Title" and "Description" are part of the contract, because both view builders find
// the texts by those names.
ViewFrame MakeFrame(const PopupRecord& record) {
    ViewFrame frame;
    auto& root = Engine::GameObject::CreateWith<RectTransform>(record.id);
    auto& rootRect = static_cast<RectTransform&>(root.GetTransform());
    // Anchors on the parent's opposite corners with a zero size delta stretch the rect over the
    // whole parent, whatever its size. The background below uses the same setting.
    rootRect.SetAnchors({0, 0}, {1, 1});
    rootRect.SetSizeDelta({0, 0});
    auto& canvas = root.AddComponent<Engine::Canvas>();
    canvas.SetOverrideSorting(true);
    canvas.SetSortingOrder(kPopupSortingOrder);
    root.AddComponent<Engine::CanvasScaler>();
    root.AddComponent<Engine::GraphicRaycaster>();
    frame.root = &root;

    auto& dimRect =
        static_cast<RectTransform&>(Engine::GameObject::CreateWith<RectTransform>("Background", &root.GetTransform()).GetTransform());
    dimRect.SetAnchors({0, 0}, {1, 1});
    dimRect.SetSizeDelta({0, 0});
    auto& dim = dimRect.GetGameObject().AddComponent<Engine::Image>();
    dim.SetColor(Color(0.05f, 0.03f, 0.10f, 0.7f));
    dim.SetRaycastTarget(true);  // the game behind does not take touches while the popup is up
    frame.background = &dim;

    // The panel reaches 460 to each side and 590 up and down from its middle. The close button at
    // {400, 530}, 110 across, ends at 455 and 585, just inside the top right corner.
    Engine::Image& panel = Panel("MidGround", root.GetTransform(), {0, 0}, {920, 1180}, record.panelColor);
    frame.panel = &static_cast<RectTransform&>(panel.GetTransform());
    Label("Title", *frame.panel, record.title, 76, Color::White(), {0, 470}, {840, 130});
    Label("Description", *frame.panel, record.description, 44, kCream, {0, 330}, {820, 150});

    KovrenGame::PopupButton& close = MakeButton("CloseButton", *frame.panel, "X", {400, 530}, {110, 110}, Color(0.80f, 0.25f, 0.25f, 1));
    frame.close = close.MyButton();
    return frame;
}

void FillAdditionalTexts(const PopupRecord& record, Engine::Transform& panel, std::vector<Engine::Ref<Engine::Text>>& list) {
    // Lines start at y -60 and go down by 70, which is also the box height: three texts sit at
    // -60, -130 and -200 without overlapping. The list keeps the record's order, so an index means
    // the same text in both.
    for (size_t i = 0; i < record.additionalTexts.size(); ++i)
        list.emplace_back(Label("AdditionalText" + std::to_string(i), panel, record.additionalTexts[i], 50, kCream,
                                {0, -60 - 70 * static_cast<float>(i)}, {820, 70}));
}

// Draws the bands as a flat strip with a needle below and connects a SpinController to the offer.
// Call it after the offer's buttons are made, since the spin and skip buttons are taken from them.
void AddWheel(const MonetizationData& data, KovrenGame::PopupOffer& offer, RectTransform& panel) {
    RectTransform& wheel = Rect("Wheel", panel, {0, 70}, {820, 300});
    const float width = 800;
    for (size_t i = 0; i < data.bands.size(); ++i) {
        const WheelBandRecord& band = data.bands[i];
        // Maps a band's share of 0 to 1 onto a strip 800 wide, centred on the wheel. A band from 0
        // to 0.2 starts at -400 and spans 160, so its middle is at -320; it is drawn 152 wide,
        // which leaves a gap of 8 between neighbours.
        const float from = -width / 2 + width * band.from;
        const float span = width * (band.to - band.from);
        Engine::Image& image = Panel("Band" + std::to_string(i), wheel, {from + span / 2, 60}, {span - 8, 130}, band.color);
        char text[16];
        // %g drops trailing zeros, so 2 is shown as "x2" and 2.5 as "x2.5". snprintf never writes
        // past the buffer and cuts a longer text short.
        std::snprintf(text, sizeof text, "x%g", static_cast<double>(band.multiplier));
        Label("Multiplier", image.GetTransform(), text, 48, Color::White(), {0, 0}, {span, 110});
    }
    // The needle turns about its foot below the bands.
    RectTransform& pivot = Rect("NeedlePivot", wheel, {0, -120}, {10, 10});
    // At 300 tall and raised by 150, the needle has its foot exactly on the pivot, so rotating the
    // pivot swings it without moving the foot. Upright, it reaches from -120 to 180 in the wheel's
    // space and crosses the bands, which lie between -5 and 125.
    Panel("Needle", pivot, {0, 150}, {22, 300}, Color(0.95f, 0.95f, 0.98f, 1));
    // A child of the panel and not of the wheel, so it is not part of the object given to
    // spin.root.
    Engine::Text& claim = Label("ClaimText", panel, "0", 64, Color(1, 0.9f, 0.5f, 1), {0, -120}, {600, 90});

    auto& spin = offer.GetGameObject().AddComponent<KovrenGame::SpinController>();
    spin.offer = offer;
    spin.root = Engine::Ref<Engine::GameObject>(wheel.GetGameObject());
    spin.rotateRoot = Engine::Ref<Engine::Transform>(pivot);
    spin.zRotateValueMin = data.zRotateValueMin;
    spin.zRotateValueMax = data.zRotateValueMax;
    spin.claimTextField = claim;
    // An offer with an empty button text has no such button, and its reference is then left unset.
    // For a wheel the data reader insists on the rewarded text, so in practice the direct claim is
    // the one that may be absent.
    if (offer.rewardedButton) spin.spinButton = Engine::Ref<Engine::Button>(offer.rewardedButton->MyButton());
    if (offer.directClaimButton) spin.skipButton = Engine::Ref<Engine::Button>(offer.directClaimButton->MyButton());
}

// Builds the frame, adds the PopupOffer to its root and fills in the component's references as the
// parts are made. Optional parts depend on the record: a wheel or a picture, up to three buttons,
// and the indexed extras.
KovrenGame::PopupOffer& BuildOfferView(const PopupRecord& record) {
    const MonetizationData& data = MonetizationContentData();
    ViewFrame frame = MakeFrame(record);
    auto& offer = frame.root->AddComponent<KovrenGame::PopupOffer>();
    offer.closeButton = *frame.close;
    offer.backgroundImage = *frame.background;
    offer.midGroundRoot = *frame.panel;
    // The names searched for here have to match those MakeFrame gives its labels, as the result is
    // used directly.
    offer.titleTextField = *frame.panel->Find("Title")->GetGameObject().GetComponent<Engine::Text>();
    offer.descriptionTextField = *frame.panel->Find("Description")->GetGameObject().GetComponent<Engine::Text>();
    // The picture would cover the same middle area as the wheel, so an offer gets one or the
    // other, and offerImage is left unset for a wheel.
    if (!record.wheel) {
        auto& picture = Rect("OfferImage", *frame.panel, {0, 120}, {260, 260}).GetGameObject().AddComponent<Engine::Image>();
        picture.SetSprite(&Art::CoinIcon());
        picture.SetRaycastTarget(false);
        offer.offerImage = picture;
    }
    FillAdditionalTexts(record, *frame.panel, offer.additionalDescriptionTextFieldList);
    for (int i = 0; i < record.additionalImages; ++i) {
        // Images run from the left in steps of 150: four of them stand at x -300, -150, 0 and 150,
        // with 30 free between them at a width of 120.
        auto& image = Rect("AdditionalImage" + std::to_string(i), *frame.panel, {-300 + 150.0f * static_cast<float>(i), -200}, {120, 120})
                          .GetGameObject()
                          .AddComponent<Engine::Image>();
        image.SetSprite(&Art::CoinIcon());
        image.SetRaycastTarget(false);
        offer.additionalImageList.emplace_back(image);
    }
    // The roots are bare rects that all share one position; the index in the list tells them
    // apart, not their place on the panel.
    for (int i = 0; i < record.additionalRoots; ++i)
        offer.additionalRootList.emplace_back(
            Rect("AdditionalRoot" + std::to_string(i), *frame.panel, {0, -200}, {800, 140}).GetGameObject());

    // The buttons stack from the bottom of the panel: the video button first, then the price, then the plain claim.
    float y = -300;
    // An empty text means no button and no gap. A button that is made moves y down by 160, ten
    // more than its height of 150. Without a price text, for example, the video button is at -300
    // and the plain claim at -460.
    if (!record.rewardedText.empty()) {
        offer.rewardedButton =
            MakeButton("RewardedButton", *frame.panel, record.rewardedText, {0, y}, {600, 150}, Color(0.30f, 0.75f, 0.35f, 1));
        y -= 160;
    }
    if (!record.priceText.empty()) {
        offer.priceButton = MakeButton("PriceButton", *frame.panel, record.priceText, {0, y}, {600, 150}, Color(0.95f, 0.70f, 0.20f, 1));
        y -= 160;
    }
    if (!record.directText.empty())
        offer.directClaimButton =
            MakeButton("DirectClaimButton", *frame.panel, record.directText, {0, y}, {480, 110}, Color(0.45f, 0.45f, 0.55f, 1));
    // Comes last because AddWheel reads rewardedButton and directClaimButton from the offer.
    if (record.wheel) AddWheel(data, offer, *frame.panel);
    return offer;
}

// The simpler sibling of BuildOfferView: the picture and the claim button are made unconditionally
// and at fixed places, so an empty claim text still gives a button.
KovrenGame::PopupReward& BuildRewardView(const PopupRecord& record) {
    ViewFrame frame = MakeFrame(record);
    auto& reward = frame.root->AddComponent<KovrenGame::PopupReward>();
    reward.closeButton = *frame.close;
    reward.backgroundImage = *frame.background;
    reward.midGroundRoot = *frame.panel;
    reward.titleTextField = *frame.panel->Find("Title")->GetGameObject().GetComponent<Engine::Text>();
    reward.descriptionTextField = *frame.panel->Find("Description")->GetGameObject().GetComponent<Engine::Text>();
    auto& picture = Rect("RewardImage", *frame.panel, {0, 120}, {300, 300}).GetGameObject().AddComponent<Engine::Image>();
    picture.SetSprite(&Art::ForgeEmblem());
    picture.SetRaycastTarget(false);
    reward.rewardImage = picture;
    FillAdditionalTexts(record, *frame.panel, reward.additionalDescriptionTextFieldList);
    reward.claimButton = MakeButton("ClaimButton", *frame.panel, record.claimText, {0, -360}, {600, 150}, Color(0.30f, 0.75f, 0.35f, 1));
    return reward;
}

// The record's flag picks the concrete type, scale or position. The timing and ease fields belong
// to the base, so they are filled in once through the base pointer for both.
KovrenGame::PopupOpeningDataBase& RegisterOpening(const PopupOpeningRecord& record) {
    KovrenGame::PopupOpeningDataBase* opening = nullptr;
    if (record.scale)
        opening = &Engine::Resources::Emplace<KovrenGame::PopupOpeningDataScale>(record.name, record.name);
    else
        opening = &Engine::Resources::Emplace<KovrenGame::PopupOpeningDataPosition>(record.name, record.name);
    opening->openingDuration = record.openingDuration;
    opening->backgroundAlphaDuration = record.backgroundAlphaDuration;
    opening->closeButtonDelayDuration = record.closeButtonDelayDuration;
    opening->openingEase = record.openingEase;
    return *opening;
}

}  // namespace

// Needs the whole data file to be readable, since the first access to the data parses and checks
// it, and a failure there throws before anything is registered.
void RegisterMonetizationContent() {
    const MonetizationData& data = MonetizationContentData();
    for (const PopupOpeningRecord& opening : data.openings) RegisterOpening(opening);
    for (const PopupRecord& record : data.popups) {
        // Loaded through the base type, so scale and position openings are treated alike. The
        // reader has already checked that the name is among the openings registered just above.
        const auto* opening = Engine::Resources::Load<KovrenGame::PopupOpeningDataBase>(record.opening);
        const std::string id = record.id;
        if (record.offer) {
            auto& popup = Engine::Resources::Emplace<KovrenGame::PopupDataOffer>(id, id);
            popup.popupID = id;
            popup.popupOpeningData = opening;
            // The factory captures a copy of the id, not a reference to the loop's record, so it
            // stays valid after this function returns. The lookup finds a record because the id
            // came from the same cached data.
            popup.popupTemplate = Engine::Prefab<KovrenGame::PopupOffer>(
                id, [id]() -> KovrenGame::PopupOffer& { return BuildOfferView(*MonetizationContentData().Popup(id)); });
        } else {
            auto& popup = Engine::Resources::Emplace<KovrenGame::PopupDataReward>(id, id);
            popup.popupID = id;
            popup.popupOpeningData = opening;
            // A reward's texts and claim settings are stored on its data asset as well as drawn in
            // the view; the offer branch leaves its texts to the view alone.
            popup.title = record.title;
            popup.description = record.description;
            popup.rewardSprite = &Art::ForgeEmblem();
            popup.claimButtonText = record.claimText;
            popup.applyLevelIdentifiers = record.applyLevelIdentifiers;
            popup.instantReward = record.instantReward;
            popup.popupTemplate = Engine::Prefab<KovrenGame::PopupReward>(
                id, [id]() -> KovrenGame::PopupReward& { return BuildRewardView(*MonetizationContentData().Popup(id)); });
        }
    }
}

}  // namespace KovrenContent
