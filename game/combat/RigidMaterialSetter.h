#pragma once
// RigidMaterialSetter: puts one material into a chosen slot of a list of renderers: a
// material given from outside (a sector door's colour), the material of a renderer to copy,
// or one drawn from its own list. It can lead other setters, which take the same material or
// the one at the same position of their own swap lists.
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/combat/SliceTargetComponentBase.h"

namespace Engine {
class Material;
class Renderer;
}  // namespace Engine

namespace KovrenGame {

class RigidMaterialSetter : public SliceTargetComponentBase {
public:
    // Design time.
    std::vector<Engine::Ref<Engine::Renderer>> rendererList;
    std::vector<Engine::Ref<Engine::Material>> targetMaterialList;
    int innerIndex = 1;  // the material slot replaced
    bool manuelUpdate = false;
    bool enableConnectedSetter = false;
    bool excludeSelected = false;
    bool useSwapMaterials = false;
    std::vector<Engine::Ref<RigidMaterialSetter>> connectedMaterialSetterList;
    Engine::Ref<Engine::Material> specificMaterial;
    Engine::Ref<Engine::Renderer> copyRenderer;
    Engine::Event<> onMaterialSetEvent;
    std::vector<Engine::Ref<Engine::Material>> swapMaterialList;

    const std::vector<Engine::Ref<Engine::Material>>& TargetMaterialList() const { return targetMaterialList; }
    bool UseSwapMaterials() const { return useSwapMaterials; }
    // Led by another setter: it does not choose a material of its own.
    bool IsConnected() const { return _isConnected; }
    void SetIsConnected(bool connected) { _isConnected = connected; }
    const Engine::Ref<Engine::Material>& SelectedMaterial() const { return _selectedMaterial; }

    // Uses `material` from now on and puts it on the renderers.
    void SetSpecificMaterial(Engine::Material* material);

    void Awake() override;
    void Start() override;

private:
    void ApplyMaterial(Engine::Material* material);
    Engine::Material* RandomTargetMaterial() const;

    bool _isConnected = false;
    bool _applying = false;
    Engine::Ref<Engine::Material> _selectedMaterial;
};

}  // namespace KovrenGame
