#include "content/runner/FinaleContent.h"

#include <algorithm>
#include <string>

#include "content/monetization/MonetizationContent.h"
#include "content/runner/FinaleData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/runner/HighScoreClimb.h"
#include "game/runner/HighScoreRunEnd.h"
#include "game/runner/HighScoreSegment.h"
#include "game/runner/InfiniteMainTarget.h"

namespace KovrenContent {
namespace {

// The depths of the finale's entry and climb volumes at their near faces.
constexpr float kEntryDepth = 1;
constexpr float kClimbDepth = 0.5f;
constexpr int kSegmentLabelSortingOrder = -1;

Engine::Material& Paint(const std::string& name, Engine::Color color) {
    if (auto* existing = Engine::Resources::Load<Engine::Material>(name)) return *existing;
    return Engine::Resources::Emplace<Engine::Material>(name, name, Engine::ShaderKind::Lit, color);
}

Engine::SkinnedMeshRenderer& Half(const char* name, Engine::Transform& parent, float x, const Engine::Vector3& size) {
    auto& object = Engine::GameObject::Create(name, &parent);
    object.GetTransform().SetLocalPosition({x, size.y / 2, 0});
    object.GetTransform().SetLocalScale({size.x / 2, size.y, size.z});
    auto& renderer = object.AddComponent<Engine::SkinnedMeshRenderer>();
    renderer.SetSharedMesh(&Engine::Mesh::Primitive(Engine::PrimitiveType::Cube));
    renderer.SetBlendShapeCount(1);  // the cut opening
    renderer.SetSharedMaterial(&Paint("TowerSegmentPaint", Engine::Color::White()));
    return renderer;
}

// The segment's score, written on its front face.
Engine::Text& SegmentLabel(Engine::Transform& segment, const Engine::Vector3& size, const std::string& label) {
    auto& canvasObject = Engine::GameObject::CreateWith<Engine::RectTransform>("Label", &segment);
    auto& canvas = canvasObject.AddComponent<Engine::Canvas>();
    canvas.SetRenderMode(Engine::RenderMode::WorldSpace);
    // Under the screen's canvases: a tall tower's labels pass behind the level and money bar.
    canvas.SetSortingOrder(kSegmentLabelSortingOrder);
    auto& canvasRect = static_cast<Engine::RectTransform&>(canvasObject.GetTransform());
    canvasRect.SetSizeDelta({300, 90});
    // On the face towards the player, a little in front of it.
    canvasRect.SetLocalPosition({0, size.y / 2, -size.z / 2 - 0.02f});
    canvasRect.SetLocalScale({0.01f, 0.01f, 0.01f});
    auto& textObject = Engine::GameObject::CreateWith<Engine::RectTransform>("ScoreText", &canvasObject.GetTransform());
    auto& textRect = static_cast<Engine::RectTransform&>(textObject.GetTransform());
    textRect.SetAnchors({0, 0}, {1, 1});
    textRect.SetSizeDelta({0, 0});
    auto& text = textObject.AddComponent<Engine::Text>();
    text.SetText(label);
    text.SetFontSize(64);
    text.SetFontStyle(Engine::FontStyle::Bold);
    text.SetColor(Engine::Color::White());
    text.SetAlignment(Engine::TextAnchor::MiddleCenter);
    return text;
}

// One box of the best-height mark, turned `roll` degrees about z.
void MarkPart(const char* name, Engine::Transform& parent, Engine::Vector3 at, Engine::Vector3 size, float roll, Engine::Material& paint) {
    auto& object = Engine::GameObject::Create(name, &parent);
    object.GetTransform().SetLocalPosition(at);
    object.GetTransform().SetLocalEulerAngles({0, 0, roll});
    object.GetTransform().SetLocalScale(size);
    auto& renderer = object.AddComponent<Engine::MeshRenderer>();
    renderer.SetMesh(&Engine::Mesh::Primitive(Engine::PrimitiveType::Cube));
    renderer.SetSharedMaterial(&paint);
}

}  // namespace

void RegisterFinaleContent() { (void)FinaleContentData(); }

KovrenGame::ChunkHighScore& BuildHighScoreTower(Engine::Transform* parent) {
    const FinaleData& data = FinaleContentData();
    auto& root = Engine::GameObject::Create(data.name, parent);
    auto& chunk = root.AddComponent<KovrenGame::ChunkHighScore>();
    chunk.valuePerSegment = data.valuePerSegment;
    chunk.colorList = data.colors;
    chunk.scoreNames = data.scoreNames;
    // From the entry to the tower's far face.
    chunk.chunkZSize = data.climbTriggerDistance * 2 + data.segmentSize.z / 2;
    // The finale starts where the player reaches the tower's foot. The runner moves by whole
    // frames, so after a slow frame (a hitch, a return from another tab) it can land well past
    // a thin volume: both triggers keep their near face and reach deep towards the tower, so
    // the runner always lands inside them and never runs on past a tower it did not climb.
    const float entryNear = -data.climbTriggerDistance * 2 - kEntryDepth / 2;
    const float entryDeep = std::max(kEntryDepth, data.climbTriggerDistance - kEntryDepth / 2);
    auto& entry = root.AddComponent<Engine::BoxCollider>();
    entry.SetIsTrigger(true);
    entry.SetCenter({0, 1, entryNear + entryDeep / 2});
    entry.SetSize({data.segmentSize.x * 2, 2, entryDeep});
    chunk.boxCollider = Engine::Ref<Engine::BoxCollider>(entry);
    // No body on the tower: the runner's kinematic body makes the contacts, and a body here
    // would hand the climb trigger's contact to the tower as a second entry.

    size_t nextName = 0;
    for (int i = 0; i < data.segmentCount; ++i) {
        auto& object = Engine::GameObject::Create("Segment" + std::to_string(i), &root.GetTransform());
        object.GetTransform().SetLocalPosition({0, 1.1f * static_cast<float>(i) + 0.2f, 0});
        auto& segment = object.AddComponent<KovrenGame::HighScoreSegment>();
        segment.leftRenderer = Half("Left", object.GetTransform(), -data.segmentSize.x / 4, data.segmentSize);
        segment.rightRenderer = Half("Right", object.GetTransform(), data.segmentSize.x / 4, data.segmentSize);
        segment.scoreVal = 10 * (i + 1);
        const bool named = i > 0 && i % 10 == 0 && nextName < data.scoreNames.size();
        segment.scoreName = named ? data.scoreNames[nextName++] : std::to_string(segment.scoreVal);
        segment.scoreField = Engine::Ref<Engine::Text>(SegmentLabel(object.GetTransform(), data.segmentSize, segment.scoreName));
        chunk.scoreSegments.emplace_back(segment);
    }

    auto& climb = Engine::GameObject::Create("ClimbTrigger", &root.GetTransform());
    climb.GetTransform().SetLocalPosition({0, 1, -data.climbTriggerDistance});
    const float climbNear = -kClimbDepth / 2;
    const float climbDeep = std::max(kClimbDepth, data.climbTriggerDistance - data.segmentSize.z / 2 - kClimbDepth / 2);
    auto& climbVolume = climb.AddComponent<Engine::BoxCollider>();
    climbVolume.SetIsTrigger(true);
    climbVolume.SetCenter({0, 0, climbNear + climbDeep / 2});
    climbVolume.SetSize({data.segmentSize.x * 2, 2, climbDeep});
    climb.AddComponent<KovrenGame::PlayerMoveDirectionChanger>();

    // The best-height mark: an arrow beside the tower pointing at it, and a line across the
    // tower's front at the same height, so the height reads from the runner's view.
    const float arrowX = data.segmentSize.x / 2 + 0.9f;
    auto& arrow = Engine::GameObject::Create("HighScoreArrow", &root.GetTransform());
    arrow.GetTransform().SetLocalPosition({arrowX, 0, 0});
    Engine::Material& arrowPaint = Paint("HighScoreArrowPaint", Engine::Color(1, 0.92f, 0.2f, 1));
    MarkPart("ArrowMesh", arrow.GetTransform(), {0.45f, 0, 0}, {1.1f, 0.3f, 0.3f}, 0, arrowPaint);
    MarkPart("ArrowHead", arrow.GetTransform(), {-0.2f, 0, 0}, {0.55f, 0.55f, 0.3f}, 45, arrowPaint);
    MarkPart("BestLine", arrow.GetTransform(), {-arrowX, 0, -data.segmentSize.z / 2 - 0.06f}, {data.segmentSize.x + 0.3f, 0.12f, 0.06f}, 0,
             arrowPaint);
    chunk.highScoreArrow = arrow.GetTransform();
    return chunk;
}

Engine::Prefab<KovrenGame::ChunkHighScore> HighScoreTowerPrefab() {
    static const Engine::Prefab<KovrenGame::ChunkHighScore> prefab(
        "HighScoreTower", []() -> KovrenGame::ChunkHighScore& { return BuildHighScoreTower(nullptr); });
    return prefab;
}

void AddFinaleToRunner(KovrenGame::InfiniteMainTarget& runner) {
    auto& climb = runner.GetGameObject().AddComponent<KovrenGame::HighScoreClimb>();
    climb.groundCollider = runner.groundCollider;
    climb.swerveController = runner.playerSwerveController;
    runner.GetGameObject().AddComponent<KovrenGame::HighScoreRunEnd>().claimMoreMoneyOfferName = kClaimMoreMoneyPopup;
}

}  // namespace KovrenContent
