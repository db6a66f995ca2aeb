/*
 * Follows the forge's messages to stage the melting cinematic. Slot messages keep a list of part
 * types and ore levels, and the melt message builds three show swords from it, binds them to the
 * timeline and starts the lava rising. When the lava is up the timeline plays, and its signals
 * call back into this controller. Once the run has opened, a delayed reset rewinds everything
 * except the melted sword, which stays until the next release or melt.
 */
#include "game/forge/MeltController.h"

#include <algorithm>

#include "engine/tween/Tweens.h"
#include "game/camera/DrivenCameraRigHelper.h"
#include "game/camera/StateDrivenCameraManager.h"
#include "game/combat/CombatLinks.h"
#include "game/combat/SwordBase.h"
#include "game/combat/SwordPartBase.h"
#include "game/combat/SwordPartData.h"
#include "game/core/ReactiveMessageHelper.h"
#include "game/core/Singleton.h"
#include "game/core/events/forge.h"
#include "game/feedback/PlayFx.h"
#include "game/forge/BusHandlers.h"
#include "game/forge/DirectorCameraController.h"
#include "game/forge/DirectorMaterialController.h"

namespace KovrenGame {
namespace {

using KovrenCore::ReactiveMessageHelper;

void SetCameraBlendTime(float seconds) {
    if (auto cameras = KovrenCore::Singleton::Get<StateDrivenCameraManager>())
        DrivenCameraRigHelper::ChangeEaseInOutTime(cameras->StateDriven(), seconds);
}

// Clears the reference as well, so an already empty or destroyed sword can be passed again without
// harm.
void DestroySword(Engine::Ref<SwordBase>& sword) {
    if (sword) Engine::Destroy(&sword->GetGameObject());
    sword.Reset();
}

// The lava sword's part meshes and part objects, named as the cinematic's tracks find them.
struct PartNames {
    SwordPartsType type;
    const char* mesh;
    const char* object;
};
// Just these three types are renamed and reshaped in SetTimelineSwords; parts of other types get
// no more than the lava material.
constexpr PartNames kLavaPartNames[] = {
    {SwordPartsType::Durability, "DurabilityPart_Example_MDL", "SwordPart_Durability_Prefab 0"},
    {SwordPartsType::Speed, "SpeedPart_Example_MDL", "SwordPart_Speed_Prefab 0"},
    {SwordPartsType::Power, "PowerPart_Example_MDL", "SwordPart_Power_Prefab 0"},
};

}  // namespace

void MeltController::Awake() {
    OnRecord(*this, &MeltController::OnRelease);
    OnRecord(*this, &MeltController::OnMeltStarted);
    OnRecord(*this, &MeltController::OnRunnerOpened);
    OnRecord(*this, &MeltController::OnOreEntered);
    OnRecord(*this, &MeltController::OnOreExited);
    BindDirector();
}

void MeltController::BindDirector() {
    Engine::PlayableDirector* timeline = director.Get();
    if (!timeline) return;
    // The callbacks hold a checked reference instead of this, because the director can still raise
    // a signal after the controller is destroyed.
    const Engine::Ref<MeltController> self(*this);
    timeline->BindSignal("PlayDirector", [self] {
        if (self) self->PlayDirector();
    });
    timeline->BindSignal("SetRenderer", [self] {
        if (self) self->SetRenderer();
    });
    timeline->BindSignal("FinishSequence", [self] {
        if (self) self->FinishSequence();
    });
    timeline->BindSignal("Fade", [self] {
        if (self) self->Fade();
    });
    // Copied at binding time: assigning another camera or material controller later does not reach
    // these bindings unless BindDirector runs again.
    const Engine::Ref<DirectorCameraController> camera = directorCameraController;
    const Engine::Ref<DirectorMaterialController> material = directorMaterialController;
    timeline->SetFloatBinding("CameraBlend", [camera](float v) {
        if (camera) camera->blendValue = v;
    });
    timeline->SetFloatBinding("CameraBlendZ", [camera](float v) {
        if (camera) camera->blendZValue = v;
    });
    timeline->SetFloatBinding("MaterialBlend", [material](float v) {
        if (material) material->blend = v;
    });
    if (camera) timeline->SetBinding(DirectorCameraBinding, &camera->GetGameObject());
}

// --- the part map ---

// The slots are read through the same reader the player uses, so both see the same parts.
void MeltController::OnOreEntered(const KovrenCore::OnOreEnterSlotREvent& record) {
    IOreSlotReader* slots = KovrenCore::Singleton::Get<CombatLinks>().OreSlotReader();
    // Without a reader, or with the slot gone, the message is ignored and the list stays as it
    // was.
    if (!slots || !record.Slot()) return;
    const std::optional<int> level = slots->CurrentOreLevelOf(record.Slot());
    if (!level) return;
    const SwordPartsType type = slots->PartTypeOf(record.Slot());
    // One entry per part type, and the first one stays: Speed at level 2 followed by Speed at
    // level 3, with no exit between, remains 2.
    if (std::none_of(_tempSwordPartLevelDict.begin(), _tempSwordPartLevelDict.end(),
                     [type](const auto& entry) { return entry.first == type; }))
        _tempSwordPartLevelDict.emplace_back(type, *level);
}

void MeltController::OnOreExited(const KovrenCore::OnOreExitSlotREvent& record) {
    IOreSlotReader* slots = KovrenCore::Singleton::Get<CombatLinks>().OreSlotReader();
    if (!slots || !record.Slot()) return;
    const SwordPartsType type = slots->PartTypeOf(record.Slot());
    // Removal goes by part type alone, so it does not matter which level had been recorded.
    std::erase_if(_tempSwordPartLevelDict, [type](const auto& entry) { return entry.first == type; });
}

// --- release and melt ---

void MeltController::OnRelease(const KovrenCore::OnReleaseButtonClickedREvent&) {
    // The hidden message is published only if a melted sword was there to remove; the lava is
    // lowered either way.
    if (_meltedSword) {
        DestroySword(_meltedSword);
        ReactiveMessageHelper::Publish(KovrenCore::MeltSwordHiddenREvent{});
    }
    if (lavaRoot) lavaRoot->GetTransform().SetLocalPosition(lavaDownVector);
}

void MeltController::OnMeltStarted(const KovrenCore::OnMeltButtonClickedREvent& record) {
    if (lowFireParticle) lowFireParticle->Stop();
    if (highFireParticle) highFireParticle->Play();
    PlayFx::PlaySfx(SfxTypes::SfxMelt, false);
    const Engine::Ref<MeltController> self(*this);
    // The value is a blend shape weight in percent and grows evenly, so halfway through the
    // duration the bowl is at 50.
    Engine::Tweens::Float(0, 100, record.LavaStartDuration,
                          [self](float v) {
                              if (self) self->SetLavaBlend(v);
                          })
        .SetEase(Engine::Ease::Linear)
        .OnComplete([self] {
            if (!self) return;
            if (self->highFireParticle) self->highFireParticle->Stop();
            self->PlayDirector();
            // Set before the state change so that this switch blends over the cinematic time. The
            // delayed call then sets it to 0, making later switches immediate.
            SetCameraBlendTime(kCinematicBlendTime);
            if (auto cameras = KovrenCore::Singleton::Get<StateDrivenCameraManager>())
                cameras->ChangeCameraState(KovrenCameraState::Special3);
            // Captures nothing of the controller, so the blend time is put back even if the
            // controller is destroyed meanwhile.
            Engine::Tweens::DelayedCall(kCinematicBlendTime, [] { SetCameraBlendTime(0); });
        });
    // Done now and not on completion, so the swords already stand in their opening pose while the
    // lava rises.
    SetTimelineSwords();
}

// The caller has to make sure swordTemplate is set. Recorded parts win over the default container,
// and with neither the sword is left unbuilt. BuildSword takes the opposite of announce, which is
// true just for the melted sword.
SwordBase& MeltController::BuildShowSword(Engine::Transform* root, bool announce) {
    SwordBase& sword = Engine::Instantiate(swordTemplate, root);
    if (!_tempSwordPartLevelDict.empty())
        sword.BuildSword(_tempSwordPartLevelDict, !announce);
    else if (defaultSwordPartContainerData)
        sword.BuildSword(defaultSwordPartContainerData->SwordPartDataList(), !announce);
    // A sword for show must not wear, heat or end the run with the player's.
    sword.SetEnabled(false);
    return sword;
}

void MeltController::SetTimelineSwords() {
    if (!swordTemplate) return;
    // The sword of an earlier melt goes first, so repeated melts do not pile up objects under the
    // spawn root. The fake and lava swords are replaced the same way.
    DestroySword(_meltedSword);
    _meltedSword = Engine::Ref<SwordBase>(BuildShowSword(swordSpawnRoot.Get(), true));
    ReactiveMessageHelper::Publish(KovrenCore::MeltSwordShownREvent{});

    DestroySword(_fakeSword);
    _fakeSword = Engine::Ref<SwordBase>(BuildShowSword(swordFakeRoot.Get(), false));
    if (fakeMaterial) _fakeSword->ChangeAllPartMaterials(fakeMaterial);

    DestroySword(_lavaSword);
    _lavaSword = Engine::Ref<SwordBase>(BuildShowSword(swordLavaRoot.Get(), false));
    if (lavaMaterial) _lavaSword->ChangeAllPartMaterials(lavaMaterial);
    _lavaSword->GetGameObject().SetName(LavaSwordName);
    for (const PartNames& names : kLavaPartNames) {
        SwordPartBase* part = _lavaSword->GetSwordPart(names.type);
        if (!part) continue;
        part->ChangeMeshName(names.mesh, names.object);
        // The lava look lives in shapes 3 and 4: parts made without them get them declared.
        for (const auto& renderer : part->skinnedRendererList)
            if (renderer && renderer->BlendShapeCount() <= kLavaBlendShapes[1]) renderer->SetBlendShapeCount(kLavaBlendShapes[1] + 1);
        // Both lava shapes go to full weight. A renderer with 4 shapes has indexes 0 to 3, so its
        // count was raised to 5 before index 4 is set here.
        for (int shape : kLavaBlendShapes) part->ChangeBlend(shape, 100);
    }

    // Stays 0 when no Length ore was recorded, also when the sword came from the default
    // container.
    int lengthLevel = 0;
    for (const auto& [type, level] : _tempSwordPartLevelDict)
        if (type == SwordPartsType::Length) lengthLevel = level;
    if (directorCameraController) {
        directorCameraController->SetTargetFov(lengthLevel);
        directorCameraController->SetZPos(lengthLevel);
    }

    _meltedSword->IsMeltingSword = true;
    // Reads _meltedSword, so it has to follow the build above.
    SetRenderer();

    if (Engine::PlayableDirector* timeline = director.Get()) {
        // The bindings come before Evaluate; otherwise the opening pose would not reach the new
        // swords.
        timeline->SetBinding(MeltedSwordBinding, &_meltedSword->GetGameObject());
        timeline->SetBinding(FakeSwordBinding, &_fakeSword->GetGameObject());
        timeline->SetBinding(LavaSwordBinding, &_lavaSword->GetGameObject());
        // The swords take the cinematic's opening pose at once, before it plays.
        timeline->SetTime(0);
        timeline->Evaluate();
    }
}

// --- the cinematic's signals ---

void MeltController::PlayDirector() {
    if (director) director->Play();
}

// Called while the swords are set up and again by the timeline's signal. It does nothing if the
// melted sword, its Power part or that part's heat renderer is missing.
void MeltController::SetRenderer() {
    SwordBase* sword = _meltedSword.Get();
    SwordPartBase* power = sword ? sword->GetSwordPart(SwordPartsType::Power) : nullptr;
    Engine::Renderer* heat = power ? power->heatRenderer.Get() : nullptr;
    if (!heat) return;
    // The heat material goes on before the material controller takes the renderer and blends.
    if (heatMaterial) heat->SetSharedMaterial(heatMaterial);
    if (directorMaterialController) {
        directorMaterialController->SetRenderer(heat);
        directorMaterialController->BlendMaterial();
    }
}

void MeltController::FinishSequence() {
    // Pausing, unlike stopping, keeps the timeline at its present time, so the last pose holds
    // until ResetCinematic rewinds it.
    if (director) director->Pause();
    ReactiveMessageHelper::Publish(KovrenCore::MeltSequenceFinishedREvent{});
}

// --- after the run opened ---

void MeltController::OnRunnerOpened(const KovrenCore::OnRunnerOpenedREvent&) {
    // The reference is checked when the delay ends, since the controller may be gone by then.
    Engine::Tweens::DelayedCall(kResetDelay, [self = Engine::Ref<MeltController>(*this)] {
        if (self) self->ResetCinematic();
    });
}

void MeltController::ResetCinematic() {
    if (Engine::PlayableDirector* timeline = director.Get()) {
        // Rewinding and evaluating puts the bound objects back in the opening pose, and happens
        // while the lava and fake swords still exist.
        timeline->Stop();
        timeline->SetTime(0);
        timeline->Evaluate();
    }
    SetLavaBlend(0);
    if (lowFireParticle) lowFireParticle->Play();
    if (highFireParticle) highFireParticle->Stop();
    // The melted sword is left out on purpose of this cleanup: OnRelease destroys it and announces
    // that, or the next melt replaces it.
    DestroySword(_lavaSword);
    DestroySword(_fakeSword);
}

void MeltController::SetLavaBlend(float weight) {
    // Shape 0 of the bowl is the lava level, driven from 0 to 100 by the melt tween and put back
    // to 0 by the reset.
    if (bowlLavaSkinnedRenderer) bowlLavaSkinnedRenderer->SetBlendShapeWeight(0, weight);
}

}  // namespace KovrenGame
