#include "content/runner/FinaleContent.h"

#include <string>

#include "content/runner/FinaleData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/runner/HighScoreSegment.h"

namespace KovrenContent {
namespace {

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

}  // namespace

void RegisterFinaleContent() { (void)FinaleContentData(); }

Engine::Prefab<KovrenGame::ChunkHighScore> HighScoreTowerPrefab() {
    static const Engine::Prefab<KovrenGame::ChunkHighScore> prefab("HighScoreTower", []() -> KovrenGame::ChunkHighScore& {
        const FinaleData& data = FinaleContentData();
        auto& root = Engine::GameObject::Create(data.name);
        auto& chunk = root.AddComponent<KovrenGame::ChunkHighScore>();
        chunk.valuePerSegment = data.valuePerSegment;
        chunk.colorList = data.colors;
        chunk.scoreNames = data.scoreNames;
        // The finale starts where the player reaches the tower's foot.
        auto& entry = root.AddComponent<Engine::BoxCollider>();
        entry.SetIsTrigger(true);
        entry.SetCenter({0, 1, -data.climbTriggerDistance * 2});
        entry.SetSize({data.segmentSize.x * 2, 2, 1});
        root.AddComponent<Engine::Rigidbody>().SetIsKinematic(true);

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
            chunk.scoreSegments.emplace_back(segment);
        }

        auto& climb = Engine::GameObject::Create("ClimbTrigger", &root.GetTransform());
        climb.GetTransform().SetLocalPosition({0, 1, -data.climbTriggerDistance});
        auto& climbVolume = climb.AddComponent<Engine::BoxCollider>();
        climbVolume.SetIsTrigger(true);
        climbVolume.SetSize({data.segmentSize.x * 2, 2, 0.5f});
        climb.AddComponent<KovrenGame::PlayerMoveDirectionChanger>();

        auto& arrow = Engine::GameObject::Create("HighScoreArrow", &root.GetTransform());
        arrow.GetTransform().SetLocalPosition({data.segmentSize.x / 2 + 0.8f, 0, 0});
        auto& arrowMesh = Engine::GameObject::Create("ArrowMesh", &arrow.GetTransform());
        arrowMesh.GetTransform().SetLocalScale({0.8f, 0.25f, 0.25f});
        auto& arrowRenderer = arrowMesh.AddComponent<Engine::MeshRenderer>();
        arrowRenderer.SetMesh(&Engine::Mesh::Primitive(Engine::PrimitiveType::Cube));
        arrowRenderer.SetSharedMaterial(&Paint("HighScoreArrowPaint", Engine::Color(1, 0.92f, 0.2f, 1)));
        chunk.highScoreArrow = arrow.GetTransform();
        return chunk;
    });
    return prefab;
}

}  // namespace KovrenContent
