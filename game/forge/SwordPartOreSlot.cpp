/*
 * Ties a slot to one sword part and keeps that part's entry in the save in step as ores enter and
 * leave. Start publishes the saved level so that a listener can refill the slot. The release
 * record drops a copy of the ore into the bowl, and the melt record deforms, shrinks and destroys
 * that copy while the real ore stays in its slot, hidden until the forge opens again. The two
 * steps share _releasedOre: melting needs a copy from an earlier release, and a new release is
 * ignored while one exists.
 */
#include "game/forge/SwordPartOreSlot.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/combat/SwordPartData.h"
#include "game/core/ReactiveMessageHelper.h"
#include "game/core/Singleton.h"
#include "game/core/events/forge.h"
#include "game/core/events/ui.h"
#include "game/feedback/PlayFx.h"
#include "game/forge/BusHandlers.h"
#include "game/forge/Draggable.h"
#include "game/forge/OreBase.h"
#include "game/state/GameManager.h"

namespace KovrenGame {
namespace {

using KovrenCore::ReactiveMessageHelper;

// The forge's save record once the game manager has loaded it.
KovrenEssential::OreSaveData* OreSave() {
    auto gameManager = KovrenCore::Singleton::Get<KovrenEssential::GameManager>();
    return gameManager && gameManager->HasCoreSaveData() ? &gameManager->OreSaveData() : nullptr;
}

// Tweens call this on each update, so an ore already destroyed or one without a skinned mesh is
// passed over.
void SetBlend(const Engine::Ref<OreBase>& ore, int shape, float weight) {
    if (!ore) return;
    if (Engine::SkinnedMeshRenderer* renderer = ore->BlendSkinnedMeshRenderer()) renderer->SetBlendShapeWeight(shape, weight);
}

}  // namespace

void SwordPartOreSlot::Awake() {
    OreSlotBase::Awake();
    OnRecord(*this, &SwordPartOreSlot::OnRelease);
    OnRecord(*this, &SwordPartOreSlot::OnMeltStarted);
    OnRecord(*this, &SwordPartOreSlot::OnForgeOpened);
}

void SwordPartOreSlot::Start() {
    // Level 0 stands for an empty slot; it is published too when there is no save or no entry for
    // this part.
    int savedLevel = 0;
    if (const KovrenEssential::OreSaveData* save = OreSave()) {
        for (const KovrenEssential::OreSlotSave& entry : save->EquippedOreSlots)
            if (entry.SlotIndex == static_cast<int>(swordPartType)) {
                savedLevel = entry.OreLevel;
                break;
            }
    }
    ReactiveMessageHelper::Publish(KovrenCore::OnOreLoadedFromSaveREvent(Engine::Ref<SwordPartOreSlot>(*this), savedLevel));
}

void SwordPartOreSlot::OnOreEnter(OreBase& ore) {
    // The base call comes first so that a previous slot drops the ore, and its own save entry if
    // it has one, before this slot records it.
    OreSlotBase::OnOreEnter(ore);
    ReactiveMessageHelper::Publish(KovrenCore::OnOreEnterSlotREvent(Engine::Ref<SwordPartOreSlot>(*this), Engine::Ref<OreBase>(ore)));
    if (KovrenEssential::OreSaveData* save = OreSave()) save->AddEquippedOreSlot(swordPartType, ore.OreLevel());
    SaveOre();
}

void SwordPartOreSlot::OnOreExit(OreBase& ore) {
    // Repeats the base class's check because the record and the save edit come before the base
    // call; a stale exit would otherwise erase the entry of the ore still held. The base clears
    // the slot last, so CurrentOre still names the ore during those steps.
    if (CurrentOre() && !Holds(ore)) return;
    ReactiveMessageHelper::Publish(KovrenCore::OnOreExitSlotREvent(Engine::Ref<SwordPartOreSlot>(*this), Engine::Ref<OreBase>(ore)));
    if (KovrenEssential::OreSaveData* save = OreSave()) save->RemoveEquippedOreSlot(swordPartType);
    SaveOre();
    OreSlotBase::OnOreExit(ore);
}

void SwordPartOreSlot::Melt(Engine::Transform* spawnRoot) {
    (void)spawnRoot;
    OreBase* held = CurrentOre();
    SwordPartsContainerData* container = held ? allSwordPartsContainerData : defaultSwordPartsContainerData;
    const int level = held ? held->OreLevel() : 0;
    // The held ore is hidden only when its container has a part of this type at its level;
    // otherwise it stays visible.
    if (container && container->GetPart(swordPartType, level) && held) held->Hide();
}

void SwordPartOreSlot::OnRelease(const KovrenCore::OnReleaseButtonClickedREvent&) {
    if (_releasedOre) return;
    OreBase* held = CurrentOre();
    // An empty slot, or an ore without a source prefab, drops the default template instead; in the
    // second case the copy still takes the held ore's level below.
    const Engine::Prefab<OreBase>& prefab = held && held->sourcePrefab ? held->sourcePrefab : defaultOreTemplate;
    if (!prefab) {
        Engine::LogWarning("The ore slot '" + Name() + "' has no ore to drop into the bowl (no default ore template).");
        return;
    }
    OreBase& copy = Engine::Instantiate(prefab, oreSnapRoot.Get());
    _releasedOre = Engine::Ref<OreBase>(copy);
    if (held) {
        copy.ChangeOreLevel(held->OreLevel());
        copy.SetText();
    }
    // The copy must not be dragged, and until it lands only the tween may move it, so its drag
    // components go and its physics is switched off.
    for (IDraggable* draggable : copy.GetGameObject().GetComponents<IDraggable>())
        if (auto* component = dynamic_cast<Engine::Component*>(draggable)) Engine::Destroy(component);
    if (Engine::Rigidbody* body = copy.Rb()) body->SetIsKinematic(true);
    if (Engine::Collider* collider = copy.Col()) collider->SetEnabled(false);

    if (held) held->Hide();

    Engine::Transform& copyTransform = copy.GetTransform();
    // Without a fall root the copy jumps in place and lands where it started.
    const Engine::Vector3 landing = fallSpawnRoot ? fallSpawnRoot->Position() : copyTransform.Position();
    Engine::Tweens::Sequence()
        .Append(Engine::Tweens::DOJump(copyTransform, landing, kFallJumpPower, 1, kFallDuration).SetEase(Engine::Ease::InQuad))
        .Join(Engine::Tweens::DOScale(copyTransform, kFallScale, kFallDuration))
        .OnComplete([released = _releasedOre] {
            // Physics returns only on landing, with a solid collider, and only if the copy still
            // exists.
            if (!released) return;
            PlayFx::Ice1(false);
            if (Engine::Rigidbody* body = released->Rb()) body->SetIsKinematic(false);
            if (Engine::Collider* collider = released->Col()) {
                collider->SetEnabled(true);
                collider->SetIsTrigger(false);
            }
        })
        .SetTarget(copyTransform);

    copy.Show();
    if (Engine::Text* label = copy.OreTextField()) label->GetGameObject().SetActive(false);
    if (animator) animator->SetTrigger(TriggerAnimKey);
}

void SwordPartOreSlot::OnMeltStarted(const KovrenCore::OnMeltButtonClickedREvent& record) {
    if (Engine::Button* button = record.TargetButton.Get()) {
        button->SetInteractable(false);
        // The button comes back after the three durations together, for example 1 + 2 + 0.5 = 3.5
        // seconds. This is set up before the check for a copy, so a slot with nothing to melt
        // still enables it again.
        Engine::Tweens::DelayedCall(record.LavaStartDuration + record.LavaEndDuration + record.EndShowDuration,
                                    [target = record.TargetButton] {
                                        if (target) target->SetInteractable(true);
                                    });
    }
    if (!_releasedOre) return;
    Engine::Transform& copyTransform = _releasedOre->GetTransform();
    // Whole shakes that best fill the delay: a delay of 2 seconds with shakes of 0.5 would give 4
    // loops.
    const int shakes = static_cast<int>(std::lround(record.LavaUp2StartDelay / kMeltShakeDuration));
    const Engine::Ref<OreBase> released = _releasedOre;
    // After LavaUpDuration the copy shakes while blend shape 0 rises to 100; then shape 1 rises
    // while the copy shrinks to nothing, starting kMeltShrinkDelay later. Destroying it at the end
    // empties _releasedOre, which lets the next release make a new copy.
    Engine::Tweens::Sequence()
        .AppendInterval(record.LavaUpDuration)
        .Append(Engine::Tweens::DOShakeRotation(copyTransform, kMeltShakeDuration, kMeltShakeStrength, kMeltShakeVibrato,
                                                kMeltShakeRandomness, true)
                    .SetLoops(shakes))
        .Join(Engine::Tweens::Float(0, 100, record.LavaUp2StartDelay, [released](float v) { SetBlend(released, 0, v); }))
        .Append(Engine::Tweens::Float(0, 100, record.LavaUp2Duration, [released](float v) { SetBlend(released, 1, v); }))
        .Join(Engine::Tweens::DOScale(copyTransform, 0.0f, record.LavaUp2Duration).SetDelay(kMeltShrinkDelay))
        .OnComplete([released] {
            if (released) Engine::Destroy(&released->GetGameObject());
        })
        .SetTarget(copyTransform);
}

void SwordPartOreSlot::OnForgeOpened(const KovrenCore::OnMergeAreaOpenedREvent&) {
    // Undoes the hiding done by the release or by Melt, since the ore never left the slot.
    if (OreBase* held = CurrentOre()) held->Show();
}

void SwordPartOreSlot::SaveOre() const {
    if (auto gameManager = KovrenCore::Singleton::Get<KovrenEssential::GameManager>()) gameManager->SaveOre();
}

}  // namespace KovrenGame
