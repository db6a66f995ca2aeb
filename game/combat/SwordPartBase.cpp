/*
 * Switches a sword part's optional objects, changes its look and breaks the power part off the
 * sword. A part wakes with its run-only and fire objects hidden, so a caller has to enable them
 * after Awake. Breaking hands the part to physics and starts a tween that later removes it;
 * disabling the part completes that tween early.
 */
#include "game/combat/SwordPartBase.h"

#include "engine/core/Runtime.h"
#include "engine/physics/LayerMask.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "game/core/DebugTool.h"

namespace KovrenGame {

void SwordPartBase::Awake() {
    DisableInGameFeatures();
    DisableOnFire();
}

void SwordPartBase::OnDisable() {
    // A part leaving play takes its fall with it at once instead of leaving a tween behind.
    if (_swordDeathTween.IsActive()) _swordDeathTween.Complete();
}

void SwordPartBase::SetAllActive(const std::vector<Engine::Ref<Engine::GameObject>>& objects, bool active) {
    for (const auto& object : objects)
        if (object) object->SetActive(active);
}

Engine::Collider* SwordPartBase::GetPartCollider() const {
    if (col) return col.Get();
    KovrenCore::DebugTool::Debug("Collider not found", Engine::Color::Red());
    return nullptr;
}

void SwordPartBase::SetMaterial(Engine::Material* material) {
    for (const auto& renderer : skinnedRendererList)
        if (renderer) renderer->SetMaterial(material);
}

void SwordPartBase::ChangeMeshName(const std::string& mainName, const std::string& objectName) {
    // Only the first renderer takes the mesh name; an empty list or unset first entry skips it,
    // and the part's own object is still renamed.
    if (!skinnedRendererList.empty() && skinnedRendererList.front()) skinnedRendererList.front()->GetGameObject().SetName(mainName);
    GetGameObject().SetName(objectName);
}

void SwordPartBase::ChangeBlend(int index, float value) {
    for (const auto& renderer : skinnedRendererList)
        if (renderer) renderer->SetBlendShapeWeight(index, value);
}

void SwordPartBase::Break() {
    if (swordPartType != SwordPartsType::Power || !col || !rb) return;
    // Leaves the sword's hierarchy before physics starts, so the sword's moves and scale no longer
    // carry the part.
    GetTransform().SetParent(nullptr, true);
    col->GetGameObject().SetLayer(Engine::LayerMask::NameToLayer("Default"));
    rb->SetIsKinematic(false);
    rb->SetUseGravity(true);
    col->SetIsTrigger(false);
    // The blast starts about 1.43 units from the collider, inside the radius of 3, and pushes
    // towards +x and -z.
    const Engine::Vector3 origin = col->GetTransform().Position() + Engine::Vector3(-1, -0.2f, 1);
    rb->AddExplosionForce(kBreakForce, origin, kBreakRadius, kBreakUpwardModifier, Engine::ForceMode::VelocityChange);

    // The callback runs about 10.5 s later (10 waiting, 0.5 shrinking), so it holds a Ref and
    // checks that the part still exists.
    Engine::Ref<SwordPartBase> self(this);
    _swordDeathTween = Engine::Tweens::Sequence()
                           .AppendInterval(kBrokenPartLife)
                           .Append(Engine::Tweens::DOScale(GetTransform(), 0.0f, kBrokenPartShrink))
                           .AppendCallback([self] {
                               if (self) Engine::Destroy(self->GetGameObject());
                           });
}

}  // namespace KovrenGame
