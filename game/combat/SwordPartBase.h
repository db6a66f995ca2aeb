#pragma once
// SwordPartBase: a visible part of the sword (durability, power or speed). Its skinned
// meshes show the cracks as a blend shape; objects shown only in a run and fire objects
// are switched by the sword and the fire upgrade. The power part can break off: it
// falls under physics and vanishes 10 s later.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/tween/Tween.h"
#include "game/core/types/SwordPartsType.h"

namespace KovrenGame {

class SwordPartBase : public Engine::Behaviour {
public:
    static constexpr float kBreakForce = 5;
    static constexpr float kBreakRadius = 3;
    static constexpr float kBreakUpwardModifier = 1;
    static constexpr float kBrokenPartLife = 10;
    static constexpr float kBrokenPartShrink = 0.5f;

    // Design time.
    SwordPartsType swordPartType = SwordPartsType::Durability;
    std::vector<Engine::Ref<Engine::SkinnedMeshRenderer>> skinnedRendererList;
    Engine::Ref<Engine::Collider> col;
    Engine::Ref<Engine::Rigidbody> rb;
    Engine::Ref<Engine::Renderer> heatRenderer;  // optional
    float minBreakBlendValue = 0;
    float maxBreakBlendValue = 100;
    std::vector<Engine::Ref<Engine::GameObject>> inRunObjectsList;
    std::vector<Engine::Ref<Engine::GameObject>> onFireObjectList;

    SwordPartsType SwordPartType() const { return swordPartType; }

    void Awake() override;
    void OnDisable() override;

    // The collider, or null after a debug line "Collider not found".
    Engine::Collider* GetPartCollider() const;
    void SetMaterial(Engine::Material* material);
    void EnableOnFire() { SetAllActive(onFireObjectList, true); }
    void DisableOnFire() { SetAllActive(onFireObjectList, false); }
    void EnableInGameFeatures() { SetAllActive(inRunObjectsList, true); }
    void DisableInGameFeatures() { SetAllActive(inRunObjectsList, false); }
    void ChangeMeshName(const std::string& mainName, const std::string& objectName);
    void ChangeBlend(int index, float value);
    // Only a power part with a collider and a rigid body breaks.
    void Break();

private:
    static void SetAllActive(const std::vector<Engine::Ref<Engine::GameObject>>& objects, bool active);

    Engine::Tween _swordDeathTween;
};

}  // namespace KovrenGame
