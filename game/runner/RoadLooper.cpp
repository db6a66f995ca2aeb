/*
 * Recycles the road pieces behind the player and recolours their sides. Start records the pieces,
 * starts the repeating check and subscribes to the door and release events; those handlers start
 * colour waves or reset the row. The coloring flag ties the two jobs together: a wave sets it,
 * CheckRoads does nothing while it is set, and it is cleared by the wave's completion or by the
 * release handler.
 */
#include "game/runner/RoadLooper.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tweens.h"
#include "game/combat/Player.h"
#include "game/core/ReactiveMessageHelper.h"
#include "game/core/Singleton.h"
#include "game/core/events/forge.h"
#include "game/core/events/runner.h"
#include "game/runner/RoadBase.h"

namespace KovrenGame {

using KovrenCore::ReactiveMessageHelper;

void RoadLooper::Start() {
    _initalPos.clear();
    _orderedRoadList.clear();
    for (auto& piece : roadList) {
        if (!piece) continue;
        _initalPos.push_back(piece->RoadTransform().Position());
        _orderedRoadList.push_back(piece);
    }
    InvokeRepeating("CheckRoads", CheckInterval, CheckInterval, [this] { CheckRoads(); });

    // Each handler tests this reference before use, so an event that arrives once the looper is
    // gone does nothing.
    Engine::Ref<RoadLooper> self(this);
    ReactiveMessageHelper::OnEvent<KovrenCore::OnSectorDoorTriggeredREvent>().Subscribe(
        [self](const KovrenCore::OnSectorDoorTriggeredREvent& e) {
            if (!self) return;
            // Only a passed door's material is remembered. A door that was merely built colours
            // the road too, but ResetRoads does not return to its colour.
            self->_lastMaterial = e.SelectedRoadMaterial();
            self->ColorWave(self->roadList, e.SelectedRoadMaterial().Get());
        });
    ReactiveMessageHelper::OnEvent<KovrenCore::OnSectorDoorBuiltREvent>().Subscribe([self](const KovrenCore::OnSectorDoorBuiltREvent& e) {
        if (self) self->ColorWave(self->_orderedRoadList, e.SelectedRoadMaterial().Get());
    });
    ReactiveMessageHelper::OnEvent<KovrenCore::OnReleaseButtonClickedREvent>().Subscribe(
        [self](const KovrenCore::OnReleaseButtonClickedREvent&) {
            if (!self) return;
            // A wave cut short would otherwise hold the recycling back until the next door.
            self->_colorSeq.Kill();
            self->_coloring = false;
            self->ResetRoads();
        });
}

void RoadLooper::CheckRoads() {
    if (_coloring || _orderedRoadList.empty()) return;
    auto player = KovrenCore::Singleton::Get<Player>();
    if (!player) return;
    // Destroyed pieces have to go before the sort, whose comparison dereferences every entry.
    std::erase_if(_orderedRoadList, [](const Engine::Ref<RoadBase>& piece) { return !piece; });
    if (_orderedRoadList.empty()) return;
    // Sorting by z puts the rearmost piece first and the foremost last, so the last entry gives
    // the front of the row and recycled pieces keep their relative order.
    std::stable_sort(_orderedRoadList.begin(), _orderedRoadList.end(), [](const Engine::Ref<RoadBase>& a, const Engine::Ref<RoadBase>& b) {
        return a->RoadTransform().Position().z < b->RoadTransform().Position().z;
    });
    float front = _orderedRoadList.back()->RoadTransform().Position().z;
    const float playerZ = player->GetTransform().Position().z;
    for (auto& piece : _orderedRoadList) {
        Engine::Transform& road = piece->RoadTransform();
        const Engine::Vector3 position = road.Position();
        if (playerZ - position.z < respawnDistance) continue;
        // The front advances with each moved piece, so several recycled in one pass do not
        // overlap: with the foremost at z 90 and a size of 10, they land at 100, 110 and so on.
        front += roadSize;
        road.SetPosition({position.x, position.y, front});
    }
}

void RoadLooper::ResetRoads() {
    _orderedRoadList.clear();
    for (size_t i = 0; i < roadList.size(); ++i) {
        if (!roadList[i]) continue;
        if (i < _initalPos.size()) roadList[i]->RoadTransform().SetPosition(_initalPos[i]);
        _orderedRoadList.push_back(roadList[i]);
    }
    if (_lastMaterial)
        for (auto& piece : roadList)
            if (piece) SetSideMaterial(*piece, _lastMaterial.Get());
}

void RoadLooper::ColorWave(const std::vector<Engine::Ref<RoadBase>>& pieces, Engine::Material* material) {
    // A new wave replaces one still running. Ten pieces take 10 x 0.04 = 0.4 s, and recycling
    // resumes only when the sequence completes.
    _colorSeq.Kill();
    _coloring = true;
    _colorSeq = Engine::Tweens::Sequence();
    Engine::Ref<Engine::Material> colour(material);
    for (const auto& piece : pieces) {
        _colorSeq.AppendInterval(ColorStepDelay);
        _colorSeq.AppendCallback([piece, colour] {
            if (piece) SetSideMaterial(*piece, colour.Get());
        });
    }
    Engine::Ref<RoadLooper> self(this);
    _colorSeq.OnComplete([self] {
        if (self) self->_coloring = false;
    });
}

void RoadLooper::SetSideMaterial(RoadBase& piece, Engine::Material* material) {
    Engine::Renderer* side = piece.SideRenderer();
    // The side colour goes into slot 1, so a renderer with fewer than two materials is left alone.
    if (!side || side->MaterialCount() <= RoadBase::SideColorSlot) return;
    std::vector<Engine::Ref<Engine::Material>> slots = side->SharedMaterials();
    slots[RoadBase::SideColorSlot] = Engine::Ref<Engine::Material>(material);
    side->SetSharedMaterials(slots);
}

}  // namespace KovrenGame
