/*
 * Creates the visual surroundings of the three scenes and the two behaviours that keep the loading
 * bar and the top bar current. Small helpers place UI elements and meshes; the Dress functions
 * combine them and hand the behaviours references to the images and texts they drive. After that
 * the behaviours work by polling in Update: one follows elapsed time, the other the game manager's
 * save data and the score asset. Materials are shared by name through Resources.
 */
#include "content/art/SceneDressing.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "content/art/MeshArt.h"
#include "content/art/SpriteArt.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "engine/util/Random.h"
#include "game/core/FloatVariable.h"
#include "game/core/Singleton.h"
#include "game/state/GameManager.h"
#include "game/state/SaveData.h"

namespace KovrenContent::Art {
namespace {

using Engine::Color;
using Engine::RectTransform;
using Engine::Vector2;
using Engine::Vector3;

// The logo and loading screens both make their "EmberGradient" from these two colours, so the
// backdrop looks the same across the scene change.
constexpr Color kEmberTop{0.99f, 0.66f, 0.30f, 1};
constexpr Color kEmberBottom{0.62f, 0.17f, 0.16f, 1};
constexpr Color kCream{1.0f, 0.95f, 0.84f, 1};

// Both anchors are the same point, so the size is absolute and the position is the offset from
// that point to the element's centre. The level pill, anchored at the top with y -130 and height
// 110, thus spans 75 to 185 below the top edge.
RectTransform& Rect(const std::string& name, Engine::Transform& parent, Vector2 anchor, Vector2 position, Vector2 size) {
    auto& rect = static_cast<RectTransform&>(Engine::GameObject::CreateWith<RectTransform>(name, &parent).GetTransform());
    rect.SetAnchors(anchor, anchor);
    rect.SetPivot({0.5f, 0.5f});
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta(size);
    return rect;
}

// Anchors on opposite corners with a zero size delta make the image follow its parent's size. It
// is no raycast target, so a backdrop does not catch taps meant for something else.
Engine::Image& FullScreenImage(const std::string& name, Engine::Transform& parent, Engine::Sprite& sprite) {
    auto& rect = static_cast<RectTransform&>(Engine::GameObject::CreateWith<RectTransform>(name, &parent).GetTransform());
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetSizeDelta({0, 0});
    auto& image = rect.GetGameObject().AddComponent<Engine::Image>();
    image.SetSprite(&sprite);
    image.SetRaycastTarget(false);
    return image;
}

Engine::Image& Picture(const std::string& name, Engine::Transform& parent, Engine::Sprite& sprite, Vector2 anchor, Vector2 position,
                       Vector2 size) {
    auto& image = Rect(name, parent, anchor, position, size).GetGameObject().AddComponent<Engine::Image>();
    image.SetSprite(&sprite);
    image.SetRaycastTarget(false);
    return image;
}

Engine::Text& Label(const std::string& name, Engine::Transform& parent, const std::string& text, int size, Color color, Vector2 anchor,
                    Vector2 position, Vector2 box, Engine::TextAnchor alignment = Engine::TextAnchor::MiddleCenter) {
    auto& label = Rect(name, parent, anchor, position, box).GetGameObject().AddComponent<Engine::Text>();
    label.SetText(text);
    label.SetFontSize(size);
    label.SetColor(color);
    label.SetAlignment(alignment);
    label.SetFontStyle(Engine::FontStyle::Bold);
    label.SetRaycastTarget(false);
    return label;
}

// The name alone decides which material comes back: if it exists already, the colour passed in is
// ignored. A new colour therefore needs a new name.
Engine::Material& Paint(const std::string& name, Color color) {
    if (auto* existing = Engine::Resources::Load<Engine::Material>(name)) return *existing;
    return Engine::Resources::Emplace<Engine::Material>(name, name, Engine::ShaderKind::Lit, color);
}

// The renderer gets the shared material, so recolouring it changes every shape painted with it.
Engine::MeshRenderer& Shape(const std::string& name, Engine::Transform& parent, Engine::Mesh& mesh, Vector3 position, Vector3 scale,
                            Engine::Material& material) {
    auto& object = Engine::GameObject::Create(name, &parent);
    object.GetTransform().SetLocalPosition(position);
    object.GetTransform().SetLocalScale(scale);
    auto& renderer = object.AddComponent<Engine::MeshRenderer>();
    renderer.SetMesh(&mesh);
    renderer.SetSharedMaterial(&material);
    return renderer;
}

Engine::MeshRenderer& Shape(const std::string& name, Engine::Transform& parent, Engine::PrimitiveType type, Vector3 position, Vector3 scale,
                            Engine::Material& material) {
    return Shape(name, parent, Engine::Mesh::Primitive(type), position, scale, material);
}

Engine::GameObject& OverlayCanvas(const char* name, int sortingOrder) {
    auto& object = Engine::GameObject::CreateWith<RectTransform>(name);
    object.AddComponent<Engine::Canvas>().SetSortingOrder(sortingOrder);
    object.AddComponent<Engine::CanvasScaler>();
    object.AddComponent<Engine::GraphicRaycaster>();
    return object;
}

}  // namespace

void DressLogoScene() {
    auto& canvas = OverlayCanvas("LogoCanvas", 0);
    FullScreenImage("Backdrop", canvas.GetTransform(), VerticalGradient("EmberGradient", kEmberTop, kEmberBottom));
    Picture("Emblem", canvas.GetTransform(), ForgeEmblem(), {0.5f, 0.5f}, {0, 160}, {620, 620});
    Label("Title", canvas.GetTransform(), "Kovren Forge", 132, Color::White(), {0.5f, 0.5f}, {0, -280}, {1000, 180});
    Label("Tagline", canvas.GetTransform(), "Melt. Forge. Slice.", 58, kCream, {0.5f, 0.5f}, {0, -400}, {1000, 100});
}

void DressLoadingScene(Engine::GameObject& canvas, float loadSeconds) {
    Engine::Transform& root = canvas.GetTransform();
    auto& backdrop = FullScreenImage("Backdrop", root, VerticalGradient("EmberGradient", kEmberTop, kEmberBottom));
    // The canvas already holds the loading text, so the backdrop, added after it, has to move to
    // the first place or it would cover the text.
    backdrop.GetTransform().SetSiblingIndex(0);
    Picture("Emblem", root, ForgeEmblem(), {0.5f, 0.5f}, {0, 260}, {440, 440});
    auto& track = Picture("LoadingBarBack", root, RoundedPanel("BarBack", Color(0.33f, 0.10f, 0.08f, 1), Color(0.25f, 0.07f, 0.06f, 1), 26),
                          {0.5f, 0.5f}, {0, -330}, {720, 64});
    track.SetType(Engine::Image::Type::Sliced);
    // At 696 by 40 inside the 720 by 64 track, the fill leaves a rim of 12 on every side.
    auto& fill =
        Picture("LoadingBarFill", track.GetTransform(), VerticalGradient("BarFill", Color(1, 0.93f, 0.55f, 1), Color(1, 0.62f, 0.18f, 1)),
                {0.5f, 0.5f}, {0, 0}, {696, 40});
    fill.SetType(Engine::Image::Type::Filled);
    fill.SetFillMethod(Engine::Image::FillMethod::Horizontal);
    // Starts empty, so the bar does not show full before the first Update.
    fill.SetFillAmount(0);
    auto& filler = track.GetGameObject().AddComponent<LoadingBarFill>();
    filler.bar = Engine::Ref<Engine::Image>(fill);
    filler.duration = loadSeconds;
}

void DressGameScene(Engine::GameObject& canvas) {
    // The world: a meadow, trees and distant hills fading into the sky. The road itself is the
    // track's (its pieces follow the runner).
    auto& scenery = Engine::GameObject::Create("Scenery");
    Engine::Transform& world = scenery.GetTransform();
    using Engine::PrimitiveType;
    // Lies slightly below zero so that it does not flicker against surfaces at height 0.
    Shape("Ground", world, PrimitiveType::Plane, {0, -0.02f, 120}, {40, 1, 40}, Paint("GroundPaint", Color(0.52f, 0.80f, 0.40f, 1)));
    // A fixed seed gives the same trees each time. The draws are taken in sequence, so adding or
    // removing one in the loop changes every tree after it.
    Engine::Random random(7);
    Engine::Material& trunk = Paint("TrunkPaint", Color(0.55f, 0.36f, 0.22f, 1));
    Engine::Material* leaves[] = {&Paint("LeafPaint", Color(0.30f, 0.66f, 0.32f, 1)),
                                  &Paint("LeafPaintLight", Color(0.47f, 0.75f, 0.30f, 1)),
                                  &Paint("LeafPaintWarm", Color(0.95f, 0.66f, 0.25f, 1))};
    for (int i = 0; i < 26; ++i) {
        for (const float side : {-1.0f, 1.0f}) {
            // Rows are 9 apart and shift by at most 3, so neighbouring rows on a side stay at
            // least about 3 apart. Keeping x at 7.5 or more from the middle leaves the track's
            // strip free of trunks.
            const float x = side * random.NextRange(7.5f, 15.0f), z = static_cast<float>(i) * 9.0f + random.NextRange(-3.0f, 3.0f);
            const float height = random.NextRange(1.2f, 2.0f);
            // Half the height serves as both centre and y scale, which suits a cylinder mesh two
            // units tall: the trunk then stands on 0 and ends at its full height.
            Shape("Trunk", world, PrimitiveType::Cylinder, {x, height * 0.5f, z}, {0.45f, height * 0.5f, 0.45f}, trunk);
            const float crown = random.NextRange(2.2f, 3.4f);
            // The ball's radius is about half the crown size, but its centre is only 0.38 of it
            // above the trunk, so the two overlap. A crown of 3 has its centre 1.14 above the
            // trunk's top and reaches about 0.36 below it.
            Shape("Crown", world, LowPolyBall(), {x, height + crown * 0.38f, z}, Vector3(crown), *leaves[random.NextRange(0, 3)]);
        }
    }
    Engine::Material& hill = Paint("HillPaint", Color(0.40f, 0.68f, 0.45f, 1));
    // The centres lie below the ground, so only the caps show: with a half height of about 20, a
    // hill at -6 rises to roughly 14.
    const Vector3 hills[] = {{-70, -6, 230}, {-20, -10, 260}, {45, -8, 240}, {95, -6, 210}};
    for (const Vector3& at : hills) Shape("Hill", world, LowPolyBall(), at, {90, 40, 60}, hill);

    // The top bar: the level in a pill at the top, the money on the right.
    Engine::Transform& ui = canvas.GetTransform();
    auto& pill = Picture("LevelPill", ui, RoundedPanel("PillPanel", Color(0.35f, 0.45f, 0.92f, 1), Color(0.24f, 0.30f, 0.78f, 1)),
                         {0.5f, 1}, {0, -130}, {360, 110});
    pill.SetType(Engine::Image::Type::Sliced);
    // The number is a placeholder until TopBarLabels finds the save data; its Update writes the
    // same prefix, so the two strings have to change together.
    auto& level = Label("LevelText", pill.GetTransform(), "关卡1", 60, Color::White(), {0.5f, 0.5f}, {0, 2}, {340, 100});
    auto& purse =
        Picture("MoneyPanel", ui, RoundedPanel("PursePanel", Color(0.20f, 0.16f, 0.30f, 0.85f), Color(0.14f, 0.10f, 0.22f, 0.85f)), {1, 1},
                {-190, -130}, {300, 96});
    purse.SetType(Engine::Image::Type::Sliced);
    Picture("Coin", purse.GetTransform(), CoinIcon(), {0, 0.5f}, {52, 0}, {76, 76});
    // The coin covers 14 to 90 from the panel's left edge, and this box runs from 91 to 281, so a
    // long amount grows leftwards up to the coin without starting beneath it.
    auto& money = Label("MoneyText", purse.GetTransform(), "0", 54, Color(1, 0.9f, 0.5f, 1), {0.5f, 0.5f}, {36, 0}, {190, 90},
                        Engine::TextAnchor::MiddleRight);
    auto& labels = canvas.AddComponent<TopBarLabels>();
    labels.levelText = Engine::Ref<Engine::Text>(level);
    labels.moneyText = Engine::Ref<Engine::Text>(money);
}

// Measures time since it began, not real loading progress. With a duration of 1, half a second
// gives t = 0.5 and a fill of 0.75. A duration of zero or less fills the bar at once, and the
// clamp holds it full afterwards.
void LoadingBarFill::Update() {
    if (!bar) return;
    _elapsed += Engine::Time::DeltaTime();
    const float t = duration > 0 ? std::clamp(_elapsed / duration, 0.0f, 1.0f) : 1.0f;
    bar->SetFillAmount(1 - (1 - t) * (1 - t));
}

// Checks the values each frame but sets a text only when its number has changed. Until the game
// manager exists and has its core save data, both labels keep their initial texts.
void TopBarLabels::Update() {
    auto manager = KovrenCore::Singleton::Get<KovrenEssential::GameManager>();
    if (!manager || !manager->HasCoreSaveData()) return;
    // LevelNumber counts from 0 while the label counts from 1, so a stored 4 is shown as 5.
    const int level = manager->CoreSaveData().LevelNumber + 1;
    if (levelText && level != _shownLevel) {
        _shownLevel = level;
        levelText->SetText("关卡" + std::to_string(level));
    }
    // Looked up here and then kept; while the asset is not found, the search repeats each frame
    // and the money counts as 0.
    if (!_score) _score = Engine::Ref<KovrenCore::FloatVariable>(Engine::Resources::Load<KovrenCore::FloatVariable>("GameScore"));
    // Rounds to the nearest whole amount, halves away from zero, so 99.5 shows as 100. Changes
    // that round to the same number leave the text alone.
    const long long money = _score ? std::llround(_score->Value()) : 0;
    if (moneyText && money != _shownMoney) {
        _shownMoney = money;
        moneyText->SetText(std::to_string(money));
    }
}

}  // namespace KovrenContent::Art
