#pragma once
// Renderer: the drawable side of an object, with its material slots. Disabled renderers
// are not drawn.
//
// Material slots: SharedMaterial(s) are the slots as assigned (usually
// assets used by many renderers); GetMaterial() and Materials() first replace each slot
// with a copy owned by this renderer (made once per slot), so changing it changes only this
// renderer. A copy that no slot holds any more is destroyed at once (its Refs go dead).
//
// Enabled renderers are listed for drawing from OnEnable to OnDisable; a subclass that
// overrides either calls the base.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace Engine {

class Renderer : public Behaviour {
public:
    ~Renderer() override;

    // Slot 0 made this renderer's own copy (null when the slot is empty).
    Ref<Material> GetMaterial();
    // Puts `material` itself into slot 0 (adding the slot if there is none).
    void SetMaterial(Material* material) { SetSharedMaterial(material); }
    Ref<Material> SharedMaterial() const;
    void SetSharedMaterial(Material* material);

    // Every slot made this renderer's own copy.
    std::vector<Ref<Material>> Materials();
    void SetMaterials(const std::vector<Ref<Material>>& materials) { SetSharedMaterials(materials); }
    const std::vector<Ref<Material>>& SharedMaterials() const { return _slots; }
    void SetSharedMaterials(const std::vector<Ref<Material>>& materials);
    int MaterialCount() const { return static_cast<int>(_slots.size()); }
    // True when `material` is a copy this renderer made.
    bool OwnsMaterial(const Material* material) const;

    // The mesh drawn (null for renderers that draw no mesh).
    virtual const Mesh* RenderMesh() const { return nullptr; }
    // World-space box around the mesh; empty at the object's position without one.
    MeshBounds Bounds() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class DrawListBuilder;

    Ref<Material> InstanceOf(size_t slot);
    void DropUnusedCopies();

    std::vector<Ref<Material>> _slots;
    std::vector<std::unique_ptr<Material>> _copies;
    int _drawListSlot = -1;  // place in the draw list's renderer list, -1 when not listed
};

}  // namespace Engine
