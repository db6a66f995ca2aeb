#pragma once
// OreBase: one ore of the forge: its level and label, how a dropped ore asks to merge with
// the ore under the finger, how it finds and enters a slot, and how it is thrown out of a
// slot that is taken. The ore's draggable component runs CheckNearbyOre and CheckSlot when
// the ore is dropped (wired by its prefab).
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace Engine {
class Collider;
class Rigidbody;
class SkinnedMeshRenderer;
class Text;
}  // namespace Engine

namespace KovrenGame {

class OreSlotBase;

class OreBase : public Engine::Behaviour {
public:
    // Half size of the box an ore casts when it looks for a slot.
    static constexpr float kSlotCheckHalfExtent = 0.2f;
    // The push that throws an ore out of a slot that holds another, along world forward.
    static constexpr float kThrowImpulse = 10;

    // Design time.
    int oreLevel = 1;
    Engine::Vector3 checkHalfExtends{0.2f, 0.2f, 0.2f};
    int oreLayer = 0;   // layer mask of ores, for the merge request
    int slotLayer = 0;  // layer mask of ore slots, for the slot search
    Engine::Ref<Engine::Text> oreTextField;
    Engine::Ref<Engine::Rigidbody> rb;
    Engine::Ref<Engine::Collider> col;
    Engine::Ref<Engine::Transform> meshRoot;
    // Blend shapes 0 and 1 give the melt look.
    Engine::Ref<Engine::SkinnedMeshRenderer> blendSkinnedMeshRenderer;
    // The prefab this ore is built from, so a copy of a live ore can be made.
    Engine::Prefab<OreBase> sourcePrefab;

    int OreLevel() const { return oreLevel; }
    OreSlotBase* SnappedOreSlot() const { return _snappedOreSlot.Get(); }
    Engine::Rigidbody* Rb() const { return rb.Get(); }
    Engine::Collider* Col() const { return col.Get(); }
    Engine::Transform* MeshRoot() const { return meshRoot.Get(); }
    Engine::SkinnedMeshRenderer* BlendSkinnedMeshRenderer() const { return blendSkinnedMeshRenderer.Get(); }
    Engine::Text* OreTextField() const { return oreTextField.Get(); }

    // The label, then a slot search straight down, so an ore made over a free slot enters it.
    void Build();
    // The label shows the level in decimal.
    void SetText();
    void Hide();
    void Show();
    // The level alone; the label is left as it is.
    void ChangeOreLevel(int level) { oreLevel = level; }

    // Asks the first other ore of the same level under the pointer to merge with this one.
    void CheckNearbyOre();
    // The slot search along the camera ray through the pointer.
    void CheckSlot();
    void PlaceToSlot(OreSlotBase& slot);
    // Publishes the merge of `other` into this ore.
    void MergeOre(OreBase& other);
    // Out of its slot with a push forward.
    void Throw();

private:
    void SlotSearch(const Engine::Vector3& origin, const Engine::Vector3& direction);
    void LeaveSlot();

    Engine::Ref<OreSlotBase> _snappedOreSlot;
};

}  // namespace KovrenGame
